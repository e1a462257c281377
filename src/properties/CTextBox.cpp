#include "properties/CTextBox.h"

#include <QKeyEvent>

CTextBox::CTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true); // Tab goes on to the next field, as in every other box
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const int lines = 3;
    setFixedHeight(fontMetrics().lineSpacing() * lines + 2 * (frameWidth() + int(document()->documentMargin())) + 2);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_setting)
            return;
        m_changedSinceCommit = true;
        Q_EMIT edited();
    });
}

QString CTextBox::shownForm(const QString &stored)
{
    QString shown = stored;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString CTextBox::text() const
{
    const QString shown = toPlainText();
    if (shown == m_shown)
        return m_stored;
    QString stored = shown;
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

void CTextBox::setText(const QString &stored)
{
    const QString shown = shownForm(stored);
    m_stored = stored;
    m_shown = shown;
    if (shown == toPlainText())
        return;
    m_setting = true;
    setPlainText(shown);
    m_setting = false;
}

void CTextBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers() & Qt::ShiftModifier) {
            insertPlainText(QStringLiteral("\n")); // a plain line break, not Qt's line separator
        } else {
            m_changedSinceCommit = false;
            Q_EMIT committed();
        }
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CTextBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (m_changedSinceCommit) {
        m_changedSinceCommit = false;
        Q_EMIT committed();
    }
}
