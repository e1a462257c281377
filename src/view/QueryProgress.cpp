#include "view/QueryProgress.h"

#include "printing/ui/CProgressBar.h"

#include <QCoreApplication>
#include <QWidget>

QueryProgress::QueryProgress(QWidget *window) : m_window(window) { QueryBounds::setMonitor(this); }

QueryProgress::~QueryProgress()
{
    QueryBounds::setMonitor(nullptr);
    m_bar.reset();
}

bool QueryProgress::stopRequested(qint64 elapsedMs)
{
    if (elapsedMs < kShowAfterMs || !m_window)
        return false;
    if (!m_bar) {
        m_bar = std::make_unique<CProgressBar>();
        // No end is known: the bar runs back and forth (a range of 0 to 0).
        if (!m_bar->create(m_window, QStringLiteral("Running the query..."), 100, 0, false, 0, true)) {
            m_bar.reset();
            return false;
        }
        m_bar->setCancelToolTip(QStringLiteral("Stop the query (Esc)"));
    }
    // The bar moves, and Esc or Cancel is heard; other input is held back meanwhile.
    QCoreApplication::processEvents();
    return m_bar && m_bar->isCancelled();
}

void QueryProgress::queryEnded() { m_bar.reset(); }
