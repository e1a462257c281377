#include "data/sources/BiffRecords.h"

#include <cstring>

namespace biff {

bool ByteCursor::bytes(void *out, size_t n)
{
    if (n > left())
        return false;
    auto *dst = static_cast<uint8_t *>(out);
    while (n > 0) {
        if (atPieceEnd())
            nextPiece();
        const size_t chunk = std::min(n, leftInPiece());
        std::memcpy(dst, m_pieces[m_piece].data + m_offset, chunk);
        m_offset += chunk;
        dst += chunk;
        n -= chunk;
    }
    return true;
}

bool ByteCursor::u8(uint8_t &v) { return bytes(&v, 1); }

bool ByteCursor::u16(uint16_t &v)
{
    uint8_t b[2];
    if (!bytes(b, 2))
        return false;
    v = uint16_t(b[0] | b[1] << 8);
    return true;
}

bool ByteCursor::u32(uint32_t &v)
{
    uint8_t b[4];
    if (!bytes(b, 4))
        return false;
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool ByteCursor::f64(double &v)
{
    uint8_t b[8];
    if (!bytes(b, 8))
        return false;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | b[i];
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool ByteCursor::skip(size_t n)
{
    if (n > left())
        return false;
    while (n > 0) {
        if (atPieceEnd())
            nextPiece();
        const size_t chunk = std::min(n, leftInPiece());
        m_offset += chunk;
        n -= chunk;
    }
    return true;
}

size_t ByteCursor::leftInPiece() const { return m_piece < m_pieces.size() ? m_pieces[m_piece].size - m_offset : 0; }

size_t ByteCursor::left() const
{
    size_t n = leftInPiece();
    for (size_t i = m_piece + 1; i < m_pieces.size(); ++i)
        n += m_pieces[i].size;
    return n;
}

bool ByteCursor::nextPiece()
{
    if (m_piece + 1 >= m_pieces.size())
        return false;
    ++m_piece;
    m_offset = 0;
    return true;
}

const uint8_t *ByteCursor::takeInPiece(size_t n)
{
    if (n > leftInPiece())
        return nullptr;
    const uint8_t *p = m_pieces[m_piece].data + m_offset;
    m_offset += n;
    return p;
}

RecordWalker::RecordWalker(const QByteArray &stream, size_t start)
    : m_data(reinterpret_cast<const uint8_t *>(stream.constData())), m_size(size_t(stream.size())),
      m_pos(std::min(start, size_t(stream.size())))
{
}

bool RecordWalker::next(Record &record)
{
    if (m_damaged || m_size - m_pos < 4) {
        // A header cut short is damage; the plain end of the stream is not.
        m_damaged = m_damaged || m_pos < m_size;
        return false;
    }
    const uint8_t *h = m_data + m_pos;
    const size_t length = size_t(h[2] | h[3] << 8);
    if (length > m_size - m_pos - 4) {
        m_damaged = true;
        return false;
    }
    record.type = uint16_t(h[0] | h[1] << 8);
    record.offset = m_pos;
    record.data = h + 4;
    record.size = length;
    m_pos += 4 + length;
    return true;
}

uint16_t RecordWalker::peekType() const
{
    if (m_damaged || m_size - m_pos < 4)
        return 0;
    return uint16_t(m_data[m_pos] | m_data[m_pos + 1] << 8);
}

bool RecordWalker::nextContinued(Record &record, ByteCursor &cursor)
{
    if (!next(record))
        return false;
    cursor = record.cursor();
    Record part;
    while (peekType() == kContinue && next(part))
        cursor.addPiece(part.data, part.size);
    return !m_damaged;
}

} // namespace biff
