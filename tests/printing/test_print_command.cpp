// `label --print DESIGN --to OUT.pdf ...`: its options and exit status, the defaults it
// takes from Print Options, and the PDF it writes: text as text, shapes as vectors,
// each picture once, cells where the geometry puts them.
#include "PrintTestSupport.h"
#include "elements/CDBImage.h"
#include "platform/IPrompt.h"
#include "printing/PrintCommand.h"
#include "printing/SheetPaper.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace PrintTest;

namespace {
class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!havePoppler())
            GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString save(CVellixDoc &doc)
    {
        const QString p = path("design.dsgf");
        EXPECT_TRUE(doc.onSaveDocument(p));
        return p;
    }
    // A comma-separated file with a header line; lines end with CR LF.
    QString csv(int records, const std::function<QString(int)> &extra = {})
    {
        QByteArray bytes = extra ? "Name,Street,City,Zip,Pic\r\n" : "Name,Street,City,Zip\r\n";
        for (int i = 1; i <= records; ++i) {
            bytes += QStringLiteral("N%1,S%1,C%1,Z%1").arg(i).toUtf8();
            if (extra)
                bytes += ',' + extra(i).toUtf8();
            bytes += "\r\n";
        }
        const QString p = path("data.csv");
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }
    int run(QStringList args)
    {
        recorder.clear();
        ScopedPrompt scoped(recorder);
        return PrintCommand::run(args);
    }
    QByteArray pdfBytes() const
    {
        QFile f(path("out.pdf"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    RecordingPrompt recorder;
};
} // namespace

TEST_F(PrintCommandTest, BadOptionsAreUsageErrors)
{
    CVellixDoc doc;
    makeLabel(doc);
    addBox(doc, {0, 0, 50, 50});
    const QString design = save(doc);
    const QString out = path("out.pdf");
    const QStringList bad[] = {
        {design},
        {design, "--to"},
        {design, "--to", out, "--rows", "0"},
        {design, "--to", out, "--cols", "three"},
        {design, "--to", out, "--row-gap", "-1"},
        {design, "--to", out, "--left", "16"},
        {design, "--to", out, "--paper", "b5"},
        {design, "--to", out, "--paper", "30x2"},
        {design, "--to", out, "--offset-mm", "1"},
        {design, "--to", out, "--offset-mm", "11,0"},
        {design, "--to", out, "--start-row", "11"}, // beyond the sheet's 10 rows
        {design, "--to", out, "--bogus"},
        {design, design, "--to", out},
    };
    for (const QStringList &args : bad)
        EXPECT_EQ(run(args), 2) << args.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(PrintCommandTest, FailedChecksExitWithTheProgramsMessage)
{
    CVellixDoc doc;
    makeLabel(doc);
    addDbText(doc, QStringLiteral("0"));
    EXPECT_EQ(run({save(doc), "--to", path("out.pdf")}), 1);
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(recorder.texts()[0].startsWith(QStringLiteral("Data Source not found!!\n\n")));

    CVellixDoc unlinked;
    makeLabel(unlinked);
    addDbText(unlinked, QString());
    EXPECT_EQ(run({save(unlinked), "--to", path("out.pdf"), "--data", csv(3)}), 1);
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(recorder.texts()[0].startsWith(QStringLiteral("Data column not set!!\n\n")));

    EXPECT_EQ(run({path("missing.dsgf"), "--to", path("out.pdf")}), 1);
    EXPECT_FALSE(QFile::exists(path("out.pdf")));
}

TEST_F(PrintCommandTest, MergesEveryRecordIntoSelectableTextWithTheDialogsDefaults)
{
    CVellixDoc doc;
    makeLabel(doc);
    addBox(doc, {200, 20, 50, 50});
    addDbText(doc, QStringLiteral("0-2-3"));
    ASSERT_EQ(run({save(doc), "--to", path("out.pdf"), "--data", csv(45)}), 0)
        << recorder.texts().join('|').toStdString();
    // The catalogue's 10 x 3 sheet and the estimate: two pages, 30 and 15 records.
    ASSERT_EQ(pdfPageCount(path("out.pdf")), 2);
    const QStringList page1 = wordTexts(pdfWords(path("out.pdf"), 1));
    const QStringList page2 = wordTexts(pdfWords(path("out.pdf"), 2));
    EXPECT_EQ(page1.size(), 90);
    EXPECT_EQ(page1.mid(0, 3), (QStringList{"N1", "C1", "Z1"}));
    EXPECT_EQ(page2.size(), 45);
    EXPECT_EQ(page2.mid(42), (QStringList{"N45", "C45", "Z45"}));
    // Shapes stay vectors: no picture in the file at all.
    EXPECT_EQ(pdfBytes().count("/Subtype /Image"), 0);

    // Options change the grid, the start and the pages.
    ASSERT_EQ(run({save(doc), "--to", path("out.pdf"), "--data", csv(45), "--rows", "5", "--cols", "2", "--start-row",
                   "5", "--start-col", "2", "--pages", "2"}),
              0);
    ASSERT_EQ(pdfPageCount(path("out.pdf")), 2);
    EXPECT_EQ(wordTexts(pdfWords(path("out.pdf"), 1)), (QStringList{"N1", "C1", "Z1"}));
    EXPECT_EQ(wordTexts(pdfWords(path("out.pdf"), 2)).mid(0, 3), (QStringList{"N2", "C2", "Z2"}));
}

TEST_F(PrintCommandTest, EachPictureIsEmbeddedOnce)
{
    for (const char *name : {"a.png", "b.png"}) {
        QImage picture(160, 160, QImage::Format_ARGB32);
        picture.fill(name[0] == 'a' ? Qt::red : Qt::green);
        ASSERT_TRUE(picture.save(path(name)));
    }
    CVellixDoc doc;
    makeLabel(doc);
    auto linked = std::make_unique<CDBImage>();
    linked->m_fromColumn = 1;
    linked->m_column = QStringLiteral("4");
    linked->MoveTo(10, 10, 90, 90);
    doc.addElement(std::move(linked));
    const QString data = csv(60, [&](int i) { return i % 2 ? path("a.png") : path("b.png"); });
    ASSERT_EQ(run({save(doc), "--to", path("out.pdf"), "--data", data, "--pages", "2"}), 0);
    ASSERT_EQ(pdfPageCount(path("out.pdf")), 2);
    EXPECT_EQ(pdfBytes().count("/Subtype /Image"), 2); // 60 cells, two pictures
    // And they are drawn: red in cell (1, 1), green in cell (1, 2).
    const QImage page = pdfPage(path("out.pdf"), 1, 100, dir);
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 8 && std::abs(qGreen(a) - qGreen(b)) < 8 &&
               std::abs(qBlue(a) - qBlue(b)) < 8;
    };
    EXPECT_TRUE(near(page.pixel(19 + 50, 50 + 50), 0xFFFF0000));
    EXPECT_TRUE(near(page.pixel(19 + 276 + 50, 50 + 50), 0xFF00FF00));
}

TEST_F(PrintCommandTest, CellTwoThreeLandsWithinATenthOfAMillimetre)
{
    // The address label sheet: 0.19 inch left, 0.50 top, 0.14 between columns, 2.62 x 1.00
    // cells. Cell (2, 3) starts 0.19 + 2 x 2.76 = 5.71 inches across and 1.50 down.
    const QRect cell = addressCell(2, 3);
    ASSERT_EQ(cell.topLeft(), QPoint(571, 150));
    CVellixDoc doc;
    makeLabel(doc);
    doc.setFrontColor(0xFFFFFFFF);
    addBox(doc, {0, 0, 100, 50});
    const QString design = save(doc);
    constexpr int kDpi = 1200;
    const double tolerance = 0.1 / 25.4 * kDpi; // pixels
    struct Run {
        QStringList extra;
        double dx, dy; // millimetres
    } runs[] = {{{}, 0, 0}, {{"--offset-mm", "1.5,-0.7"}, 1.5, -0.7}};
    for (const Run &r : runs) {
        ASSERT_EQ(run(QStringList{design, "--to", path("out.pdf"), "--pages", "1"} + r.extra), 0);
        // Only the neighbourhood of the corner is rasterised.
        const double expectX = (cell.x() / 100.0 + r.dx / 25.4) * kDpi,
                     expectY = (cell.y() / 100.0 + r.dy / 25.4) * kDpi;
        const int x0 = int(expectX) - 200, y0 = int(expectY) - 200;
        const QString base = path("corner");
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {"-r", QString::number(kDpi), "-x", QString::number(x0), "-y", QString::number(y0), "-W",
                           "400", "-H", "400", "-singlefile", "-png", path("out.pdf"), base});
        const QImage crop(base + QStringLiteral(".png"));
        ASSERT_FALSE(crop.isNull());
        auto blue = [&](int x, int y) { return crop.pixel(x, y) == kBoxColour; };
        // Along a line inside the box, the first blue pixel from the left and from the top.
        int left = -1, top = -1;
        for (int x = 0; x < 400 && left < 0; ++x)
            if (blue(x, 300))
                left = x;
        for (int y = 0; y < 400 && top < 0; ++y)
            if (blue(300, y))
                top = y;
        ASSERT_GE(left, 0);
        ASSERT_GE(top, 0);
        EXPECT_NEAR(x0 + left, expectX, tolerance) << "offset " << r.dx;
        EXPECT_NEAR(y0 + top, expectY, tolerance) << "offset " << r.dy;
    }
}

// --stock takes a catalogue row's exact grids and paper; layout options given beside it
// change the stock's values; a name that matches no row or several is a usage error.
TEST(PrintCommandStock, TakesTheRowsGridsAndPaperAndLetsOptionsChangeThem)
{
    QString error;
    PrintCommand::Request r = PrintCommand::parseRequest(
        {"d.dsgf", "--to", "o.pdf", "--stock", "Address Label: 2.62 x 1.00\" - Similar to Avery 5160"}, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(r.stock);
    CVellixDoc doc;
    makeLabel(doc);
    doc.setSheetSize(827, 1169); // the design's own sheet gives way to the stock's paper
    PrintCommand::Plan plan = PrintCommand::planFor(doc, r, error);
    EXPECT_EQ(plan.layout.rows, 10);
    EXPECT_EQ(plan.layout.columns, 3);
    ASSERT_EQ(plan.layout.grids.size(), 1u);
    EXPECT_DOUBLE_EQ(plan.layout.grids[0].x0, 0.19);
    EXPECT_DOUBLE_EQ(plan.layout.grids[0].dx, 2.76);
    EXPECT_EQ(plan.sheetInches, QSizeF(8.5, 11));

    r = PrintCommand::parseRequest({"d.dsgf", "--to", "o.pdf", "--rows", "4", "--stock", "similar to avery 5161"},
                                   error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    doc.setPageSize(400, 100);
    plan = PrintCommand::planFor(doc, r, error);
    EXPECT_EQ(plan.layout.rows, 4); // the explicit option wins, wherever it stands
    EXPECT_EQ(plan.layout.columns, 2);
    EXPECT_TRUE(plan.layout.grids.empty());
    EXPECT_DOUBLE_EQ(plan.layout.columnGap, 0.19);

    for (const char *name : {"no such stock at all", "Address Label"}) {
        error.clear();
        PrintCommand::parseRequest({"d.dsgf", "--to", "o.pdf", "--stock", name}, error);
        EXPECT_TRUE(error.startsWith(QStringLiteral("--stock "))) << name << ": " << error.toStdString();
    }
}

// An A4 product: the page is A4 and the last of its 189 cells lands where the maker's figures
// put it, to a tenth of a millimetre.
TEST_F(PrintCommandTest, AnA4StocksLastCellLandsWhereTheMakerSays)
{
    const StockItem l8658 = PrintTest::averyL8658();

    CVellixDoc doc;
    doc.setPageSize(100, 39);
    doc.setPublicationKind(0);
    doc.setFrontColor(0xFFFFFFFF);
    addBox(doc, {0, 0, 50, 20});
    QString error;
    PrintCommand::Request request;
    request.stock = l8658;
    const PrintCommand::Plan plan = PrintCommand::planFor(doc, request, error);
    ASSERT_TRUE(error.isEmpty());
    ASSERT_EQ(plan.layout.grids.size(), 1u);
    {
        QPdfWriter writer(path("out.pdf"));
        writer.setResolution(1200);
        writer.setPageLayout(SheetPaper::pageLayout(plan.sheetInches));
        QPainter painter(&writer);
        PageRoutine routine(doc, plan.layout);
        ASSERT_EQ(routine.printPages(painter, writer, 1, 1, {}), 1);
    }
    EXPECT_TRUE(pdfInfo(path("out.pdf")).contains(QStringLiteral("pts (A4)")))
        << pdfInfo(path("out.pdf")).toStdString();

    constexpr int kDpi = 600;
    const double expectX = (5 + 6 * 28.5) / 25.4 * kDpi, expectY = (13 + 26 * 10.14) / 25.4 * kDpi;
    const int x0 = int(expectX) - 100, y0 = int(expectY) - 100;
    const QString base = path("corner");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {"-r", QString::number(kDpi), "-x", QString::number(x0), "-y", QString::number(y0), "-W", "200",
                       "-H", "200", "-singlefile", "-png", path("out.pdf"), base});
    const QImage crop(base + QStringLiteral(".png"));
    ASSERT_FALSE(crop.isNull());
    // The box's left and top edges: the first blue pixel along a line inside it.
    int left = -1, top = -1;
    for (int x = 0; x < 200 && left < 0; ++x)
        if (crop.pixel(x, 140) == kBoxColour)
            left = x;
    for (int y = 0; y < 200 && top < 0; ++y)
        if (crop.pixel(140, y) == kBoxColour)
            top = y;
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    const double tolerance = 0.1 / 25.4 * kDpi;
    EXPECT_NEAR(x0 + left, expectX, tolerance);
    EXPECT_NEAR(y0 + top, expectY, tolerance);
}
