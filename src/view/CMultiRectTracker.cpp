#include "view/CMultiRectTracker.h"

#include "document/CVellixDoc.h"
#include "elements/CElement.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <unordered_set>

QRect boundsRect(const CElement &e)
{
    const DocRect b = e.GetBounds().normalized();
    return QRect(b.left, b.top, b.width(), b.height());
}

void CMultiRectTracker::add(CElement *e)
{
    m_elements.push_back(e);
    m_current = e;
    m_checked = false;
}

void CMultiRectTracker::removeAll()
{
    m_elements.clear();
    m_current = nullptr;
}

void CMultiRectTracker::prune(const CVellixDoc &doc)
{
    if (m_checked && m_checkedVersion == doc.listVersion())
        return;
    if (m_elements.size() <= 8) {
        std::erase_if(m_elements, [&](CElement *e) { return doc.indexOf(e) < 0; });
    } else { // a search per element would make a large selection quadratic
        std::unordered_set<const CElement *> present;
        present.reserve(doc.elements().size());
        for (const ElementPtr &e : doc.elements())
            present.insert(e.get());
        std::erase_if(m_elements, [&](CElement *e) { return !present.contains(e); });
    }
    if (std::find(m_elements.begin(), m_elements.end(), m_current) == m_elements.end())
        m_current = m_elements.empty() ? nullptr : m_elements.back();
    m_checked = true;
    m_checkedVersion = doc.listVersion();
}

void CMultiRectTracker::keepOnlyCurrent()
{
    m_elements.clear();
    if (m_current)
        m_elements.push_back(m_current);
}

namespace {
// The eight handle squares without a heap allocation: drawing a large selection makes many.
std::array<QRect, 8> handleSquares(const QRect &r, int s)
{
    const int l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
    const int cx = l + r.width() / 2 - s / 2, cy = t + r.height() / 2 - s / 2;
    // Midpoint handles only where the side leaves room for them between the corners.
    const bool midX = r.width() >= 3 * s, midY = r.height() >= 3 * s;
    return {
        QRect(l - s, t - s, s, s),
        QRect(rr, t - s, s, s),
        QRect(rr, b, s, s),
        QRect(l - s, b, s, s),
        midX ? QRect(cx, t - s, s, s) : QRect(),
        midY ? QRect(rr, cy, s, s) : QRect(),
        midX ? QRect(cx, b, s, s) : QRect(),
        midY ? QRect(l - s, cy, s, s) : QRect(),
    };
}
} // namespace

std::vector<QRect> CMultiRectTracker::handleRects(const QRect &r, int s)
{
    const std::array<QRect, 8> squares = handleSquares(r, s);
    return {squares.begin(), squares.end()};
}

int CMultiRectTracker::hitTestRect(const QRect &r, QPoint p, int handleSize)
{
    const std::array<QRect, 8> handles = handleSquares(r, handleSize);
    for (int i = 0; i < 8; ++i)
        if (!handles[size_t(i)].isEmpty() && handles[size_t(i)].contains(p))
            return i;
    if (r.contains(p))
        return kBody;
    return -1;
}

int CMultiRectTracker::hitTest(QPoint docPoint)
{
    for (CElement *e : m_elements) {
        const int hit = hitTestRect(boundsRect(*e), docPoint);
        if (hit >= 0) {
            m_current = e;
            return hit;
        }
    }
    return -1;
}

void CMultiRectTracker::draw(QPainter &p, const std::function<QRect(const QRect &)> &toPixels) const
{
    // Only what lies on the device is drawn, and black frames and handles are gathered and
    // drawn together (black over black in any order is the same picture); a locked element's
    // red handles go in between, so every overlap comes out as drawn one element at a time.
    const QPaintDevice *device = p.device();
    const qreal dpr = device ? device->devicePixelRatioF() : 1.0;
    const QRect onDevice = device ? QRect(0, 0, int(device->width() / dpr) + 1, int(device->height() / dpr) + 1)
                                  : QRect(QPoint(-(1 << 30), -(1 << 30)), QPoint(1 << 30, 1 << 30));
    const QTransform toDevice = p.worldTransform();
    std::vector<QRect> &frames = m_frames, &blackHandles = m_handles;
    frames.clear();
    blackHandles.clear();
    auto flushBlack = [&] {
        m_black.paint(p, frames, blackHandles);
        frames.clear();
        blackHandles.clear();
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const CElement *e : m_elements) {
        const QRect r = toPixels(boundsRect(*e));
        // The frame and handles reach kHandleSize + 1 pixels beyond the rectangle.
        const QRect reach = r.adjusted(-kHandleSize - 2, -kHandleSize - 2, kHandleSize + 2, kHandleSize + 2);
        if (!toDevice.mapRect(reach).intersects(onDevice))
            continue;
        const bool locked = e->m_locked != 0;
        if (locked)
            flushBlack();
        else
            frames.push_back(r.adjusted(-1, -1, 0, 0)); // one pixel outside the rectangle
        for (const QRect &h : handleSquares(r.adjusted(-1, -1, 1, 1), kHandleSize)) {
            if (h.isEmpty())
                continue;
            if (locked)
                p.fillRect(h, QColor(0xFF, 0, 0));
            else
                blackHandles.push_back(h);
        }
    }
    flushBlack();
    p.restore();
}
