// The sheet arithmetic of printing: cell geometry, the estimate of sheets and the plan of
// each page (its sheet, first cell, first record and last-sheet limits).
#include "printing/PagePlan.h"
#include "printing/PrintLayout.h"

#include <gtest/gtest.h>

namespace {
constexpr double kMmPerInch = 25.4;

// A catalogue row as the built-in tables write it.
StockItem builtInRow(const char *left, const char *top, const char *columnGap, const char *rowGap)
{
    StockItem item;
    item.width = QStringLiteral("262");
    item.height = QStringLiteral("100");
    item.rows = QStringLiteral("10");
    item.columns = QStringLiteral("3");
    item.left = QString::fromLatin1(left);
    item.top = QString::fromLatin1(top);
    item.columnGap = QString::fromLatin1(columnGap);
    item.rowGap = QString::fromLatin1(rowGap);
    return item;
}

StockGrid gridMm(int columns, int rows, double x0, double y0, double dx, double dy)
{
    return {columns, rows, x0 / kMmPerInch, y0 / kMmPerInch, dx / kMmPerInch, dy / kMmPerInch};
}

PrintLayout withGrids(std::vector<StockGrid> grids)
{
    PrintLayout l;
    l.grids = std::move(grids);
    return l;
}
} // namespace

TEST(PrintLayoutGeometry, CellCornersAreExactToAHundredthOfAMillimetre)
{
    // Typed values: 0.29 inch margins and a 0.01 inch gap, the pitch the design's 2.62 plus the gap.
    PrintLayout typed;
    typed.rows = 10;
    typed.columns = 3;
    typed.leftMargin = 0.29;
    typed.topMargin = 0.29;
    typed.columnGap = 0.01;
    typed.rowGap = 0.01;
    // Avery L8658 (glabels-data avery-iso-templates.xml, "8658"): A4, 7 x 27 labels of
    // 25.4 x 10 mm, x0 5 mm, y0 13 mm, dx 28.5 mm, dy 10.14 mm.
    const PrintLayout l8658 = withGrids({gridMm(7, 27, 5, 13, 28.5, 10.14)});
    // JAC 987349-2 (jac-iso-templates.xml): three layouts, printed in the library's order.
    const PrintLayout jac =
        withGrids({gridMm(1, 2, 133.5, 5.5, 80, 39), gridMm(1, 2, 133, 216.5, 80, 39), gridMm(1, 1, 5.5, 130, 80, 37)});
    const PrintLayout row = withGrids(builtInRow("0.29", "0.29", ".01", ".01").geometry().grids);

    struct Case {
        const char *what;
        PrintLayout layout;
        int cell;        // in the sheet's order
        double xMm, yMm; // expected corner
        int row, column; // within its grid
    } cases[] = {
        {"typed 0.29 / 0.01, cell (2, 3)", typed, 5, (0.29 + 2 * 2.63) * kMmPerInch, (0.29 + 1.01) * kMmPerInch, 2, 3},
        {"typed, last cell", typed, 29, (0.29 + 2 * 2.63) * kMmPerInch, (0.29 + 9 * 1.01) * kMmPerInch, 10, 3},
        {"built-in row read as decimals", row, 29, (0.29 + 2 * 2.63) * kMmPerInch, (0.29 + 9 * 1.01) * kMmPerInch, 10,
         3},
        {"L8658 first cell", l8658, 0, 5, 13, 1, 1},
        {"L8658 last cell", l8658, 188, 5 + 6 * 28.5, 13 + 26 * 10.14, 27, 7},
        {"JAC second layout, second cell", jac, 3, 133, 216.5 + 39, 2, 1},
        {"JAC third layout", jac, 4, 5.5, 130, 1, 1},
    };
    for (const Case &c : cases) {
        const std::vector<SheetCell> cells = sheetCells(c.layout, 262, 100);
        ASSERT_LT(size_t(c.cell), cells.size()) << c.what;
        EXPECT_NEAR(cells[size_t(c.cell)].inches.x() * kMmPerInch, c.xMm, 0.01) << c.what;
        EXPECT_NEAR(cells[size_t(c.cell)].inches.y() * kMmPerInch, c.yMm, 0.01) << c.what;
        EXPECT_EQ(cells[size_t(c.cell)].row, c.row) << c.what;
        EXPECT_EQ(cells[size_t(c.cell)].column, c.column) << c.what;
    }
    EXPECT_EQ(cellsPerSheet(l8658), 189);
    EXPECT_EQ(cellsPerSheet(jac), 5);
    int rows = 0, columns = 0;
    gridCounts(jac.grids, rows, columns);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(columns, 1);
}

TEST(PrintLayoutEstimate, SheetsCountTheCellsBeforeTheStartCell)
{
    // 30 cells a sheet; the start cell as its place in the sheet's order ((6, 2) of 3 columns is 16).
    struct Case {
        int records, startIndex, sides, sheets;
    } cases[] = {
        {45, 0, 1, 2},  {45, 15, 1, 2}, // 60 cells needed fill two sheets exactly
        {45, 16, 1, 3},                 // 61 cells need a third
        {45, 0, 2, 4},                  // two sides per sheet
        {0, 0, 1, 0},   {30, 0, 1, 1},  {31, 0, 1, 2}, {1, 29, 1, 1}, {2, 29, 1, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(estimateSheets(c.records, 30, c.startIndex, c.sides), c.sheets)
            << c.records << " records from cell " << c.startIndex;
    // The first figure Print Options shows leaves the start cell out.
    EXPECT_EQ(initialEstimateSheets(45, 30, 1), 2);
    EXPECT_EQ(initialEstimateSheets(45, 30, 2), 4);
    EXPECT_EQ(initialEstimateSheets(0, 30, 1), 0);
}

namespace {
struct PlanCase {
    const char *what;
    int pages, startRow, startColumn;
    bool twoSided;
    int records, page;
    // expected
    int sheet, firstCell, firstRecord, endCell, side;
};

PrintLayout gridLayoutFor(const PlanCase &c)
{
    PrintLayout l;
    l.rows = 10;
    l.columns = 3;
    l.pagesToPrint = c.pages;
    l.startRow = c.startRow;
    l.startColumn = c.startColumn;
    l.twoSided = c.twoSided;
    return l;
}
} // namespace

TEST(PagePlan, SheetsFirstCellsRecordsAndLastSheetLimits)
{
    const PlanCase cases[] = {
        {"45 records, page 1 full", 2, 1, 1, false, 45, 1, 1, 0, 0, 30, 1},
        {"45 records, page 2 stops after row 5", 2, 1, 1, false, 45, 2, 2, 0, 30, 15, 1},
        {"start (3, 2), page 1", 2, 3, 2, false, 45, 1, 1, 7, 0, 30, 1},
        {"start (3, 2), page 2 starts with record 24", 2, 3, 2, false, 45, 2, 2, 0, 23, 22, 1},
        {"two-sided front of sheet 1", 4, 3, 2, true, 45, 1, 1, 7, 0, 30, 1},
        {"two-sided back of sheet 1", 4, 3, 2, true, 45, 2, 1, 7, 0, 30, 2},
        {"two-sided front of sheet 2", 4, 3, 2, true, 45, 3, 2, 0, 23, 22, 1},
        {"two-sided back of sheet 2", 4, 3, 2, true, 45, 4, 2, 0, 23, 22, 2},
        {"no data table: every page full", 3, 1, 1, false, -1, 3, 3, 0, 60, 30, 1},
        {"no records: no limit either", 1, 1, 1, false, 0, 1, 1, 0, 0, 30, 1},
        {"more pages than needed: the middle page is not the last", 3, 1, 1, false, 45, 2, 2, 0, 30, 30, 1},
        {"more pages than needed: the last holds no record", 3, 1, 1, false, 45, 3, 3, 0, 60, 0, 1},
        {"one record from the last cell", 1, 10, 3, false, 1, 1, 1, 29, 0, 30, 1},
        {"fewer pages than needed: the last page is full", 1, 1, 1, false, 45, 1, 1, 0, 0, 30, 1},
    };
    for (const PlanCase &c : cases) {
        const PagePlan p = planPage(gridLayoutFor(c), c.page, c.records);
        EXPECT_EQ(p.sheet, c.sheet) << c.what;
        EXPECT_EQ(p.firstCell, c.firstCell) << c.what;
        EXPECT_EQ(p.firstRecord, c.firstRecord) << c.what;
        EXPECT_EQ(p.endCell, c.endCell) << c.what;
        EXPECT_EQ(p.side, c.side) << c.what;
    }
}

TEST(PagePlan, SeveralGridsCountAsOneSheetInTheirOrder)
{
    // Five cells in three grids; 7 records from the second cell fill the first sheet and two
    // cells of the next.
    PrintLayout l;
    l.grids = {{1, 2, 0, 0, 0, 1}, {1, 2, 2, 0, 0, 1}, {1, 1, 4, 0, 0, 0}};
    l.rows = 5;
    l.columns = 1;
    l.startRow = 2;
    l.pagesToPrint = 2;
    const PagePlan first = planPage(l, 1, 7), second = planPage(l, 2, 7);
    EXPECT_EQ(first.firstCell, 1);
    EXPECT_EQ(first.cellCount(), 4);
    EXPECT_EQ(second.firstRecord, 4);
    EXPECT_EQ(second.cellCount(), 3);
    EXPECT_EQ(estimateSheets(7, cellsPerSheet(l), startCellIndex(l), 1), 2);
}

TEST(PagePlan, VeryManyPagesDoNotWrapRoundToEarlyRecords)
{
    PrintLayout huge;
    huge.rows = huge.columns = 99;
    huge.pagesToPrint = 2'000'000;
    const PagePlan far = planPage(huge, 1'000'000, 45);
    EXPECT_EQ(far.firstRecord, kMaxRecord);
    EXPECT_EQ(far.cellCount(), 99 * 99);
    const PagePlan last = planPage(huge, 2'000'000, 45); // the last sheet, far past the records
    EXPECT_EQ(last.cellCount(), 0);
}
