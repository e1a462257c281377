#include "properties/CPropFrame.h"

#include "properties/CFontPage.h"
#include "properties/CModelessPropSheet.h"
#include "properties/CPropLine.h"
#include "properties/CPropShape.h"
#include "properties/CPropShapeGeneral.h"
#include "properties/CPropText.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

CPropFrame::CPropFrame(QWidget *parent) : QDockWidget(QStringLiteral("Properties"), parent)
{
    setObjectName(QStringLiteral("Properties"));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_sheet = new CModelessPropSheet;
    // A short main window scrolls the sheet instead of squeezing its pages.
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(scroll);
    setFocusProxy(m_sheet);
    // As wide as the widest page needs, whatever the screen scaling.
    int width = m_sheet->minimumSizeHint().width();
    for (QWidget *page :
         std::initializer_list<QWidget *>{m_sheet->generalPage(), m_sheet->patternPage(), m_sheet->linePage(),
                                          m_sheet->textPage(), m_sheet->fontPage()})
        width = std::max(width, page->minimumSizeHint().width());
    m_sheet->setMinimumWidth(width);
    scroll->setMinimumWidth(m_sheet->minimumWidth() + scroll->verticalScrollBar()->sizeHint().width());
}

bool CPropFrame::takeFocus()
{
    if (isHidden())
        show();
    raise();
    // The first control of the page shown that the keyboard can reach, else its tabs.
    QWidget *page = m_sheet->currentWidget();
    for (QWidget *w = page ? page->nextInFocusChain() : nullptr; w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w))
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason); // shown as keyboard focus
            return true;
        }
    }
    if (m_sheet->tabBar()->isVisible()) {
        m_sheet->tabBar()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

bool CPropFrame::hasFocusInside() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && isAncestorOf(focus);
}

void CPropFrame::showProperties(CVellixDoc *doc, CElement *element, bool showBar)
{
    m_sheet->showElement(doc, element);
    if (!showBar)
        return;
    if (isHidden())
        show();
    raise(); // in front of a bar it shares a tab group with
}
