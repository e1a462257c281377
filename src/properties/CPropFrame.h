#pragma once
// The "Properties" bar of the main window: a docking bar holding the property sheet. It is
// as wide as the sheet needs, and its close box hides it (View > Properties Bar shows it).
#include <QDockWidget>

class CElement;
class CModelessPropSheet;
class CVellixDoc;

class CPropFrame : public QDockWidget {
    Q_OBJECT
public:
    explicit CPropFrame(QWidget *parent = nullptr);

    CModelessPropSheet *sheet() const { return m_sheet; }
    // Shows the element's pages (Blank for none); with `showBar` a hidden bar is shown. The
    // keyboard focus stays where it is (the design view).
    void showProperties(CVellixDoc *doc, CElement *element, bool showBar);
    // Shows the bar and puts the keyboard focus on the first control of its page (the tabs
    // when the page has none). False when nothing in it takes the focus (the Blank page).
    bool takeFocus();
    bool hasFocusInside() const;

private:
    CModelessPropSheet *m_sheet;
};
