#include "view/BlackRects.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

void BlackRects::paint(QPainter &p, const std::vector<QRect> &outlines, const std::vector<QRect> &fills)
{
    if (outlines.size() + fills.size() >= kManyRects && paintAsPicture(p, outlines, fills))
        return;
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    if (!outlines.empty())
        p.drawRects(outlines.data(), int(outlines.size()));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (!fills.empty())
        p.drawRects(fills.data(), int(fills.size()));
}

// A rectangle of pixels is four corner marks; summing the marks along rows and then down
// columns gives each pixel the number of rectangles over it.
void BlackRects::addArea(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, m_width);
    bottom = std::min<int64_t>(bottom, m_height);
    if (left >= right || top >= bottom)
        return;
    const size_t stride = size_t(m_width) + 1;
    m_counts[size_t(top) * stride + size_t(left)] += 1;
    m_counts[size_t(top) * stride + size_t(right)] -= 1;
    m_counts[size_t(bottom) * stride + size_t(left)] -= 1;
    m_counts[size_t(bottom) * stride + size_t(right)] += 1;
}

bool BlackRects::paintAsPicture(QPainter &p, const std::vector<QRect> &outlines, const std::vector<QRect> &fills)
{
    const QPaintDevice *device = p.device();
    const QTransform t = p.worldTransform();
    if (!device || device->devicePixelRatioF() != 1.0 || t.type() > QTransform::TxTranslate ||
        t.dx() != std::trunc(t.dx()) || t.dy() != std::trunc(t.dy()) || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.hasClipping())
        return false;
    const int64_t dx = int64_t(t.dx()), dy = int64_t(t.dy());
    m_width = device->width();
    m_height = device->height();
    if (m_width <= 0 || m_height <= 0)
        return true; // nothing can show
    m_counts.assign((size_t(m_width) + 1) * (size_t(m_height) + 1), 0);

    // Outlines that cross the edge of the device are left to drawRects: cut off on the left,
    // it leaves out the bottom-right corner pixel. There are few of them.
    std::vector<QRect> acrossEdge;
    for (const QRect &r : outlines) {
        // A one-pixel pen covers the columns left..left+width and rows top..top+height.
        const int64_t l = r.left() + dx, tp = r.top() + dy;
        const int64_t rr = l + r.width(), b = tp + r.height();
        if (r.width() < 1 || r.height() < 1)
            return false; // a degenerate outline: drawRects decides how it looks
        if (l < 0 || tp < 0 || rr >= m_width || b >= m_height) {
            acrossEdge.push_back(r);
            continue;
        }
        addArea(l, tp, rr + 1, tp + 1);
        addArea(l, b, rr + 1, b + 1);
        addArea(l, tp + 1, l + 1, b);
        addArea(rr, tp + 1, rr + 1, b);
    }
    for (const QRect &r : fills) {
        if (r.width() < 1 || r.height() < 1)
            continue; // an empty fill paints nothing
        const int64_t l = r.left() + dx, tp = r.top() + dy;
        addArea(l, tp, l + r.width(), tp + r.height());
    }

    if (m_picture.size() != QSize(m_width, m_height))
        m_picture = QImage(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
    QImage &picture = m_picture;
    const size_t stride = size_t(m_width) + 1;
    std::vector<int32_t> above(size_t(m_width), 0); // column sums of the rows already done
    for (int y = 0; y < m_height; ++y) {
        auto *line = reinterpret_cast<uint32_t *>(picture.scanLine(y));
        const int32_t *marks = m_counts.data() + size_t(y) * stride;
        int32_t run = 0;
        for (int x = 0; x < m_width; ++x) {
            run += marks[x];
            above[size_t(x)] += run;
            line[x] = above[size_t(x)] > 0 ? 0xFF000000u : 0u;
        }
    }
    p.save();
    p.resetTransform();
    p.drawImage(0, 0, picture);
    p.restore();
    if (!acrossEdge.empty()) {
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRects(acrossEdge.data(), int(acrossEdge.size()));
    }
    return true;
}
