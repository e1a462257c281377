#pragma once
// A pen as the element drawing asks for it: colour, width in world units and one of the
// five dash styles. Width 0 is the thinnest line the device has (one device pixel, not
// scaled by any transform). Dashes are multiples of the width with flat ends.
#include <QPen>
#include <QRgb>

enum class DashStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

struct GdiPen {
    QRgb color = 0xFF000000;
    float width = 1.0f;
    DashStyle dash = DashStyle::Solid;

    GdiPen() = default;
    GdiPen(QRgb c, float w, DashStyle d = DashStyle::Solid) : color(c), width(w), dash(d) {}
    // The element's stored dash style number; values outside 0-4 draw solid.
    GdiPen(QRgb c, float w, int dashStyle);

    QPen toQPen() const;
};

// Dash and gap lengths in units of the pen width: Dash 3-1, Dot 1-1, DashDot 3-1-1-1,
// DashDotDot 3-1-1-1-1-1; empty for Solid.
QList<qreal> dashPattern(DashStyle style);
