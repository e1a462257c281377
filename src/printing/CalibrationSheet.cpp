#include "printing/CalibrationSheet.h"

#include "platform/StringFormat.h"

#include <QPainter>

namespace {
constexpr double kUnitsPerMillimetre = 100.0 / 25.4;

// Lettering is laid out in world units (1/100 inch), so it has the same size on paper at
// every device resolution; a point size set on the painter would be taken in device dots.
void letter(QPainter &painter, const QString &text, float points, const QRectF &box,
            StringAlignment lineAlignment = StringAlignment::Near, bool wrap = false)
{
    StringFormat format;
    format.lineAlignment = lineAlignment;
    format.noWrap = !wrap;
    format.noClip = true;
    StringLayout(text, GdiFont{QStringLiteral("Liberation Sans"), points}, box, format).draw(painter);
}
} // namespace

const QString CalibrationSheet::kInstructions = QStringLiteral(
    "Printer calibration: the thick lines should lie 10 mm from the left and top edges of the paper. Measure where "
    "they lie; the horizontal offset is 10 minus the distance from the left edge, the vertical offset 10 minus the "
    "distance from the top edge (in millimetres). Add them to the printer offset in Print Options.");

void CalibrationSheet::draw(QPainter &painter, const PageDevice &device, QSizeF sheetInches, const PrintLayout &layout,
                            int designWidth, int designHeight)
{
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), device.pagePixels), Qt::white);
    painter.translate(device.offsetMillimetres.x() / 25.4 * device.dotsPerInchX,
                      device.offsetMillimetres.y() / 25.4 * device.dotsPerInchY);
    painter.scale(device.dotsPerInchX / 100.0, device.dotsPerInchY / 100.0);
    // Paper coordinates: the origin at the paper's corner, not at the printable area.
    painter.translate(-device.unprintableInches.x() * 100.0, -device.unprintableInches.y() * 100.0);
    const double width = sheetInches.width() * 100.0, height = sheetInches.height() * 100.0;

    // The grid, every 10 mm.
    painter.setPen(QPen(QColor(170, 170, 170), 0));
    for (double mm = 10; mm * kUnitsPerMillimetre < width; mm += 10)
        painter.drawLine(QLineF(mm * kUnitsPerMillimetre, 0, mm * kUnitsPerMillimetre, height));
    for (double mm = 10; mm * kUnitsPerMillimetre < height; mm += 10)
        painter.drawLine(QLineF(0, mm * kUnitsPerMillimetre, width, mm * kUnitsPerMillimetre));

    // The two 10 mm lines and their rulers: a tick every millimetre, longer every 5, numbered every 10.
    const double ten = 10 * kUnitsPerMillimetre;
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(QLineF(ten, 0, ten, height));
    painter.drawLine(QLineF(0, ten, width, ten));
    painter.setPen(QPen(Qt::black, 0));
    constexpr float kNumberPoints = 7;
    for (int mm = 0; mm * kUnitsPerMillimetre < width; ++mm) {
        const double x = mm * kUnitsPerMillimetre, tick = (mm % 10 == 0 ? 8 : mm % 5 == 0 ? 5 : 3);
        painter.drawLine(QLineF(x, ten, x, ten + tick));
        if (mm % 10 == 0 && mm > 0) // below the line, beside its long tick
            letter(painter, QString::number(mm), kNumberPoints, QRectF(x + 1, ten + 8, 40, 12));
    }
    for (int mm = 0; mm * kUnitsPerMillimetre < height; ++mm) {
        const double y = mm * kUnitsPerMillimetre, tick = (mm % 10 == 0 ? 8 : mm % 5 == 0 ? 5 : 3);
        painter.drawLine(QLineF(ten, y, ten + tick, y));
        if (mm % 10 == 0 && mm > 0) // right of the line, just above its long tick
            letter(painter, QString::number(mm), kNumberPoints, QRectF(ten + 9, y - 13, 40, 12), StringAlignment::Far);
    }

    // The layout's cells, measured from the paper's edge.
    painter.setPen(QPen(QColor(0, 0, 160), 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (const SheetCell &cell : sheetCells(layout, designWidth, designHeight))
        painter.drawRect(QRectF(cell.inches * 100.0, QSizeF(designWidth, designHeight)));

    painter.setPen(QPen(Qt::black, 0));
    letter(painter, kInstructions, 9, QRectF(ten + 30, ten + 30, std::max(100.0, width - 2 * ten - 60), 200),
           StringAlignment::Near, true);
    painter.restore();
}
