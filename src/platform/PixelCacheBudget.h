#pragma once
// The one memory budget of the pixel caches: decoded picture files (PictureLoader), the
// premultiplied copies of pictures and the hatch strips (CGraphics), and the spare page
// buffer of image export (SideRenderer). Each cache charges an entry's bytes here and drops
// the entry when the budget evicts it; the budget evicts the least recently used entries,
// whichever cache holds them, so that the caches together never keep more than the limit.
//
// Pages of one print job may be drawn on several threads: the budget and the caches that
// charge it are all guarded by the budget's one lock (`mutex()`, recursive), which a cache
// holds while it looks up or fills an entry; an eviction runs under it too, so a cache's
// `evict` may drop its entry without locking again.
#include <QtGlobal>
#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>

class PixelCacheBudget {
public:
    // 160 MB: a 12-megapixel photo decoded and premultiplied (2 x 48 MB) beside the spare
    // page of a 300-dpi letter export (34 MB), with room for the smaller pictures of a design.
    static constexpr qint64 kDefaultLimit = 160LL * 1024 * 1024;

    using Handle = quint64; // 0: not kept

    static PixelCacheBudget &instance();

    explicit PixelCacheBudget(qint64 limit = kDefaultLimit) : m_limit(limit) {}
    PixelCacheBudget(const PixelCacheBudget &) = delete;
    PixelCacheBudget &operator=(const PixelCacheBudget &) = delete;

    // Charges a new entry of `bytes`, most recently used, after evicting the least recently
    // used entries it needs room for; `evict` is called when the budget drops the entry.
    // An entry larger than the whole limit is not kept: 0, and nothing is evicted for it.
    Handle charge(qint64 bytes, std::function<void()> evict);
    void touch(Handle handle);   // the entry was used: most recently used now
    void release(Handle handle); // the owner dropped the entry itself; `evict` is not called

    qint64 limit() const;
    void setLimit(qint64 bytes); // evicts down to the new limit
    qint64 used() const;

    // The lock of the budget and of every cache that charges it.
    std::recursive_mutex &mutex() const { return m_mutex; }

private:
    struct Entry {
        Handle handle;
        qint64 bytes;
        std::function<void()> evict;
    };
    void evictDownTo(qint64 bytes);

    mutable std::recursive_mutex m_mutex;
    qint64 m_limit;
    qint64 m_used = 0;
    Handle m_lastHandle = 0;
    std::list<Entry> m_entries; // most recently used first
    std::unordered_map<Handle, std::list<Entry>::iterator> m_index;
};
