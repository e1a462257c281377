#pragma once
// Where a ruler puts its ticks and labels: one tick every 20 document units, a labelled
// tick every 100, at the design view's zoom and scroll origin.
#include <QString>
#include <vector>

struct RulerTick {
    int pixel;     // position along the ruler, pixels from its start (may be negative)
    bool labelled; // a long tick with its label
    int label;     // document units shown, when labelled
};

// zoom: pixels per document unit; origin: document coordinate at the ruler's start;
// length: pixels to cover.
std::vector<RulerTick> rulerTicks(float zoom, int origin, int length);

// Which labels fit: 1 labels every long tick, 2 every second, 4 every fourth (8 at most), the
// smallest that leaves the widest label (labelPixels) room between its long ticks.
int rulerLabelStride(float zoom, int labelPixels);
// Whether the long tick showing `label` carries its text at that stride (whole hundreds, so
// the labels kept stay put while scrolling).
bool rulerLabelShown(int label, int stride);
