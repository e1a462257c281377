#pragma once
// A matrix symbol's dark modules as rectangles: each row's runs of dark modules, a run
// joined with the same run (same start and end) in the rows below. The rectangles never
// overlap, so a translucent colour fills every module once. (A cover that picks the largest
// rectangle at each step writes about 3 % fewer bytes to a PDF, but Qt's deflate, the cost
// that bounds a print job, takes longer over them and packs them less tightly.)
#include "elements/QrSymbol.h"

#include <QRectF>
#include <vector>

// The rectangles in module units, moved by `offset` modules (the quiet zone).
std::vector<QRectF> moduleRects(const ModuleGrid &grid, int offset);
