#include "platform/PixelCacheBudget.h"

PixelCacheBudget &PixelCacheBudget::instance()
{
    // Never destroyed: the caches that charge it may outlive any static destruction order.
    static auto *budget = new PixelCacheBudget;
    return *budget;
}

PixelCacheBudget::Handle PixelCacheBudget::charge(qint64 bytes, std::function<void()> evict)
{
    const std::lock_guard lock(m_mutex);
    if (bytes > m_limit)
        return 0;
    evictDownTo(m_limit - bytes);
    const Handle handle = ++m_lastHandle;
    m_entries.push_front({handle, bytes, std::move(evict)});
    m_index.emplace(handle, m_entries.begin());
    m_used += bytes;
    return handle;
}

void PixelCacheBudget::touch(Handle handle)
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_index.find(handle);
    if (it != m_index.end())
        m_entries.splice(m_entries.begin(), m_entries, it->second);
}

void PixelCacheBudget::release(Handle handle)
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_index.find(handle);
    if (it == m_index.end())
        return;
    m_used -= it->second->bytes;
    m_entries.erase(it->second);
    m_index.erase(it);
}

qint64 PixelCacheBudget::limit() const
{
    const std::lock_guard lock(m_mutex);
    return m_limit;
}

qint64 PixelCacheBudget::used() const
{
    const std::lock_guard lock(m_mutex);
    return m_used;
}

void PixelCacheBudget::setLimit(qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    m_limit = bytes;
    evictDownTo(bytes);
}

void PixelCacheBudget::evictDownTo(qint64 bytes)
{
    while (m_used > bytes && !m_entries.empty()) {
        Entry last = std::move(m_entries.back());
        m_entries.pop_back();
        m_index.erase(last.handle);
        m_used -= last.bytes;
        // Called last, once the entry is out of the books, so releasing its handle from the
        // callback does nothing.
        last.evict();
    }
}
