/*
 * Turns a fill style number and two colours into a brush and fills a path with it. paintFill asks
 * fillBrush for the brush; fillBrush tries the hatches, then the linear gradients, then the path
 * gradients, and ends in a solid brush. The rectangle only shapes the gradients, while the area
 * painted comes from the path, which the FillFigure functions can build. No state is kept between
 * calls.
 */
#include "elements/FillPainter.h"

#include "platform/GraphicsPath.h"

#include "platform/CGraphics.h"

namespace {
// ToFill runs from pattern colour to fill colour, ToPattern the other way; Bell is the ToFill ramp
// with a bell blend set on it.
struct LinearStyle {
    LinearGradientMode mode;
    enum { ToFill, Bell, ToPattern } kind;
};

// Styles 25 to 36 in order: three per direction.
std::optional<LinearStyle> linearStyle(int style)
{
    if (style < 25 || style > 36)
        return std::nullopt;
    static const LinearGradientMode modes[4] = {LinearGradientMode::Horizontal, LinearGradientMode::Vertical,
                                                LinearGradientMode::ForwardDiagonal,
                                                LinearGradientMode::BackwardDiagonal};
    // The quotient by 3 picks the direction, the remainder the kind. Style 32 gives i = 7: 7 / 3 =
    // 2 is the forward diagonal, 7 % 3 = 1 the bell.
    const int i = style - 25;
    LinearStyle s{modes[i / 3], LinearStyle::ToFill};
    if (i % 3 == 1)
        s.kind = LinearStyle::Bell;
    else if (i % 3 == 2)
        s.kind = LinearStyle::ToPattern;
    // 30 is the same ramp as 28, pattern colour to fill colour, not its reverse.
    if (style == 30)
        s.kind = LinearStyle::ToFill;
    return s;
}
} // namespace

std::optional<HatchStyle> fillHatchStyle(int fillStyle)
{
    static const HatchStyle hatches[23] = {
        HatchStyle::SmallCheckerBoard,
        HatchStyle::SolidDiamond,
        HatchStyle::Percent05,
        HatchStyle::Percent20,
        HatchStyle::Percent30,
        HatchStyle::Horizontal,
        HatchStyle::Vertical,
        HatchStyle::ForwardDiagonal,
        HatchStyle::BackwardDiagonal,
        HatchStyle::Cross,
        HatchStyle::DiagonalCross,
        HatchStyle::DashedHorizontal,
        HatchStyle::DashedVertical,
        HatchStyle::SmallConfetti,
        HatchStyle::ZigZag,
        HatchStyle::HorizontalBrick,
        HatchStyle::DiagonalBrick,
        HatchStyle::Weave,
        HatchStyle::Plaid,
        HatchStyle::DottedGrid,
        HatchStyle::DottedDiamond,
        HatchStyle::Shingle,
        HatchStyle::Sphere,
    };
    // Must come before the lookup: 2 to 24 become indexes 0 to 22, exactly the 23 entries.
    if (fillStyle < 2 || fillStyle > 24)
        return std::nullopt;
    return hatches[fillStyle - 2];
}

std::optional<GdiBrush> fillBrush(int fillStyle, QRgb c1, QRgb c2, const QRectF &rect)
{
    if (fillStyle == 0)
        return std::nullopt;
    // Hatches and linear gradients have to be tried before the switch, whose default would make
    // them solid.
    if (const auto hatch = fillHatchStyle(fillStyle))
        return GdiBrush::hatch(*hatch, c2, c1);
    if (const auto linear = linearStyle(fillStyle)) {
        if (linear->kind == LinearStyle::ToPattern)
            return GdiBrush::linearGradient(rect, c1, c2, linear->mode);
        GdiBrush brush = GdiBrush::linearGradient(rect, c2, c1, linear->mode);
        if (linear->kind == LinearStyle::Bell)
            brush.setBlendBellShape(0.5f, 1.0f);
        return brush;
    }
    const float x = float(rect.x()), y = float(rect.y()), w = float(rect.width()), h = float(rect.height());
    // The point passed is the centre for 37 and 42; 38 to 41 walk the corners clockwise from top
    // left.
    switch (fillStyle) {
    case 37: return GdiBrush::pathGradient(PathGradientShape::Ellipse, rect, QPointF(x + w / 2, y + h / 2), c2, c1);
    case 38: return GdiBrush::pathGradient(PathGradientShape::Rectangle, rect, QPointF(x, y), c2, c1);
    case 39: return GdiBrush::pathGradient(PathGradientShape::Rectangle, rect, QPointF(x + w, y), c2, c1);
    case 40: return GdiBrush::pathGradient(PathGradientShape::Rectangle, rect, QPointF(x + w, y + h), c2, c1);
    case 41: return GdiBrush::pathGradient(PathGradientShape::Rectangle, rect, QPointF(x, y + h), c2, c1);
    case 42: return GdiBrush::pathGradient(PathGradientShape::Rectangle, rect, QPointF(x + w / 2, y + h / 2), c2, c1);
    default: return GdiBrush::solid(c1);
    }
}

void paintFill(CGraphics &g, const QRectF &rect, int fillStyle, QRgb fillColor, QRgb patternColor,
               const QPainterPath &figure)
{
    if (const auto brush = fillBrush(fillStyle, fillColor, patternColor, rect))
        g.fillPath(*brush, figure);
}

namespace FillFigure {
QPainterPath rectangle(const QRectF &r) { return rectanglePath(r); }

QPainterPath ellipse(const QRectF &r) { return ellipsePath(r); }

QPainterPath diamond(const QRectF &r)
{
    // A 100 by 40 rectangle at the origin gives (50,0), (0,20), (50,40), (100,20).
    const float x = float(r.x()), y = float(r.y()), w = float(r.width()), h = float(r.height());
    return polygon(QPolygonF{{x + w / 2, y}, {x, y + h / 2}, {x + w / 2, y + h}, {x + w, y + h / 2}});
}

QPainterPath triangle(const QRectF &r)
{
    const float x = float(r.x()), y = float(r.y()), w = float(r.width()), h = float(r.height());
    return polygon(QPolygonF{{x + w / 2, y}, {x, y + h}, {x + w, y + h}});
}

// No points give an empty path. The outline is closed even if the last point differs from the
// first. The path keeps Qt's default odd-even rule, so an area that a self-crossing curve encloses
// twice counts as outside.
QPainterPath polygon(const QPolygonF &points)
{
    QPainterPath p;
    if (points.isEmpty())
        return p;
    p.addPolygon(points);
    p.closeSubpath();
    return p;
}
} // namespace FillFigure
