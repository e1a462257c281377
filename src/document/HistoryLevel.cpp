#include "document/HistoryLevel.h"

#include "elements/LineElements.h"

#include <unordered_set>
#include <utility>

namespace {
// Trades an element's place with the one kept; both sides are exact copies, so a step undone
// and redone any number of times gives back the very same numbers.
void tradePlace(CElement &e, ElementPlace &kept)
{
    std::swap(e.m_bounds, kept.bounds);
    if (auto *figure = dynamic_cast<CPointElement *>(&e)) {
        std::vector<PointF> now = figure->points();
        figure->setPoints(std::move(kept.points));
        kept.points = std::move(now);
    }
}

ElementPlace placeOf(const CElement &e, size_t index)
{
    ElementPlace place{index, e.m_bounds, {}};
    if (const auto *figure = dynamic_cast<const CPointElement *>(&e))
        place.points = figure->points();
    return place;
}
} // namespace

HistoryLevel HistoryLevel::copyOf(const std::vector<ElementPtr> &elements)
{
    HistoryLevel level;
    level.m_listSize = elements.size();
    level.m_elements.reserve(elements.size());
    for (const ElementPtr &e : elements)
        level.m_elements.push_back(e->Clone());
    return level;
}

HistoryLevel HistoryLevel::placesOf(const std::vector<ElementPtr> &elements, const std::vector<CElement *> &moving)
{
    HistoryLevel level;
    level.m_placesOnly = true;
    level.m_listSize = elements.size();
    // Many moving elements: keeping every place is cheaper than looking each one up.
    const bool keepAll = moving.size() * 4 >= elements.size();
    std::unordered_set<const CElement *> wanted;
    if (!keepAll)
        wanted.insert(moving.begin(), moving.end());
    level.m_places.reserve(keepAll ? elements.size() : moving.size());
    for (size_t i = 0; i < elements.size(); ++i)
        if (keepAll || wanted.contains(elements[i].get()))
            level.m_places.push_back(placeOf(*elements[i], i));
    return level;
}

void HistoryLevel::exchange(std::vector<ElementPtr> &elements)
{
    if (m_placesOnly) {
        // The list is as the step left it (later steps have been undone), so the indices hold.
        for (ElementPlace &place : m_places)
            if (place.index < elements.size())
                tradePlace(*elements[place.index], place);
        m_listSize = elements.size();
        return;
    }
    std::swap(m_elements, elements);
    m_listSize = m_elements.size();
}

void HistoryLevel::clear() { *this = HistoryLevel(); }
