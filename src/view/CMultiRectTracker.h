#pragma once
// The handles around the selected elements: an ordered array of elements and a current
// one (the last added, or the one whose handle was last hit). Hit testing works in
// document units with handles of 5 units outside the rectangle; drawing in pixels with
// 5-pixel handles, red and without a frame for locked elements.
#include "view/BlackRects.h"

#include <QRect>
#include <QtGlobal>
#include <functional>
#include <vector>

class CElement;
class CVellixDoc;
class QPainter;

class CMultiRectTracker {
public:
    static constexpr int kHandleSize = 5;
    // Hit results: handles 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left,
    // 4 top, 5 right, 6 bottom, 7 left; 8 the body; -1 nothing.
    static constexpr int kBody = 8;

    void add(CElement *e);
    void removeAll();
    // Drops elements that are no longer in the document's list (undone, deleted). Checked
    // again only when something was added or the list's objects changed since the last time.
    void prune(const CVellixDoc &doc);
    // Reduces the array to its current element (a resize works on one element).
    void keepOnlyCurrent();

    const std::vector<CElement *> &elements() const { return m_elements; }
    bool empty() const { return m_elements.empty(); }
    CElement *current() const { return m_current; }

    // The first element (in array order) whose handles or body lie under the point
    // becomes the current element; its handle or 8, or -1.
    int hitTest(QPoint docPoint);

    // Draws every element's frame and handles; `toPixels` maps a document rectangle.
    void draw(QPainter &p, const std::function<QRect(const QRect &)> &toPixels) const;

    // The handle or body of one rectangle under a point (document units), or -1.
    static int hitTestRect(const QRect &r, QPoint p, int handleSize = kHandleSize);
    // The eight handle squares of a rectangle (exclusive right/bottom edges), in handle order;
    // midpoint handles are empty when the side is too short for them.
    static std::vector<QRect> handleRects(const QRect &r, int handleSize);

private:
    std::vector<CElement *> m_elements;
    CElement *m_current = nullptr;
    bool m_checked = false; // every element was in the list at m_checkedVersion
    quint64 m_checkedVersion = 0;
    // Drawing's gathered rectangles and their painter, kept between repaints.
    mutable std::vector<QRect> m_frames, m_handles;
    mutable BlackRects m_black;
};

// A rectangle from an element's bounds (left, top, right, bottom with right/bottom outside).
QRect boundsRect(const CElement &e);
