// Edits of texts: bold, italics and underline of the selected texts, and merging selected
// database texts into one.
#include "document/CVellixDoc.h"

#include <algorithm>

bool CVellixDoc::selectionHasStyledText() const
{
    return std::any_of(m_selection.begin(), m_selection.end(), [](const CElement *e) { return e->TakesFontStyles(); });
}

std::optional<bool> CVellixDoc::toggleFontStyle(FontStyle style)
{
    if (!selectionHasStyledText())
        return std::nullopt;
    std::optional<bool> state;
    edit([&] {
        for (CElement *e : m_selection) {
            if (!e->TakesFontStyles())
                continue;
            LogFont &f = e->m_font;
            switch (style) {
            case FontStyle::Bold:
                // Only the bold weight counts as bold; any other weight becomes bold.
                f.weight = f.weight == 700 ? 400 : 700;
                state = f.weight == 700;
                break;
            case FontStyle::Italic:
                f.italic = f.italic ? 0 : 1;
                state = f.italic != 0;
                break;
            case FontStyle::Underline:
                f.underline = f.underline ? 0 : 1;
                state = f.underline != 0;
                break;
            }
        }
        return true;
    });
    return state;
}

bool CVellixDoc::canMergeSelection() const
{
    return m_selection.size() >= 2 &&
           std::all_of(m_selection.begin(), m_selection.end(), [](const CElement *e) { return e->JoinsColumns(); });
}

bool CVellixDoc::mergeSelectedTexts()
{
    if (!canMergeSelection())
        return false;
    edit([&] {
        // The element selected first keeps the others' columns in the order they were selected.
        const std::vector<CElement *> selected = m_selection;
        CElement *survivor = selected.back();
        QString columns = survivor->m_columnList;
        QString text = survivor->m_text;
        int width = survivor->GetBounds().width();
        for (auto it = selected.rbegin() + 1; it != selected.rend(); ++it) {
            columns += QLatin1Char('-') + (*it)->m_columnList;
            text += QLatin1Char('+') + (*it)->m_text;
            width += (*it)->GetBounds().width();
        }
        survivor->m_columnList = columns;
        survivor->m_text = text;
        // As wide as the merged texts together, within the page, never narrower than before.
        const DocRect b = survivor->GetBounds();
        const int right = std::max(b.right, std::min(b.left + width, m_pageWidth));
        survivor->ResizeTo(b.left, b.top, right, b.bottom);
        for (CElement *e : selected)
            if (e != survivor && !e->m_locked)
                removeElement(e);
        clearSelection();
        return true;
    });
    return true;
}
