/*
 * Loads delimited text files from the fixture folder through the same descriptor path and compares
 * the resulting tables with known shapes and cells. One table-driven test covers the general run
 * of files; a second looks into a few of them for effects that a fixed cell position doesn't
 * express well, and covers a file with no data. Row 0 of a loaded table holds the column names, so
 * records start at row 1 and row counts include the header.
 */
#include "DataTestSupport.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace {
// A rowCount of 0 means the number of rows isn't checked, not that the table is empty. The column
// count is always checked, and an empty cells list leaves only the shape to compare.
struct TextCase {
    const char *file;
    const char *delimiter;
    int rowCount;
    int columnCount;
    std::vector<Cell> cells;
};

QString textDescriptor(const char *file, const char *delimiter)
{
    return DataSourceDescriptor::delimitedText(fixture("text", file), QString::fromUtf8(delimiter), true).build();
}
} // namespace

TEST(TextFixtures, EveryFileLoads)
{
    // The texts record how lines are really split. In spectrum_newlines_crlf.csv a field broken
    // over two lines isn't joined again: "Once upon " ends row 2, and row 3 starts with "a
    // time,5,6", commas included, followed by an empty cell. Short records are filled up with
    // empty cells, as row 4 of pipe_ragged.dat shows.
    const TextCase cases[] = {
        {"quoting_crlf.csv",
         ",",
         11,
         4,
         {{1, 1, "Acme, Inc."},
          {2, 1, "The \"Best Shop,doubled quotes,2"},
          {3, 1, "abcd,efgh"},
          {5, 0, ""},
          {6, 1, "collapsed delimiters"},
          {8, 1, "   spaced   "},
          {10, 1, ""}}},
        {"quoting_lf.csv", ",", 11, 4, {{1, 1, "Acme, Inc."}, {3, 1, "abcd,efgh"}, {10, 0, "Ivan"}}},
        {"blank_lines.csv",
         ",",
         9,
         3,
         {{0, 0, "FIELD0"}, {0, 2, "FIELD2"}, {3, 0, "First"}, {5, 0, "Ann"}, {6, 0, "   "}, {7, 2, "Denver"}}},
        {"utf8_bom.csv", ",", 5, 3, {{0, 0, "Name"}, {1, 0, "Zoë Dupré"}, {3, 0, "Ŝtefan Čapek"}}},
        {"tab_separated.tab", "tab", 0, 4, {{0, 0, "Name"}}},
        {"semicolon.csv", ";", 0, 4, {{0, 0, "Artikel"}}},
        {"cp1252.csv", ",", 0, 4, {{0, 0, "Nom"}, {1, 0, "Zoë Dupré"}, {1, 2, "12€"}}},
        {"long_field.csv", ",", 0, 3, {}},
        {"pipe_ragged.dat",
         "|",
         5,
         3,
         {{1, 1, "Widget"}, {2, 2, "7"}, {3, 2, ""}, {4, 0, "D4"}, {4, 1, "9"}, {4, 2, ""}}},
        {"mixed_line_ends.csv", ",", 4, 2, {}},
        {"member_list_utf8_crlf.csv", ",", 21, 7, {{0, 6, "Member"}, {1, 0, "Anna Müller"}}},
        {"spectrum_comma_in_quotes.csv", ",", 2, 5, {{1, 3, "Anytown, WW"}}},
        {"spectrum_escaped_quotes.csv", ",", 3, 2, {{1, 1, "ha \"ha ha"}}},
        {"spectrum_json.csv", ",", 2, 2, {}},
        {"spectrum_location_coordinates.csv", ",", 2, 4, {{1, 3, "Stanislaus"}}},
        {"spectrum_newlines_crlf.csv",
         ",",
         5,
         3,
         {{2, 0, "Once upon "}, {3, 0, "a time,5,6"}, {3, 1, ""}, {4, 2, "9"}}},
        {"spectrum_quotes_and_newlines.csv", ",", 5, 2, {}},
        {"spectrum_empty_crlf.csv", ",", 3, 3, {{1, 0, "1"}, {1, 1, ""}, {2, 2, "4"}}},
        {"spectrum_simple_crlf.csv", ",", 2, 3, {{1, 2, "3"}}},
        {"spectrum_utf8.csv", ",", 3, 3, {{2, 2, "ʤ"}}},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.file);
        const Loaded r = load(textDescriptor(c.file, c.delimiter));
        // A file that fails to load ends the whole test, so the cases after it don't run; the
        // trace names the file.
        ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
        if (c.rowCount > 0) {
            EXPECT_EQ(r.table.rowCount(), c.rowCount);
        }
        EXPECT_EQ(r.table.columnCount, c.columnCount);
        EXPECT_TRUE(rectangular(r.table));
        expectCells(r, c.cells);
    }
}

TEST(TextFixtures, ReaderSpecialities)
{
    const Loaded semicolon = load(textDescriptor("semicolon.csv", ";"));
    bool sawSplit = false, sawQuote = false;
    for (const QStringList &row : semicolon.table.rows) {
        // The size check must come first, since row[1] doesn't exist in a row of one cell. "b;c"
        // shows that a delimiter within a field doesn't split it.
        sawSplit |= row.size() > 1 && row[0] == QStringLiteral("a") && row[1] == QStringLiteral("b;c");
        sawQuote |= row.last() == QStringLiteral("zitat \"innen\"");
    }
    EXPECT_TRUE(sawSplit);
    EXPECT_TRUE(sawQuote);

    const Loaded longField = load(textDescriptor("long_field.csv", ","));
    EXPECT_EQ(longField.cell(1, 1).size(), 255);
    EXPECT_EQ(longField.cell(2, 1).size(), 255);

    const Loaded mixed = load(textDescriptor("mixed_line_ends.csv", ","));
    // A lone line feed or carriage return has to stay inside a cell as text; if either ended a
    // record, its flag would stay false.
    bool lf = false, cr = false;
    for (const QStringList &row : mixed.table.rows)
        for (const QString &cell : row) {
            lf |= cell.contains(QLatin1Char('\n'));
            cr |= cell.contains(QLatin1Char('\r'));
        }
    EXPECT_TRUE(lf);
    EXPECT_TRUE(cr);

    // Valid UTF-8 with characters beyond ASCII is read as UTF-8 without a byte-order mark.
    const Loaded utf8 = load(textDescriptor("member_list_utf8_crlf.csv", ","));
    // Read in a Windows code page, the two bytes of "ü" (C3 BC) would come out as "Ã¼".
    EXPECT_EQ(utf8.cell(1, 0), QStringLiteral("Anna Müller"));

    const Loaded blank = load(textDescriptor("only_blank.csv", ","));
    EXPECT_FALSE(blank.ok);
    // Comparing the whole list also proves that no second message was added.
    EXPECT_EQ(blank.messages,
              QStringList{QStringLiteral("No data found in file: ") + fixture("text", "only_blank.csv")});
}
