// The OpenDocument spreadsheet reader: each kind of cell value against what the Excel readers
// give, LibreOffice's files against their .xlsx copies, repeated and covered cells, sheets,
// and the files it refuses.
#include "DataTestSupport.h"
#include "OdsBuilder.h"
#include "data/DataTableCommand.h"
#include "data/sources/OdsCell.h"
#include "data/sources/OdsReader.h"
#include "data/sources/SourceReaderFactory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace datatest;

namespace {
// The text goes into the XML as it is, so a caller must escape markup itself, as in "x &amp; y".
QByteArray stringCell(const QByteArray &text)
{
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text + "</text:p></table:table-cell>";
}

Loaded loadOds(const QString &path, const QString &sheet)
{
    return load(excelDescriptor(path, QStringLiteral("SELECT * FROM [%1$]").arg(sheet)));
}

// A one-sheet file of `rows`, loaded.
Loaded loadRows(const QTemporaryDir &dir, const QByteArray &rows)
{
    // The name is the same on every call, so a test that loops over cases with one directory
    // replaces the file each time and must be done with the previous table's file by then.
    const QString path = dir.filePath(QStringLiteral("sheet.ods"));
    // EXPECT and not ASSERT, because the function returns a value. If the write fails, the load
    // below fails as well and the caller sees both.
    EXPECT_TRUE(writeOds(path, odsContent(odsSheet("Sheet1", rows))));
    return loadOds(path, QStringLiteral("Sheet1"));
}

std::string messagesOf(const Loaded &r) { return r.messages.join(QLatin1Char('\n')).toStdString(); }
} // namespace

TEST(OdsValues, EachKindOfCellReadsAsTheExcelReadersGiveIt)
{
    // Where a cell holds both a saved value and shown text, the saved value wins: 42 over the
    // shown 0, "ab" over "shown". A cell marked as an error reads as empty although its saved
    // value is 0. Times count from 1899-12-30, so 36 hours are a day and a half and give
    // 1899-12-31 12:00:00. An impossible date empties its cell and doesn't fail the load.
    const struct {
        const char *what;
        // Either attributes alone, or attributes followed by '>' and the content. In the second
        // form the last closing tag lacks its own '>', which the loop below adds.
        QByteArray cell;
        // The text the loaded cell must give, empty for a value that can't be used. Numbers come
        // out as 8-byte reals, so 0.1 shows the digits of the nearest double.
        const char *text;
    } cases[] = {
        {"a whole float", "office:value-type=\"float\" office:value=\"3\"", "3."},
        {"a float", "office:value-type=\"float\" office:value=\"2.5\"", "2.5"},
        {"a float as an 8-byte real", "office:value-type=\"float\" office:value=\"0.1\"", "0.10000000000000000555"},
        {"a percentage", "office:value-type=\"percentage\" office:value=\"0.125\"", "0.125"},
        {"a currency", "office:value-type=\"currency\" office:currency=\"EUR\" office:value=\"-15.25\"", "-15.25"},
        {"a date", "office:value-type=\"date\" office:date-value=\"2019-03-14\"", "2019-03-14 00:00:00"},
        {"a date and time", "office:value-type=\"date\" office:date-value=\"2020-02-29T13:45:30\"",
         "2020-02-29 13:45:30"},
        {"fractions of a second round", "office:value-type=\"date\" office:date-value=\"2020-02-29T13:45:30.6\"",
         "2020-02-29 13:45:31"},
        {"a date before 1899-12-30", "office:value-type=\"date\" office:date-value=\"1899-12-29T06:00:00\"",
         "1899-12-29 06:00:00"},
        {"an impossible date", "office:value-type=\"date\" office:date-value=\"2019-02-30\"", ""},
        {"a time", "office:value-type=\"time\" office:time-value=\"PT11H01M02S\"", "1899-12-30 11:01:02"},
        {"a time past a day", "office:value-type=\"time\" office:time-value=\"PT36H00M00S\"", "1899-12-31 12:00:00"},
        {"a Boolean true", "office:value-type=\"boolean\" office:boolean-value=\"true\"", "T"},
        {"a Boolean false", "office:value-type=\"boolean\" office:boolean-value=\"false\"", "F"},
        {"a formula's saved number",
         "table:formula=\"of:=[.Z9]*2\" office:value-type=\"float\" office:value=\"42\"><text:p>0</text:p", "42."},
        {"a formula's saved text",
         "table:formula=\"of:=&quot;a&quot;&amp;&quot;b&quot;\" office:value-type=\"string\" "
         "office:string-value=\"ab\"><text:p>shown</text:p",
         "ab"},
        {"a formula's error",
         "table:formula=\"of:=1/0\" office:value-type=\"float\" office:value=\"0\" calcext:value-type=\"error\">"
         "<text:p>#DIV/0!</text:p",
         ""},
        {"paragraphs", "office:value-type=\"string\"><text:p>line one</text:p><text:p>line two</text:p",
         "line one\nline two"},
        {"spaces, tabs and breaks",
         "office:value-type=\"string\"><text:p>a<text:s/>b<text:s text:c=\"3\"/>c<text:tab/>d<text:line-break/>e"
         "</text:p",
         "a b   c\td\ne"},
        {"spaces written as they are", "office:value-type=\"string\"><text:p>a  b </text:p", "a  b "},
        {"spans and links",
         "office:value-type=\"string\"><text:p><text:span text:style-name=\"T1\">Bold</text:span> and "
         "<text:a xlink:href=\"https://example.com/\">a link</text:a></text:p",
         "Bold and a link"},
        {"a comment left out",
         "office:value-type=\"string\"><office:annotation><text:p>a note</text:p></office:annotation>"
         "<text:p>shown</text:p",
         "shown"},
        {"text without a value type", "><text:p>plain</text:p", "plain"},
        {"markup characters", "office:value-type=\"string\"><text:p>&lt;a&gt; &amp; &quot;b&quot;</text:p",
         "<a> & \"b\""},
    };
    // Each case becomes one column of a single sheet, so one load checks them all and the index of
    // a case is also its column.
    QByteArray header, values;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The headings c0, c1 and so on give each column a value in row 0, even where the cell
        // under test reads as empty.
        header += stringCell("c" + QByteArray::number(i));
        const QByteArray &cell = cases[i].cell;
        // A '>' in the fragment means that it has content. Then a '>' completes its unfinished
        // last tag and the cell is closed: ...<text:p>plain</text:p becomes
        // ...</text:p></table:table-cell>. Without one the cell is an empty element and ends in
        // "/>".
        values += "<table:table-cell " + cell + (cell.contains('>') ? ">" : "") +
                  (cell.contains('>') ? "</table:table-cell>" : "/>");
    }
    QTemporaryDir dir;
    const Loaded r = loadRows(dir, "<table:table-row>" + header + "</table:table-row><table:table-row>" + values +
                                       "</table:table-row>");
    ASSERT_TRUE(r.ok) << messagesOf(r);
    // Heading row and value row. This and the column count are asserted before the loop reads
    // cells by index.
    ASSERT_EQ(r.table.rowCount(), 2);
    ASSERT_EQ(r.table.columnCount, int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(r.cell(1, int(i)), QString::fromUtf8(cases[i].text)) << cases[i].what;
}

// Calls the two parsers directly. Both return whether the text fits the form and give the result
// in days through v.
TEST(OdsValues, DatesAndDurationsParseOnlyInTheirForms)
{
    // For a date, v is the number of days since 1899-12-30, with the time as the fraction:
    // 1899-12-31 is 1.0, and noon on 2000-01-01 is 36526.5.
    double v = 0;
    EXPECT_TRUE(OdsCell::parseDate(u"1899-12-31", v));
    EXPECT_EQ(v, 1.0);
    EXPECT_TRUE(OdsCell::parseDate(u"2000-01-01T12:00:00Z", v));
    EXPECT_EQ(v, 36526.5);
    EXPECT_TRUE(OdsCell::parseDate(u"2000-01-01T12:00:00+02:00", v)); // the time as written
    EXPECT_EQ(v, 36526.5);
    // The form is strict: four digits for the year, two for each other part, a T before the time,
    // nothing after it but a zone. Hour 25 is refused here, while a duration may run past a day.
    for (const char16_t *bad : {u"", u"2000-1-1", u"2000-01-01T1:00:00", u"2000-01-01 12:00:00", u"2000-13-01",
                                u"20000-01-01", u"2000-01-01T25:00:00", u"2000-01-01T12:00:00junk"})
        EXPECT_FALSE(OdsCell::parseDate(bad, v)) << QString::fromUtf16(bad).toStdString();
    // A duration is a part of a day: 12 / 24 is 0.5, P1DT6H is 1 + 6 / 24, and 43200 seconds of
    // 86400 are again 0.5. A minus sign before the P applies to the whole duration.
    EXPECT_TRUE(OdsCell::parseDuration(u"PT12H", v));
    EXPECT_EQ(v, 0.5);
    EXPECT_TRUE(OdsCell::parseDuration(u"P1DT6H", v));
    EXPECT_EQ(v, 1.25);
    EXPECT_TRUE(OdsCell::parseDuration(u"-PT6H", v));
    EXPECT_EQ(v, -0.25);
    EXPECT_TRUE(OdsCell::parseDuration(u"PT0H0M43200.0S", v));
    EXPECT_EQ(v, 0.5);
    // Years and months are refused, as they have no fixed length in days. So are a P or PT without
    // any part, a number without its unit and a minus sign after the P.
    for (const char16_t *bad : {u"", u"P", u"PT", u"12:00:00", u"P1Y", u"P1M", u"PT1X", u"PT1H2", u"PTT1H", u"PT-1H"})
        EXPECT_FALSE(OdsCell::parseDuration(bad, v)) << QString::fromUtf16(bad).toStdString();
}

// The .xlsx copy serves as the expected result, so the two readers must agree on every cell's
// text, on the size of the table and on the heading row.
TEST(OdsTwins, LibreOfficeFilesReadLikeTheirXlsxCopies)
{
    const struct {
        QString ods, xlsx;
        const char *sheet;
    } pairs[] = {
        {fixture("ods", "member_list_libreoffice.ods"), fixture("excel", "member_list_libreoffice.xlsx"),
         "Member List"},
        {fixture("ods", "kinds_libreoffice.ods"), fixture("ods", "kinds_libreoffice.xlsx"), "Kinds"},
        // Not "Merged & more": the .xlsx copy keeps the text of a covered cell, which the .ods
        // reader leaves empty (ValuesMergedCellsAndTwoSheetsOfALibreOfficeFile).
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.sheet);
        const Loaded ods = loadOds(p.ods, QString::fromUtf8(p.sheet));
        // The same call opens the copy, because the reader is chosen by the content of the
        // package.
        const Loaded xlsx = loadOds(p.xlsx, QString::fromUtf8(p.sheet));
        ASSERT_TRUE(ods.ok) << messagesOf(ods);
        ASSERT_TRUE(xlsx.ok) << messagesOf(xlsx);
        // Both sizes are asserted first, since the loop uses the row numbers of one table to index
        // the other.
        ASSERT_EQ(ods.table.rowCount(), xlsx.table.rowCount());
        ASSERT_EQ(ods.table.columnCount, xlsx.table.columnCount);
        // Comparing row by row makes a failure name the row instead of printing two whole tables.
        for (int row = 0; row < ods.table.rowCount(); ++row)
            EXPECT_EQ(ods.table.rows[size_t(row)], xlsx.table.rows[size_t(row)]) << "row " << row;
    }
}

TEST(OdsFixtures, ValuesMergedCellsAndTwoSheetsOfALibreOfficeFile)
{
    const QString path = fixture("ods", "kinds_libreoffice.ods");
    // The prompt is declared before the scope that is built on it, so it is destroyed after it and
    // is there for as long as the scope needs it.
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceLoader loader;
    const auto sheets = loader.ListExcelSheets(ConnectionString::forExcel(path, QString()));
    ASSERT_TRUE(sheets);
    // The names come in the order of the sheets in the file, each with a '$' at the end, and the
    // ampersand in the second is plain text, no longer an XML entity.
    EXPECT_EQ(*sheets, (QStringList{QStringLiteral("Kinds$"), QStringLiteral("Merged & more$")}));

    const Loaded kinds = loadOds(path, QStringLiteral("Kinds"));
    ASSERT_TRUE(kinds.ok) << messagesOf(kinds);
    // Asserted because the cells checked below reach down to row 5.
    ASSERT_EQ(kinds.table.rowCount(), 6);
    EXPECT_EQ(kinds.table.columnCount, 10);
    // Each entry is row, column and text, with row 0 as the heading row. Cells not listed aren't
    // checked, apart from being counted in the size of the table.
    expectCells(kinds, {{0, 9, "Joined"},
                        {1, 0, "Anna Müller"},
                        {1, 1, "2.5"},
                        {1, 2, "0.125"},
                        {1, 3, "1234.5"},
                        {1, 4, "2019-03-14 00:00:00"},
                        {1, 5, "2020-02-29 13:45:30"},
                        {1, 6, "1899-12-30 11:01:02"},
                        {1, 7, "T"},
                        {1, 8, "5."},
                        {1, 9, "Anna Müller!"},
                        {2, 0, "line one\nline two"},
                        {2, 7, "F"},
                        {2, 9, ""},
                        {3, 9, "last"},
                        {4, 2, "7."},
                        {5, 0, "twin"}});

    // A merged cell keeps its value in its first cell; the cells it covers are empty, even
    // when they hold text of their own. A million repeated empty rows end the sheet.
    const Loaded merged = loadOds(path, QStringLiteral("Merged & more"));
    ASSERT_TRUE(merged.ok) << messagesOf(merged);
    // The whole table is compared, so no trailing empty row or column may be left. "Merged across"
    // covers the City column, which stays empty, and the row below has only its Zip. The codes are
    // texts and keep their leading zeros.
    EXPECT_EQ(
        merged.table.rows,
        (std::vector<QStringList>{
            {"Name", "City", "Zip"}, {"Merged across", "", "01067"}, {"", "", "41001"}, {"Ann", "Oslo", "0150"}}));
}

TEST(OdsRepeats, RepeatedCellsAndRowsExpandOnlyWhereTheyHoldValues)
{
    QTemporaryDir dir;
    // Three names and 1021 empty cells make a row of 1024 cells. The table must still be three
    // columns wide, because empty cells after the last value don't count.
    const QByteArray header = "<table:table-row>" + stringCell("A") + stringCell("B") + stringCell("C") +
                              "<table:table-cell table:number-columns-repeated=\"1021\"/></table:table-row>";
    // Some 17 billion empty cells in one short element. A reader that expanded them would not
    // finish in any useful time, so they have to be dropped by their count.
    const QByteArray emptyRows = "<table:table-row table:number-rows-repeated=\"1048570\">"
                                 "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>";
    // Empty rows count only when a value follows them. Three of them before "z" appear in the
    // table, while the long run at the end disappears. A repeated row with a value is written out
    // as often as it says. Groups and header rows only wrap their rows and add none.
    const struct {
        const char *what;
        QByteArray rows;
        // The whole table, starting with the row A, B, C that the loop puts before the case's own
        // rows.
        std::vector<QStringList> table;
    } cases[] = {
        {"a value repeated across columns",
         "<table:table-row><table:table-cell table:number-columns-repeated=\"3\" office:value-type=\"string\">"
         "<text:p>x</text:p></table:table-cell><table:table-cell table:number-columns-repeated=\"1021\"/>"
         "</table:table-row>" +
             emptyRows,
         {{"A", "B", "C"}, {"x", "x", "x"}}},
        {"a row repeated with its values",
         "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell/>" + stringCell("y") +
             "</table:table-row>" + emptyRows,
         {{"A", "B", "C"}, {"", "y", ""}, {"", "y", ""}}},
        {"empty rows before a value",
         "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
         "table:number-columns-repeated=\"1024\"/></table:table-row><table:table-row>"
         "<table:table-cell table:number-columns-repeated=\"2\"/>" +
             stringCell("z") + "</table:table-row>",
         {{"A", "B", "C"}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", "z"}}},
        {"rows in groups and header rows",
         "<table:table-row-group><table:table-header-rows><table:table-row>" + stringCell("h") +
             "</table:table-row></table:table-header-rows><table:table-rows><table:table-row>" + stringCell("r") +
             "</table:table-row></table:table-rows></table:table-row-group>",
         {{"A", "B", "C"}, {"h", "", ""}, {"r", "", ""}}},
        {"covered cells empty, repeated or not",
         "<table:table-row><table:table-cell table:number-columns-spanned=\"3\" office:value-type=\"string\">"
         "<text:p>wide</text:p></table:table-cell><table:covered-table-cell office:value-type=\"string\">"
         "<text:p>hidden</text:p></table:covered-table-cell><table:covered-table-cell "
         "table:number-columns-repeated=\"1\" office:value-type=\"float\" office:value=\"1\"/></table:table-row>",
         {{"A", "B", "C"}, {"wide", "", ""}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded r = loadRows(dir, header + c.rows);
        ASSERT_TRUE(r.ok) << messagesOf(r);
        EXPECT_EQ(r.table.rows, c.table);
    }
}

// The reader goes by the namespaces the prefixes are bound to, not by the prefixes.
TEST(OdsNamespaces, ElementsAreKnownByTheirNamespaceWhateverTheirPrefix)
{
    QTemporaryDir dir;
    const QByteArray rows = "<table:table-row>" + stringCell("A") + "</table:table-row><table:table-row>" +
                            stringCell("x &amp; y") + "</table:table-row>";
    const QByteArray standard = odsContent(odsSheet("Sheet1", rows));
    // The first replacements also hit the namespace names, since "xmlns:table:1.0" contains
    // "table:". It becomes "xmlns:t:1.0", which the last three replacements turn back, so only the
    // prefixes change. The declarations need replacements of their own because "xmlns:table=" has
    // no colon after the word.
    QByteArray otherPrefixes = standard;
    otherPrefixes.replace("table:", "t:").replace("xmlns:table=", "xmlns:t=").replace("text:", "x:");
    otherPrefixes.replace("xmlns:text=", "xmlns:x=").replace("office:", "o:").replace("xmlns:office=", "xmlns:o=");
    otherPrefixes.replace(":t:1.0", ":table:1.0").replace(":x:1.0", ":text:1.0").replace(":o:1.0", ":office:1.0");
    QByteArray rebound = standard; // "table:" bound to another namespace inside the body: no sheet there
    // A declaration on an element overrides the outer one for everything inside it. The tags keep
    // their spelling but now name elements of another namespace.
    rebound.replace("<office:spreadsheet>", "<office:spreadsheet xmlns:table=\"urn:example:other\">");
    const struct {
        const char *what;
        QByteArray content;
        std::vector<QStringList> table; // empty: no sheet "Sheet1"
    } cases[] = {
        {"the usual prefixes", standard, {{"A"}, {"x & y"}}},
        {"other prefixes for the same namespaces", otherPrefixes, {{"A"}, {"x & y"}}},
        {"the table prefix bound to another namespace", rebound, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("sheet.ods"));
        ASSERT_TRUE(writeOds(path, c.content));
        const Loaded r = loadOds(path, QStringLiteral("Sheet1"));
        // The load must succeed exactly when the case lists rows, so an unknown namespace has to
        // give an error and not an empty table.
        EXPECT_EQ(r.ok, !c.table.empty()) << messagesOf(r);
        // Rows are compared only after a successful load. If the load failed against expectation,
        // the line above has already reported it.
        if (r.ok) {
            EXPECT_EQ(r.table.rows, c.table);
        }
    }
}

// Unlike the empty runs in the test before, these cells hold a value and can't be dropped, so the
// load has to be refused.
TEST(OdsRepeats, AValueRepeatedBeyondTheTableBudgetIsRefusedUnexpanded)
{
    QTemporaryDir dir;
    // One element stands for 1048576 rows of 1024 cells, 1073741824 values in all. The size has to
    // be judged from the repeat counts: building the cells first could use up the memory of the
    // test itself.
    const Loaded r = loadRows(dir, "<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
                                   "table:number-columns-repeated=\"1024\" office:value-type=\"float\" "
                                   "office:value=\"1\"/></table:table-row>");
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].contains(QStringLiteral("The table is too large to load"))) << messagesOf(r);
}

TEST(OdsMalformed, DamagedAndProtectedFilesFailWithTheirReason)
{
    QTemporaryDir dir;
    const char *damaged = "is damaged and can't be read.";
    QFile good(fixture("ods", "kinds_libreoffice.ods"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // The whole package is kept in memory so that a case can write back just a part of it.
    const QByteArray whole = good.readAll();
    const QByteArray fine = odsSheet("Sheet1", "<table:table-row>" + stringCell("A") + "</table:table-row>");
    // Cutting the file in half loses the ZIP directory, which stands at its end, while cutting
    // content.xml leaves a sound package with broken XML inside. In the two cases of a value
    // beyond the edge, 1048576 empty rows or 16384 empty columns come first, so the value falls
    // into row 1048577 or column 16385. Empty cells up to the limit are no error by themselves.
    const struct {
        const char *what;
        QByteArray content; // content.xml; empty: `file` is the whole file
        QByteArray file;
        const char *reason;
    } cases[] = {
        {"a package cut short", {}, whole.left(whole.size() / 2), damaged},
        {"a package whose content is cut short", odsContent(fine).left(300), {}, damaged},
        {"content that is no XML", "\x89PNG\r\n\x1a\n not xml at all", {}, damaged},
        {"a sheet left open", odsContent(fine).replace("</table:table>", ""), {}, damaged},
        {"a value beyond the last row",
         odsContent(odsSheet("Sheet1", "<table:table-row table:number-rows-repeated=\"1048576\"/><table:table-row>" +
                                           stringCell("A") + "</table:table-row>")),
         {},
         damaged},
        {"a value beyond the last column",
         odsContent(odsSheet("Sheet1", "<table:table-row><table:table-cell table:number-columns-repeated=\"16384\"/>" +
                                           stringCell("A") + "</table:table-row>")),
         {},
         damaged},
        {"a package saved with a password",
         {},
         [] {
             QFile f(fixture("ods", "protected_libreoffice.ods"));
             f.open(QIODevice::ReadOnly);
             return f.readAll();
         }(),
         "is protected by a password and can't be read."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("broken.ods"));
        if (c.content.isEmpty()) {
            // The file object lives only in this block. Leaving the block closes it and writes out
            // its buffer before the load opens the same path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.file);
        } else {
            ASSERT_TRUE(writeOds(path, c.content));
        }
        // Files cut from the fixture never had a "Sheet1". That doesn't matter, as the damage or
        // the password must be reported before any sheet is looked up.
        const Loaded r = loadOds(path, QStringLiteral("Sheet1"));
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(r.messages.size(), 1);
        // The message must name the file in quotes directly before the reason. Giving both texts
        // to one arg() call puts them in together, so a percent sign in the path isn't taken for a
        // placeholder.
        EXPECT_TRUE(r.messages[0].contains(QStringLiteral("'%1' %2").arg(path, QString::fromUtf8(c.reason))))
            << r.messages[0].toStdString();
    }
}

TEST(OdsPackages, TheReaderIsChosenByThePackageNotTheFileName)
{
    QTemporaryDir dir;
    // Each file gets the other's extension. Going by the name would hand both to the wrong reader.
    const QString odsNamedXlsx = dir.filePath(QStringLiteral("list.xlsx"));
    const QString xlsxNamedOds = dir.filePath(QStringLiteral("list.ods"));
    ASSERT_TRUE(QFile::copy(fixture("ods", "kinds_libreoffice.ods"), odsNamedXlsx));
    ASSERT_TRUE(QFile::copy(fixture("ods", "kinds_libreoffice.xlsx"), xlsxNamedOds));
    for (const QString &path : {odsNamedXlsx, xlsxNamedOds}) {
        const Loaded r = loadOds(path, QStringLiteral("Kinds"));
        ASSERT_TRUE(r.ok) << messagesOf(r);
        // Both files hold the same table, so one cell is enough to show that the right reader
        // opened each.
        EXPECT_EQ(r.cell(1, 0), QStringLiteral("Anna Müller"));
    }
    // Returns the first 256 bytes of a file, all that isSpreadsheetPackage is given here. The kind
    // of package must be recognizable from its start, without unpacking it.
    auto head = [](const QString &path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.read(256);
    };
    // A password doesn't hide the kind of package. The file is still known as a spreadsheet, which
    // lets the reader name the password as the reason.
    EXPECT_TRUE(OdsReader::isSpreadsheetPackage(head(fixture("ods", "protected_libreoffice.ods"))));
    EXPECT_FALSE(OdsReader::isSpreadsheetPackage(head(fixture("ods", "kinds_libreoffice.xlsx"))));
    // Another OpenDocument package (a text document) is no spreadsheet.
    const QString text = dir.filePath(QStringLiteral("letter.ods"));
    // The last argument replaces the media type, so this file is a text document in everything but
    // its extension.
    ASSERT_TRUE(writeOds(text, odsContent({}), "application/vnd.oasis.opendocument.text"));
    EXPECT_FALSE(OdsReader::isSpreadsheetPackage(head(text)));
    // Opens the file with the reader directly, without the choice by content that would come first
    // in a normal load. The reader has to check the kind itself.
    OdsReader reader;
    SourceError error;
    EXPECT_FALSE(reader.open(text, error));
    // The code sets a file of the wrong kind apart from a damaged one.
    EXPECT_EQ(error.code, SourceErrorCode::NotSupported);
    EXPECT_EQ(error.description, QStringLiteral("The file '%1' is not an OpenDocument spreadsheet.").arg(text));
}

TEST(OdsPackages, APlainFileBecomesTheDescriptorOfItsFirstSheet)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    const QString path = fixture("ods", "kinds_libreoffice.ods");
    // A bare path goes in, and the text of a descriptor comes out. It is parsed again below, so
    // the test checks what the text means and not how it is laid out.
    const std::optional<QString> descriptor = DataTableCommand::descriptorForArgument(path);
    ASSERT_TRUE(descriptor);
    const auto d = DataSourceDescriptor::parse(*descriptor);
    ASSERT_TRUE(d);
    // There is no separate kind for .ods files; they share the Excel kind and its connection
    // string.
    EXPECT_EQ(d->kind, DataSourceDescriptor::Kind::ExcelDb);
    // The space at the end of the version text belongs to the expected value.
    EXPECT_EQ(d->connection, ConnectionString::forExcel(path, QStringLiteral("Excel 2002/2003 ")));
    EXPECT_TRUE(d->connection.contains(QStringLiteral(";Dbq=") + path + QLatin1Char(';')));
    // The file has two sheets. The first is taken, with the '$' that the sheet list gives it.
    EXPECT_EQ(d->query, QStringLiteral("SELECT * FROM [Kinds$]"));
    // Nothing may be shown to the user on the way, not even a question about which of the two
    // sheets to load.
    EXPECT_TRUE(rec.entries().empty());
}
