#pragma once
// The property sheet: the pages of one element (General and Pattern, Line, Text and
// Font, or Barcode; Blank when no single element is chosen). It follows the element: its values are
// shown again after every change of the design, and it falls back to Blank when the
// element leaves the design. A change on a page is applied at once as one undoable step.
#include "document/ElementProperties.h"

#include <QPointer>
#include <QTabWidget>

class CVellixDoc;
class CPropPage;
class CPropBlank;
class CPropShapeGeneral;
class CPropShape;
class CPropLine;
class CPropText;
class CPropBarcode;
class CFontPage;

class CModelessPropSheet : public QTabWidget {
    Q_OBJECT
public:
    explicit CModelessPropSheet(QWidget *parent = nullptr);
    ~CModelessPropSheet() override;

    // Shows the pages of the element's kind, the first one active, with its values; no
    // document or no element shows Blank. The element shown already keeps its active page.
    void showElement(CVellixDoc *doc, CElement *element);
    CElement *element() const { return m_element; }
    CVellixDoc *document() const;
    PropertyPages pageSet() const { return m_set; }
    const ElementProperties &values() const { return m_values; }
    // The pages shown now, in tab order.
    QList<CPropPage *> shownPages() const;

    CPropBlank *blankPage() const { return m_blank; }
    CPropShapeGeneral *generalPage() const { return m_general; }
    CPropShape *patternPage() const { return m_pattern; }
    CPropLine *linePage() const { return m_line; }
    CPropText *textPage() const { return m_text; }
    CFontPage *fontPage() const { return m_font; }
    CPropBarcode *barcodePage() const { return m_barcode; }

Q_SIGNALS:
    // "Add/Update Data Source" on the Text page of a database text.
    void setDatabaseRequested();
    // "Edit Image List" on the Pattern page of a linked picture.
    void editImageListRequested(CElement *element);

public Q_SLOTS:
    // Shows the element's values again (after the data source changed, for one).
    void reload();

private:
    void setPages(PropertyPages set);
    void applyFrom(CPropPage *page);
    void watch(CVellixDoc *doc);

    CPropBlank *m_blank;
    CPropShapeGeneral *m_general;
    CPropShape *m_pattern;
    CPropLine *m_line;
    CPropText *m_text;
    CFontPage *m_font;
    CPropBarcode *m_barcode;

    QPointer<CVellixDoc> m_doc;
    CElement *m_element = nullptr;
    ElementProperties m_values;
    PropertyPages m_set = PropertyPages::Blank;
    QList<QMetaObject::Connection> m_watch;
    bool m_applying = false;
};
