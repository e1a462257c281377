#pragma once
// Small pieces every element's drawing shares: the rectangle an element is placed at in a
// label cell, its outline pen, the turn about its centre, and the framed picture of the
// two picture elements that have a border and a shadow.
#include "elements/CElement.h"
#include "platform/GdiPen.h"

#include <QPointF>
#include <QRectF>

class CGraphics;
class QImage;

// X, Y, W, H of an element in a cell, in single precision as the drawing computes.
struct PlacedRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    QRectF rect() const { return QRectF(x, y, w, h); }
    // ((X + (X + W)) / 2, (Y + (Y + H)) / 2), each sum in single precision.
    QPointF centre() const { return QPointF((x + (x + w)) / 2.0f, (y + (y + h)) / 2.0f); }
};

// The bounds displaced by `offset` (the cell offset); the integer sums wrap as int32 do.
PlacedRect placedRect(const DocRect &bounds, QPoint offset);
// The bounds displaced by the context's origin: in int32 as above when it is whole.
PlacedRect placedRect(const DocRect &bounds, const DrawContext &ctx);

// The outline pen: line colour, line width in document units (0 is the thinnest line), dash style.
GdiPen outlinePen(const CElement &e);

// Turns what is drawn while it lives by `degrees` anticlockwise about `centre`, then resets
// the world transform. With 0 degrees the transform is not touched at all.
class ElementTurn {
public:
    ElementTurn(CGraphics &g, QPointF centre, float degrees);
    ~ElementTurn();
    ElementTurn(const ElementTurn &) = delete;
    ElementTurn &operator=(const ElementTurn &) = delete;

private:
    CGraphics &m_g;
    bool m_turned;
};

// The picture elements with a frame (CBtImage, CDBImage): paints the shadow (not
// transparent, shadow set), the border with a pen one unit wider than the line width (line
// width above 0) and the picture stretched to the rectangle (when there is one), all turned
// by the element's angle.
void drawFramedPicture(CGraphics &g, const CElement &e, const PlacedRect &r, const QImage *picture);
