#pragma once
// Barcodes encoded ahead of their drawing on worker threads: the print job asks for the
// values the next cells will show while it writes the present page, and a barcode that needs
// one of them takes the ready figures instead of encoding on the drawing thread. Each
// encoding runs on its own zint symbol (zint keeps no state outside the symbol), so the
// figures are the same as a serial encoding's.
#include "elements/BarcodeEncoder.h"

#include <QString>
#include <QThreadPool>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <tuple>

class BarcodeAhead {
public:
    // Encodes on up to `threads` workers of its own.
    explicit BarcodeAhead(int threads);
    // Waits for the encodings under way.
    ~BarcodeAhead();
    BarcodeAhead(const BarcodeAhead &) = delete;
    BarcodeAhead &operator=(const BarcodeAhead &) = delete;

    // Starts encoding a value for window `window` (a page); a value asked for again is
    // encoded once and can be taken once for every request.
    void request(int32_t symbology, const QString &data, bool humanReadable, int window);
    // The figures of a requested value, waiting for them if they are not ready yet; null when
    // the value was not requested.
    EncodedBarcodePtr take(int32_t symbology, const QString &data, bool humanReadable);
    // Forgets the values requested for windows up to `window` and not taken.
    void dropUpTo(int window);
    // Values requested and not yet taken or dropped.
    size_t pending() const;

private:
    using Key = std::tuple<int32_t, QString, bool>;
    struct Entry {
        std::shared_future<EncodedBarcodePtr> code;
        int window = 0;
        int requests = 0;
    };
    mutable std::mutex m_mutex;
    std::map<Key, Entry> m_entries;
    QThreadPool m_pool;
};
