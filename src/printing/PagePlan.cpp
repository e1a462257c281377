#include "printing/PagePlan.h"

#include <algorithm>

PagePlan planPage(const PrintLayout &layout, int page, int records)
{
    const int sides = sidesPerSheet(layout.twoSided);
    const long long perSheet = cellsPerSheet(layout);
    const long long start = startCellIndex(layout);
    PagePlan plan;
    plan.sheet = (page + sides - 1) / sides;
    plan.side = (sides == 2 && page % 2 == 0) ? 2 : 1;
    if (plan.sheet == 1) {
        plan.firstCell = int(std::min(start, perSheet));
        plan.firstRecord = 0;
    } else {
        // In 64 bits: a job of very many pages must not wrap round to early records.
        const long long first = (long long)(plan.sheet - 1) * perSheet - start;
        plan.firstRecord = int(std::min<long long>(first, kMaxRecord));
    }
    plan.endCell = int(perSheet);

    const int lastSheet = layout.pagesToPrint / sides;
    if (records >= 1 && plan.sheet == lastSheet) {
        // Only the cells that hold records.
        const long long used = (long long)records + start - perSheet * (lastSheet - 1);
        plan.endCell = int(std::clamp<long long>(used, 0, perSheet));
    }
    return plan;
}
