// Sources whose tables would be far larger than their data: workbooks with far-away or
// out-of-range cell references, packed parts that inflate without end, a delimited file
// whose first line is very wide. Each is refused with the data layer's message, or read
// at the cost of its data only.
#include "DataTestSupport.h"
#include "XlsxBuilder.h"

#include "data/sources/SheetBuilder.h"

#include <QFile>
#include <QTemporaryDir>

using namespace datatest;

namespace {
// Rebuilds the whole failure text, tabs and final newline included, because the tests compare it
// for equality. Query and source are parameters because the query test at the end uses other ones
// than the workbook tests.
QString recordsetError(const QString &query, const char *code, const char *meaning, const QString &source,
                       const QString &description)
{
    return QStringLiteral("Query = ") + query + QStringLiteral("\nCADORecordset Error\n\tCode = ") +
           QLatin1String(code) + QStringLiteral("\n\tCode meaning = ") + QLatin1String(meaning) +
           QStringLiteral("\n\tSource = ") + source + QStringLiteral("\n\tDescription = ") + description +
           QLatin1Char('\n');
}

const QString kSelectSheet = QStringLiteral("SELECT * FROM [Sheet1$]");
const QString kXlsxReader = QStringLiteral("Workbook reader (xlsx)");

Loaded loadSheet(const QString &path) { return load(excelDescriptor(path, kSelectSheet)); }
} // namespace

TEST(TableBounds, ReferencesBeyondTheSheetLimitsMakeADamagedWorkbook)
{
    QTemporaryDir dir;
    // A sound header row, so that the row each case appends is the sole reason for the refusal.
    const QByteArray header = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c></row>)";
    // These cells carry no r attribute, so the reader has to count their columns itself: the loop
    // runs from 0 to 16384 inclusive, which makes 16385 cells against the 16384 columns that end
    // at XFD.
    QByteArray unreferenced = "<row r=\"2\">";
    for (int c = 0; c <= 16384; ++c) // one more cell than a row has
        unreferenced += "<c><v>1</v></c>";
    unreferenced += "</row>";
    const struct {
        const char *name;
        // XFE is column 16385 and 1048577 is one more than 2^20 rows. The longer numbers test the
        // parsing itself: 5000000000 does not fit 32 bits, and a value that wrapped round could
        // land on a valid cell and hide the damage.
        QByteArray rows;
    } cases[] = {
        {"past the last column", R"(<row r="2"><c r="XFE2"><v>1</v></c></row>)"},
        {"past the last row", R"(<row r="1048577"><c r="A1048577"><v>1</v></c></row>)"},
        {"a row number past the last", R"(<row r="5000000000"><c><v>1</v></c></row>)"},
        {"digits beyond an int", R"(<row r="2"><c r="A99999999999999999999"><v>1</v></c></row>)"},
        {"letters beyond an int", R"(<row r="2"><c r="ZZZZZZZZZZZZZZZZ2"><v>1</v></c></row>)"},
        {"unreferenced cells running off the row", unreferenced},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("bad.xlsx"));
        ASSERT_TRUE(writeXlsx(path, sheetXml(header + c.rows)));
        const Loaded r = loadSheet(path);
        EXPECT_FALSE(r.ok) << c.name;
        // One failure gives one message; asserting the count also keeps messages[0] from being
        // read from an empty list.
        ASSERT_EQ(r.messages.size(), 1) << c.name;
        EXPECT_EQ(r.messages[0],
                  recordsetError(kSelectSheet, "80004005", "Unspecified error", kXlsxReader,
                                 QStringLiteral("The workbook '%1' is damaged and can't be read.").arg(path)))
            << c.name;
    }
}

TEST(TableBounds, TheLastCellOfTheSheetIsRefusedForTheTableItWouldMake)
{
    // One cell at XFD1048576, Excel's own maximum: a grid of 17 billion cells.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("far.xlsx"));
    ASSERT_TRUE(writeXlsx(path, sheetXml(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c></row>)"
                                         R"(<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)")));
    const Loaded r = loadSheet(path);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    // The reference is valid, so this is not the damaged-workbook text but 8007000e with the size:
    // 1048576 x 16384 = 17179869184 cells. The header row is counted among the rows.
    EXPECT_EQ(r.messages[0], recordsetError(kSelectSheet, "8007000e",
                                            "Not enough storage is available to complete this operation.", kXlsxReader,
                                            QStringLiteral("The table is too large to load: 1048576 rows of 16384 "
                                                           "columns (at most 10000000 cells).")));
}

TEST(TableBounds, AFarCellWithinTheBudgetLoadsAndItsEmptyCellsCostNothingUntilTheTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sparse.xlsx"));
    // CV is column 3 x 26 + 22 = 100, so two filled cells span 2000 x 100 = 200000 cells, well
    // under the limit of 10000000.
    ASSERT_TRUE(writeXlsx(path, sheetXml(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c></row>)"
                                         R"(<row r="2000"><c r="CV2000"><v>7</v></c></row>)")));
    const Loaded r = loadSheet(path);
    ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.table.rowCount(), 2000);
    EXPECT_EQ(r.table.columnCount, 100);
    EXPECT_TRUE(rectangular(r.table));
    // Indexes are zero-based with the header as row 0, so CV2000 is read at 1999, 99. Its column
    // has no header cell and is named F100 after its position, and the gaps read as empty text.
    expectCells(r, {{0, 0, "Name"}, {0, 99, "F100"}, {1999, 99, "7."}, {1998, 99, ""}, {1, 0, ""}});

    // The reader's table holds a record only up to its last value.
    SheetBuilder sheet;
    // Row 0 supplies the column names, so sheet row 5000 becomes record 4999. Column 3 is set
    // before column 1 to check that cells may arrive out of order.
    sheet.set(0, 0, SourceValue::textValue(QStringLiteral("Name")));
    sheet.set(5000, 3, SourceValue::real(1));
    sheet.set(5000, 1, SourceValue::real(2));
    sheet.set(5000, 1, SourceValue::real(3)); // a later value for a cell replaces the earlier one
    SourceTable table;
    SourceError error;
    ASSERT_TRUE(sheet.build(table, error));
    ASSERT_EQ(table.rows.size(), 5000u);
    EXPECT_EQ(table.columns.size(), 4u);
    // Sheet row 1 was not set, so its record exists to keep the numbering but holds no values;
    // padding it to four cells would bring back the cost of the empty area.
    EXPECT_TRUE(table.rows[0].empty());
    ASSERT_EQ(table.rows[4999].size(), 4u);
    EXPECT_EQ(table.rows[4999][1].number, 3);
    EXPECT_EQ(table.rows[4999][3].number, 1);
}

TEST(TableBounds, APartThatInflatesFarBeyondItsPackedSizeIsNotRead)
{
    // 100 MB of blanks packs into about 100 KB: more than any real sheet of that size holds.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomb.xlsx"));
    QByteArray rows = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c></row>)";
    // Blanks between elements leave the XML well formed, so it is the amount of inflated data that
    // leads to the refusal.
    rows += QByteArray(100 * 1024 * 1024, ' ');
    ASSERT_TRUE(writeXlsx(path, sheetXml(rows)));
    rows.clear();
    // Shows that the builder did compress the part: stored unpacked it would exceed 1 MB, and the
    // test would no longer cover inflation.
    ASSERT_LT(QFileInfo(path).size(), 1024 * 1024);
    const Loaded r = loadSheet(path);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0],
              recordsetError(kSelectSheet, "80004005", "Unspecified error", kXlsxReader,
                             QStringLiteral("The workbook '%1' is damaged and can't be read.").arg(path)));
}

TEST(TableBounds, AWideFirstLineOverManyBlankLinesIsRefused)
{
    // 44 KB: every record takes the first line's 20,000 fields, 40 million cells in all (the empty
    // text after the last line end is no record).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.csv"));
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += i ? ",a" : "a";
    text += "\r\n";
    for (int i = 0; i < 2000; ++i)
        text += "\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    // Closing writes out what QFile still buffers; the loader opens the path on its own and could
    // otherwise see a shortened file.
    f.close();

    // This entry point reports through the prompt, not through a message list. rec is declared
    // before scope so that it is destroyed after it.
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceLoader loader;
    EXPECT_FALSE(loader.LoadDelimitedFile(path, QStringLiteral(","), true));
    EXPECT_TRUE(loader.table().empty());
    ASSERT_EQ(rec.texts().size(), 1);
    EXPECT_EQ(rec.texts()[0], QStringLiteral("The linked data source file: \n'") + path +
                                  QStringLiteral("' \ncould not be loaded. \nThe table is too large to load: 2001 rows "
                                                 "of 20000 columns (at most 10000000 cells)."));
}

TEST(TableBounds, AQueryResultBeyondTheBudgetIsRefused)
{
    // 160,000 records of 63 columns from a sheet of 20 records.
    const QString query =
        QStringLiteral("SELECT a.*, b.*, c.*, d.*, a.*, b.*, c.*, d.*, a.* FROM [Member List$] a, [Member List$] b, "
                       "[Member List$] c, [Member List$] d");
    const Loaded r = load(excelDescriptor(fixture("excel", "member_list_libreoffice.xlsx"), query));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0],
              recordsetError(query, "8007000e", "Not enough storage is available to complete this operation.",
                             QStringLiteral("Data access"),
                             QStringLiteral("The table is too large to load: 160000 rows of 63 "
                                            "columns (at most 10000000 cells).")));
}
