#include "printing/LayoutPreview.h"

#include <QPainter>
#include <algorithm>

void LayoutPreview::draw(QPainter &painter, QSize size, const LayoutPreviewValues &v)
{
    if (v.sheetWidth <= 0 || v.sheetHeight <= 0 || size.width() <= 20)
        return;
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), size));
    // The sheet: 10 pixels from the left, 20 from the top, the box's width less 20.
    const double sheetW = size.width() - 20;
    const double scale = sheetW / v.sheetWidth;
    const QRectF sheet(10, 20, sheetW, v.sheetHeight * scale);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);

    // Cells at the cell geometry: the design scaled like the sheet, margins and gaps at a
    // fixed 15 pixels an inch so that they stay visible.
    const double cellW = v.designWidth * scale, cellH = v.designHeight * scale;
    painter.setPen(QPen(QColor::fromRgba(kOutline), 0));
    for (int r = 1; r <= std::min(v.rows, 99); ++r) {
        for (int c = 1; c <= std::min(v.columns, 99); ++c) {
            const double x =
                sheet.left() + v.leftMargin * kPixelsPerInch + (c - 1) * (cellW + v.columnGap * kPixelsPerInch);
            const double y = sheet.top() + v.topMargin * kPixelsPerInch + (r - 1) * (cellH + v.rowGap * kPixelsPerInch);
            const bool beforeStart = r < v.startRow || (r == v.startRow && c < v.startColumn);
            painter.setBrush(beforeStart ? QBrush(Qt::NoBrush) : QBrush(QColor::fromRgba(kStarted)));
            painter.drawRect(QRectF(x, y, cellW, cellH));
        }
    }
    painter.restore();
}
