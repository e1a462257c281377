// Arranging the selection: group alignment, same size, centring on the page, stacking
// order, locking and turning. Each change is one undoable step, except locking.
#include "document/CVellixDoc.h"

#include <algorithm>
#include <climits>

namespace {
DocRect moved(const DocRect &b, int dx, int dy) { return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy}; }
} // namespace

void CVellixDoc::alignSelection(Align how)
{
    if (m_selection.empty())
        return;
    // Every selected element counts for the common edge, locked ones included, so a locked
    // element can be the one the others line up with.
    int minLeft = INT_MAX, maxRight = INT_MIN, minTop = INT_MAX, maxBottom = INT_MIN;
    for (const CElement *e : m_selection) {
        const DocRect b = e->GetBounds();
        minLeft = std::min(minLeft, b.left);
        maxRight = std::max(maxRight, b.right);
        minTop = std::min(minTop, b.top);
        maxBottom = std::max(maxBottom, b.bottom);
    }
    const int centreX = (minLeft + maxRight) / 2;
    const int centreY = (minTop + maxBottom) / 2;
    editPlaces(m_selection, [&] {
        for (CElement *e : m_selection) {
            if (e->m_locked)
                continue;
            const DocRect b = e->GetBounds();
            switch (how) {
            case Align::Left: e->MoveTo(moved(b, minLeft - b.left, 0)); break;
            case Align::Right: e->MoveTo(moved(b, maxRight - b.right, 0)); break;
            case Align::Center: e->MoveTo(moved(b, centreX - b.width() / 2 - b.left, 0)); break;
            case Align::Top: e->MoveTo(moved(b, 0, minTop - b.top)); break;
            case Align::Bottom: e->MoveTo(moved(b, 0, maxBottom - b.bottom)); break;
            case Align::Middle: e->MoveTo(moved(b, 0, centreY - b.height() / 2 - b.top)); break;
            }
        }
        return true;
    });
}

void CVellixDoc::makeSameSize(bool width, bool height)
{
    if (m_selection.empty())
        return;
    // The reference is the element selected first: the selection's last.
    const DocRect ref = m_selection.back()->GetBounds();
    editPlaces(m_selection, [&] {
        for (CElement *e : m_selection) {
            if (e->m_locked)
                continue;
            const DocRect b = e->GetBounds();
            const int right = width ? b.left + ref.width() : b.right;
            const int bottom = height ? b.top + ref.height() : b.bottom;
            e->ResizeTo(b.left, b.top, right, bottom);
        }
        return true;
    });
}

void CVellixDoc::centerSelection(bool horizontally, bool vertically)
{
    if (m_selection.empty())
        return;
    editPlaces(m_selection, [&] {
        for (CElement *e : m_selection) {
            if (e->m_locked)
                continue;
            const DocRect b = e->GetBounds();
            const int dx = horizontally ? m_pageWidth / 2 - b.width() / 2 - b.left : 0;
            const int dy = vertically ? m_pageHeight / 2 - b.height() / 2 - b.top : 0;
            e->MoveTo(moved(b, dx, dy));
        }
        return true;
    });
}

bool CVellixDoc::restack(Stacking how)
{
    if (m_selection.empty())
        return false;
    CElement *e = m_selection.front();
    const int index = indexOf(e);
    if (index < 0)
        return false;
    // One step needs a neighbour; without one there is nothing to undo.
    if ((how == Stacking::OneStepFront && index + 1 >= elementCount()) || (how == Stacking::OneStepBack && index == 0))
        return false;
    // Background pictures go back beneath everything, in their order.
    auto backgroundsToBottom = [this] {
        std::stable_partition(m_elements.begin(), m_elements.end(),
                              [](const ElementPtr &p) { return p->m_kind == ElementKind::BkgImage; });
    };
    edit([&] {
        switch (how) {
        case Stacking::Front: moveElement(e, elementCount() - 1); break;
        case Stacking::Back:
            moveElement(e, 0);
            backgroundsToBottom();
            break;
        case Stacking::OneStepFront: std::swap(m_elements[size_t(index)], m_elements[size_t(index + 1)]); break;
        case Stacking::OneStepBack:
            std::swap(m_elements[size_t(index)], m_elements[size_t(index - 1)]);
            backgroundsToBottom();
            break;
        }
        return true;
    });
    return true;
}

void CVellixDoc::setLocked(bool locked, bool everyElement)
{
    // The lock is no part of the design's file or history: no undo step, not modified.
    if (everyElement)
        for (const ElementPtr &e : m_elements)
            e->m_locked = locked ? 1 : 0;
    else
        for (CElement *e : m_selection)
            e->m_locked = locked ? 1 : 0;
    updateAllViews();
}

void CVellixDoc::rotateSelection(int degrees)
{
    if (m_selection.empty())
        return;
    edit([&] {
        for (CElement *e : m_selection) {
            int angle = e->m_angle + degrees;
            if (angle < -360)
                angle += 360;
            else if (angle > 360)
                angle -= 360;
            e->m_angle = angle;
        }
        return true;
    });
}
