#include "document/HistoryLevel.h"

#include "elements/LineElements.h"

#include <typeinfo>
#include <unordered_set>
#include <utility>

namespace {
// Which elements are freeform figures. A cast per element was a good part of undoing the
// places of 70,000 elements; a design holds few classes, so the answer is kept for the class
// asked about last.
class Figures {
public:
    CPointElement *of(CElement &e)
    {
        const std::type_info &type = typeid(e);
        if (m_type != &type) {
            m_type = &type;
            m_isFigure = dynamic_cast<CPointElement *>(&e) != nullptr;
        }
        return m_isFigure ? static_cast<CPointElement *>(&e) : nullptr;
    }

private:
    const std::type_info *m_type = nullptr;
    bool m_isFigure = false;
};

// Trades an element's place with the one kept; both sides are exact copies, so a step undone
// and redone any number of times gives back the very same numbers.
void tradePlace(CElement &e, ElementPlace &kept, Figures &figures)
{
    const DocRect bounds = e.m_bounds;
    if (CPointElement *figure = figures.of(e)) {
        std::vector<PointF> now = figure->points();
        figure->setPoints(std::move(kept.points));
        kept.points = std::move(now);
    }
    e.m_bounds = kept.bounds; // after the points: the bounds kept, not the points' own
    kept.bounds = bounds;
}

ElementPlace placeOf(CElement &e, size_t index, Figures &figures)
{
    ElementPlace place{index, e.m_bounds, {}};
    if (const CPointElement *figure = figures.of(e))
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
    Figures figures;
    for (size_t i = 0; i < elements.size(); ++i)
        if (keepAll || wanted.contains(elements[i].get()))
            level.m_places.push_back(placeOf(*elements[i], i, figures));
    return level;
}

void HistoryLevel::exchange(std::vector<ElementPtr> &elements)
{
    if (m_placesOnly) {
        // The list is as the step left it (later steps have been undone), so the indices hold.
        Figures figures;
        for (ElementPlace &place : m_places)
            if (place.index < elements.size())
                tradePlace(*elements[place.index], place, figures);
        m_listSize = elements.size();
        return;
    }
    std::swap(m_elements, elements);
    m_listSize = m_elements.size();
}

void HistoryLevel::clear() { *this = HistoryLevel(); }
