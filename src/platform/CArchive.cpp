/*
 * Encodes and decodes the stream's values, with each read method mirroring its write method. Short
 * forms are used where a value fits, and reserved values announce longer ones. Class references
 * depend on shared numbering: both directions advance m_nextIndex for every new class and every
 * object record, so records must be read in the order they were written.
 */
#include "platform/CArchive.h"

#include "platform/CodePage.h"
#include "platform/ColorValue.h"

#include <bit>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
} // namespace

CArchive::CArchive(QByteArray &out) : m_out(&out) {}

CArchive::CArchive(const char *data, qsizetype size) : m_pos(data), m_end(data + size) {}

void CArchive::throwEndOfFile() { throw CArchiveException(CArchiveException::EndOfFile, "the stream ends early"); }

void CArchive::writeF32(float v) { putLE(std::bit_cast<uint32_t>(v)); }

float CArchive::readF32() { return std::bit_cast<float>(getLE<uint32_t>()); }

void CArchive::adviseLargeBuffer(void *data, qsizetype size)
{
#ifdef __linux__
    // Only whole 2 MB pages inside the buffer can be advised, so the start is rounded up and the
    // end down. A buffer from 1 MB to 9 MB gives the range 2 MB to 8 MB.
    constexpr quintptr kBigPage = 2 * 1024 * 1024;
    if (size < qsizetype(4 * kBigPage))
        return;
    const quintptr begin = (quintptr(data) + kBigPage - 1) & ~(kBigPage - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(kBigPage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE); // a hint: failure is harmless
#else
    (void)data;
    (void)size;
#endif
}

char *CArchive::extend(qsizetype size)
{
    // Kept as an offset because resize() may move the buffer; for the same reason the returned
    // pointer holds only until the next write.
    const qsizetype at = m_out->size();
    m_out->resize(at + size);
    adviseLargeBuffer(m_out->data() + at, size);
    return m_out->data() + at;
}

void CArchive::writeColor(uint32_t argb) { writeU32(ColorValue::toStored(argb)); }

uint32_t CArchive::readColor() { return ColorValue::fromStored(readU32()); }

void CArchive::writeStringLength(uint32_t length)
{
    if (length < 0xFF) {
        writeU8(uint8_t(length));
        return;
    }
    writeU8(0xFF);
    // 0xFFFE is left out because it marks UTF-16 text. Length 254 is stored as FE, 255 as FF FF
    // 00, and 65534 as FF FF FF FE FF 00 00.
    if (length < 0xFFFE) {
        writeU16(uint16_t(length));
        return;
    }
    writeU16(0xFFFF);
    writeU32(length);
}

void CArchive::writeString(const QString &text)
{
    bool exact = false;
    const QByteArray bytes = CodePage::toCp1252(text, &exact);
    if (exact) {
        writeStringBytes(bytes);
        return;
    }
    // A character Windows-1252 can't hold: the UTF-16 form (0xFF 0xFFFE, the length in
    // UTF-16 units, the units), so a name or path in any script survives the next save.
    writeU8(0xFF);
    writeU16(0xFFFE);
    writeStringLength(uint32_t(text.size()));
    char *dst = extend(text.size() * 2);
    const QChar *src = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Low byte first, whatever the byte order of the machine.
        dst[2 * i] = char(src[i].unicode() & 0xFF);
        dst[2 * i + 1] = char(src[i].unicode() >> 8);
    }
}

void CArchive::writeStringBytes(const QByteArray &bytes)
{
    writeStringLength(uint32_t(bytes.size()));
    writeBytes(bytes.constData(), bytes.size());
}

quint64 CArchive::readStringLength(bool &wide)
{
    // 0xFF 0xFFFE announces UTF-16 text; its length follows in the same 1-, 3- or 7-byte form.
    wide = false;
    quint64 length = readU8();
    if (length < 0xFF)
        return length;
    uint16_t w = readU16();
    if (w == 0xFFFE) {
        wide = true;
        length = readU8();
        if (length < 0xFF)
            return length;
        w = readU16();
    }
    if (w < 0xFFFF)
        return w;
    const uint32_t d = readU32();
    // 0xFFFFFFFF announces a 64-bit length, low half first.
    if (d < 0xFFFFFFFFu)
        return d;
    length = readU32();
    return length | (quint64(readU32()) << 32);
}

QString CArchive::readString()
{
    bool wide = false;
    const quint64 length = readStringLength(wide);
    if (!wide)
        return CodePage::fromCp1252(readBytes(length), qsizetype(length));
    // Compared by halves because doubling could overflow: 2^63 units doubled wraps to 0 and would
    // pass the check in readBytes().
    if (length > quint64(bytesLeft()) / 2)
        throwEndOfFile();
    const char *p = readBytes(length * 2);
    QString text(qsizetype(length), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(text.data());
    for (quint64 i = 0; i < length; ++i)
        dst[i] = char16_t(uint8_t(p[2 * i]) | (uint8_t(p[2 * i + 1]) << 8));
    return text;
}

void CArchive::writeCount(uint32_t count)
{
    // 65534 is stored as FE FF, and 65535 as FF FF FF FF 00 00.
    if (count < 0xFFFF) {
        writeU16(uint16_t(count));
        return;
    }
    writeU16(0xFFFF);
    writeU32(count);
}

uint32_t CArchive::readCount()
{
    const uint16_t w = readU16();
    return w != 0xFFFF ? w : readU32();
}

const char *CArchive::readBytes(quint64 size)
{
    // Checked before the position moves, so a failed read leaves it where it was.
    require(size);
    const char *at = m_pos;
    m_pos += size;
    return at;
}

void CArchive::writeClassRef(const char *className)
{
    for (const auto &[name, index] : m_classes) {
        if (name == className) {
            // Index 0x7FFF must take the long form: with the class bit it would become 0xFFFF, the
            // new-class tag.
            if (index < kBigObjectTag) {
                writeU16(uint16_t(kClassTag | index));
            } else {
                writeU16(kBigObjectTag);
                writeU32(kBigClassTag | index);
            }
            ++m_nextIndex; // the object record
            return;
        }
    }
    const QByteArray name(className);
    writeU16(kNewClassTag);
    writeU16(0); // schema
    writeU16(uint16_t(name.size()));
    writeBytes(name.constData(), name.size());
    // A first class takes index 1 and its object 2. A second object of that class is written as
    // 0x8001 and takes 3, so the next new class gets 4.
    m_classes.emplace_back(name, m_nextIndex++);
    ++m_nextIndex; // the object record
}

QByteArray CArchive::readClassRef(uint16_t schema)
{
    const uint16_t tag = readU16();
    if (tag == kNewClassTag) {
        const uint16_t storedSchema = readU16();
        const uint16_t length = readU16();
        QByteArray name(readBytes(length), length);
        if (storedSchema != schema)
            throw CArchiveException(CArchiveException::BadSchema, "unexpected class schema");
        m_classes.emplace_back(name, m_nextIndex++);
        ++m_nextIndex;
        return name;
    }
    // The short form is widened to the long one by moving the class bit to the top: 0x8001 becomes
    // 0x80000001.
    const uint32_t obTag = tag == kBigObjectTag ? readU32() : (uint32_t(tag & kClassTag) << 16) | (tag & ~kClassTag);
    const uint32_t index = obTag & ~kBigClassTag;
    if (!(obTag & kBigClassTag))
        throw CArchiveException(CArchiveException::BadIndex,
                                index == 0 ? "null object reference" : "reference to an object read earlier");
    // Indices from m_nextIndex on haven't been given out yet.
    if (index == 0 || index >= m_nextIndex)
        throw CArchiveException(CArchiveException::BadIndex, "class index out of range");
    for (const auto &[name, at] : m_classes) {
        if (at == index) {
            ++m_nextIndex;
            return name;
        }
    }
    // The index is in range but not in the class table, so it was given to an object.
    throw CArchiveException(CArchiveException::BadClass, "class reference names an object");
}
