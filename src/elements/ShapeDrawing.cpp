// The drawing of the fourteen shapes: one sequence in CShape, a figure per class.
// Figures are computed in single precision from X, Y, W, H; angles run from +x toward +y.
#include "elements/ElementDrawing.h"
#include "elements/FillPainter.h"
#include "elements/Shapes.h"
#include "platform/CGraphics.h"
#include "platform/GraphicsPath.h"

#include <cmath>

namespace {
constexpr float kPi = 3.141592654f;

struct Box {
    float x, y, w, h;
    explicit Box(const QRectF &r) : x(float(r.x())), y(float(r.y())), w(float(r.width())), h(float(r.height())) {}
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

// Corner i (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left) of the rounded
// rectangle: a quarter of the ellipse in that quarter of the box, clockwise. The callouts
// put their tail between corners 2 and 3.
void addCorner(GraphicsPath &p, const Box &b, int i)
{
    // The arc's ellipse fills a whole quarter of the box, so a corner's radii are a quarter of the
    // sides: 25 across for a width of 100.
    const float hw = b.w / 2, hh = b.h / 2;
    // With y pointing down, 180 is the leftmost point and a sweep of +90 leads to the top, so
    // corners 0 to 3 follow each other clockwise.
    static constexpr float kStart[4] = {180, 270, 0, 90};
    const float left = (i == 1 || i == 2) ? b.x + hw : b.x;
    const float top = i >= 2 ? b.y + hh : b.y;
    p.addArc(QRectF(left, top, hw, hh), kStart[i], 90);
}

QPainterPath callout(const QRectF &r, bool tailToRight)
{
    const Box b(r);
    GraphicsPath p;
    for (int i = 0; i < 3; ++i)
        addCorner(p, b, i);
    const QPointF onEdge(b.x + b.w / 2, b.y + b.h);
    // The tip lies half a height below the box: for a height of 40 it is at y + 60, outside `r`.
    const QPointF tip(tailToRight ? b.x + b.w : b.x, b.y + 1.5f * b.h);
    // Corner 2 ends on the bottom edge right of the middle and corner 3 starts left of it. A right
    // tail therefore visits the tip first and a left tail the middle first; the other order would
    // make the outline cross itself.
    if (tailToRight)
        p.addLine(tip, onEdge);
    else
        p.addLine(onEdge, tip);
    addCorner(p, b, 3);
    p.closeFigure();
    return p.path();
}

// Radius of the ellipse inscribed in the box in direction a.
float ellipseRadius(const Box &b, float a)
{
    // The length of (rx * cos a, ry * sin a): half the width at 0 degrees, half the height at 90,
    // and the same at any angle when the box is square.
    const float rx = b.w / 2, ry = b.h / 2, c = std::cos(a), s = std::sin(a);
    return std::sqrt(rx * rx * c * c + ry * ry * s * s);
}

// A corner of the explosion: its direction from the centre and its distance as a fraction of
// ellipseRadius in that direction.
struct ExplosionPoint {
    float degrees;
    float fraction;
};
// The corners are joined in table order, so the angles must keep rising or the edges would cross.
constexpr ExplosionPoint kExplosion[24] = {
    {0, 1.0f},   {15, 0.4f},  {25, 0.7f},  {37, 0.5f},  {56, 0.8f},  {70, 0.4f},  {85, 0.7f},  {97, 0.5f},
    {110, 0.9f}, {122, 0.6f}, {137, 0.8f}, {157, 0.5f}, {170, 1.0f}, {188, 0.5f}, {210, 0.7f}, {233, 0.5f},
    {253, 0.8f}, {270, 0.4f}, {285, 0.7f}, {300, 0.5f}, {316, 1.0f}, {330, 0.6f}, {342, 0.8f}, {350, 0.5f},
};
} // namespace

void CShape::DrawInCell(CGraphics &g, const DrawContext &ctx) const
{
    const PlacedRect placed = placedRect(m_bounds, ctx);
    const QRectF r = placed.rect();
    const QPainterPath outline = figure(r);
    // The outline is in unturned coordinates; the turn has to be in place before the first drawing
    // call. An angle of 0 skips extraTurn as well: a star at 10 degrees is turned by 100, one at 0
    // not at all.
    const ElementTurn turn(g, placed.centre(), m_angle != 0 ? float(m_angle) + extraTurn() : 0.0f);
    const bool filled = m_fillStyle != 0 && m_transparentFill == 0;
    // The shadow goes first so that the fill covers it, and a shape without a fill casts none.
    if (filled && m_shadow != 0) {
        const qreal offset = float(m_shadowOffset);
        g.fillPath(GdiBrush::solid(m_shadowColor), outline.translated(offset, offset));
    }
    const GdiPen pen = outlinePen(*this);
    if (filled)
        paintFill(g, r, m_fillStyle, m_fillColor, m_patternColor, outline);
    if (m_lineWidth > 0)
        g.drawPath(pen, outline);
    drawStrokes(g, pen, r);
}

QPainterPath CRectangle::figure(const QRectF &r) const { return FillFigure::rectangle(r); }

QPainterPath CCircle::figure(const QRectF &r) const { return FillFigure::ellipse(r); }

QPainterPath CRhombus::figure(const QRectF &r) const { return FillFigure::diamond(r); }

QPainterPath CTriangle::figure(const QRectF &r) const { return FillFigure::triangle(r); }

QPainterPath CRectRound::figure(const QRectF &r) const
{
    GraphicsPath p;
    // Corner 3 ends on the left edge below where corner 0 began, so closing the figure draws that
    // edge.
    for (int i = 0; i < 4; ++i)
        addCorner(p, Box(r), i);
    p.closeFigure();
    return p.path();
}

QPainterPath CCalloutBL::figure(const QRectF &r) const { return callout(r, false); }

QPainterPath CCalloutBR::figure(const QRectF &r) const { return callout(r, true); }

QPainterPath CShapeParallelo::figure(const QRectF &r) const
{
    const Box b(r);
    // The slant takes a third of the width: for a width of 90 the bottom edge runs from 0 to 60
    // and the top edge from 30 to 90.
    return FillFigure::polygon(
        {{b.x, b.y + b.h}, {b.x + b.w / 3, b.y}, {b.x + b.w, b.y}, {b.x + b.w - b.w / 3, b.y + b.h}});
}

QPainterPath CShapeArrowL::figure(const QRectF &r) const
{
    const Box b(r);
    // The head takes the left quarter of the width and the full height; the shaft is the middle
    // half of the height.
    const float q = b.w / 4;
    return FillFigure::polygon({{b.x + b.w, b.y + b.h / 4},
                                {b.x + q, b.y + b.h / 4},
                                {b.x + q, b.y},
                                {b.x, b.y + b.h / 2},
                                {b.x + q, b.y + b.h},
                                {b.x + q, b.y + 3 * b.h / 4},
                                {b.x + b.w, b.y + 3 * b.h / 4}});
}

QPainterPath CShapeArrowR::figure(const QRectF &r) const
{
    const Box b(r);
    // Where the head begins: at 75 for a width of 100, the mirror image of the left arrow.
    const float q = 3 * b.w / 4;
    return FillFigure::polygon({{b.x, b.y + b.h / 4},
                                {b.x + q, b.y + b.h / 4},
                                {b.x + q, b.y},
                                {b.x + b.w, b.y + b.h / 2},
                                {b.x + q, b.y + b.h},
                                {b.x + q, b.y + 3 * b.h / 4},
                                {b.x, b.y + 3 * b.h / 4}});
}

QPainterPath CShapeMoon::figure(const QRectF &r) const
{
    const Box b(r);
    GraphicsPath p;
    // Down-to-up along the left half of the outer ellipse, then back down the left side of a
    // narrower one with the same centre. Both meet at the top and bottom, and the crescent is 0.2
    // of the width thick at mid-height.
    p.addArc(r, 90, 180);
    p.addArc(QRectF(b.x + 0.2f * b.w, b.y, 0.6f * b.w, b.h), -90, -180);
    p.closeFigure();
    return p.path();
}

QPainterPath CShapeStar::figure(const QRectF &r) const
{
    // A circular star of radius W/2 whatever the height, a point toward +x.
    const Box b(r);
    // The divisor is the golden ratio squared, which makes a regular five-pointed star with
    // straight edges: for a width of 100 the radii are 50 and about 19.1.
    const float outer = b.w / 2, inner = outer / 2.618034f;
    QPolygonF points;
    // Ten corners 36 degrees apart, the even ones being tips; k = 10 is 360 degrees, the tip
    // toward +x.
    for (int k = 2; k <= 11; ++k) {
        const float a = float(k) * kPi / 5;
        const float radius = k % 2 == 0 ? outer : inner;
        points << QPointF(b.cx() + radius * std::cos(a), b.cy() + radius * std::sin(a));
    }
    return FillFigure::polygon(points);
}

QPainterPath CShapeExplosion::figure(const QRectF &r) const
{
    const Box b(r);
    QPolygonF points;
    for (const ExplosionPoint &e : kExplosion) {
        const float a = e.degrees * kPi / 180;
        // In a box 100 by 50 the corner at 270 degrees lies 0.4 * 25 = 10 above the centre.
        const float radius = e.fraction * ellipseRadius(b, a);
        points << QPointF(b.cx() + radius * std::cos(a), b.cy() + radius * std::sin(a));
    }
    return FillFigure::polygon(points);
}

QPainterPath CShapeSun::figure(const QRectF &r) const
{
    GraphicsPath p;
    // The body alone: the rays come from drawStrokes, so they get neither fill nor shadow.
    p.addArc(r, 0, 360);
    p.closeFigure();
    return p.path();
}

void CShapeSun::drawStrokes(CGraphics &g, const GdiPen &pen, const QRectF &r) const
{
    // Eight rays from 1.2 to 1.6 times the ellipse's radius at 45 degrees.
    const Box b(r);
    // One radius, taken at 45 degrees, serves all eight rays, so they form a circle even in an
    // oblong box. For 100 by 60 it is about 41.2, and the rays run from about 49.5 to 66.
    const float rho = ellipseRadius(b, kPi / 4);
    const float r1 = 1.2f * rho, r2 = 1.6f * rho;
    for (int k = 0; k < 8; ++k) {
        const float a = float(k) * kPi / 4;
        const float c = std::cos(a), s = std::sin(a);
        g.drawLine(pen, QPointF(b.cx() + r1 * c, b.cy() + r1 * s), QPointF(b.cx() + r2 * c, b.cy() + r2 * s));
    }
}
