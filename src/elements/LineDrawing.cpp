// The drawing of the straight line, the freeform line and the closed curve.
#include "elements/ElementDrawing.h"
#include "elements/FillPainter.h"
#include "elements/LineElements.h"
#include "platform/CGraphics.h"

#include <algorithm>
#include <cmath>

namespace {
// A coordinate cut toward zero to an int32; NaN and values beyond the range saturate.
int32_t truncToInt32(float v)
{
    if (!(v == v))
        return 0;
    constexpr float kMax = 2147483520.0f; // the largest float below 2^31
    return int32_t(std::clamp(v, -kMax - 128.0f, kMax));
}
} // namespace

void CLine::DrawInCell(CGraphics &g, const DrawContext &ctx) const
{
    const PlacedRect r = placedRect(m_bounds, ctx);
    const GdiPen pen = outlinePen(*this);
    QPointF from(r.x, r.y), to(r.x + r.w, r.y + r.h); // diagonal down, and any unknown direction
    switch (m_lineDirection) {
    case Horizontal: to = QPointF(r.x + r.w, r.y); break;
    case Vertical: to = QPointF(r.x, r.y + r.h); break;
    case DiagonalUp:
        from = QPointF(r.x, r.y + r.h);
        to = QPointF(r.x + r.w, r.y);
        break;
    default: break;
    }
    g.drawLine(pen, from, to); // also at width 0: the thinnest line
}

bool CPointElement::hasFinitePoints() const
{
    return std::all_of(m_points.begin(), m_points.end(),
                       [](const PointF &p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

void CPointElement::updateBoundsFromPoints() { m_bounds = boundsFromPoints(); }

DocRect CPointElement::boundsFromPoints() const
{
    if (m_points.empty() || !hasFinitePoints())
        return m_bounds;
    float left = m_points.front().x, right = left, top = m_points.front().y, bottom = top;
    for (const PointF &p : m_points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return DocRect{truncToInt32(left), truncToInt32(top), truncToInt32(right), truncToInt32(bottom)};
}

QPolygonF CPointElement::displacedPoints(QPointF offset) const
{
    QPolygonF points;
    points.reserve(qsizetype(m_points.size()));
    const float dx = float(offset.x()), dy = float(offset.y());
    for (const PointF &p : m_points)
        points << QPointF(p.x + dx, p.y + dy);
    return points;
}

void CFreehandLine::DrawInCell(CGraphics &g, const DrawContext &ctx) const
{
    if (!hasFinitePoints())
        return;
    const QPolygonF points = displacedPoints(ctx.origin);
    const ElementTurn turn(g, placedRect(m_bounds, ctx).centre(), float(m_angle));
    const GdiPen pen = outlinePen(*this);
    g.drawLines(pen, points); // never filled or shadowed; width 0 is the thinnest line
}

void CClosedCurve::DrawInCell(CGraphics &g, const DrawContext &ctx) const
{
    if (!hasFinitePoints())
        return;
    const QPolygonF points = displacedPoints(ctx.origin);
    // Turned about the bounds; filled over the points' own bounds (the same unless the
    // bounds were set apart from the points), so a gradient spans the curve as drawn.
    const ElementTurn turn(g, placedRect(m_bounds, ctx).centre(), float(m_angle));
    const PlacedRect placed = placedRect(boundsFromPoints(), ctx);
    const QPainterPath polygon = FillFigure::polygon(points);
    const bool filled = m_fillStyle != 0 && m_transparentFill == 0;
    if (filled && m_shadow != 0) {
        const qreal offsetUnits = float(m_shadowOffset);
        g.fillPath(GdiBrush::solid(m_shadowColor), polygon.translated(offsetUnits, offsetUnits));
    }
    const GdiPen pen = outlinePen(*this);
    if (filled)
        paintFill(g, placed.rect(), m_fillStyle, m_fillColor, m_patternColor, polygon);
    if (m_lineWidth > 0)
        g.drawLines(pen, points); // the last point repeats the first: the outline is closed
}
