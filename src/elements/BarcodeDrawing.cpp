#include "elements/BarcodeDrawing.h"

#include "platform/CGraphics.h"

#include <QFont>

#include <algorithm>

QTransform barcodePlacement(const QSizeF &symbolSize, const QRectF &rect, bool keepShape)
{
    if (symbolSize.width() <= 0 || symbolSize.height() <= 0)
        return QTransform();
    double sx = rect.width() / symbolSize.width();
    double sy = rect.height() / symbolSize.height();
    if (keepShape)
        sx = sy = std::min(sx, sy);
    const double dx = rect.x() + (rect.width() - symbolSize.width() * sx) / 2.0;
    const double dy = rect.y() + (rect.height() - symbolSize.height() * sy) / 2.0;
    return QTransform(sx, 0, 0, sy, dx, dy);
}

namespace {
// Where a text's glyphs go: as high as the symbol's height scale makes them, as wide in
// proportion unless that is wider than the room the encoder gives them. Maps the glyphs at
// kBarcodeTextPixels to the em, baseline at y 0 and starting at x 0.
QTransform placedText(const BarcodeText &t, const QTransform &placement)
{
    const double scale = placement.m22();
    double sx = scale;
    const double room = double(t.width) * placement.m11();
    if (room > 0 && t.inkRight * sx > room)
        sx = room / t.inkRight;
    const QPointF anchor = placement.map(t.anchor);
    const double width = t.inkRight * sx;
    const double left = t.halign == 1 ? anchor.x() : t.halign == 2 ? anchor.x() - width : anchor.x() - width / 2.0;
    const double em = t.size / kBarcodeTextPixels;
    return QTransform(sx * em, 0, 0, scale * em, left, anchor.y());
}
} // namespace

void drawEncodedBarcode(CGraphics &g, const EncodedBarcode &code, const QRectF &rect, bool keepShape, QRgb bars,
                        QRgb background)
{
    const QTransform placement = barcodePlacement(code.size, rect, keepShape);
    const QTransform world = g.worldTransform();
    const GdiBrush ink = GdiBrush::solid(bars);
    // The figures are given in the symbol's units, so a vector file writes them as the
    // encoder made them (mostly whole numbers) under one transform.
    g.setWorldTransform(placement * world);
    g.fillRectangles(ink, code.rects);
    g.fillPath(ink, code.shapes);
    if (!code.knockouts.isEmpty())
        g.fillPath(GdiBrush::solid(background), code.knockouts);
    if (!code.texts.empty()) {
        const QFont &font = barcodeTextFont();
        for (const BarcodeText &t : code.texts) {
            g.setWorldTransform(placedText(t, placement) * world);
            g.drawTextLine(t.text, font, QPointF(0, 0), ink);
        }
    }
    g.setWorldTransform(world);
}

void drawBarcodeError(CGraphics &g, const QString &error, const QRectF &rect, QRgb ink, QRgb paper)
{
    g.fillRectangle(GdiBrush::hatch(HatchStyle::BackwardDiagonal, ink, paper), rect);
    g.drawRectangle(GdiPen(ink, 1.0f), rect);
    // The message sits on a plain band so the hatching does not hide it.
    const QRectF band =
        rect.adjusted(rect.width() / 10.0, rect.height() / 4.0, -rect.width() / 10.0, -rect.height() / 4.0);
    if (band.width() <= 0 || band.height() <= 0)
        return;
    g.fillRectangle(GdiBrush::solid(paper), band);
    // Two lines fit the band: 8 points at most, smaller in a small box.
    const float points = float(std::clamp(band.height() / 2.5 * 72.0 / kWorldUnitsPerInch, 2.0, 8.0));
    StringFormat format;
    format.alignment = StringAlignment::Center;
    format.lineAlignment = StringAlignment::Center;
    format.trimming = StringTrimming::EllipsisCharacter;
    g.drawString(error, GdiFont{QStringLiteral("Liberation Sans"), points}, band, format, GdiBrush::solid(ink));
}
