#include "data/jet/QueryBounds.h"

#include <sqlite3.h>
#include <time.h>

namespace QueryBounds {
namespace {
int g_timeLimitMs = kDefaultTimeLimitMs;

IQueryMonitor *g_monitor = nullptr;

// The progress handler runs at the first turn of a loop after this many virtual-machine
// steps: a loop of a few steps a row costs about 1% more (BM_QueryWatch), and Cancel is
// heard within about fifteen such rows (under half a second when each row is one
// megabyte-sized replace).
constexpr int kProgressSteps = 100;
constexpr qint64 kCancelCheckMs = 50; // the user's Cancel is asked for this often

// The handler's clock: the coarse one costs a few nanoseconds to read (the precise one
// made the loop 5% slower) and is exact to a few milliseconds.
qint64 coarseMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}
} // namespace

void limitConnection(sqlite3 *db)
{
    static const bool heapLimited = [] {
        sqlite3_hard_heap_limit64(kHeapLimitBytes);
        return true;
    }();
    (void)heapLimited;
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    // Sorting and other temporary storage never goes to files (it went to /var/tmp).
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
}

int timeLimitMs() { return g_timeLimitMs; }
void setTimeLimitMs(int ms) { g_timeLimitMs = ms; }
void setMonitor(IQueryMonitor *monitor) { g_monitor = monitor; }

Watch::Watch(sqlite3 *db) : m_db(db), m_startMs(coarseMs()), m_limitMs(g_timeLimitMs)
{
    sqlite3_progress_handler(m_db, kProgressSteps, &Watch::onProgress, this);
    m_timer = std::thread([this] { runTimer(); });
}

void Watch::runTimer()
{
    std::unique_lock lock(m_mutex);
    if (m_wake.wait_for(lock, std::chrono::milliseconds(m_limitMs), [this] { return m_ending; }))
        return;
    m_timedOut = true;
    // Safe from another thread while the connection is open; the destructor waits for this
    // thread before the connection can close. An interrupt that comes between steps is
    // cleared by SQLite when a statement starts while none runs, so the progress handler checks
    // the clock as well.
    sqlite3_interrupt(m_db);
}

Watch::~Watch()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_one();
    m_timer.join();
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    if (m_asked && g_monitor)
        g_monitor->queryEnded();
}

int Watch::onProgress(void *self)
{
    auto *watch = static_cast<Watch *>(self);
    const qint64 now = coarseMs() - watch->m_startMs;
    if (watch->m_timedOut || now > watch->m_limitMs) {
        watch->m_timedOut = true;
    } else if (g_monitor && now - watch->m_lastCheckMs >= kCancelCheckMs) {
        watch->m_lastCheckMs = now;
        watch->m_asked = true;
        watch->m_cancelled = g_monitor->stopRequested(now);
    }
    return watch->m_timedOut || watch->m_cancelled ? 1 : 0;
}

QString timedOutText()
{
    return QStringLiteral("The query was stopped after %1 seconds. Check the query for joins that multiply rows.")
        .arg(g_timeLimitMs / 1000.0);
}

QString cancelledText() { return QStringLiteral("The query was cancelled."); }

QString outOfMemoryText()
{
    return QStringLiteral("The query needs more memory than the data of a design may take (%1 MB).")
        .arg(kHeapLimitBytes / (1024 * 1024));
}

QString resultTooLargeText()
{
    return QStringLiteral("The result of the query is too large to load: its values hold more than %1 characters.")
        .arg(kMaxResultCharacters);
}
} // namespace QueryBounds
