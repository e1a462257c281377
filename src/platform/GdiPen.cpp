/*
 * Turns a pen's colour, width and dash number into a QPen with flat caps and mitred joins.
 */
#include "platform/GdiPen.h"

GdiPen::GdiPen(QRgb c, float w, int dashStyle) : color(c), width(w)
{
    // Numbers outside 1 to 4 fall back to solid.
    dash = (dashStyle >= 1 && dashStyle <= 4) ? static_cast<DashStyle>(dashStyle) : DashStyle::Solid;
}

// Lengths alternate dash and gap in units of the pen width: a Dash pen 2 wide draws 6 and skips 2.
QList<qreal> dashPattern(DashStyle style)
{
    switch (style) {
    case DashStyle::Dash: return {3, 1};
    case DashStyle::Dot: return {1, 1};
    case DashStyle::DashDot: return {3, 1, 1, 1};
    case DashStyle::DashDotDot: return {3, 1, 1, 1, 1, 1};
    case DashStyle::Solid: break;
    }
    return {};
}

QPen GdiPen::toQPen() const
{
    // Width 0 (and below) is the cosmetic one-pixel line; its dashes count in device pixels.
    QPen pen(QColor::fromRgba(color), width > 0 ? width : 0.0);
    pen.setCosmetic(width <= 0);
    // Flat caps keep dashes at their stated length; square ones would close the one-unit gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10.0);
    const QList<qreal> pattern = dashPattern(dash);
    if (!pattern.isEmpty())
        pen.setDashPattern(pattern);
    return pen;
}
