/*
 * Paints two small panes: one shows the name of the current design side, the other nested grey
 * frames.
 */
#include "view/CornerPanes.h"

#include <QPainter>

// The attribute tells Qt not to clear the background, so paintEvent() must fill the whole widget.
CParentView00::CParentView00(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void CParentView00::setSide(int side)
{
    m_side = side;
    update();
}

QString CParentView00::sideName() const
{
    if (m_side == 1)
        return QStringLiteral("Front");
    if (m_side == 2)
        return QStringLiteral("Back");
    return {};
}

void CParentView00::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop, sideName());
}

CParentView::CParentView(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void CParentView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(QColor(0xC8, 0xC8, 0xC8));
    // Shrinks by 4 a round: a 10 by 10 pane gives frames of 9, 5 and 1, then stops at -3.
    for (QRect r = rect().adjusted(0, 0, -1, -1); r.width() > 0 && r.height() > 0; r.adjust(2, 2, -2, -2))
        p.drawRect(r);
}
