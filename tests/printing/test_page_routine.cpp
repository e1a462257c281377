// The page routine as it draws: which cells get the page colour and the marks, which
// records and counters land in which cells (read back from a PDF as text), sides of
// two-sided jobs, and a failure inside a page.
#include "PrintTestSupport.h"
#include "platform/IPrompt.h"
#include "printing/PrintChecks.h"

#include <gtest/gtest.h>

using namespace PrintTest;

namespace {
// A point inside cell (row, column) of the zero-margin grid, away from the design's box.
QPoint insideCell(int row, int column) { return {(column - 1) * 262 + 5, (row - 1) * 100 + 95}; }
QRect cellArea(int row, int column) { return {(column - 1) * 262, (row - 1) * 100, 262, 100}; }

class PrintRoutine : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!havePoppler())
            GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
        ASSERT_TRUE(dir.isValid());
    }
    QString pdf() const { return dir.filePath(QStringLiteral("job.pdf")); }
    QTemporaryDir dir;
};
} // namespace

TEST(PrintPagePixels, OnlyTheCellsThatHoldRecordsAreFilled)
{
    CVellixDoc doc;
    makeLabel(doc, 45);
    addBox(doc, {200, 20, 50, 50});
    addDbText(doc, QStringLiteral("0"));

    PageRoutine full(doc, gridLayout(2));
    const QImage page2 = drawnPage(full, 2);
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 3; ++c) {
            const bool used = r <= 5;
            EXPECT_EQ(page2.pixel(insideCell(r, c)), used ? kPageColour : 0xFFFFFFFF) << r << "," << c;
            EXPECT_EQ(page2.pixel(insideCell(r, c) + QPoint(220, -60)), used ? kBoxColour : 0xFFFFFFFF);
        }
    // Outside the cells the page is white, not left as it was.
    EXPECT_EQ(page2.pixel(849, 1099), 0xFFFFFFFF);

    PageRoutine started(doc, gridLayout(2, 3, 2));
    const QImage page1 = drawnPage(started, 1);
    EXPECT_EQ(page1.pixel(insideCell(2, 3)), 0xFFFFFFFF);
    EXPECT_EQ(page1.pixel(insideCell(3, 1)), 0xFFFFFFFF);
    EXPECT_EQ(page1.pixel(insideCell(3, 2)), kPageColour);
    EXPECT_EQ(page1.pixel(insideCell(10, 3)), kPageColour);
    const QImage secondSheet = drawnPage(started, 2);
    EXPECT_EQ(secondSheet.pixel(insideCell(1, 1)), kPageColour);
    EXPECT_EQ(secondSheet.pixel(insideCell(8, 1)), kPageColour); // record 45
    EXPECT_EQ(secondSheet.pixel(insideCell(8, 2)), 0xFFFFFFFF);
}

TEST(PrintPagePixels, TwoSidedPagesDrawOneSideEachOnTheShownSidesColour)
{
    CVellixDoc doc;
    makeLabel(doc, 45);
    addBox(doc, {200, 20, 50, 50}, 1, kBoxColour);
    addBox(doc, {20, 20, 50, 50}, 2, 0xFFC02020);
    PageRoutine routine(doc, gridLayout(4, 1, 1, true));
    const QImage front = drawnPage(routine, 1), back = drawnPage(routine, 2);
    EXPECT_EQ(front.pixel(225, 45), kBoxColour);
    EXPECT_EQ(front.pixel(45, 45), kPageColour);
    EXPECT_EQ(back.pixel(225, 45), kPageColour);
    EXPECT_EQ(back.pixel(45, 45), 0xFFC02020);
    // The cells take the colour of the side the editor shows.
    doc.setCurrentSide(2);
    EXPECT_EQ(drawnPage(routine, 1).pixel(insideCell(1, 1)), kBackColour);
    // A one-sided job draws every element whatever its side.
    PageRoutine oneSided(doc, gridLayout(2));
    const QImage both = drawnPage(oneSided, 1);
    EXPECT_EQ(both.pixel(225, 45), kBoxColour);
    EXPECT_EQ(both.pixel(45, 45), 0xFFC02020);
}

TEST(PrintPagePixels, CornerMarksOnEveryCellCropMarksOnTheOuterEdges)
{
    CVellixDoc doc;
    makeLabel(doc);
    doc.setFrontColor(0xFFFFFFFF);
    PrintLayout layout = gridLayout(1);
    layout.rows = 2;
    layout.columns = 2;
    layout.leftMargin = layout.topMargin = 0.5f;
    layout.rowGap = layout.columnGap = 0.5f;
    auto black = [](const QImage &img, int x, int y) { return img.pixel(x, y) == 0xFF000000; };

    layout.cornerMarks = true;
    PageRoutine corners(doc, layout);
    const QImage c = drawnPage(corners, 1);
    // Cell (2, 2) lies at (50 + 312, 50 + 150), its bottom-right corner at (624, 300).
    for (QPoint corner : {QPoint(50, 50), QPoint(312, 150), QPoint(362, 200), QPoint(624, 300)}) {
        EXPECT_TRUE(black(c, corner.x() - 9, corner.y())) << corner.x() << "," << corner.y();
        EXPECT_TRUE(black(c, corner.x() + 9, corner.y()));
        EXPECT_TRUE(black(c, corner.x(), corner.y() - 9));
        EXPECT_TRUE(black(c, corner.x(), corner.y() + 9));
        EXPECT_FALSE(black(c, corner.x() - 12, corner.y()));
    }
    // No mark at the other two corners.
    EXPECT_FALSE(black(c, 312 - 5, 50));
    EXPECT_FALSE(black(c, 50, 150 - 5 + 10));

    layout.cornerMarks = false;
    layout.cropMarks = true;
    PageRoutine crops(doc, layout);
    const QImage k = drawnPage(crops, 1);
    // Row 1: vertical marks at both sides of each cell's top edge.
    for (int x : {50, 312, 362, 624}) {
        EXPECT_TRUE(black(k, x, 50 - 9)) << x;
        EXPECT_TRUE(black(k, x, 50 + 9)) << x;
    }
    // Column 1: horizontal marks at the top and bottom of each cell's left edge.
    for (int y : {50, 150, 200, 300}) {
        EXPECT_TRUE(black(k, 50 - 9, y)) << y;
        EXPECT_TRUE(black(k, 50 + 9, y)) << y;
    }
    // None inside the sheet: row 2's top edge has no vertical mark, column 2 no horizontal one.
    EXPECT_FALSE(black(k, 362, 200 - 9));
    EXPECT_FALSE(black(k, 362 - 9, 200));
}

TEST(PrintPagePixels, PrinterOffsetMovesTheWholePage)
{
    CVellixDoc doc;
    makeLabel(doc);
    addBox(doc, {100, 40, 20, 20});
    PageRoutine routine(doc, gridLayout(1));
    const QImage plain = drawnPage(routine, 1);
    EXPECT_EQ(plain.pixel(100, 40), kBoxColour);
    EXPECT_EQ(plain.pixel(99, 39), kPageColour);
    // 2.54 mm is a tenth of an inch: 10 pixels at 100 dots an inch; -5.08 mm is 20 pixels up.
    const QImage moved = drawnPage(routine, 1, QPointF(2.54, -5.08));
    EXPECT_EQ(moved.pixel(110, 20), kBoxColour);
    EXPECT_EQ(moved.pixel(109, 19), kPageColour);
    EXPECT_EQ(moved.pixel(105, 45), kPageColour);
}

TEST_F(PrintRoutine, RecordsLandInTheirCellsAsSelectableText)
{
    CVellixDoc doc;
    makeLabel(doc, 45);
    addDbText(doc, QStringLiteral("0-3"));
    printPdf(doc, gridLayout(2, 3, 2), pdf());
    ASSERT_EQ(pdfPageCount(pdf()), 2);

    const auto page1 = pdfWords(pdf(), 1);
    EXPECT_TRUE(wordsInCell(page1, cellArea(3, 1)).isEmpty());
    EXPECT_EQ(wordsInCell(page1, cellArea(3, 2)), (QStringList{QStringLiteral("N1"), QStringLiteral("Z1")}));
    EXPECT_EQ(wordsInCell(page1, cellArea(3, 3)), (QStringList{QStringLiteral("N2"), QStringLiteral("Z2")}));
    EXPECT_EQ(wordsInCell(page1, cellArea(10, 3)), (QStringList{QStringLiteral("N23"), QStringLiteral("Z23")}));

    const auto page2 = pdfWords(pdf(), 2);
    EXPECT_EQ(wordsInCell(page2, cellArea(1, 1)), (QStringList{QStringLiteral("N24"), QStringLiteral("Z24")}));
    EXPECT_EQ(wordsInCell(page2, cellArea(8, 1)), (QStringList{QStringLiteral("N45"), QStringLiteral("Z45")}));
    EXPECT_TRUE(wordsInCell(page2, cellArea(8, 2)).isEmpty());
    EXPECT_EQ(page2.size(), size_t(2 * 22));
}

TEST_F(PrintRoutine, TwoSidedSheetsShareTheirRecordsAndStopAfterTheLast)
{
    CVellixDoc doc;
    makeLabel(doc, 45);
    addDbText(doc, QStringLiteral("0"), {10, 10, 240, 40}, 1);
    addDbText(doc, QStringLiteral("2"), {10, 10, 240, 40}, 2);
    printPdf(doc, gridLayout(4, 3, 2, true), pdf());
    ASSERT_EQ(pdfPageCount(pdf()), 4);
    EXPECT_EQ(wordsInCell(pdfWords(pdf(), 1), cellArea(3, 2)), QStringList{QStringLiteral("N1")});
    EXPECT_EQ(wordsInCell(pdfWords(pdf(), 2), cellArea(3, 2)), QStringList{QStringLiteral("C1")});
    for (int page : {3, 4}) {
        const auto words = pdfWords(pdf(), page);
        const QString first = page == 3 ? QStringLiteral("N24") : QStringLiteral("C24");
        const QString last = page == 3 ? QStringLiteral("N45") : QStringLiteral("C45");
        EXPECT_EQ(wordsInCell(words, cellArea(1, 1)), QStringList{first}) << page;
        EXPECT_EQ(wordsInCell(words, cellArea(8, 1)), QStringList{last}) << page;
        EXPECT_EQ(words.size(), size_t(22)) << page;
    }
}

TEST_F(PrintRoutine, CountersRunPerCellAcrossSheets)
{
    CVellixDoc doc;
    makeLabel(doc); // no data source, no linked text
    addText(doc, QStringLiteral("No. [#num,100,5#]"));
    PrintLayout layout = gridLayout(2);
    layout.rows = 1;
    layout.columns = 3;
    printPdf(doc, layout, pdf());
    const QStringList page1 = wordTexts(pdfWords(pdf(), 1));
    EXPECT_EQ(page1, (QStringList{"No.", "100", "No.", "105", "No.", "110"}));
    // Every sheet starts from its first cell's record: the second sheet goes on at 115.
    EXPECT_EQ(wordTexts(pdfWords(pdf(), 2)), (QStringList{"No.", "115", "No.", "120", "No.", "125"}));

    // Without a start the counter runs 1, 2, 3; a token twice shows the same number twice.
    CVellixDoc plain;
    makeLabel(plain);
    addText(plain, QStringLiteral("[#num,#] of [#num,#]"));
    layout.pagesToPrint = 1;
    printPdf(plain, layout, pdf());
    EXPECT_EQ(wordTexts(pdfWords(pdf(), 1)), (QStringList{"1", "of", "1", "2", "of", "2", "3", "of", "3"}));
}

TEST_F(PrintRoutine, AMergedValueHoldingTheCounterTokenPrintsAsItStands)
{
    CVellixDoc doc;
    makeLabel(doc);
    DataTable prices;
    prices.columnCount = 1;
    prices.rows = {{QStringLiteral("Price")}, {QStringLiteral("price [#num#] each")}, {QStringLiteral("plain")}};
    doc.setDataSource(QStringLiteral("type=delimitedtext::file=x.csv::delimiter=,::hascolnames=yes"), prices);
    addDbText(doc, QStringLiteral("0"));
    addText(doc, QStringLiteral("No. [#num#]"));
    PrintLayout layout = gridLayout(1);
    layout.rows = 1;
    layout.columns = 2;
    printPdf(doc, layout, pdf());
    // Only the design's own text counts: the first cell's number is 1, the second's 2.
    EXPECT_EQ(wordTexts(pdfWords(pdf(), 1)),
              (QStringList{"price", "[#num#]", "each", "plain", "No.", "1", "No.", "2"}));
}

TEST_F(PrintRoutine, DatabaseTextBeyondTheLastRecordKeepsItsOwnText)
{
    CVellixDoc doc;
    makeLabel(doc, 4);
    CDbText *db = addDbText(doc, QStringLiteral("0"));
    db->m_text = QStringLiteral("KEEP");
    PrintLayout layout = gridLayout(2);
    layout.rows = 1;
    layout.columns = 3;
    printPdf(doc, layout, pdf());
    // Page 1 is not the last sheet, so it is printed full: its cells hold records 1 to 3.
    EXPECT_EQ(wordTexts(pdfWords(pdf(), 1)), (QStringList{"N1", "N2", "N3"}));
    // The last sheet stops after record 4.
    EXPECT_EQ(wordTexts(pdfWords(pdf(), 2)), QStringList{"N4"});
    layout.pagesToPrint = 3; // the last sheet is sheet 3; sheet 2 prints full, past the data
    printPdf(doc, layout, pdf());
    EXPECT_EQ(wordTexts(pdfWords(pdf(), 2)), (QStringList{"N4", "KEEP", "KEEP"}));
    EXPECT_EQ(db->m_text, QStringLiteral("KEEP"));
}

namespace {
// An element whose drawing fails.
class FailingElement final : public CElement {
public:
    void DrawInCell(CGraphics &, const DrawContext &) const override { throw std::runtime_error("drawing failed"); }
    using CElement::DrawInCell;
};
} // namespace

TEST(PrintPagePixels, AFailureInAPageIsReportedAndTheJobGoesOn)
{
    RecordingPrompt recorder;
    ScopedPrompt scoped(recorder);
    CVellixDoc doc;
    makeLabel(doc);
    addBox(doc, {200, 20, 50, 50});
    doc.addElement(std::make_unique<FailingElement>());
    PageRoutine routine(doc, gridLayout(2));
    const QImage page = drawnPage(routine, 1);
    // Drawn as far as it got: the first cell's box, nothing after.
    EXPECT_EQ(page.pixel(225, 45), kBoxColour);
    EXPECT_EQ(page.pixel(262 + 225, 45), kPageColour);
    ASSERT_EQ(recorder.entries().size(), 1u);
    EXPECT_EQ(recorder.entries()[0].text,
              QStringLiteral("Unexpected Error occurred... \nPlease close and re-open the application and try again!"));
    EXPECT_EQ(recorder.entries()[0].icon, PromptIcon::Error);
    drawnPage(routine, 2);
    EXPECT_EQ(recorder.entries().size(), 2u);
    EXPECT_EQ(routine.failedPages(), 2) << "the job that drew them is not a success (--print exits 1)";
}
