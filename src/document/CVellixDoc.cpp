/*
 * Keeps the design's element list, selection and undo history consistent with one another. The
 * list owns the elements and the selection holds raw pointers into it, so methods that take
 * elements out drop them from the selection first. A step begins with a snapshot, which goes to
 * level 0 of the undo history and empties the redo history; undo and redo then trade level 0 with
 * the live design. The page, sheet, shadow and data source methods only store values or pass them
 * to elements, leaving the modified flag and redrawing to the caller.
 */
#include "document/CVellixDoc.h"

#include <unordered_set>

#include <algorithm>

CVellixDoc::CVellixDoc(QObject *parent) : QObject(parent) {}

CVellixDoc::~CVellixDoc() = default;

void CVellixDoc::deleteContents()
{
    m_selection.clear();
    m_elements.clear();
    listChanged();
    for (auto &level : m_undo)
        level.clear();
    for (auto &level : m_redo)
        level.clear();
    m_data.clear();
    m_pageWidth = kDefaults.pageWidth;
    m_pageHeight = kDefaults.pageHeight;
    m_sheetWidth = kDefaults.sheetWidth;
    m_sheetHeight = kDefaults.sheetHeight;
    m_stockName.clear();
    m_pubKind = kDefaults.pubKind;
    m_currentTool = kDefaults.currentTool;
    m_frontColor = kDefaults.frontColor;
    m_backColor = kDefaults.backColor;
    m_shadowColor = kDefaults.shadowColor;
    m_shadowLength = kDefaults.shadowLength;
    m_descriptor.clear();
    m_currentSide = kDefaults.currentSide;
    m_readHeader = {};
    m_wrongTag = false;
    // Slots of the signals from here on may read the document, so every field has its default
    // value by now.
    setModified(false);
    Q_EMIT selectionReset();
    Q_EMIT selectionChanged();
    Q_EMIT historyChanged();
}

void CVellixDoc::setModified(bool modified)
{
    // Setting the same value again emits nothing, so repeated edits do not notify the views each
    // time.
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

bool CVellixDoc::onNewDocument()
{
    deleteContents();
    m_path.clear();
    m_title = QStringLiteral("Untitled");
    m_currentTool = kDefaults.currentTool;
    return true;
}

void CVellixDoc::setPathName(const QString &path)
{
    m_path = path;
    // In "/a/label.dsgf" the last slash is at 2, so the title is the text from 3 on, "label.dsgf".
    // Without a slash the result is -1 and the whole path is the title.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    m_title = slash < 0 ? path : path.mid(slash + 1);
}

int CVellixDoc::indexOf(const CElement *e) const
{
    const auto it =
        std::find_if(m_elements.begin(), m_elements.end(), [e](const ElementPtr &p) { return p.get() == e; });
    return it == m_elements.end() ? -1 : int(it - m_elements.begin());
}

CElement *CVellixDoc::addElement(ElementPtr e)
{
    m_elements.push_back(std::move(e));
    listChanged();
    return m_elements.back().get();
}

CElement *CVellixDoc::insertElement(int index, ElementPtr e)
{
    // The upper limit is the count itself, which appends; an index of -3 becomes 0.
    index = std::clamp(index, 0, elementCount());
    listChanged();
    return m_elements.insert(m_elements.begin() + index, std::move(e))->get();
}

ElementPtr CVellixDoc::removeElement(CElement *e)
{
    const int index = indexOf(e);
    if (index < 0)
        return nullptr;
    if (isSelected(e)) {
        // Done while the element is still in the list, so slots of these signals never find a
        // selected pointer outside it.
        deselect(e);
        Q_EMIT selectionReset();
    }
    ElementPtr taken = std::move(m_elements[size_t(index)]);
    m_elements.erase(m_elements.begin() + index);
    listChanged();
    return taken;
}

void CVellixDoc::moveElement(CElement *e, int index)
{
    const int from = indexOf(e);
    if (from < 0)
        return;
    // The index counts in the list after the removal, hence the limit of count - 1: moving A to 2
    // in A B C D leaves B C D, then gives B C A D. The list holds the same objects, so its version
    // stays.
    index = std::clamp(index, 0, elementCount() - 1);
    ElementPtr taken = std::move(m_elements[size_t(from)]);
    m_elements.erase(m_elements.begin() + from);
    m_elements.insert(m_elements.begin() + index, std::move(taken));
}

std::vector<ElementPtr> CVellixDoc::takeElements()
{
    clearSelection();
    listChanged();
    return std::exchange(m_elements, {});
}

bool CVellixDoc::isSelected(const CElement *e) const
{
    return std::find(m_selection.begin(), m_selection.end(), e) != m_selection.end();
}

void CVellixDoc::select(CElement *e)
{
    if (e && !isSelected(e) && indexOf(e) >= 0) {
        m_selection.push_back(e);
        Q_EMIT selectionChanged();
    }
}

void CVellixDoc::deselect(CElement *e)
{
    if (std::erase(m_selection, e) > 0)
        Q_EMIT selectionChanged();
}

void CVellixDoc::setSelection(const std::vector<CElement *> &elements)
{
    // The set replaces a search of the whole list for each requested element. With A and B in the
    // list, a request for B, X, B selects B once.
    std::unordered_set<const CElement *> present;
    present.reserve(m_elements.size());
    for (const ElementPtr &e : m_elements)
        present.insert(e.get());
    std::vector<CElement *> chosen;
    chosen.reserve(elements.size());
    for (CElement *e : elements)
        if (present.erase(e) > 0) // erased: a repeat is not taken twice
            chosen.push_back(e);
    if (chosen == m_selection)
        return;
    m_selection = std::move(chosen);
    Q_EMIT selectionChanged();
}

void CVellixDoc::clearSelection()
{
    const bool hadSelection = !m_selection.empty();
    m_selection.clear();
    // Sent even when nothing was selected, so views can drop their handles in any case;
    // selectionChanged needs a real change.
    Q_EMIT selectionReset();
    if (hadSelection)
        Q_EMIT selectionChanged();
}

void CVellixDoc::pushLevels(History &levels)
{
    // Runs from the top down so that each level is moved on before its slot is overwritten: 3 to
    // 4, 2 to 3, 1 to 2, 0 to 1. With five levels, a sixth step loses the oldest.
    for (int i = kUndoLevels - 1; i > 0; --i)
        levels[size_t(i)] = std::move(levels[size_t(i - 1)]);
    levels[0].clear();
}

void CVellixDoc::popLevels(History &levels)
{
    // This overwrites level 0, so the caller must have moved it out beforehand.
    for (int i = 0; i < kUndoLevels - 1; ++i)
        levels[size_t(i)] = std::move(levels[size_t(i + 1)]);
    levels[kUndoLevels - 1].clear();
}

void CVellixDoc::startStep(HistoryLevel level)
{
    // Undone steps belong to the design as it was before this new step, so they can no longer be
    // redone.
    for (auto &l : m_redo)
        l.clear();
    pushLevels(m_undo);
    m_undo[0] = std::move(level);
    Q_EMIT historyChanged();
}

// Must run before the change it covers, since it records the elements as they are now.
void CVellixDoc::takeSnapshot() { startStep(HistoryLevel::copyOf(m_elements)); }

void CVellixDoc::takePlaceSnapshot(const std::vector<CElement *> &moving)
{
    startStep(HistoryLevel::placesOf(m_elements, moving));
}

// Undo and redo trade level 0 of one history with the design, and what the design was goes
// to level 0 of the other: a level of copies moves the objects themselves (the copies become
// the element list), a level of places puts the places back into the same objects.
void CVellixDoc::swapWithHistory(History &from, History &to)
{
    // Comes first because a level of copies replaces the very objects the selection points to.
    clearSelection();
    HistoryLevel level = std::move(from[0]);
    popLevels(from);
    if (!level.holdsPlaces())
        listChanged();
    level.exchange(m_elements);
    // Pushes directly instead of calling startStep, which would empty the redo history that undo
    // is about to fill.
    pushLevels(to);
    to[0] = std::move(level);
    updateAllViews();
    // Undoing back to the state last saved still counts as a modification.
    setModified();
    Q_EMIT historyChanged();
}

// Unavailable steps do nothing, so a shortcut that skips the menu state can't empty the design.
void CVellixDoc::undo()
{
    if (canUndo())
        swapWithHistory(m_undo, m_redo);
}

void CVellixDoc::redo()
{
    if (canRedo())
        swapWithHistory(m_redo, m_undo);
}

void CVellixDoc::setPageSize(int32_t width, int32_t height)
{
    m_pageWidth = width;
    m_pageHeight = height;
}

void CVellixDoc::setSheetSize(int32_t width, int32_t height)
{
    m_sheetWidth = width;
    m_sheetHeight = height;
}

void CVellixDoc::applyShadowToElements()
{
    // Overwrites shadows set on single elements and takes no snapshot; a caller that wants this
    // undoable takes one first.
    for (const ElementPtr &e : m_elements) {
        e->m_shadowOffset = m_shadowLength;
        e->m_shadowColor = m_shadowColor;
    }
}

uint32_t CVellixDoc::sideColor(int side) const
{
    if (side == ElementSide::Front)
        return m_frontColor;
    if (side == ElementSide::Back)
        return m_backColor;
    return 0xFFFFFFFF;
}

bool CVellixDoc::hasBackSide() const
{
    return std::any_of(m_elements.begin(), m_elements.end(), [](const ElementPtr &e) { return e->m_side == 2; });
}

void CVellixDoc::showFirstRecord()
{
    for (const ElementPtr &e : m_elements)
        e->ShowFirstRecord(m_data);
}

void CVellixDoc::setDataSource(const QString &descriptor, DataTable table)
{
    // Only these two members change: the elements keep their column links, and no signal goes out.
    m_descriptor = descriptor;
    m_data = std::move(table);
}
