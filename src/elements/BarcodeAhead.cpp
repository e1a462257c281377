#include "elements/BarcodeAhead.h"

#include <algorithm>

BarcodeAhead::BarcodeAhead(int threads) : m_threads(std::max(1, threads)) { m_pool.setMaxThreadCount(m_threads); }

BarcodeAhead::~BarcodeAhead() { m_pool.waitForDone(); }

void BarcodeAhead::request(int32_t symbology, const QString &data, bool humanReadable, int window)
{
    std::lock_guard lock(m_mutex);
    Key key{symbology, data, humanReadable};
    Entry &e = m_entries[key];
    e.window = std::max(e.window, window);
    if (e.requests++ == 0)
        m_queued.push_back(std::move(key));
}

void BarcodeAhead::startRequested()
{
    std::lock_guard lock(m_mutex);
    startQueued();
}

void BarcodeAhead::startQueued()
{
    // A value dropped before it was handed over, or already handed over under an earlier
    // request, is not encoded again.
    std::vector<Entry *> waiting;
    std::vector<const Key *> keys;
    for (const Key &key : m_queued) {
        const auto it = m_entries.find(key);
        if (it != m_entries.end() && !it->second.handedOver) {
            it->second.handedOver = true;
            waiting.push_back(&it->second);
            keys.push_back(&it->first);
        }
    }
    m_queued.clear();
    const size_t batches = std::min(waiting.size(), size_t(m_threads));
    for (size_t b = 0, first = 0; b < batches; ++b) {
        // Contiguous runs, so the first cells' values are ready first.
        const size_t last = waiting.size() * (b + 1) / batches;
        auto batch = std::make_shared<Batch>();
        batch->ready = batch->done.get_future().share();
        for (size_t i = first; i < last; ++i) {
            waiting[i]->batch = batch;
            waiting[i]->index = batch->values.size();
            batch->values.push_back(*keys[i]);
        }
        batch->codes.resize(batch->values.size());
        first = last;
        m_pool.start([batch] {
            // A value left null (the encoder ran out of memory) is encoded again as it is drawn.
            try {
                for (size_t i = 0; i < batch->values.size(); ++i) {
                    const auto &[symbology, data, humanReadable] = batch->values[i];
                    batch->codes[i] = encodeBarcode(symbology, data, humanReadable);
                }
            } catch (const std::exception &) {
            }
            batch->done.set_value();
        });
    }
}

EncodedBarcodePtr BarcodeAhead::take(int32_t symbology, const QString &data, bool humanReadable)
{
    std::shared_ptr<Batch> batch;
    size_t index = 0;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_entries.find(Key{symbology, data, humanReadable});
        if (it == m_entries.end())
            return nullptr;
        if (!it->second.batch)
            startQueued();
        batch = it->second.batch;
        index = it->second.index;
        if (--it->second.requests == 0)
            m_entries.erase(it);
    }
    batch->ready.wait();
    return batch->codes[index];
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
