// The property sheet's edit: the values of its pages written into one element.
#include "document/CVellixDoc.h"
#include "document/ElementProperties.h"

namespace {
bool sameStoredState(const CElement &a, const CElement &b, const DataTable &data)
{
    ElementProperties pa = readProperties(a, data);
    ElementProperties pb = readProperties(b, data);
    pa.locked = pb.locked = 0;
    return pa == pb && a.m_columnList == b.m_columnList;
}
} // namespace

bool CVellixDoc::applyProperties(CElement *e, const ElementProperties &p)
{
    if (!e || indexOf(e) < 0)
        return false;
    // Try the values on a copy first: values that change nothing make no step, do not mark
    // the design modified and redraw nothing.
    ElementPtr probe = e->Clone();
    probe->m_locked = e->m_locked;
    writeProperties(*probe, p);
    if (sameStoredState(*probe, *e, m_data)) {
        if (probe->m_locked == e->m_locked)
            return false;
        // The lock is no part of the design (files and the history leave it out): no step.
        e->m_locked = probe->m_locked;
        updateAllViews();
        return true;
    }
    edit([&] {
        writeProperties(*e, p);
        return true;
    });
    return true;
}
