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
        // In 64 bits: a job of very many pages must not wrap round to early records.
        const long long first = (long long)(plan.sheet - 1) * rows * columns -
                                (long long)(layout.startRow - 1) * columns - (layout.startColumn - 1);
        plan.firstRecord = int(std::min<long long>(first, kMaxRecord));
    }
    plan.lastRow = rows;
    plan.cellsInLastRow = columns;

    const int lastSheet = layout.pagesToPrint / sides;
    if (records >= 1 && plan.sheet == lastSheet && columns > 0) {
        // Only the cells that hold records: the quotient in single precision, cut after
        // the ceiling.
        const long long used = (long long)records + (long long)(layout.startRow - 1) * columns +
                               (layout.startColumn - 1) - (long long)rows * columns * (lastSheet - 1);
        const double lastRow = std::ceil(float(used) / float(columns));
        plan.lastRow = int(std::clamp<double>(lastRow, -double(kMaxRecord), rows));
        plan.cellsInLastRow =
            int(std::min<long long>(columns, std::llabs(used - (long long)(plan.lastRow - 1) * columns)));
    }
    return plan;
}
