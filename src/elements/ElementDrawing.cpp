/*
 * Works out where an element's bounds fall in a cell, then paints under a turn that lasts as long
 * as an ElementTurn is in scope.
 */
#include "elements/ElementDrawing.h"

#include "platform/CGraphics.h"

#include <QImage>

PlacedRect placedRect(const DocRect &bounds, QPoint offset)
{
    // Integer arithmetic after the truncation is int32; keep its wrap-around defined.
    auto add = [](int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); };
    auto sub = [](int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); };
    return PlacedRect{float(add(bounds.left, offset.x())), float(add(bounds.top, offset.y())),
                      float(sub(bounds.right, bounds.left)), float(sub(bounds.bottom, bounds.top))};
}

PlacedRect placedRect(const DocRect &bounds, const DrawContext &ctx)
{
    if (ctx.originIsWhole())
        return placedRect(bounds, QPoint(int(ctx.origin.x()), int(ctx.origin.y())));
    // For a fractional origin the bounds become floats first and the origin is added after, so
    // left 10 with origin 2.5 gives 12.5, not 12.
    const PlacedRect r = placedRect(bounds, QPoint());
    return PlacedRect{r.x + float(ctx.origin.x()), r.y + float(ctx.origin.y()), r.w, r.h};
}

GdiPen outlinePen(const CElement &e) { return GdiPen(e.m_lineColor, float(e.m_lineWidth), int(e.m_dashStyle)); }

ElementTurn::ElementTurn(CGraphics &g, QPointF centre, float degrees) : m_g(g), m_turned(degrees != 0.0f)
{
    if (m_turned)
        m_g.rotateAbout(float(centre.x()), float(centre.y()), -degrees);
}

ElementTurn::~ElementTurn()
{
    // The reset drops the whole transform, so turns can't be nested.
    if (m_turned)
        m_g.resetTransform();
}

void drawFramedPicture(CGraphics &g, const CElement &e, const PlacedRect &r, const QImage *picture)
{
    const ElementTurn turn(g, r.centre(), float(e.m_angle));
    const GdiPen pen(e.m_lineColor, float(e.m_lineWidth) + 1.0f, int(e.m_dashStyle));
    // Painted first, so that the border and the picture cover it where they overlap.
    if (e.m_transparentFill == 0 && e.m_shadow != 0)
        g.fillRectangle(GdiBrush::solid(e.m_shadowColor),
                        QRectF(r.x + float(e.m_shadowOffset), r.y + float(e.m_shadowOffset), r.w, r.h));
    // The pen is one unit wider than the line width, so without this test width 0 would still give
    // a border.
    if (e.m_lineWidth > 0)
        g.drawRectangle(pen, r.rect());
    if (picture)
        g.drawImage(*picture, r.rect());
}
