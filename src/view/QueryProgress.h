#pragma once
// A data source's query that takes longer than a moment (a design opened with its stored
// SELECT, a source chosen in Select Data Source) shows a progress bar in the main window's
// status bar with Cancel beside it; Cancel or Esc stops the query, which then fails like any
// other query and leaves the design without its data.
#include "data/jet/QueryBounds.h"

#include <QPointer>
#include <memory>

class CProgressBar;
class QWidget;

class QueryProgress : public QueryBounds::IQueryMonitor {
public:
    static constexpr qint64 kShowAfterMs = 500;

    explicit QueryProgress(QWidget *window); // installs itself as the data layer's monitor
    ~QueryProgress() override;               // and uninstalls
    QueryProgress(const QueryProgress &) = delete;
    QueryProgress &operator=(const QueryProgress &) = delete;

    bool stopRequested(qint64 elapsedMs) override;
    void queryEnded() override;

private:
    QPointer<QWidget> m_window;
    std::unique_ptr<CProgressBar> m_bar;
};
