#include "app/ui/CLabel.h"

#include "platform/UrlOpener.h"

#include <QMouseEvent>

CLabel::CLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void CLabel::setTextColor(QRgb argb)
{
    m_textColor = argb;
    applyPalette();
}

void CLabel::setBackgroundColor(QRgb argb)
{
    m_background = argb;
    setAutoFillBackground(true);
    applyPalette();
}

void CLabel::applyPalette()
{
    QPalette p = palette();
    if (m_textColor)
        p.setColor(QPalette::WindowText, QColor::fromRgb(*m_textColor));
    if (m_background)
        p.setColor(QPalette::Window, QColor::fromRgb(*m_background));
    setPalette(p);
}

void CLabel::setBold(bool bold)
{
    QFont f = font();
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    setFont(f);
}

void CLabel::setFontSize(int points)
{
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

void CLabel::setLink(LinkMode mode, const QString &target)
{
    m_mode = mode;
    m_target = target;
    setCursor(mode == LinkMode::None ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

QUrl CLabel::linkUrl() const
{
    switch (m_mode) {
    case LinkMode::None: return {};
    case LinkMode::Web: {
        const QString address = m_target.isEmpty() ? text() : m_target;
        const QUrl url = QUrl::fromUserInput(address);
        return url;
    }
    case LinkMode::Mail: return QUrl(QStringLiteral("mailto:") + text());
    }
    return {};
}

void CLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (m_notify)
        Q_EMIT clicked();
    else if (m_mode != LinkMode::None)
        openUrl(linkUrl());
}
