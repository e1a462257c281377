/*
 * Turns zoom and scroll origin into tick positions, then thins the labels: a stride is chosen from
 * the widest label, and each labelled tick is tested against it.
 */
#include "view/RulerScale.h"

#include <cmath>
#include <cstdlib>

std::vector<RulerTick> rulerTicks(float zoom, int origin, int length)
{
    std::vector<RulerTick> ticks;
    // Ticks start at a whole hundred, so origin 250 at zoom 1 gives base 200, offset 50 and a
    // first tick at pixel -50.
    const int base = origin - origin % 100;
    const int offset = int(float(origin - base) * zoom);
    const int step = int(20 * zoom);
    const int major = int(std::floor(20.0f * zoom * 5.0f));
    if (step <= 0 || major <= 0)
        return ticks; // a zoom this small has no room for ticks
    for (int g = 0; g - offset < length; g += step) {
        const int p = g - offset;
        if (g % major == 0)
            ticks.push_back({p, true, int(std::floor(float(g) / zoom)) + base});
        else
            ticks.push_back({p, false, 0});
    }
    return ticks;
}

int rulerLabelStride(float zoom, int labelPixels)
{
    const int major = int(std::floor(20.0f * zoom * 5.0f));
    const int needed = labelPixels + 5 + 3; // the text starts 5 pixels past its tick; 3 apart
    int stride = 1;
    while (stride < 8 && stride * major < needed)
        stride *= 2;
    return stride;
}

bool rulerLabelShown(int label, int stride)
{
    // Rounds to the nearest hundred, so a label floored to 299 still counts as 3.
    const int hundreds = (std::abs(label) + 50) / 100;
    return hundreds % stride == 0;
}
