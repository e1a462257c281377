#pragma once
// What a query of a data source may take. A design carries its own SELECT and runs it when
// it is opened, so a design received from someone else must not hang the program, fill its
// memory or fill the disk: every query runs under a time limit (and stops when the user
// cancels), the in-memory databases under a heap limit, one value under a length limit, and
// temporary storage (sorting) stays in memory under the same heap limit.
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

namespace QueryBounds {
constexpr int kDefaultTimeLimitMs = 5000;
// All the connections' databases together: SQLite's heap limit is the process's.
constexpr long long kHeapLimitBytes = 1024ll * 1024 * 1024;
// One text or blob, far below the heap limit so no single value can reach it.
constexpr int kMaxValueBytes = 8 * 1024 * 1024;
// All the values of a result as the data table holds them, in UTF-16 units. The table lies
// outside SQLite's heap, and a query can give every record a value at the length limit: a
// thousand of them were 16 GB. The table's cell budget at ten characters a cell.
constexpr qint64 kMaxResultCharacters = 100'000'000;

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

// Watches the queries of one connection from construction to destruction. A timer thread
// interrupts the database at the time limit: SQLite looks at that at every turn of a loop,
// so a query stops within a row of the limit however slow its rows are. SQLite's progress
// handler asks the monitor about Cancel, and stops a query past the limit where the
// interrupt came while no step ran.
class Watch {
public:
    explicit Watch(sqlite3 *db);
    ~Watch();
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

    // Whether the watch stopped a query, and why.
    bool timedOut() const { return m_timedOut; }
    bool cancelled() const { return m_cancelled; }

private:
    static int onProgress(void *self);
    void runTimer();

    sqlite3 *m_db;
    qint64 m_startMs;
    qint64 m_lastCheckMs = 0;
    bool m_asked = false; // the monitor was asked, so it hears of the end
    int m_limitMs;
    std::atomic<bool> m_timedOut{false};
    bool m_cancelled = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ending = false; // under m_mutex
    std::thread m_timer;
};

// The descriptions of a stopped query.
QString timedOutText();
QString cancelledText();
QString outOfMemoryText();
QString resultTooLargeText();
} // namespace QueryBounds
