#pragma once
// What a query of a data source may take. A design carries its own SELECT and runs it when
// it is opened, so a design received from someone else must not hang the program, fill its
// memory or fill the disk: every query runs under a time limit (and stops when the user
// cancels), the in-memory databases under a heap limit, one value under a length limit, and
// temporary storage (sorting) stays in memory under the same heap limit.
#include <QElapsedTimer>
#include <QString>

struct sqlite3;

namespace QueryBounds {
constexpr int kDefaultTimeLimitMs = 5000;
// All the connections' databases together: SQLite's heap limit is the process's.
constexpr long long kHeapLimitBytes = 1024ll * 1024 * 1024;
// One text or blob, far below the heap limit so no single value can reach it.
constexpr int kMaxValueBytes = 8 * 1024 * 1024;

// The length limit and temporary storage of a new connection; sets the heap limit.
void limitConnection(sqlite3 *db);

int timeLimitMs();
void setTimeLimitMs(int ms); // tests and benchmarks

// What the user sees of a running query: the program shows a progress bar with Cancel once
// a query takes longer than a moment. None is installed by default (headless, tests).
class IQueryMonitor {
public:
    virtual ~IQueryMonitor() = default;
    // Asked now and then while a query runs; true stops it.
    virtual bool stopRequested(qint64 elapsedMs) = 0;
    // The query that was asked about has ended, however it ended.
    virtual void queryEnded() = 0;
};
void setMonitor(IQueryMonitor *monitor); // nullptr: none

// Watches the queries of one connection from construction to destruction: SQLite's
// progress handler stops them past the time limit or when cancelled.
class Watch {
public:
    explicit Watch(sqlite3 *db);
    ~Watch();
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

    // Whether the handler stopped a query, and why.
    bool timedOut() const { return m_timedOut; }
    bool cancelled() const { return m_cancelled; }

private:
    static int onProgress(void *self);

    sqlite3 *m_db;
    QElapsedTimer m_clock;
    qint64 m_lastCheckMs = 0;
    bool m_asked = false; // the monitor was asked, so it hears of the end
    int m_limitMs;
    bool m_timedOut = false;
    bool m_cancelled = false;
};

// The descriptions of a stopped query.
QString timedOutText();
QString cancelledText();
QString outOfMemoryText();
} // namespace QueryBounds
