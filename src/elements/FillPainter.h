#pragma once
// The fill painter: paints a figure with one of the fill styles of the shapes, the closed
// curve and the fill-style picker. The rectangle gives the gradients their geometry,
// whatever the figure; path gradients cover only the rectangle or its inscribed ellipse,
// so parts of a figure outside it stay unpainted.
//
//   0        no fill (callers skip the painter; given anyway it paints nothing)
//   1        solid fill colour
//   2-24     hatches (pattern colour on the fill colour)
//   25-36    linear gradients, 26/29/32/35 with the bell blend
//   37-42    path gradients
//   others   solid fill colour (43 and above, negative numbers)
#include "platform/GdiBrush.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <optional>

class CGraphics;

constexpr int kFillStyleCount = 43; // 0 to 42

// The brush of a fill style; none for style 0.
std::optional<GdiBrush> fillBrush(int fillStyle, QRgb fillColor, QRgb patternColor, const QRectF &rect);

// The hatch of styles 2 to 24.
std::optional<HatchStyle> fillHatchStyle(int fillStyle);

void paintFill(CGraphics &g, const QRectF &rect, int fillStyle, QRgb fillColor, QRgb patternColor,
               const QPainterPath &figure);

// The standard figures built from the rectangle.
namespace FillFigure {
QPainterPath rectangle(const QRectF &r);
QPainterPath ellipse(const QRectF &r);
QPainterPath diamond(const QRectF &r);  // midpoints of top, left, bottom, right
QPainterPath triangle(const QRectF &r); // top centre, bottom left, bottom right
QPainterPath polygon(const QPolygonF &points);
} // namespace FillFigure
