// Barcodes in the print job: each cell's code carries its record's value (and the counter),
// `label --print` keeps them vectors and counts the cells whose data could not be encoded,
// and a value is encoded once however many cells in a row show it.
#include "../elements/BarcodeScan.h"
#include "../elements/DrawProbe.h"
#include "PrintTestSupport.h"

#include "data/DataSourceLoader.h"
#include "elements/BarcodeSymbology.h"
#include "elements/CBarcode.h"
#include "platform/AppContext.h"
#include "platform/IPrompt.h"
#include "printing/PrintChecks.h"
#include "printing/PrintCommand.h"
#include "printing/RecordMerge.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

using namespace PrintTest;

namespace {
// The corner is built from width and height because QRect::bottomRight() lies one unit short:
// {170, 10, 80, 80} ends at (250, 90), not (249, 89). The document takes ownership, so the
// returned pointer is valid no longer than the element stays in it.
CBarcode *addBarcode(CVellixDoc &doc, const char *symbology, const QString &data, const QString &columns, QRect r)
{
    auto b = std::make_unique<CBarcode>(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    b->m_symbology = barcodeSymbologyIndex(QString::fromLatin1(symbology));
    b->m_text = data;
    b->m_columnList = columns;
    return static_cast<CBarcode *>(doc.addElement(std::move(b)));
}

// A one-column table "Code" whose record i (1-based) holds value(i).
DataTable codeTable(int records, const std::function<QString(int)> &value)
{
    // Row 0 holds the column name and records start at row 1. With 0 records `value` is never
    // called, so an empty function may be passed.
    DataTable t;
    t.columnCount = 1;
    t.rows.push_back({QStringLiteral("Code")});
    for (int i = 1; i <= records; ++i)
        t.rows.push_back({value(i)});
    return t;
}

// Runs the print command end to end: the design and its CSV are written to a temporary folder, the
// command prints them to a PDF there, and the tests read that PDF back with outside tools.
// googletest builds a new fixture for each test, so no files or messages carry over between tests.
class BarcodePrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (!havePoppler())
            GTEST_SKIP() << "pdftoppm (poppler-utils) is missing";
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The design with a CSV of `records` lines "Name,Code".
    int print(CVellixDoc &doc, int records, const std::function<QString(int)> &code)
    {
        // The last line ends the file without a line break, which would read as an empty record.
        QByteArray bytes = "Name,Code";
        for (int i = 1; i <= records; ++i)
            bytes += QStringLiteral("\r\nN%1,%2").arg(i).arg(code(i)).toUtf8();
        QFile f(path("data.csv"));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        // Closed here so that the buffered bytes are on disk before the command reads the file.
        f.close();
        // The command loads the design from disk, so the document must be complete before print()
        // is called.
        EXPECT_TRUE(doc.onSaveDocument(path("design.dsgf")));
        // A test may print more than once; clearing first means texts() holds the messages of the
        // latest run alone.
        recorder.clear();
        ScopedPrompt scoped(recorder);
        return PrintCommand::run({path("design.dsgf"), "--to", path("out.pdf"), "--data", path("data.csv")});
    }

    QTemporaryDir dir;
    RecordingPrompt recorder;
};
} // namespace

TEST_F(BarcodePrintTest, EachCellsQrCodeScansToItsRecordsValue)
{
    CVellixDoc doc;
    makeLabel(doc);
    doc.setFrontColor(0xFFFFFFFF);
    addDbText(doc, QStringLiteral("0"), {10, 10, 150, 30});
    // Column 1 is "Code" in the CSV that print() writes; the text above takes column 0, "Name".
    addBarcode(doc, "QR Code", QStringLiteral("<<Code>>"), QStringLiteral("1"), {170, 10, 80, 80});
    auto code = [](int i) { return QStringLiteral("https://example.com/parcel/%1").arg(1000 + i); };
    // 60 records at 30 cells a sheet fill exactly two pages.
    ASSERT_EQ(print(doc, 60, code), 0) << recorder.texts().join('|').toStdString();
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join('|').toStdString();
    ASSERT_EQ(pdfPageCount(path("out.pdf")), 2);
    QFile pdf(path("out.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.readAll().count("/Subtype /Image"), 0) << "the codes stay vectors";

    // The address label sheet: 10 x 3 cells of 2.62 x 1.00 inch (see the print command tests).
    constexpr int kDpi = 200;
    for (int page = 1; page <= 2; ++page) {
        const QImage image = pdfPage(path("out.pdf"), page, kDpi, dir);
        ASSERT_FALSE(image.isNull());
        for (int row = 1; row <= 10; ++row)
            for (int column = 1; column <= 3; ++column) {
                // Cells fill row by row. Page 2, row 3, column 2 is record 30 + 6 + 2 = 38, whose
                // code ends in 1038.
                const int record = (page - 1) * 30 + (row - 1) * 3 + column;
                const QRect cell = addressCell(row, column);
                // Document units are 1/100 inch, so at 200 dots an inch each is 2 pixels: cell (1,
                // 2) at (295, 50) is cut out from (590, 100), 524 x 200 pixels. Multiplying before
                // dividing keeps the integer arithmetic exact.
                const QImage crop =
                    image.copy(cell.x() * kDpi / 100, cell.y() * kDpi / 100, 262 * kDpi / 100, 100 * kDpi / 100);
                // Just this cell is scanned, so a right code printed in the wrong cell fails as
                // well.
                EXPECT_EQ(scanCode(crop, ZXing::BarcodeFormat::QRCode), code(record)) << "record " << record;
            }
    }
}

TEST_F(BarcodePrintTest, ASecondReaderReadsThePagesQrCodes)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is missing";
    CVellixDoc doc;
    makeLabel(doc);
    addBarcode(doc, "QR Code", QStringLiteral("<<Code>>"), QStringLiteral("1"), {170, 10, 80, 80});
    // Addresses of the length that makes version 4 codes. (zbar guesses the character set of
    // a code without an ECI and takes ISO 8859-1 letters for Shift JIS, so they are left out.)
    auto address = [](int i) {
        return QStringLiteral("Customer %1 Baker %2 Oak Grove Street Westminster ST %3")
            .arg(i)
            .arg(100 + i)
            .arg(90000 + i);
    };
    // 30 records fill one sheet, so page 1 holds every code.
    ASSERT_EQ(print(doc, 30, address), 0);
    const QImage page = pdfPage(path("out.pdf"), 1, 200, dir);
    ASSERT_TRUE(page.save(path("page.png")));
    QProcess zbar;
    // With --raw and -q the output is the decoded data without symbology prefixes or a summary,
    // one code to a line.
    zbar.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), path("page.png")});
    ASSERT_TRUE(zbar.waitForFinished(60000));
    QStringList read = QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList expected;
    for (int i = 1; i <= 30; ++i)
        expected << address(i);
    // The reader lists codes in the order it finds them, not in record order, so both lists are
    // sorted. Sorting keeps duplicates, so a code read twice or missed still shows.
    read.sort();
    expected.sort();
    EXPECT_EQ(read.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(BarcodePrintTest, CellsWithDataTheCodeCannotTakeAreCountedAndPrintedBoxed)
{
    CVellixDoc doc;
    makeLabel(doc);
    addBarcode(doc, "EAN-13", QStringLiteral("400638133393"), QStringLiteral("1"), {10, 10, 240, 80});
    // Every fourth record holds letters.
    auto code = [](int i) {
        // Of 14 records, 4, 8 and 12 hold letters, which gives the 3 bad cells below. The others
        // hold 12 digits without the check digit: record 3 is 400638133393, and its code scans as
        // 4006381333931 with the check digit 1 added.
        return i % 4 == 0 ? QStringLiteral("ABC%1").arg(i) : QStringLiteral("40063813339%1").arg(i % 10);
    };
    ASSERT_EQ(print(doc, 14, code), 0);
    // Bad data does not fail the job: the command returned 0 and the count arrives as a single
    // message.
    EXPECT_EQ(recorder.texts(), QStringList{PrintChecks::kBadDataCells.arg(3)})
        << recorder.texts().join('|').toStdString();

    const QImage image = pdfPage(path("out.pdf"), 1, 150, dir);
    const QRect good = addressCell(1, 3); // record 3
    const QRect bad = addressCell(2, 1);  // record 4
    // At 150 dots an inch a unit is 1.5 pixels, so the 262 x 100 cell becomes 393 x 150. Cell (2,
    // 1) at (19, 150) starts at pixel (28, 225), the half pixel cut off.
    auto crop = [&](QRect cell) { return image.copy(cell.x() * 3 / 2, cell.y() * 3 / 2, 393, 150); };
    EXPECT_EQ(scanCode(crop(good)), QStringLiteral("4006381333931"));
    EXPECT_TRUE(scanCode(crop(bad)).isEmpty());

    // Nothing to report when every record encodes.
    ASSERT_EQ(print(doc, 3, code), 0);
    // Records 1 to 3 have no multiple of 4, and print() has cleared the message of the run before.
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join('|').toStdString();
}

TEST_F(BarcodePrintTest, TheHumanReadableTextIsTextInThePdf)
{
    CVellixDoc doc;
    makeLabel(doc);
    // "design" is only the stored data; each printed cell shows column 1 of its record instead.
    addBarcode(doc, "Code 128", QStringLiteral("design"), QStringLiteral("1"), {10, 10, 240, 80});
    auto code = [](int i) { return QStringLiteral("PCL-%1").arg(700000 + i); };
    ASSERT_EQ(print(doc, 4, code), 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path("out.pdf"), QStringLiteral("-")});
    // pdftotext reads text objects and does no character recognition, so captions drawn as
    // outlines or pictures would not be found.
    ASSERT_TRUE(text.waitForFinished());
    const QString found = QString::fromUtf8(text.readAllStandardOutput());
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(found.contains(code(i))) << found.toStdString();
    const QImage image = pdfPage(path("out.pdf"), 1, 200, dir);
    const QRect first = addressCell(1, 1);
    // At 200 dots an inch a unit is 2 pixels, so the cell is 524 x 200. The scan shows that the
    // bars carry the same value as the caption.
    EXPECT_EQ(scanCode(image.copy(first.x() * 2, first.y() * 2, 524, 200)), code(1));
}

TEST(BarcodeMerge, TakesTheRecordValueOrTheCounterAndKeepsItsData)
{
    const DataTable table = codeTable(2, [](int i) { return QStringLiteral("V%1").arg(i); });
    CBarcode linked(QPoint(0, 0), QPoint(200, 60));
    linked.m_text = QStringLiteral("design data");
    linked.m_columnList = QStringLiteral("0");
    CBarcode counted(QPoint(0, 0), QPoint(200, 60));
    counted.m_text = QStringLiteral("BOX-[#num,100,10#]");
    CBarcode plain(QPoint(0, 0), QPoint(200, 60));
    plain.m_text = QStringLiteral("static");
    DrawContext cell;
    cell.table = &table;
    // Records count from 0 here, so 1 is the second record, "V2".
    cell.record = 1;
    cell.counter = 5;
    // counterAfter gives the counter for what follows this element. Only data with a [#num...]
    // field moves it on, from 5 to 6; the linked code here and the plain one below leave it as it
    // was.
    EXPECT_EQ(RecordMerge::counterAfter(linked, cell), 5);
    EXPECT_EQ(RecordMerge::counterAfter(counted, cell), 6);
    EXPECT_EQ(linked.drawnData(cell), QStringLiteral("V2"));
    // The field gives a start of 100 and a step of 10, so counter 5 prints 100 + 5 x 10 = 150.
    EXPECT_EQ(counted.drawnData(cell), QStringLiteral("BOX-150"));
    cell.counter = 6;
    EXPECT_EQ(RecordMerge::counterAfter(plain, cell), 6);
    EXPECT_EQ(plain.drawnData(cell), QStringLiteral("static"));
    // Merging must not write into the element, because the next cell merges from the same stored
    // data; a replaced counter field could not count on.
    EXPECT_EQ(linked.m_text, QStringLiteral("design data"));
    EXPECT_EQ(counted.m_text, QStringLiteral("BOX-[#num,100,10#]"));
    // Without a cell there is no counter to put in, so the field shows as typed.
    EXPECT_EQ(counted.drawnData(), QStringLiteral("BOX-[#num,100,10#]"));
}

TEST(BarcodeMerge, ALinkedCodeShowsTheFirstRecordUntilACellMergesItsOwn)
{
    CVellixDoc doc;
    doc.setDataSource(QString(), codeTable(2, [](int i) { return QStringLiteral("V%1").arg(i); }));
    CBarcode *linked = addBarcode(doc, "Code 128", QStringLiteral("design data"), QStringLiteral("0"), {0, 0, 300, 80});
    CBarcode *plain = addBarcode(doc, "Code 128", QStringLiteral("static"), QString(), {0, 100, 300, 80});
    doc.showFirstRecord();
    // drawnData() without a cell is what the design view shows: the first record for a linked
    // code, the stored data for one without a column.
    EXPECT_EQ(linked->drawnData(), QStringLiteral("V1"));
    EXPECT_EQ(linked->m_text, QStringLiteral("design data")) << "the stored data stays";
    EXPECT_EQ(plain->drawnData(), QStringLiteral("static"));
    // Scanning the drawing checks that the bars, and not just the returned text, follow the first
    // record.
    EXPECT_EQ(scanCode(drawElement(QSize(600, 160), QPointF(0, 0), *linked, 2.0)), QStringLiteral("V1"));
    DrawContext cell;
    cell.table = &doc.dataTable();
    cell.record = 1;
    cell.counter = 1;
    // A cell's own record wins over the first one shown in the design, and asking for it leaves
    // the design's value as it was.
    EXPECT_EQ(linked->drawnData(cell), QStringLiteral("V2"));
    EXPECT_EQ(linked->drawnData(), QStringLiteral("V1"));
    EXPECT_EQ(linked->m_text, QStringLiteral("design data"));

    // Names without records: the design shows the data.
    doc.setDataSource(QString(), codeTable(0, {}));
    // The table now has its name row alone, so the V1 shown before must give way to the stored
    // data.
    doc.showFirstRecord();
    EXPECT_EQ(linked->drawnData(), QStringLiteral("design data"));
}

TEST(BarcodeMerge, AValueIsEncodedOnceForTheCellsInARowThatShowIt)
{
    CVellixDoc doc;
    makeLabel(doc);
    // Three runs: A, B and A again. The last A separates keeping the latest value, which encodes 3
    // times, from remembering every value, which would encode twice.
    const QStringList values = {"A", "A", "A", "B", "B", "A"};
    doc.setDataSource(QStringLiteral("type=delimitedtext::file=x.csv::delimiter=,::hascolnames=yes"),
                      codeTable(6, [&](int i) { return values[i - 1]; }));
    addBarcode(doc, "Code 128", QStringLiteral("design"), QStringLiteral("0"), {10, 10, 240, 40});
    CBarcode *fixed = addBarcode(doc, "QR Code", QStringLiteral("same on every label"), QString(), {10, 55, 40, 40});
    // Encoded before the count starts, so any encoding of this code while the page is drawn would
    // show as an extra one.
    fixed->encoded();
    PrintLayout layout = gridLayout(1);
    PageRoutine routine(doc, layout);
    // barcodeEncodings() is a running total that other tests also add to, so the difference is
    // what counts.
    const uint64_t before = barcodeEncodings();
    drawnPage(routine, 1);
    EXPECT_EQ(barcodeEncodings() - before, 3u) << "A, B, then A again; the fixed code not at all";
    EXPECT_EQ(routine.badDataCells(), 0);
}

TEST(BarcodeSamples, TheAddressSamplesQrCodeHoldsEachAddress)
{
    // The sample is found through the program folder, so this must be set before
    // programSubfolder() is asked below.
    AppContext::setProgramFolder(QStringLiteral(LABEL_PROGRAM_DIR));
    installDataSourceConnector();
    RecordingPrompt quiet;
    ScopedPrompt scoped(quiet);
    CVellixDoc doc;
    ASSERT_TRUE(doc.onOpenDocument(
        QDir(AppContext::programSubfolder(QStringLiteral("Samples"))).filePath("Address Labels with QR Code.dsgf")));
    // The folder is static state that outlasts this test, so it is reset once the design is
    // loaded; the rest works on the open document.
    AppContext::setProgramFolder({});
    ASSERT_GE(doc.dataRowCount(), 3);
    // The first cells at 300 dots an inch.
    PrintLayout layout = gridLayout(1);
    PageRoutine routine(doc, layout);
    QImage page(850 * 3, 1100 * 3, QImage::Format_RGB32);
    QPainter painter(&page);
    PageDevice device;
    // The resolution must agree with the picture: 850 x 1100 units at 3 pixels each is a letter
    // sheet at 300 dots an inch.
    device.dotsPerInchX = device.dotsPerInchY = 300;
    device.pagePixels = QSizeF(page.size());
    routine.printPage(painter, 1, device);
    painter.end();
    // gridLayout has no margins or gaps, so the first label starts at the page's corner and
    // measures 786 x 300 pixels.
    EXPECT_EQ(scanCode(page.copy(0, 0, 262 * 3, 100 * 3), ZXing::BarcodeFormat::QRCode),
              QStringLiteral("Jane Sample 123 Any Street Springfield, ST 12345"));
    // The second column starts one label width further, at pixel 786, and holds the second record.
    EXPECT_EQ(scanCode(page.copy(262 * 3, 0, 262 * 3, 100 * 3), ZXing::BarcodeFormat::QRCode),
              QStringLiteral("John Example 45 Oak Avenue Riverton, ST 23456"));
}
