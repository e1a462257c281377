#include "elements/ModuleRects.h"

std::vector<QRectF> moduleRects(const ModuleGrid &grid, int offset)
{
    const int w = grid.width, h = grid.height;
    std::vector<uint8_t> covered(size_t(w) * size_t(h), 0);
    auto free = [&](int x, int y) { return grid.at(x, y) && !covered[size_t(y) * size_t(w) + size_t(x)]; };
    auto rowFree = [&](int x, int y, int width) {
        for (int k = 0; k < width; ++k)
            if (!free(x + k, y))
                return false;
        return true;
    };
    std::vector<QRectF> rects;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!free(x, y))
                continue;
            int bestWidth = 1, bestHeight = 1, bestArea = 0;
            // Rows below shrink the run: for each narrower width, as many rows as stay free.
            int run = 0;
            while (x + run < w && free(x + run, y))
                ++run;
            for (int width = run; width >= 1; --width) {
                int height = 1;
                while (y + height < h && rowFree(x, y + height, width))
                    ++height;
                if (width * height > bestArea) {
                    bestArea = width * height;
                    bestWidth = width;
                    bestHeight = height;
                }
            }
            for (int yy = y; yy < y + bestHeight; ++yy)
                for (int xx = x; xx < x + bestWidth; ++xx)
                    covered[size_t(yy) * size_t(w) + size_t(xx)] = 1;
            rects.emplace_back(x + offset, y + offset, bestWidth, bestHeight);
        }
    }
    return rects;
}
