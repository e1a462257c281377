/*
 * Keeps a set of tabbed pages in step with one element of a document. showElement chooses the
 * pages, and reload reads the element into m_values and passes that to the pages shown. A page's
 * changed signal comes back through applyFrom, which lets the page write into m_values and applies
 * the result to the document. The document's own signals also lead to reload, so m_applying holds
 * that off while a change is being applied.
 */
#include "properties/CModelessPropSheet.h"

#include "document/CVellixDoc.h"
#include "platform/Logging.h"
#include "properties/CFontPage.h"
#include "properties/CPropBarcode.h"
#include "properties/CPropLine.h"
#include "properties/CPropShape.h"
#include "properties/CPropShapeGeneral.h"
#include "properties/CPropText.h"

#include <QTabBar>

CModelessPropSheet::CModelessPropSheet(QWidget *parent)
    : QTabWidget(parent), m_blank(new CPropBlank(this)), m_general(new CPropShapeGeneral(this)),
      m_pattern(new CPropShape(this)), m_line(new CPropLine(this)), m_text(new CPropText(this)),
      m_font(new CFontPage(this)), m_barcode(new CPropBarcode(this))
{
    setObjectName(QStringLiteral("PropertySheet"));
    setDocumentMode(true);
    for (CPropPage *page :
         std::initializer_list<CPropPage *>{m_blank, m_general, m_pattern, m_line, m_text, m_font, m_barcode}) {
        // The pages are created once and live as long as the sheet; they stay hidden until
        // setPages puts them in a tab.
        page->hide();
        connect(page, &CPropPage::changed, this, [this, page] { applyFrom(page); });
    }
    connect(m_text, &CPropText::setDatabaseRequested, this, &CModelessPropSheet::setDatabaseRequested);
    connect(m_pattern, &CPropShape::editImageListRequested, this, [this] {
        if (m_element)
            Q_EMIT editImageListRequested(m_element);
    });
    setPages(PropertyPages::Blank);
}

CModelessPropSheet::~CModelessPropSheet()
{
    for (const QMetaObject::Connection &c : m_watch)
        disconnect(c);
    // The pages outlive this part of the sheet while the widget tears down; a field losing
    // the focus then must not apply through a sheet that is half destroyed.
    for (CPropPage *page :
         std::initializer_list<CPropPage *>{m_blank, m_general, m_pattern, m_line, m_text, m_font, m_barcode})
        disconnect(page, nullptr, this, nullptr);
}

QList<CPropPage *> CModelessPropSheet::shownPages() const
{
    QList<CPropPage *> pages;
    // The cast holds because setPages adds nothing but CPropPage objects as tabs.
    for (int i = 0; i < count(); ++i)
        pages << static_cast<CPropPage *>(widget(i));
    return pages;
}

void CModelessPropSheet::setPages(PropertyPages set)
{
    m_set = set;
    // removeTab takes a page out without deleting it, so the same page can be added again later.
    while (count() > 0)
        removeTab(0);
    QList<CPropPage *> pages;
    switch (set) {
    case PropertyPages::Blank: pages = {m_blank}; break;
    case PropertyPages::Shape: pages = {m_general, m_pattern}; break;
    case PropertyPages::Line: pages = {m_line}; break;
    case PropertyPages::Text: pages = {m_text, m_font}; break;
    case PropertyPages::Barcode: pages = {m_barcode}; break;
    }
    for (CPropPage *page : pages)
        addTab(page, page->title());
    tabBar()->setVisible(set != PropertyPages::Blank);
    setCurrentIndex(0);
}

void CModelessPropSheet::watch(CVellixDoc *doc)
{
    // Returning early for the same document avoids connecting twice, which would reload twice for
    // one change.
    if (doc == m_doc)
        return;
    for (const QMetaObject::Connection &c : m_watch)
        disconnect(c);
    m_watch.clear();
    m_doc = doc;
    if (!doc)
        return;
    // The design changed (an edit, an undo, a move with the mouse): show the values again.
    m_watch << connect(doc, &CVellixDoc::updated, this, &CModelessPropSheet::reload);
    m_watch << connect(doc, &CVellixDoc::selectionReset, this, &CModelessPropSheet::reload);
}

void CModelessPropSheet::showElement(CVellixDoc *doc, CElement *element)
{
    if (!doc || !element || doc->indexOf(element) < 0) {
        doc = nullptr;
        element = nullptr;
    }
    watch(doc);
    // The same element again (a click on it, a double click) keeps the page the user is on.
    const bool same = element && element == m_element;
    m_element = element;
    if (!same)
        setPages(element ? propertyPagesFor(element->m_kind) : PropertyPages::Blank);
    reload();
}

void CModelessPropSheet::reload()
{
    // applyProperties can make the document signal a change while it is still at work; refilling
    // the fields at that moment is skipped, and applyFrom reloads once it has finished.
    if (m_applying)
        return;
    // The element may already be deleted, so its pointer is only looked up in the document here
    // and is cleared before readProperties could follow it.
    if (m_element && (!m_doc || m_doc->indexOf(m_element) < 0)) {
        // The element left the design (deleted, or an undo replaced the elements).
        m_element = nullptr;
        watch(nullptr);
        setPages(PropertyPages::Blank);
    }
    runGuarded(lcView, "show properties", [&] {
        m_values = m_element ? readProperties(*m_element, m_doc->dataTable()) : ElementProperties{};
        for (CPropPage *page : shownPages())
            page->showValues(m_values);
    });
}

void CModelessPropSheet::applyFrom(CPropPage *page)
{
    if (!m_element || !m_doc || m_applying)
        return;
    runGuarded(lcView, "apply properties", [&] {
        // A page writes its own fields and m_values supplies the rest from the last reload. A
        // change on the Font page, for one, leaves the text itself as it was loaded.
        page->readValues(m_values);
        m_applying = true;
        const bool applied = m_doc->applyProperties(m_element, m_values);
        // Must be reset before reload, which would otherwise return at once. If nothing was
        // applied, the fields are left as they stand.
        m_applying = false;
        if (applied)
            reload();
    });
    // Resets the flag again in case the guarded block was left early; a flag left on would block
    // later reloads and edits.
    m_applying = false;
}

CVellixDoc *CModelessPropSheet::document() const { return m_doc; }
