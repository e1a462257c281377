#include "data/QueryBounds.h"

#include <sqlite3.h>

namespace QueryBounds {
namespace {
int g_timeLimitMs = kDefaultTimeLimitMs;

IQueryMonitor *g_monitor = nullptr;

// The handler runs every this many virtual-machine steps: often enough to stop within a
// few milliseconds, rarely enough to cost nothing measurable.
constexpr int kProgressSteps = 10000;
constexpr qint64 kCancelCheckMs = 50; // the user's Cancel is asked for this often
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

Watch::Watch(sqlite3 *db) : m_db(db), m_limitMs(g_timeLimitMs)
{
    m_clock.start();
    sqlite3_progress_handler(m_db, kProgressSteps, &Watch::onProgress, this);
}

Watch::~Watch()
{
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    if (m_asked && g_monitor)
        g_monitor->queryEnded();
}

int Watch::onProgress(void *self)
{
    auto *watch = static_cast<Watch *>(self);
    const qint64 now = watch->m_clock.elapsed();
    if (now > watch->m_limitMs) {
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
} // namespace QueryBounds
