#pragma once
// "Render side": one side of a design drawn into an opaque page bitmap through every
// element's Draw, for image and PDF export.
#include <QImage>

class CVellixDoc;

// trunc(W x scale) x trunc(H x scale) pixels filled with the side's colour (front colour for
// side 1, back colour for side 2, white for anything else); the elements of that side drawn
// bottom-most first, each under a fresh (scale, scale) world transform; its dots per metre
// are those of scale x 100 dots an inch. A null image when
// the bitmap can't be made (an empty page, or not enough memory).
// With `rows` >= 0, only the band of that many pixel rows from `firstRow` down.
QImage renderSide(const CVellixDoc &doc, int side, float scale, int firstRow = 0, int rows = -1);

// The pixel scale of an output resolution: trunc(dpi / 100) pixels per document unit.
int pixelScaleForResolution(int dotsPerInch);
