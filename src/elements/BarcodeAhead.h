#pragma once
// Barcodes encoded ahead of their drawing on worker threads: the print job asks for the
// values the next cells will show while it writes the present page, and a barcode that needs
// one of them takes the ready figures instead of encoding on the drawing thread. A page's
// values go to the workers in a few batches, not one task each, so the drawing thread spends
// little on handing them over. Each encoding runs on its own zint symbol (zint keeps no state outside the symbol), so the
// figures are the same as a serial encoding's.
#include "elements/BarcodeEncoder.h"

#include <QString>
#include <QThreadPool>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

class BarcodeAhead {
public:
    // Encodes on up to `threads` workers of its own.
    explicit BarcodeAhead(int threads);
    // Waits for the encodings under way.
    ~BarcodeAhead();
    BarcodeAhead(const BarcodeAhead &) = delete;
    BarcodeAhead &operator=(const BarcodeAhead &) = delete;

    // Asks for a value for window `window` (a page); a value asked for again is encoded once
    // and can be taken once for every request. Nothing is encoded before startRequested, or
    // before one of the values is taken.
    void request(int32_t symbology, const QString &data, bool humanReadable, int window);
    // Hands the values asked for so far to the workers, in one batch for each of them.
    void startRequested();
    // The figures of a requested value, waiting for them if they are not ready yet; null when
    // the value was not requested (or its encoding failed).
    EncodedBarcodePtr take(int32_t symbology, const QString &data, bool humanReadable);
    // Forgets the values requested for windows up to `window` and not taken.
    void dropUpTo(int window);
    // Values requested and not yet taken or dropped.
    size_t pending() const;

private:
    using Key = std::tuple<int32_t, QString, bool>;
    // Values one worker encodes in turn; `ready` once all are done.
    struct Batch {
        std::vector<Key> values;
        std::vector<EncodedBarcodePtr> codes;
        std::promise<void> done;
        std::shared_future<void> ready;
    };
    struct Entry {
        std::shared_ptr<Batch> batch; // null until handed to a worker
        size_t index = 0;             // the value's place in its batch
        bool handedOver = false;
        int window = 0;
        int requests = 0;
    };
    void startQueued(); // with m_mutex held

    mutable std::mutex m_mutex;
    std::map<Key, Entry> m_entries;
    std::vector<Key> m_queued; // asked for and not yet handed to a worker
    int m_threads;
    QThreadPool m_pool;
};
