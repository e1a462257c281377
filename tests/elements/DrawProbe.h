#pragma once
// Drawing elements onto a white canvas whose top-left pixel shows document point `origin`,
// one pixel per unit unless scaled, for pixel probes of the element drawing.
#include "../platform/GraphicsProbe.h"

#include "elements/CElement.h"

inline QImage drawElements(QSize size, QPointF origin, const std::vector<CElement *> &elements, double scale = 1.0)
{
    return paintCanvas(
        size.width(), size.height(),
        [&](CGraphics &g) {
            for (CElement *e : elements)
                e->Draw(g);
        },
        [&](QPainter &p) {
            p.scale(scale, scale);
            p.translate(-origin);
        });
}

inline QImage drawElement(QSize size, QPointF origin, CElement &e, double scale = 1.0)
{
    return drawElements(size, origin, {&e}, scale);
}

// The smallest rectangle holding every pixel that is not white; empty when all are white.
inline QRect inkBounds(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isWhite(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

inline bool allWhite(const QImage &image) { return inkBounds(image).isEmpty(); }
