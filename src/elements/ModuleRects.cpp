#include "elements/ModuleRects.h"

std::vector<QRectF> moduleRects(const ModuleGrid &grid, int offset)
{
    std::vector<QRectF> rects;
    // By the column a run starts at: the last row that had a run starting there, where that
    // run ended and the rectangle it extends. Runs of one row never share a start, so a
    // run joins the rectangle above when the entry at its start is of the row above and
    // ends where it does.
    struct Run {
        int row = -2;
        int end = 0;
        size_t rect = 0;
    };
    std::vector<Run> runs(size_t(grid.width));
    for (int y = 0; y < grid.height; ++y) {
        const uint8_t *row = grid.dark.data() + size_t(y) * size_t(grid.width);
        for (int x = 0; x < grid.width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < grid.width && row[x])
                ++x;
            Run &run = runs[size_t(start)];
            if (run.row == y - 1 && run.end == x) {
                QRectF &r = rects[run.rect];
                r.setHeight(r.height() + 1);
            } else {
                run.rect = rects.size();
                run.end = x;
                rects.emplace_back(start + offset, y + offset, x - start, 1);
            }
            run.row = y;
        }
    }
    return rects;
}
