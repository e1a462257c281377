/*
 * Paints a fixed column of two side tabs and three buttons and turns left clicks into signals.
 * areaRect is the one source of positions: painting places the icons by it and areaAt tests the
 * pointer against it, so changing a rectangle moves both. A click on a tab changes m_selectedTab
 * here and then reports it through sideRequested, leaving the switch of side to the receiver.
 */
#include "view/CTabView.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The colour values keep red in the lowest byte: 0x000080FF is R=0xFF, G=0x80, B=0.
const QColor kPaneColour(0xC0, 0xFA, 0xFA);    // colour value 0x00FAFAC0
const QColor kSelectedFrame(0xFF, 0x80, 0x00); // colour value 0x000080FF, orange
const QColor kTabFrame(0xC0, 0xC0, 0xC0);
const QColor kButtonFill(0xDC, 0xDC, 0xDC);

QFont paneFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    return f;
}
} // namespace

CTabView::CTabView(QWidget *parent) : QWidget(parent)
{
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not appear on hover.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumWidth(70);
}

void CTabView::setTwoSided(bool twoSided)
{
    m_twoSided = twoSided;
    update();
}

// Emits nothing, so a caller can set the tab without getting sideRequested back.
void CTabView::setSelectedTab(int side)
{
    m_selectedTab = side;
    update();
}

// Both corners are inclusive: 12 to 36 makes a tab 25 pixels wide. None yields a null rectangle,
// which contains no point.
QRect CTabView::areaRect(Area area)
{
    switch (area) {
    case FrontTab: return QRect(QPoint(12, 10), QPoint(36, 34));
    case BackTab: return QRect(QPoint(12, 60), QPoint(36, 84));
    case ChangeSizeButton: return QRect(QPoint(2, 135), QPoint(64, 179));
    case DatabaseButton: return QRect(QPoint(10, 190), QPoint(57, 237));
    case ViewDataButton: return QRect(QPoint(10, 278), QPoint(57, 325));
    case None: break;
    }
    return {};
}

CTabView::Area CTabView::areaAt(QPoint p) const
{
    for (Area a : {ChangeSizeButton, DatabaseButton, ViewDataButton, FrontTab, BackTab}) {
        if (!areaRect(a).contains(p))
            continue;
        if (a == BackTab && !m_twoSided)
            return None;
        return a;
    }
    return None;
}

void CTabView::drawTab(QPainter &p, Area tab, const QString &icon, const QString &text, bool selected) const
{
    const QRect r = areaRect(tab);
    QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)).paint(&p, r);
    QPen frame(selected ? kSelectedFrame : kTabFrame, selected ? 2 : 1);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    // The frame lies 2 pixels outside the icon; neither it nor the caption belongs to the
    // clickable area.
    p.drawRect(r.adjusted(-2, -2, 2, 2));
    p.setPen(Qt::black);
    p.drawText(QRect(0, r.bottom() + 3, width() > 0 ? 70 : 70, 16), Qt::AlignHCenter | Qt::AlignTop, text);
}

void CTabView::drawImageButton(QPainter &p, Area button, const QString &icon, const QString &text) const
{
    const QRect r = areaRect(button);
    QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)).paint(&p, r);
    p.setPen(Qt::black);
    // Room for two lines: under the database button it spans y 239 to 274, ending above the next
    // icon at 278.
    p.drawText(QRect(0, r.bottom() + 2, 70, 36), Qt::AlignHCenter | Qt::AlignTop, text);
}

void CTabView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kPaneColour);
    p.setFont(paneFont());
    p.setRenderHint(QPainter::Antialiasing);
    drawTab(p, FrontTab, QStringLiteral("tab-front"), QStringLiteral("Front"), m_selectedTab == 1);
    if (m_twoSided)
        drawTab(p, BackTab, QStringLiteral("tab-back"), QStringLiteral("Back"), m_selectedTab == 2);

    // Smoothing is off so the box keeps a sharp one-pixel border, then on again for the icons.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect size = areaRect(ChangeSizeButton);
    p.fillRect(size, kButtonFill);
    p.setPen(Qt::black);
    p.drawRect(size);
    p.drawText(size, Qt::AlignCenter, QStringLiteral("Change \nPublication \nSize"));
    p.setRenderHint(QPainter::Antialiasing);
    drawImageButton(p, DatabaseButton, QStringLiteral("database-settings"), QStringLiteral("Database\nSettings"));
    drawImageButton(p, ViewDataButton, QStringLiteral("view-data-large"), QStringLiteral("View/Edit\nData"));
}

void CTabView::mouseMoveEvent(QMouseEvent *event)
{
    m_hover = areaAt(event->position().toPoint()) != None;
    setCursor(m_hover ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CTabView::leaveEvent(QEvent *)
{
    m_hover = false;
    unsetCursor();
}

void CTabView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    switch (areaAt(event->position().toPoint())) {
    case ChangeSizeButton: Q_EMIT changeSizeClicked(); break;
    case DatabaseButton: Q_EMIT databaseSettingsClicked(); break;
    case ViewDataButton: Q_EMIT viewDataClicked(); break;
    case FrontTab: m_selectedTab = 1; break;
    case BackTab: m_selectedTab = 2; break;
    case None: break;
    }
    // Sent for a left click on a button or empty space too, after any signal of the button: with
    // Back selected, the database button emits databaseSettingsClicked, then sideRequested(2).
    Q_EMIT sideRequested(m_selectedTab);
    update();
}
