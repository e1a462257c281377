#pragma once
// The design view's arithmetic, apart from the widget: zoom steps, the mapping between
// document units and view pixels, scroll extents, the page in pixels and the sizes a
// click with a drawing tool gives.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "elements/ElementTypes.h"

namespace ViewGeometry {
// Zoom In and Zoom Out: steps through 25, 50, 75, 100, 150, 200, 300 %; a zoom not in
// the table stays as it is; the result is clamped to 0.25 ... 3.
float zoomIn(float zoom);
float zoomOut(float zoom);
// "Zoom:150%" for the status bar.
QString zoomText(float zoom);

// Integer multiply-divide with rounding half away from zero, as the mapping arithmetic does;
// a result beyond +-(2^30 - 1) is held there, so pixel rectangles keep a width an int can hold.
int mulDiv(int number, int numerator, int denominator);

// The most pixels a page may span in the view, however large a design file says it is:
// extents and scroll ranges stay far inside an int (the largest page the size dialogs
// allow spans 7,500 pixels at 300 %).
constexpr int kMaxExtent = 1 << 24;
// trunc(units x zoom), held within +-kMaxExtent.
int scaledExtent(int units, float zoom);

// Document units to pixels and back for a page of W x H units at a zoom, scrolled by
// (sx, sy) pixels. The viewport extent is (trunc(W x zoom), trunc(H x zoom)).
class Mapping {
public:
    Mapping(int pageWidth, int pageHeight, float zoom, QPoint scroll = {});
    QSize viewportExtent() const { return m_extent; }
    QPoint toPixel(QPoint doc) const;
    QPoint toDocument(QPoint pixel) const;
    QRect toPixel(const QRect &doc) const; // normalised
    QPoint viewOrigin() const { return toDocument(QPoint(0, 0)); }

private:
    int m_w, m_h;
    QSize m_extent;
    QPoint m_scroll;
};

// The page in pixels for the grid and borders: (W x trunc(zoom x 100) / 100, ...).
QSize pagePixels(int pageWidth, int pageHeight, float zoom);
// Grid step in pixels, trunc(grid size x zoom); 0 means no grid can be drawn.
int gridStep(int gridSize, float zoom);
// The scroll extent in pixels after Zoom In or Out: the page plus a margin of 130 units
// along its shorter side's proportion.
QSize zoomScrollExtent(int pageWidth, int pageHeight, float zoom);

// A press and release less than 3 units apart is a click: the tool's click size applies
// (a release less than 3 units below or above the press always ends 50 units lower).
// Returns the end point to use.
QPoint clickEndPoint(ClickSize size, QPoint start, QPoint end);
} // namespace ViewGeometry
