#include "properties/CPropFrame.h"

#include "properties/CFontPage.h"
#include "properties/CModelessPropSheet.h"
#include "properties/CPropLine.h"
#include "properties/CPropShape.h"
#include "properties/CPropShapeGeneral.h"
#include "properties/CPropText.h"

#include <QScrollArea>
#include <QScrollBar>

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

void CPropFrame::showProperties(CVellixDoc *doc, CElement *element, bool showBar)
{
    m_sheet->showElement(doc, element);
    if (!showBar)
        return;
    if (isHidden())
        show();
    raise(); // in front of a bar it shares a tab group with
}
