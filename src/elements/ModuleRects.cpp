#include "elements/ModuleRects.h"

#include <map>
#include <utility>

std::vector<QRectF> moduleRects(const ModuleGrid &grid, int offset)
{
    std::vector<QRectF> rects;
    // The runs of the row above, by their start and end, with the rectangle each extends.
    std::map<std::pair<int, int>, size_t> above, here;
    for (int y = 0; y < grid.height; ++y) {
        here.clear();
        for (int x = 0; x < grid.width;) {
            if (!grid.at(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < grid.width && grid.at(x, y))
                ++x;
            const std::pair<int, int> run{start, x};
            const auto joined = above.find(run);
            if (joined != above.end()) {
                QRectF &r = rects[joined->second];
                r.setHeight(r.height() + 1);
                here[run] = joined->second;
            } else {
                here[run] = rects.size();
                rects.emplace_back(start + offset, y + offset, x - start, 1);
            }
        }
        std::swap(above, here);
    }
    return rects;
}
