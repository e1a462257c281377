/*
 * Turns the messages between the two processes into byte frames and back. An encode function
 * builds its frame with Writer, which leaves room for the length first and fills it in last. The
 * receiving side collects bytes in a buffer, asks peekFrame whether a whole frame is there and
 * hands the body to decode. Reader checks bounds for decode and remembers a failure, so a run of
 * reads can be tested once at its end. Nothing in a frame names its fields, so the two sides must
 * write and read them in the same order.
 */
#include "data/isolation/SourceFrames.h"

#include <QtEndian>
#include <climits>
#include <cstring>

namespace SourceFrames {
namespace {
// Builds a single frame: take() completes it and moves the buffer out, so a Writer isn't used
// again afterwards.
class Writer {
public:
    explicit Writer(Kind kind, qsizetype reserve = 64)
    {
        m_out.reserve(reserve);
        m_out.append(kLengthBytes, '\0'); // the length, filled in by take()
        u8(uint8_t(kind));
    }
    void u8(uint8_t v) { m_out.append(char(v)); }
    void u32(uint32_t v)
    {
        const uint32_t le = qToLittleEndian(v);
        m_out.append(reinterpret_cast<const char *>(&le), sizeof le);
    }
    // 32-bit words, as many as `count`, each little-endian
    void u32s(const uint32_t *words, qsizetype count)
    {
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            // The words already have the frame's byte order here, so the whole run is copied at
            // once.
            m_out.append(reinterpret_cast<const char *>(words), count * 4);
        } else {
            for (qsizetype i = 0; i < count; ++i)
                u32(words[i]);
        }
    }
    void f64(double v)
    {
        // Byte swapping works on integers, so the double's bits are copied into one; its exact
        // bits survive, those of a NaN or a negative zero too.
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bits = qToLittleEndian(bits);
        m_out.append(reinterpret_cast<const char *>(&bits), sizeof bits);
    }
    void string(const QString &s)
    {
        // The size counts UTF-16 units, neither bytes nor characters: "abc" is written as 3 and
        // takes 4 + 6 = 10 bytes, and a character outside the basic plane counts as 2.
        u32(uint32_t(s.size()));
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            m_out.append(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
        } else {
            for (QChar c : s) {
                const char16_t le = qToLittleEndian(c.unicode());
                m_out.append(reinterpret_cast<const char *>(&le), 2);
            }
        }
    }
    QByteArray take()
    {
        // The length leaves out its own four bytes: a ReadTable frame for "abc" holds 1 + 4 + 6 =
        // 11 here and is 15 bytes long.
        const uint32_t le = qToLittleEndian(uint32_t(m_out.size() - kLengthBytes));
        std::memcpy(m_out.data(), &le, sizeof le);
        return std::move(m_out);
    }

private:
    QByteArray m_out;
};

// Reads a body from front to back without owning it, so the bytes must outlive the Reader. After a
// failure m_ok stays false: later reads give 0 or an empty string, u32s() leaves its words
// untouched, and m_pos no longer moves.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}
    qsizetype left() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_ok && left() == 0; }
    bool ok() const { return m_ok; }

    uint8_t u8()
    {
        if (!need(1))
            return 0;
        return uint8_t(m_bytes[m_pos++]);
    }
    uint32_t u32()
    {
        if (!need(4))
            return 0;
        const uint32_t v = qFromLittleEndian<uint32_t>(m_bytes.data() + m_pos);
        m_pos += 4;
        return v;
    }
    void u32s(uint32_t *words, qsizetype count)
    {
        if (!need(count * 4))
            return;
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(words, m_bytes.data() + m_pos, size_t(count) * 4);
        } else {
            for (qsizetype i = 0; i < count; ++i)
                words[i] = qFromLittleEndian<uint32_t>(m_bytes.data() + m_pos + 4 * i);
        }
        m_pos += count * 4;
    }
    double f64()
    {
        if (!need(8))
            return 0;
        const uint64_t bits = qFromLittleEndian<uint64_t>(m_bytes.data() + m_pos);
        m_pos += 8;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    QString string()
    {
        const uint32_t units = u32();
        // Tested before the string is allocated, and by halving the bytes left: with 10 left, 5
        // units pass and 6 fail.
        if (!m_ok || units > uint64_t(left()) / 2)
            return fail(), QString();
        QString s(qsizetype(units), Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(s.data());
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(out, m_bytes.data() + m_pos, size_t(units) * 2);
        } else {
            for (uint32_t i = 0; i < units; ++i)
                out[i] = qFromLittleEndian<char16_t>(m_bytes.data() + m_pos + 2 * i);
        }
        m_pos += qsizetype(units) * 2;
        return s;
    }
    // A count of items each at least `minBytes` long: one the bytes left can't hold is damage.
    uint32_t count(qsizetype minBytes)
    {
        // With 20 bytes left and minBytes 8, a count of 2 passes and 3 fails. A failure gives 0,
        // so the caller's resize and loop have nothing to do.
        const uint32_t n = u32();
        if (m_ok && n > uint64_t(left()) / uint64_t(minBytes))
            fail();
        return m_ok ? n : 0;
    }
    void fail() { m_ok = false; }

private:
    // A failure sticks, so that a later, shorter read can't succeed at a position that no longer
    // matches the layout.
    bool need(qsizetype n)
    {
        if (m_ok && left() >= n)
            return true;
        m_ok = false;
        return false;
    }
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// The kind byte decides which fields follow, and readValue has to expect the same ones; a change
// to one switch needs the same change in the other.
void writeValue(Writer &w, const SourceValue &v)
{
    w.u8(uint8_t(v.kind));
    switch (v.kind) {
    case SourceValue::Kind::Null: break;
    case SourceValue::Kind::Boolean:
    case SourceValue::Kind::Integer:
    case SourceValue::Kind::Real: w.f64(v.number); break;
    case SourceValue::Kind::Date:
        w.f64(v.number);
        w.string(v.text);
        break;
    case SourceValue::Kind::Text: w.string(v.text); break;
    }
}

bool readValue(Reader &r, SourceValue &v)
{
    const uint8_t kind = r.u8();
    // The range is tested before the cast, as the switch has no default. A failed u8() gives 0,
    // which can pass this test; r.ok() at the end still reports it.
    if (kind > uint8_t(SourceValue::Kind::Text))
        return false;
    v.kind = SourceValue::Kind(kind);
    switch (v.kind) {
    case SourceValue::Kind::Null: break;
    case SourceValue::Kind::Boolean:
    case SourceValue::Kind::Integer:
    case SourceValue::Kind::Real: v.number = r.f64(); break;
    case SourceValue::Kind::Date:
        v.number = r.f64();
        v.text = r.string();
        break;
    case SourceValue::Kind::Text: v.text = r.string(); break;
    }
    return r.ok();
}

bool readTable(Reader &r, SourceTable &table)
{
    // A column takes at least 5 bytes: 4 for the length of an empty name and 1 for its type.
    const uint32_t columns = r.count(5);
    table.columns.resize(columns);
    for (SourceColumn &c : table.columns) {
        c.name = r.string();
        const uint8_t type = r.u8();
        if (type > uint8_t(SourceType::Variant))
            return false;
        c.type = SourceType(type);
    }
    // Even an empty row takes the 4 bytes of its value count.
    const uint32_t rows = r.count(4);
    table.rows.resize(rows);
    for (std::vector<SourceValue> &row : table.rows) {
        // A value takes at least its kind byte. A row may hold fewer values than there are columns
        // but not more. r.ok() is tested too, since a failed count gives 0 and would pass for an
        // empty row.
        const uint32_t values = r.count(1);
        if (!r.ok() || values > columns)
            return false;
        row.resize(values);
        for (SourceValue &v : row)
            if (!readValue(r, v))
                return false;
    }
    return r.ok();
}

// Both sides or neither are 0, and the pixels are exactly what is left.
bool readPicture(Reader &r, QImage &picture)
{
    const uint32_t width = r.u32();
    const uint32_t height = r.u32();
    // A picture of 2 x 3 needs exactly 24 bytes left. The INT_MAX limits allow the casts to int
    // below and keep the product under 2^64, so a wrapped size can't happen to match.
    if (!r.ok() || (width == 0) != (height == 0) || width > uint32_t(INT_MAX) || height > uint32_t(INT_MAX) ||
        uint64_t(width) * height * 4 != uint64_t(r.left()))
        return false;
    picture = QImage();
    if (width == 0)
        return true;
    // QImage comes out null when its pixels can't be allocated, and there are no scan lines to
    // fill then.
    picture = QImage(int(width), int(height), QImage::Format_ARGB32);
    if (picture.isNull())
        return false;
    for (int y = 0; y < int(height); ++y)
        r.u32s(reinterpret_cast<uint32_t *>(picture.scanLine(y)), width);
    return r.ok();
}
} // namespace

QByteArray encodeTables(const std::vector<SourceTableEntry> &tables)
{
    Writer w(Kind::Tables);
    w.u32(uint32_t(tables.size()));
    for (const SourceTableEntry &t : tables) {
        w.string(t.name);
        w.string(t.type);
    }
    return w.take();
}

QByteArray encodeTable(const SourceTable &table)
{
    // Most cells are short: a rough size saves the buffer's regrowth on large tables.
    size_t cells = 0;
    for (const std::vector<SourceValue> &row : table.rows)
        cells += row.size();
    // A number takes 1 + 8 = 9 bytes and a text of 5 units 1 + 4 + 10 = 15, so 16 a cell suits
    // short ones; 1000 cells reserve 16064 bytes. Longer content still makes the buffer grow.
    Writer w(Kind::Table, qsizetype(std::min<size_t>(cells * 16 + 64, kMaxFrameBytes)));
    w.u32(uint32_t(table.columns.size()));
    for (const SourceColumn &c : table.columns) {
        w.string(c.name);
        w.u8(uint8_t(c.type));
    }
    w.u32(uint32_t(table.rows.size()));
    for (const std::vector<SourceValue> &row : table.rows) {
        w.u32(uint32_t(row.size()));
        for (const SourceValue &v : row)
            writeValue(w, v);
    }
    return w.take();
}

QByteArray encodeError(const SourceError &error)
{
    Writer w(Kind::Error);
    w.u32(uint32_t(error.code));
    w.string(error.description);
    return w.take();
}

QByteArray encodeReadTable(const QString &table)
{
    Writer w(Kind::ReadTable);
    w.string(table);
    return w.take();
}

QByteArray encodePicture(const QImage &picture)
{
    // ARGB32 makes each pixel one 32-bit word, the form u32s() writes. A null picture has sides of
    // 0 and needs no path of its own.
    const QImage argb = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32);
    const uint64_t pixels = uint64_t(argb.width()) * uint64_t(argb.height());
    // The 16 covers the 13 bytes around the pixels: length 4, kind 1, sides 8. A picture of 16384
    // x 16384 takes 2^30 bytes for its pixels alone, so it just doesn't fit.
    const bool fits = pixels * 4 + 16 <= kMaxFrameBytes;
    Writer w(Kind::Picture, fits ? qsizetype(pixels * 4 + 16) : 16);
    w.u32(fits ? uint32_t(argb.width()) : 0);
    w.u32(fits ? uint32_t(argb.height()) : 0);
    for (int y = 0; fits && y < argb.height(); ++y)
        w.u32s(reinterpret_cast<const uint32_t *>(argb.constScanLine(y)), argb.width());
    return w.take();
}

// Gives 0 for a buffer too short to hold a length as well as for a length of 0; peekFrame tests
// the size first to tell the two apart.
uint32_t frameLength(QByteArrayView buffer)
{
    return buffer.size() < kLengthBytes ? 0 : qFromLittleEndian<uint32_t>(buffer.data());
}

FrameStatus peekFrame(QByteArrayView buffer, QByteArrayView &body)
{
    if (buffer.size() < kLengthBytes)
        return FrameStatus::Incomplete;
    const uint32_t length = frameLength(buffer);
    // The length is judged before the body has arrived, so a bad one is refused after four bytes
    // instead of being waited for.
    if (length == 0 || length > kMaxFrameBytes)
        return FrameStatus::Malformed;
    if (buffer.size() - kLengthBytes < qsizetype(length))
        return FrameStatus::Incomplete;
    // Bytes after the frame are left for the next call. The view ends with any change to the
    // buffer, so decode must run before the frame is removed.
    body = buffer.sliced(kLengthBytes, length);
    return FrameStatus::Complete;
}

// Fills only the members that belong to the message's kind, so a reused `out` keeps older content
// in the others. After false it may be partly filled and shouldn't be read.
bool decode(QByteArrayView body, Message &out)
{
    Reader r(body);
    const uint8_t kind = r.u8();
    switch (Kind(kind)) {
    case Kind::Tables: {
        // An entry is at least two empty strings, 4 + 4 = 8 bytes.
        const uint32_t n = r.count(8);
        out.tables.resize(n);
        for (SourceTableEntry &t : out.tables) {
            t.name = r.string();
            t.type = r.string();
        }
        break;
    }
    case Kind::Table:
        if (!readTable(r, out.table))
            return false;
        break;
    case Kind::Error:
        out.error.code = r.u32();
        out.error.description = r.string();
        break;
    case Kind::ReadTable: out.tableName = r.string(); break;
    case Kind::Picture:
        if (!readPicture(r, out.picture))
            return false;
        break;
    default: return false;
    }
    out.kind = Kind(kind);
    // The cases that don't test their own reads rely on this: atEnd() is false after a failed read
    // as well as when bytes are left over.
    return r.atEnd();
}
} // namespace SourceFrames
