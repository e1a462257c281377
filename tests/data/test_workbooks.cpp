/*
 * Checks how workbook sheets are read as tables: a query goes into a descriptor, the load gives a
 * result with a status, messages and a table of text, and the tests compare that text with
 * literals. Row 0 of such a table holds the column names, so data start at row 1 and a row count
 * includes the names. The first tests use fixture workbooks, covering plain loads, the listing of
 * sheet names, and WHERE and ORDER BY. One test asks the date-format check directly, without a
 * file. The last one builds small .xlsx, .ods and .xls files in a temporary directory and loads
 * them, to see whether an out-of-range value ends in an error or in a plain number.
 */
#include "DataTestSupport.h"
#include "OdsBuilder.h"
#include "XlsBuilder.h"
#include "data/sources/SpreadsheetCell.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace datatest;

namespace {
// The expectations are partial: columns may name just the leading columns, and cells lists chosen
// positions as row, column and text. rowCount is exact and includes the row of names.
struct WorkbookCase {
    const char *file;
    const char *query;
    std::vector<const char *> columns;
    int rowCount;
    std::vector<Cell> cells;
};
} // namespace

TEST(Workbooks, EveryReadableFixtureLoads)
{
    // The texts follow the loader's number format: a whole number ends in a point ("87."), and a
    // fraction may show digits beyond the usual shortest form ("1881.9900000000000091"). Text that
    // looks like a number stays as it was, so the zip "01067" keeps its zero and gets no point. A
    // time without a date falls on day zero, 1899-12-30. Unnamed columns are called F and their
    // one-based position, as with "F6".
    const WorkbookCase cases[] = {
        // Shared strings, numbers, dates by format, real booleans, a sheet name with a blank.
        {"member_list_libreoffice.xlsx",
         "SELECT * FROM [Member List$]",
         {"Name", "Street", "City", "Zip", "Amount", "Joined", "Member"},
         21,
         {{1, 0, "Anna Müller"},
          {1, 3, "80331"},
          {1, 4, "125.5"},
          {1, 5, "2019-03-14 00:00:00"},
          {1, 6, "T"},
          {2, 4, "87."},
          {2, 6, "F"},
          {5, 0, "Jürgen \"Jogi\" Löw"},
          {5, 4, "-15.25"},
          {19, 3, "01067"},
          {20, 3, "01001-000"},
          {20, 1, "Praça da Sé, 1"}}},
        // Cached formula results of every kind, time-only cells, a cell right of the last name.
        {"Test_Encoding_Formula_Date_1520.xlsx",
         "SELECT * FROM [Sheet1$]",
         {"Name", "Date", "Value", "Int", "Time", "F6"},
         9,
         {{1, 0, "John test"},
          {1, 1, "2009-05-01 00:00:00"},
          {1, 2, "1881.9900000000000091"},
          {2, 4, "1899-12-30 11:00:00"},
          {3, 5, "1899-12-30 11:01:02"},
          {5, 0, "Изображение дня"},
          {5, 1, "2009-05-11 00:00:00"}}},
        {"Test_googlesourced.xlsx",
         "SELECT * FROM [Sheet 1$]",
         {"UPC", "Special offer price", "Regular price"},
         5,
         {{1, 0, "9583638582."}, {1, 4, "April 1st 2013"}, {3, 0, "123."}, {4, 1, ""}}},
        {"calamine_inlineStr_with_value.xlsx",
         "SELECT * FROM [Requirements$]",
         {"NN", "Hierarchy", "F3", "Outline Number"},
         2,
         {{1, 0, "1."}, {1, 3, "1."}, {1, 4, "RQ11610"}}},
        {"calamine_issues.xlsx",
         "SELECT * FROM [datatypes$]",
         {"1"},
         6,
         {{1, 0, "1.5"}, {2, 0, "ab"}, {3, 0, "F"}, {4, 0, "test"}, {5, 0, "2016-10-20 00:00:00"}}},
        {"calamine_issues.xlsx",
         "SELECT * FROM [spc_chrs$]",
         {"&"},
         8,
         {{1, 0, "<"}, {3, 0, "aaa ' aaa"}, {4, 0, "\""}}},
        {"calamine_issues.xls", "SELECT * FROM [issue2$]", {"1", "a"}, 3, {{1, 0, "2."}, {2, 1, "c"}}},
        {"calamine_date_libreoffice.xlsx",
         "SELECT * FROM [Sheet1$]",
         {"2021-01-01 00:00:00", "15"},
         3,
         {{1, 0, "2021-01-02 00:00:00"}, {2, 0, "1900-01-10 15:10:10"}, {2, 1, "17."}}},
        {"Test_OpenOffice.xls",
         "SELECT * FROM [test.csv$]",
         {"column a", " column b", " column b1", "F4", "column e", " column b2"},
         34,
         {{1, 0, "2."}, {1, 4, " e "}, {3, 1, "2012-10-13 00:00:00"}, {33, 0, "34."}}},
    };
    for (const WorkbookCase &c : cases) {
        // The query is part of the trace because calamine_issues.xlsx is loaded twice, once for
        // each of two sheets.
        SCOPED_TRACE(std::string(c.file) + " / " + c.query);
        const Loaded r = load(excelDescriptor(fixture("excel", c.file), QString::fromUtf8(c.query)));
        // A failed ASSERT leaves the whole test, so the cases after it don't run; the joined
        // messages are then the only hint at the reason.
        ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
        // Compared before the cells are read, since these are addressed by row.
        ASSERT_EQ(r.table.rowCount(), c.rowCount);
        EXPECT_TRUE(rectangular(r.table));
        // Names beyond the listed ones aren't compared. Test_googlesourced.xlsx lists three, yet
        // its cell in row 1, column 4 is checked further down, so its table is wider than the
        // list.
        for (size_t i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(r.cell(0, int(i)), QString::fromUtf8(c.columns[i]));
        expectCells(r, c.cells);
    }
}

TEST(Workbooks, SheetsAreListedWithTheirDollarNames)
{
    // The prompt is declared before the scope that is given it, and so is destroyed after it.
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceLoader loader;
    const auto xlsx =
        loader.ListExcelSheets(ConnectionString::forExcel(fixture("excel", "calamine_issues.xlsx"), QString()));
    // The result is dereferenced below, so a listing that failed must stop the test here.
    ASSERT_TRUE(xlsx);
    // The comparison covers the order too. Every name carries a dollar sign at its end, the form
    // the queries in this test file use between brackets.
    EXPECT_EQ(*xlsx, (QStringList{QStringLiteral("datatypes$"), QStringLiteral("Sheet1$"), QStringLiteral("issue2$"),
                                  QStringLiteral("issue5$"), QStringLiteral("issue6$"), QStringLiteral("spc_chrs$")}));
    // The .xls listing passes a version text, where the .xlsx listing above passes an empty one.
    const auto xls = loader.ListExcelSheets(
        ConnectionString::forExcel(fixture("excel", "Test_OpenOffice.xls"), QStringLiteral("Excel 97")));
    ASSERT_TRUE(xls);
    EXPECT_EQ(*xls, (QStringList{QStringLiteral("test.csv$"), QStringLiteral("Sheet2$"), QStringLiteral("Sheet3$")}));
    // Neither listing may have prompted the user or reported anything on the way.
    EXPECT_TRUE(rec.entries().empty());
}

TEST(Workbooks, WhereAndOrderByRunOnTheSheet)
{
    // Member stands alone as a condition, so a Boolean column must work as a truth value, and
    // Amount must compare as a number although the result gives it as text.
    const Loaded r = load(excelDescriptor(fixture("excel", "member_list_libreoffice.xlsx"),
                                          QStringLiteral("SELECT Name, Amount, Joined FROM [Member List$] "
                                                         "WHERE Amount > 100 AND Member ORDER BY Amount DESC")));
    ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
    // The row of names and three matching members.
    ASSERT_EQ(r.table.rowCount(), 4);
    EXPECT_EQ(r.table.rows[0],
              (QStringList{QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Joined")}));
    // Larger than any amount in the sheet, so the first data row passes the order check; after
    // that each amount is held against the one before it. Equal neighbours are allowed.
    double previous = 1e300;
    for (int i = 1; i < r.table.rowCount(); ++i) {
        // A text that is no number would convert to 0 and fail the check against 100.
        const double amount = r.cell(i, 1).toDouble();
        EXPECT_GT(amount, 100);
        EXPECT_LE(amount, previous);
        previous = amount;
    }
    EXPECT_EQ(r.cell(1, 0), QStringLiteral("Hélène Côté"));
    EXPECT_EQ(r.cell(1, 1), QStringLiteral("1000000."));
    // Her amount is 125.5, the smallest above 100, which puts her last in descending order.
    EXPECT_EQ(r.cell(3, 0), QStringLiteral("Anna Müller"));
    // Dates are text, so they compare as text.
    const Loaded since =
        load(excelDescriptor(fixture("excel", "member_list_libreoffice.xlsx"),
                             QStringLiteral("SELECT Name FROM [Member List$] WHERE Joined >= '2021-01-01'")));
    ASSERT_TRUE(since.ok);
    for (int i = 1; i < since.table.rowCount(); ++i)
        EXPECT_FALSE(since.cell(i, 0).isEmpty());
}

TEST(Workbooks, AnEmptyResultIsOnlyTheNames)
{
    // The condition is false for every row, so the two names must come from the select list and
    // not from any data.
    const Loaded r = load(excelDescriptor(fixture("excel", "member_list_libreoffice.xlsx"),
                                          QStringLiteral("SELECT Name, Zip FROM [Member List$] WHERE 0")));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table.rowCount(), 1);
    EXPECT_EQ(r.table.columnCount, 2);
}

TEST(Workbooks, DateFormatsAreRecognised)
{
    // With an empty code the id alone must decide, as for 14 and 22. In the other codes, letters
    // inside quotes or a colour bracket must not count: "FALSE" contains an S and [Red] a d, yet
    // neither is a date. [hh] is also in brackets but does make one, and [$-409] must not hide the
    // h:mm after it.
    const struct {
        int id;
        const char *code;
        bool date;
    } cases[] = {{14, "", true},
                 {22, "", true},
                 {0, "General", false},
                 {2, "0.00", false},
                 {164, "yyyy\\-mm\\-dd", true},
                 {165, "[hh]:mm:ss", true},
                 {166, "\"£\"#,##0.00", false},
                 {167, "[Red]0.00", false},
                 {168, "\"TRUE\";\"TRUE\";\"FALSE\"", false},
                 {169, "d-mmm-yy", true},
                 {170, "0.00E+00", false},
                 {171, "[$-409]h:mm AM/PM", true},
                 {49, "@", false}};
    for (const auto &c : cases)
        EXPECT_EQ(SpreadsheetCell::isDateFormat(c.id, QString::fromUtf8(c.code)), c.date) << c.code;
}

namespace {
// One sheet of an .xlsx file: a header row "Name", then `cell` in A2.
QByteArray xlsxWithCell(const QString &path, const QByteArray &cell, std::initializer_list<XlsxPart> parts = {})
{
    // The cell goes into the row as raw XML, so callers pass a complete c element with its own
    // reference A2. The further parts, such as shared strings or styles, are what its index or
    // style number refers to.
    EXPECT_TRUE(writeXlsx(path,
                          sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c></row>"
                                   "<row r=\"2\">" +
                                   cell + "</row>"),
                          parts));
    // The bytes are handed back because several cases use the same path: each build replaces the
    // file, and the test writes the right bytes again before it loads.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// An .xls file: a header label "Name", then the number `value` in A2 shown with `format`.
QByteArray xlsWithNumber(double value, int format)
{
    using namespace xlstest;
    // The styles define two cell formats, number 0 as General and number 1 with the format given.
    // The label uses the default one and the number names format 1, so passing 14 makes it a date
    // and passing 0 leaves it a plain number.
    return oleFile(workbookStream(styles({0, format}), record(0x0204, cellHead(0, 0) + unicodeString("Name")) +
                                                           record(0x0203, cellHead(1, 0, 1) + f64(value))));
}

// `file` with the size of its "Workbook" stream in the compound file's directory set to `size`.
QByteArray withWorkbookStreamSize(QByteArray file, uint32_t size)
{
    // Directory names are UTF-16, two bytes a character. The length must be given, because the
    // literal would otherwise end at its first zero byte; 8 characters make 16 bytes.
    const QByteArray name = QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    // A directory entry begins with its name, so the place of the name is also the start of the
    // entry.
    const qsizetype entry = file.indexOf(name);
    EXPECT_GE(entry, 0);
    // The stream's size stands at byte 120 of the 128-byte entry, lowest byte first: 0xFFFFFFF0 is
    // written as F0 FF FF FF.
    for (int i = 0; i < 4; ++i)
        file[entry + 120 + i] = char(size >> (8 * i));
    return file;
}
} // namespace

// Values a workbook can't hold in its cells: the file is damaged, or the value is given as
// its number.
TEST(Workbooks, IndexesAndDatesOutOfRange)
{
    QTemporaryDir dir;
    // Also serves as the mark of a case that must fail: the loop looks for this ending in the
    // expected text.
    const QString damaged = QStringLiteral("is damaged and can't be read.");
    // One string, so index 0 is the last valid one and index 1 the first past the end.
    const QByteArray oneString = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                 "<si><t>only</t></si></sst>";
    // Cells with s="1" take the second format, the built-in date 14; without that attribute they
    // would be plain numbers.
    const QByteArray dateStyle = "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                 "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
    const QString xlsx = dir.filePath(QStringLiteral("book.xlsx"));
    // The files are built while this array is initialised, before the loop runs. Day 2958465 is
    // 9999-12-31, the last one shown as a date; 3000000 and -700000 lie outside the range and come
    // back as numbers.
    const struct {
        const char *what;
        QString path;
        QByteArray file;
        QString expected; // the message's end, or the value in A2
    } cases[] = {
        {"a shared string that exists", xlsx,
         xlsxWithCell(xlsx, "<c r=\"A2\" t=\"s\"><v>0</v></c>", {{"xl/sharedStrings.xml", oneString}}),
         QStringLiteral("only")},
        {"a shared-string index past the strings", xlsx,
         xlsxWithCell(xlsx, "<c r=\"A2\" t=\"s\"><v>1</v></c>", {{"xl/sharedStrings.xml", oneString}}), damaged},
        {"a shared-string index without strings", xlsx, xlsxWithCell(xlsx, "<c r=\"A2\" t=\"s\"><v>0</v></c>"),
         damaged},
        {"a shared-string index that is no number", xlsx,
         xlsxWithCell(xlsx, "<c r=\"A2\" t=\"s\"><v>x</v></c>", {{"xl/sharedStrings.xml", oneString}}), damaged},
        {"an .xlsx date after the year 9999", xlsx,
         xlsxWithCell(xlsx, "<c r=\"A2\" s=\"1\"><v>3000000</v></c>", {{"xl/styles.xml", dateStyle}}),
         QStringLiteral("3000000.")},
        {"an .xlsx date before the year 100", xlsx,
         xlsxWithCell(xlsx, "<c r=\"A2\" s=\"1\"><v>-700000</v></c>", {{"xl/styles.xml", dateStyle}}),
         QStringLiteral("-700000.")},
        {"an .xlsx date on the last day", xlsx,
         xlsxWithCell(xlsx, "<c r=\"A2\" s=\"1\"><v>2958465</v></c>", {{"xl/styles.xml", dateStyle}}),
         QStringLiteral("9999-12-31 00:00:00")},
        {"an .ods date before the year 100", dir.filePath(QStringLiteral("date.ods")),
         [&] {
             // Must be the same path as the case names. Day 0 is 1899-12-30 and 0100-01-01 is day
             // -657434, so 0099-12-30, two days earlier, is expected as -657436.
             const QString path = dir.filePath(QStringLiteral("date.ods"));
             writeOds(path, odsContent(odsSheet(
                                "Sheet1", "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Name"
                                          "</text:p></table:table-cell></table:table-row><table:table-row>"
                                          "<table:table-cell office:value-type=\"date\" "
                                          "office:date-value=\"0099-12-30\"/></table:table-row>")));
             QFile f(path);
             f.open(QIODevice::ReadOnly);
             return f.readAll();
         }(),
         QStringLiteral("-657436.")},
        {"an .xls date after the year 9999", dir.filePath(QStringLiteral("date.xls")), xlsWithNumber(3000000, 14),
         QStringLiteral("3000000.")},
        {"an .xls directory whose workbook stream is larger than any file",
         dir.filePath(QStringLiteral("directory.xls")), withWorkbookStreamSize(xlsWithNumber(1, 0), 0xFFFFFFF0u),
         damaged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(c.path);
        // Truncating matters where cases share a path: the rest of a longer earlier file would
        // otherwise stay behind the new bytes.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        // Closing flushes the bytes; the load below opens the file by its path.
        f.close();
        const Loaded r = load(excelDescriptor(c.path, QStringLiteral("SELECT * FROM [Sheet1$]")));
        if (c.expected.endsWith(damaged)) {
            EXPECT_FALSE(r.ok);
            // Exactly one message: the damage must be reported once, without follow-up errors.
            ASSERT_EQ(r.messages.size(), 1);
            // Both texts go in with one call of arg, so a percent sign in the path isn't taken for
            // the second placeholder.
            EXPECT_TRUE(r.messages[0].contains(QStringLiteral("'%1' %2").arg(c.path, damaged)))
                << r.messages[0].toStdString();
        } else {
            ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(r.table.rows.size(), 2u);
            EXPECT_EQ(r.cell(1, 0).toStdString(), c.expected.toStdString());
        }
    }
}
