/*
 * Turns a print layout into cell corners in inches and counts the cells and sheets of a job. The
 * stock's grids win whenever the layout has some; otherwise a single grid is built from margins,
 * gaps and design size, and sheetCells walks whichever it gets. The sheet estimates work on plain
 * numbers and need no layout.
 */
#include "printing/PrintLayout.h"

#include <algorithm>
#include <cmath>

std::vector<StockGrid> layoutGrids(const PrintLayout &layout, int designWidth, int designHeight)
{
    if (!layout.grids.empty())
        return layout.grids;
    StockGrid grid;
    grid.columns = std::max(1, layout.columns);
    grid.rows = std::max(1, layout.rows);
    grid.x0 = layout.leftMargin;
    grid.y0 = layout.topMargin;
    // Design sizes are hundredths of an inch: 400 units with a gap of 0.125 give a pitch of 4.125
    // inches.
    grid.dx = designWidth / 100.0 + layout.columnGap;
    grid.dy = designHeight / 100.0 + layout.rowGap;
    return {grid};
}

std::vector<SheetCell> sheetCells(const PrintLayout &layout, int designWidth, int designHeight)
{
    std::vector<SheetCell> cells;
    for (const StockGrid &g : layoutGrids(layout, designWidth, designHeight))
        for (int r = 1; r <= g.rows; ++r)
            for (int c = 1; c <= g.columns; ++c)
                cells.push_back({QPointF(g.x0 + (c - 1) * g.dx, g.y0 + (r - 1) * g.dy), r, c});
    return cells;
}

int cellsPerSheet(const PrintLayout &layout)
{
    if (layout.grids.empty())
        return std::max(0, layout.rows) * std::max(0, layout.columns);
    int n = 0;
    for (const StockGrid &g : layout.grids)
        n += g.rows * g.columns;
    return n;
}

int startCellIndex(const PrintLayout &layout)
{
    return (layout.startRow - 1) * std::max(1, layout.columns) + (layout.startColumn - 1);
}

// Empty grids leave rows and columns as the caller set them. Grids of 4 x 2 and 1 x 3 hold 11
// cells: 3 columns, and (11 + 2) / 3 = 4 rows, rounded up so that no cell is lost.
void gridCounts(const std::vector<StockGrid> &grids, int &rows, int &columns)
{
    if (grids.empty())
        return;
    if (grids.size() == 1) {
        rows = grids.front().rows;
        columns = grids.front().columns;
        return;
    }
    int cells = 0;
    columns = 1;
    for (const StockGrid &g : grids) {
        cells += g.rows * g.columns;
        columns = std::max(columns, g.columns);
    }
    rows = (cells + columns - 1) / columns;
}

int estimateSheets(int records, int cellsPerSheet, int startIndex, int sides)
{
    const int perSheet = cellsPerSheet;
    if (perSheet <= 0)
        return 0;
    // Cells skipped on the first sheet count as used: start 5 and 26 records need 31 cells, so 30
    // per sheet gives 0 + 1 + 1 = 2 sheets.
    const int needed = startIndex + records;
    // floor((needed - perSheet) / perSheet), one more for a remainder, one more: the
    // ceiling of needed / perSheet for any needed >= 0, and 0 for nothing needed.
    const float quotient = float(needed - perSheet) / float(perSheet);
    int sheets = int(std::floor(quotient)) + (needed % perSheet != 0 ? 1 : 0) + 1;
    return sheets * sides;
}

int initialEstimateSheets(int records, int cellsPerSheet, int sides)
{
    if (cellsPerSheet <= 0)
        return 0;
    return int(std::ceil(float(records) / float(cellsPerSheet))) * sides;
}
