/*
 * Runs barcode encodings on a private thread pool and hands each result to whoever asks for the
 * same symbology, data and text flag. Requests for one key share an entry that counts them, and it
 * goes when the last is taken or its window is dropped. The mutex guards the map, not the
 * encoding.
 */
#include "elements/BarcodeAhead.h"

#include <algorithm>

BarcodeAhead::BarcodeAhead(int threads) { m_pool.setMaxThreadCount(std::max(1, threads)); }

BarcodeAhead::~BarcodeAhead() { m_pool.waitForDone(); }

void BarcodeAhead::request(int32_t symbology, const QString &data, bool humanReadable, int window)
{
    std::lock_guard lock(m_mutex);
    Entry &e = m_entries[Key{symbology, data, humanReadable}];
    // The latest window wins: a value wanted for pages 2 and 5 survives dropUpTo(2).
    e.window = std::max(e.window, window);
    if (e.requests++ > 0)
        return;
    // The task owns its promise; a value dropped before it is taken just goes unread.
    auto task = std::make_shared<std::packaged_task<EncodedBarcodePtr()>>(
        [symbology, data, humanReadable] { return encodeBarcode(symbology, data, humanReadable); });
    e.code = task->get_future().share();
    m_pool.start([task] { (*task)(); });
}

EncodedBarcodePtr BarcodeAhead::take(int32_t symbology, const QString &data, bool humanReadable)
{
    std::shared_future<EncodedBarcodePtr> code;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_entries.find(Key{symbology, data, humanReadable});
        if (it == m_entries.end())
            return nullptr;
        code = it->second.code;
        if (--it->second.requests == 0)
            m_entries.erase(it);
    }
    // Waits outside the lock so other calls can proceed; the copied future stays valid after its
    // entry is erased.
    return code.get();
}

void BarcodeAhead::dropUpTo(int window)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [window](const auto &entry) { return entry.second.window <= window; });
}

size_t BarcodeAhead::pending() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}
