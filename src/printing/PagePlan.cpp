#include "printing/PagePlan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool PagePlan::contains(int row, int column) const
{
    if (row < firstRow || row > lastRow)
        return false;
    if (row == firstRow && column < firstColumn)
        return false;
    return row != lastRow || column <= cellsInLastRow;
}

int PagePlan::cellCount(int columns) const
{
    int count = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = 1; c <= columns; ++c)
            count += contains(r, c) ? 1 : 0;
    return count;
}

PagePlan planPage(const PrintLayout &layout, int page, int records)
{
    const int sides = sidesPerSheet(layout.twoSided);
    const int rows = layout.rows, columns = layout.columns;
    PagePlan plan;
    plan.sheet = (page + sides - 1) / sides;
    plan.side = (sides == 2 && page % 2 == 0) ? 2 : 1;
    if (plan.sheet == 1) {
        plan.firstRow = layout.startRow;
        plan.firstColumn = layout.startColumn;
        plan.firstRecord = 0;
    } else {
        plan.firstRecord =
            (plan.sheet - 1) * rows * columns - (layout.startRow - 1) * columns - (layout.startColumn - 1);
    }
    plan.lastRow = rows;
    plan.cellsInLastRow = columns;

    const int lastSheet = layout.pagesToPrint / sides;
    if (records >= 1 && plan.sheet == lastSheet && columns > 0) {
        // Only the cells that hold records: the quotient in single precision, cut after
        // the ceiling.
        const int used =
            records + (layout.startRow - 1) * columns + (layout.startColumn - 1) - rows * columns * (lastSheet - 1);
        plan.lastRow = std::min(rows, int(std::ceil(float(used) / float(columns))));
        plan.cellsInLastRow = std::min(columns, std::abs(used - (plan.lastRow - 1) * columns));
    }
    return plan;
}
