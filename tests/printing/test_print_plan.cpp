// The sheet arithmetic of printing: cell geometry, the estimate of sheets and the plan of
// each page (its sheet, first cell, first record and last-sheet limits).
#include "printing/PagePlan.h"
#include "printing/PrintLayout.h"

#include <gtest/gtest.h>

TEST(PrintLayoutGeometry, CellsTruncateEachProductTowardZero)
{
    // The address label sheet: 0.19 inch left margin, 0.50 top, 0.14 between columns. 0.19
    // in single precision lies just below 0.19, so the margin is 18 units; 0.14 lies above.
    EXPECT_EQ(cellRect(1, 1, 0.19f, 0.50f, 0, 0.14f, 262, 100), QRect(18, 50, 262, 100));
    EXPECT_EQ(cellRect(2, 3, 0.19f, 0.50f, 0, 0.14f, 262, 100), QRect(18 + 2 * (262 + 14), 150, 262, 100));
    // 0.29 in single precision lies just below 0.29: 28 units, not 29.
    EXPECT_EQ(cellRect(1, 1, 0.29f, 0.29f, 0, 0, 100, 100).topLeft(), QPoint(28, 28));
    EXPECT_EQ(cellRect(3, 2, 0.5f, 0.25f, 0.125f, 0.0625f, 850, 1100).topLeft(), QPoint(50 + 856, 25 + 2 * 1112));
    // A negative effective margin (a printer offset larger than the margin) truncates toward zero too.
    EXPECT_EQ(cellRect(1, 1, -0.255f, 0, 0, 0, 100, 100).x(), -25);
}

TEST(PrintLayoutEstimate, SheetsCountTheCellsBeforeTheStartCell)
{
    struct Case {
        int records, startRow, startColumn, sides, sheets;
    } cases[] = {
        {45, 1, 1, 1, 2}, {45, 6, 1, 1, 2}, // 60 cells needed fill two sheets exactly
        {45, 6, 2, 1, 3},                   // 61 cells need a third
        {45, 1, 1, 2, 4},                   // two sides per sheet
        {0, 1, 1, 1, 0},  {30, 1, 1, 1, 1}, {31, 1, 1, 1, 2}, {1, 10, 3, 1, 1}, {2, 10, 3, 1, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(estimateSheets(c.records, 10, 3, c.startRow, c.startColumn, c.sides), c.sheets)
            << c.records << " records from (" << c.startRow << ", " << c.startColumn << ")";
    // The first figure Print Options shows leaves the start cell out.
    EXPECT_EQ(initialEstimateSheets(45, 10, 3, 1), 2);
    EXPECT_EQ(initialEstimateSheets(45, 10, 3, 2), 4);
    EXPECT_EQ(initialEstimateSheets(0, 10, 3, 1), 0);
}

namespace {
struct PlanCase {
    const char *what;
    int pages, startRow, startColumn;
    bool twoSided;
    int records, page;
    // expected
    int sheet, firstRow, firstColumn, firstRecord, lastRow, cellsInLastRow, cells, side;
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
        {"45 records, page 1 full", 2, 1, 1, false, 45, 1, 1, 1, 1, 0, 10, 3, 30, 1},
        {"45 records, page 2 stops after row 5", 2, 1, 1, false, 45, 2, 2, 1, 1, 30, 5, 3, 15, 1},
        {"start (3, 2), page 1", 2, 3, 2, false, 45, 1, 1, 3, 2, 0, 10, 3, 23, 1},
        {"start (3, 2), page 2 starts with record 24", 2, 3, 2, false, 45, 2, 2, 1, 1, 23, 8, 1, 22, 1},
        {"two-sided front of sheet 1", 4, 3, 2, true, 45, 1, 1, 3, 2, 0, 10, 3, 23, 1},
        {"two-sided back of sheet 1", 4, 3, 2, true, 45, 2, 1, 3, 2, 0, 10, 3, 23, 2},
        {"two-sided front of sheet 2", 4, 3, 2, true, 45, 3, 2, 1, 1, 23, 8, 1, 22, 1},
        {"two-sided back of sheet 2", 4, 3, 2, true, 45, 4, 2, 1, 1, 23, 8, 1, 22, 2},
        {"no data table: every page full", 3, 1, 1, false, -1, 3, 3, 1, 1, 60, 10, 3, 30, 1},
        {"no records: no limit either", 1, 1, 1, false, 0, 1, 1, 1, 1, 0, 10, 3, 30, 1},
        {"more pages than needed: the middle page is not the last", 3, 1, 1, false, 45, 2, 2, 1, 1, 30, 10, 3, 30, 1},
        {"more pages than needed: the last holds no record", 3, 1, 1, false, 45, 3, 3, 1, 1, 60, -5, 3, 0, 1},
        {"one record from the last cell", 1, 10, 3, false, 1, 1, 1, 10, 3, 0, 10, 3, 1, 1},
        {"fewer pages than needed: the last page is full", 1, 1, 1, false, 45, 1, 1, 1, 1, 0, 10, 3, 30, 1},
    };
    for (const PlanCase &c : cases) {
        const PagePlan p = planPage(gridLayoutFor(c), c.page, c.records);
        EXPECT_EQ(p.sheet, c.sheet) << c.what;
        EXPECT_EQ(p.firstRow, c.firstRow) << c.what;
        EXPECT_EQ(p.firstColumn, c.firstColumn) << c.what;
        EXPECT_EQ(p.firstRecord, c.firstRecord) << c.what;
        EXPECT_EQ(p.lastRow, c.lastRow) << c.what;
        EXPECT_EQ(p.cellsInLastRow, c.cellsInLastRow) << c.what;
        EXPECT_EQ(p.cellCount(3), c.cells) << c.what;
        EXPECT_EQ(p.side, c.side) << c.what;
    }
}

TEST(PagePlan, VeryManyPagesDoNotWrapRoundToEarlyRecords)
{
    PrintLayout huge;
    huge.rows = huge.columns = 99;
    huge.pagesToPrint = 2'000'000;
    const PagePlan far = planPage(huge, 1'000'000, 45);
    EXPECT_EQ(far.firstRecord, kMaxRecord);
    EXPECT_EQ(far.cellCount(99), 99 * 99);
    const PagePlan last = planPage(huge, 2'000'000, 45); // the last sheet, far past the records
    EXPECT_EQ(last.cellCount(99), 0);
}
