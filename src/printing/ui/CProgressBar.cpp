/*
 * Lays a progress bar, and if asked a Cancel button, over one pane of a main window's status bar.
 * create() ties it to the window, the position calls move it, and remove() takes it down and gives
 * the pane a text again. An event filter on the status bar calls place() at each paint and resize,
 * so the bar follows its pane. A second filter on the whole application holds back input for that
 * window. Cancelling only sets a flag, which the running job has to ask for through isCancelled().
 */
#include "printing/ui/CProgressBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

namespace {
// The permanent panes are the bar's labels, left to right; pane i is the i-th.
QLabel *paneLabel(QStatusBar &bar, int pane)
{
    std::vector<QLabel *> panes;
    // Hidden labels take no space and do not count as panes. isHidden() is asked and not
    // isVisible(), which would also be false for each label while the window itself is not shown.
    for (QLabel *l : bar.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (!l->isHidden())
            panes.push_back(l);
    // Child order is not screen order, so the labels are sorted by their left edge.
    std::sort(panes.begin(), panes.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    return pane >= 0 && pane < int(panes.size()) ? panes[size_t(pane)] : nullptr;
}
} // namespace

CProgressBar::CProgressBar() = default;

CProgressBar::~CProgressBar() { remove(); }

// Pane numbers above 0 are one higher than the label's index, so pane 1 is label 0. A pane that
// has no label falls back to the message area, which ends 4 pixels before the first label or at
// the bar's full width, and is at least 1 pixel wide.
QRect CProgressBar::paneRect(QStatusBar &bar, int pane)
{
    if (pane > 0)
        if (QLabel *l = paneLabel(bar, pane - 1))
            return l->geometry();
    QLabel *first = paneLabel(bar, 0);
    const int right = first ? first->x() - 4 : bar.width();
    return QRect(0, 0, std::max(right, 1), bar.height());
}

bool CProgressBar::create(QWidget *window, const QString &label, int widthPercent, int maximum, bool smooth, int pane,
                          bool cancellable)
{
    // Any earlier bar goes first, so its pane gets its text back and its filters are gone before
    // the members are set anew. This happens even if the call then fails.
    remove();
    auto *main = qobject_cast<QMainWindow *>(window ? window->window() : nullptr);
    if (!main)
        return false;
    m_bar = main->statusBar();
    m_label = label;
    m_widthPercent = std::clamp(widthPercent, 0, 100);
    m_pane = pane;
    m_step = 1;
    m_cancelled = false;
    m_cancellable = cancellable;
    m_oldText = pane == 0 ? m_bar->currentMessage() : QString();
    if (pane > 0)
        if (QLabel *l = paneLabel(*m_bar, pane - 1))
            m_oldText = l->text();

    m_progress = new QProgressBar(m_bar);
    m_progress->setObjectName(QStringLiteral("CProgressBar"));
    m_progress->setRange(0, maximum);
    m_progress->setValue(0);
    m_progress->setTextVisible(smooth);
    if (cancellable) {
        m_cancel = new QToolButton(m_bar);
        m_cancel->setObjectName(QStringLiteral("CProgressBarCancel"));
        m_cancel->setText(QStringLiteral("Cancel"));
        m_cancel->setToolTip(QStringLiteral("Stop after this page (Esc)"));
        connect(m_cancel, &QToolButton::clicked, this, [this] { m_cancelled = true; });
        m_cancel->show();
        // The filter sits on the application because the input to hold back can be meant for any
        // widget of the window. m_cancellable records it, so remove() knows to take it off.
        qApp->installEventFilter(this);
    }
    m_bar->installEventFilter(this);
    m_lastRect = QRect();
    place();
    m_progress->show();
    return true;
}

void CProgressBar::setCancelToolTip(const QString &tip)
{
    if (m_cancel)
        m_cancel->setToolTip(tip);
}

void CProgressBar::showLabel()
{
    // Only pane 0 shows its label as a status message. An empty label becomes a blank, since
    // showing an empty message would clear the area and let ordinary widgets return under the bar.
    if (m_bar && m_bar->isVisible() && m_pane == 0)
        m_bar->showMessage(m_label.isEmpty() ? QStringLiteral(" ") : m_label);
}

void CProgressBar::place()
{
    if (!m_bar || !m_progress)
        return;
    showLabel();
    QRect pane = paneRect(*m_bar, m_pane);
    if (m_cancel) { // the Cancel button takes the pane's right end
        const int w = m_cancel->sizeHint().width();
        const int inset = pane.height() / 10;
        m_cancel->setGeometry(pane.right() - w + 1, pane.top() + inset, w, pane.height() - 2 * inset);
        pane.setRight(pane.right() - w - 4);
    }
    int start = pane.left();
    if (!m_label.isEmpty()) {
        const QFontMetrics fm(m_bar->font());
        start += fm.horizontalAdvance(m_label) + 4 * fm.horizontalAdvance(QLatin1Char(' '));
    }
    // The percentage applies to the space left after the label. With start 0, a right edge of 399
    // and 50 percent, 50 * 399 / 100 gives 199, so the bar ends at 200. In a pane too narrow for
    // the label, the end is held at the start.
    const int right = std::max(start, pane.right() - (100 - m_widthPercent) * (pane.right() - start) / 100);
    const int inset = pane.height() / 10;
    const QRect rect(QPoint(start, pane.top() + inset), QPoint(right, pane.bottom() - inset));
    // This runs during the status bar's own painting, and moving the bar asks for another paint,
    // so an unchanged rectangle is left alone.
    if (rect != m_lastRect) {
        m_progress->setGeometry(rect);
        m_lastRect = rect;
    }
}

void CProgressBar::setRange(int lower, int upper, int step)
{
    if (!m_progress)
        return;
    m_progress->setRange(lower, upper);
    m_step = step;
}

void CProgressBar::setPos(int value)
{
    if (!m_progress)
        return;
    m_progress->show();
    m_progress->setValue(value);
}

void CProgressBar::stepIt()
{
    if (!m_progress)
        return;
    m_progress->show();
    // Stops at the maximum: at 9 of 10 with step 3 the bar goes to 10, not 12.
    m_progress->setValue(std::min(m_progress->maximum(), m_progress->value() + m_step));
}

void CProgressBar::setStep(int step)
{
    if (m_progress)
        m_progress->show();
    m_step = step;
}

void CProgressBar::setLabel(const QString &label)
{
    m_label = label;
    // A new label moves the bar's start, so the remembered rectangle is dropped and the geometry
    // is set again.
    m_lastRect = QRect();
    place();
}

int CProgressBar::position() const { return m_progress ? m_progress->value() : 0; }

QRect CProgressBar::barGeometry() const { return m_progress ? m_progress->geometry() : QRect(); }

// Ends with m_bar null, and the guarded pointers clear themselves on deletion, so a second call,
// such as the destructor's, finds nothing to undo. m_cancelled is kept, so isCancelled() still
// answers after the bar has gone.
void CProgressBar::remove()
{
    if (m_cancellable)
        qApp->removeEventFilter(this);
    m_cancellable = false;
    if (m_bar)
        m_bar->removeEventFilter(this);
    delete m_progress;
    delete m_cancel;
    if (m_bar) {
        if (m_pane == 0)
            m_bar->showMessage(QStringLiteral("Ready "));
        else if (QLabel *l = paneLabel(*m_bar, m_pane - 1))
            l->setText(m_oldText + QLatin1Char(' '));
    }
    m_bar = nullptr;
}

// Returning true swallows an event, and false lets it through. The status bar's paint and resize
// only trigger placing and must go on to the bar itself.
bool CProgressBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && (event->type() == QEvent::Paint || event->type() == QEvent::Resize)) {
        place();
        return false;
    }
    if (!m_cancellable || !m_bar)
        return false;
    // Only the main window's input waits; a message shown during the job takes its answer.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_bar->window())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Esc sets the flag, and each key press is swallowed whichever key it was, also when the
        // Cancel button has the focus.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            m_cancelled = true;
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Close:
        // Input other than the Cancel button's waits: the job owns the design until it ends.
        return watched != m_cancel;
    default: return false;
    }
}
