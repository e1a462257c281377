// The edits of a design: each user action is one undoable step made through edit().
#include "document/CVellixDoc.h"

#include <unordered_set>

namespace {
// Each user action here is a callback run by edit() or editPlaces(), which take a snapshot first,
// run the callback, mark the design modified if it returns true and refresh the views either way.
// Adding and deleting go through edit(); moving, resizing and nudging go through editPlaces(),
// which is told which elements are concerned. Locked elements are left alone by all of these
// except adding, and the lock is tested inside the callback.
bool insidePage(QPoint p, int width, int height) { return p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height; }
} // namespace

void CVellixDoc::edit(const std::function<bool()> &change)
{
    takeSnapshot();
    if (change())
        setModified();
    updateAllViews();
}

// The snapshot has to come before the change, or undo would hold the new places instead of the old
// ones.
void CVellixDoc::editPlaces(const std::vector<CElement *> &moving, const std::function<bool()> &change)
{
    takePlaceSnapshot(moving);
    if (change())
        setModified();
    updateAllViews();
}

CElement *CVellixDoc::addNewElement(ElementPtr e)
{
    CElement *added = nullptr;
    edit([&] {
        added = addElement(std::move(e));
        // The loop runs over a copy, because deselect() may take entries out of m_selection while
        // it is being walked.
        const std::vector<CElement *> selected = m_selection;
        for (CElement *s : selected)
            deselect(s);
        select(added);
        Q_EMIT selectionReset();
        return true;
    });
    return added;
}

void CVellixDoc::moveElements(const std::vector<std::pair<CElement *, QPoint>> &topLefts)
{
    std::vector<CElement *> moving;
    moving.reserve(topLefts.size());
    for (const auto &[e, topLeft] : topLefts)
        moving.push_back(e);
    editPlaces(moving, [&] {
        // One look-up table, not a search of the list per element: a drag of everything stays linear.
        std::unordered_set<const CElement *> present;
        present.reserve(m_elements.size());
        for (const ElementPtr &e : m_elements)
            present.insert(e.get());
        for (const auto &[e, topLeft] : topLefts) {
            // Membership is tested first, so the lock is never read through a pointer the list no
            // longer holds.
            if (!present.contains(e) || e->m_locked)
                continue;
            const DocRect b = e->GetBounds();
            // Only the top left is given; the size is kept. An element spanning 10 to 60 and sent
            // to x = 100 ends at 150.
            e->MoveTo(topLeft.x(), topLeft.y(), topLeft.x() + b.width(), topLeft.y() + b.height());
        }
        return true;
    });
}

void CVellixDoc::resizeElement(CElement *e, const DocRect &bounds)
{
    editPlaces({e}, [&] {
        // Bounds are compared normalized, so a box given with swapped edges counts as unchanged.
        // Returning false leaves the modified flag as it was.
        if (indexOf(e) < 0 || e->m_locked || e->GetBounds().normalized() == bounds.normalized())
            return false;
        e->ResizeTo(bounds);
        return true;
    });
}

void CVellixDoc::nudgeSelection(int dx, int dy)
{
    if (m_selection.empty())
        return;
    editPlaces(m_selection, [&] {
        for (CElement *e : m_selection) {
            if (e->m_locked)
                continue;
            const DocRect b = e->GetBounds();
            const DocRect moved{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
            // Each element is judged alone by its new centre. On a page 400 wide, one at 370 to
            // 410 nudged by 10 would have its centre at 400, which is outside, so it stays while
            // others in the selection may still move.
            const QPoint centre((moved.left + moved.right) / 2, (moved.top + moved.bottom) / 2);
            if (insidePage(centre, m_pageWidth, m_pageHeight))
                e->MoveTo(moved);
        }
        return true;
    });
}

void CVellixDoc::deleteSelection()
{
    if (m_selection.empty())
        return;
    edit([&] {
        // All in one pass over the list; the elements live until the selection no longer holds them.
        std::unordered_set<const CElement *> doomed;
        for (const CElement *e : m_selection)
            if (!e->m_locked)
                doomed.insert(e);
        std::vector<ElementPtr> taken;
        taken.reserve(doomed.size());
        for (ElementPtr &e : m_elements)
            if (doomed.contains(e.get()))
                taken.push_back(std::move(e));
        // Moving the owners out leaves null entries; they must go before listChanged() and later
        // code walk the list. The remaining elements keep their order.
        std::erase(m_elements, nullptr);
        listChanged();
        clearSelection();
        return true;
    });
}
