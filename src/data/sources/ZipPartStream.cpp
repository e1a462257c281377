/*
 * Inflates one entry of a zip archive through libzip behind a QIODevice, counting the bytes given
 * out against a limit set from the entry's compressed size. The constructor fixes the limit and
 * opens the device only when the entry was found and opened. Reads go through readData(), where an
 * error or an overrun sets a failure that stays.
 */
#include "data/sources/ZipPartStream.h"

#include <zip.h>

namespace {
constexpr qint64 kBaseLimit = 64ll * 1024 * 1024; // what any small part may take
constexpr qint64 kRatio = 100;                    // inflated bytes per compressed byte beyond that
constexpr qint64 kHardLimit = 1024ll * 1024 * 1024;
} // namespace

qint64 ZipPartStream::limitFor(quint64 compressedSize)
{
    // Clamped before multiplying, so the product cannot overflow. With 1 MiB compressed the limit
    // is 64 + 100 = 164 MiB; from about 9.6 MiB on it is 1 GiB.
    const quint64 byRatio = compressedSize > quint64(kHardLimit) ? quint64(kHardLimit) : compressedSize * kRatio;
    return std::min<qint64>(kHardLimit, kBaseLimit + qint64(std::min<quint64>(byRatio, quint64(kHardLimit))));
}

ZipPartStream::ZipPartStream(zip *archive, const QString &name)
{
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (!archive || zip_stat(archive, n.constData(), ZIP_FL_NOCASE, &st) != 0)
        return;
    m_limit = limitFor((st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0);
    m_file = zip_fopen(archive, n.constData(), ZIP_FL_NOCASE);
    if (m_file)
        open(QIODevice::ReadOnly);
}

ZipPartStream::~ZipPartStream()
{
    if (m_file)
        zip_fclose(m_file);
}

qint64 ZipPartStream::readData(char *data, qint64 maxSize)
{
    if (!m_file || m_failed)
        return -1;
    if (maxSize <= 0)
        return 0;
    // One byte past the limit is asked for, so a part of exactly the limit still reads whole.
    const qint64 want = std::min(maxSize, m_limit + 1 - m_given);
    // No earlier read left m_given above m_limit, so at least one byte is requested and a result
    // of 0 means the part's end.
    const zip_int64_t got = zip_fread(m_file, data, zip_uint64_t(want));
    if (got < 0) {
        m_failed = true;
        return -1;
    }
    m_given += got;
    if (m_given > m_limit) {
        m_failed = true;
        return -1;
    }
    return got;
}

bool ZipPartStream::readAllBounded(QByteArray &out)
{
    // After a failure `out` may still hold the pieces read before it.
    out.clear();
    if (!isOpen())
        return false;
    char piece[64 * 1024];
    for (;;) {
        const qint64 got = readData(piece, sizeof piece);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        out.append(piece, got);
    }
}
