#include "elements/PictureLoader.h"

#include "data/isolation/IsolatedMetafile.h"
#include "elements/WmfDecoder.h"
#include "platform/PixelCacheBudget.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <atomic>

namespace {
std::atomic<MetafileIsolation> g_metafileIsolation{MetafileIsolation::InChild};
std::atomic<QImage (*)(const QByteArray &)> g_inProcessDecoder{nullptr};

QImage decodeRaster(const QByteArray &bytes)
{
    // QBuffer wants a non-const array; the copy shares its data with the argument, since the
    // buffer is opened only for reading.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the contents, not from a file name.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Orientation tags are ignored: an image stored as 400 x 300 stays 400 x 300 even when tagged
    // as turned by 90 degrees.
    reader.setAutoTransform(false);
    return reader.read();
}

QImage decodeMetafile(const QByteArray &bytes)
{
    QImage (*const inProcess)(const QByteArray &) = g_inProcessDecoder.load();
    return g_metafileIsolation.load() == MetafileIsolation::InProcess && inProcess ? inProcess(bytes)
                                                                                   : decodeMetafileInChild(bytes);
}
} // namespace

void setMetafileIsolation(MetafileIsolation isolation) { g_metafileIsolation = isolation; }

void setInProcessMetafileDecoder(QImage (*decode)(const QByteArray &bytes)) { g_inProcessDecoder = decode; }

PicturePtr decodePicture(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return emptyPicture();
    QImage image = looksLikeWmf(bytes) ? decodeMetafile(bytes) : decodeRaster(bytes);
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return emptyPicture();
    return makePicture(std::move(image));
}

PicturePtr loadPicture(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path) || file.size() > kMaxPictureFileBytes)
        return nullptr;
    // Read no further than the size found: a file that grows meanwhile is cut there.
    const QByteArray bytes = file.read(file.size());
    if (file.error() != QFileDevice::NoError)
        return nullptr;
    return decodePicture(bytes);
}

namespace {
struct CacheEntry {
    qint64 size;
    qint64 modified;
    PicturePtr picture;
    PixelCacheBudget::Handle handle;
};

// Decoded files by absolute path; the pixels are charged to the pixel cache budget, which
// decides what is dropped.
class PictureCache {
public:
    PicturePtr load(const QString &path)
    {
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile())
            return loadPicture(path); // null, or whatever the loader makes of it
        const QString key = info.absoluteFilePath();
        const qint64 size = info.size();
        const qint64 modified = info.lastModified().toMSecsSinceEpoch();
        if (PicturePtr held = find(key, size, modified))
            return held;
        // Decoded without the lock: pages drawn on other threads (each record's own photo)
        // decode theirs meanwhile. Two threads asking for one new file may both decode it.
        PicturePtr picture = loadPicture(path);
        if (!picture)
            return nullptr;
        PixelCacheBudget &budget = PixelCacheBudget::instance();
        const std::lock_guard lock(budget.mutex()); // pages may be drawn on several threads
        const auto it = m_entries.constFind(key);
        if (it != m_entries.constEnd()) {
            if (it->size == size && it->modified == modified)
                return it->picture; // another thread's decode came first
            budget.release(it->handle);
            m_entries.erase(it);
        }
        const auto handle = budget.charge(picture->sizeInBytes(), [this, key] { m_entries.remove(key); });
        if (handle)
            m_entries.insert(key, {size, modified, picture, handle});
        return picture;
    }

    void clear()
    {
        const std::lock_guard lock(PixelCacheBudget::instance().mutex());
        for (const CacheEntry &entry : std::as_const(m_entries))
            PixelCacheBudget::instance().release(entry.handle);
        m_entries.clear();
    }

private:
    // The picture held for `key` when the file is still as it was; an outdated one is dropped.
    PicturePtr find(const QString &key, qint64 size, qint64 modified)
    {
        PixelCacheBudget &budget = PixelCacheBudget::instance();
        const std::lock_guard lock(budget.mutex());
        const auto it = m_entries.constFind(key);
        if (it == m_entries.constEnd())
            return nullptr;
        if (it->size == size && it->modified == modified) {
            budget.touch(it->handle);
            return it->picture;
        }
        budget.release(it->handle);
        m_entries.erase(it);
        return nullptr;
    }

    QHash<QString, CacheEntry> m_entries;
};

PictureCache &pictureCache()
{
    static PictureCache cache;
    return cache;
}
} // namespace

PicturePtr loadPictureCached(const QString &path) { return pictureCache().load(path); }
void clearPictureCache() { pictureCache().clear(); }
