#pragma once
// One level of the undo or redo history. A level is either the whole element list as it
// was (copies the history owns), or, after a step that only moved or resized elements, the
// places those elements had, by their index in the list: a nudge of every element then keeps
// a few bytes per element instead of a copy of each.
#include "elements/CElement.h"
#include "elements/ElementTypes.h"

#include <cstddef>
#include <vector>

// What moving and resizing change in an element: its bounds and a freeform figure's points.
struct ElementPlace {
    size_t index = 0; // in the element list
    DocRect bounds;
    std::vector<PointF> points;
};

class HistoryLevel {
public:
    // Copies of every element of the list.
    static HistoryLevel copyOf(const std::vector<ElementPtr> &elements);
    // The places of the elements of `moving` that are in the list (of all elements, when
    // they are many: collecting those costs more than keeping the rest too).
    static HistoryLevel placesOf(const std::vector<ElementPtr> &elements, const std::vector<CElement *> &moving);

    // A level taken of an empty design counts as no step.
    bool isStep() const { return m_listSize > 0; }
    bool holdsPlaces() const { return m_placesOnly; }
    // Trades what the level holds with the list: the list becomes the level's state and the
    // level the list's, so the same level then undoes (or redoes) what it just did. A level
    // of places puts them back into the elements at their indices; the objects stay.
    void exchange(std::vector<ElementPtr> &elements);
    void clear();

private:
    bool m_placesOnly = false;
    size_t m_listSize = 0;
    std::vector<ElementPtr> m_elements;
    std::vector<ElementPlace> m_places;
};
