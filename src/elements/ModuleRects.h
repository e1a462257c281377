#pragma once
// A matrix symbol's dark modules as few rectangles as a quick cover finds: each rectangle
// starts at the first module not yet covered (row by row) and takes the width whose
// downward run of wholly dark, uncovered rows covers the most modules. The rectangles never
// overlap, so a translucent colour fills every module once.
#include "elements/QrSymbol.h"

#include <QRectF>
#include <vector>

// The rectangles in module units, moved by `offset` modules (the quiet zone).
std::vector<QRectF> moduleRects(const ModuleGrid &grid, int offset);
