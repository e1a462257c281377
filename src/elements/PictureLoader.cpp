#include "elements/PictureLoader.h"

#include "elements/WmfDecoder.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <list>
#include <mutex>

namespace {
QImage decodeRaster(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the contents, not from a file name.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    return reader.read();
}
} // namespace

PicturePtr decodePicture(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return emptyPicture();
    QImage image = looksLikeWmf(bytes) ? decodeWmf(bytes) : decodeRaster(bytes);
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return emptyPicture();
    return makePicture(std::move(image));
}

PicturePtr loadPicture(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return nullptr;
    return decodePicture(bytes);
}

namespace {
struct CacheEntry {
    QString path;
    qint64 size;
    qint64 modified;
    PicturePtr picture;
    qint64 bytes;
};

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
        {
            std::lock_guard lock(m_mutex);
            for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
                if (it->path != key)
                    continue;
                if (it->size == size && it->modified == modified) {
                    m_entries.splice(m_entries.begin(), m_entries, it);
                    return it->picture;
                }
                m_bytes -= it->bytes;
                m_entries.erase(it);
                break;
            }
        }
        PicturePtr picture = loadPicture(path);
        if (!picture)
            return nullptr;
        std::lock_guard lock(m_mutex);
        const qint64 bytes = picture->sizeInBytes();
        m_entries.push_front({key, size, modified, picture, bytes});
        m_bytes += bytes;
        trim();
        return picture;
    }

    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
        m_bytes = 0;
    }

    void setBudget(qint64 bytes)
    {
        std::lock_guard lock(m_mutex);
        m_budget = bytes;
        trim();
    }

private:
    void trim()
    {
        while (!m_entries.empty() && m_bytes > m_budget) {
            m_bytes -= m_entries.back().bytes;
            m_entries.pop_back();
        }
    }

    std::mutex m_mutex;
    std::list<CacheEntry> m_entries;
    qint64 m_bytes = 0;
    qint64 m_budget = 128LL * 1024 * 1024;
};

PictureCache &pictureCache()
{
    static PictureCache cache;
    return cache;
}
} // namespace

PicturePtr loadPictureCached(const QString &path) { return pictureCache().load(path); }
void clearPictureCache() { pictureCache().clear(); }
void setPictureCacheBudget(qint64 bytes) { pictureCache().setBudget(bytes); }
