#include "data/sources/BiffStrings.h"

#include "platform/CodePage.h"

#include <cerrno>
#include <iconv.h>

namespace biff {

namespace {
// iconv's name for a Windows code page number; empty for the ones decoded without it.
QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case 367: // ASCII
    case 1252:
    case 32769: // Windows-1252 as BIFF2 to BIFF4 number it
    case 1200:  // UTF-16 is only ever declared by BIFF8, whose text does not use the code page
        return {};
    case 10000:
    case 32768: // Apple Roman as BIFF2 to BIFF4 number it
        return "MACINTOSH";
    case 10006: return "MACGREEK";
    case 10007: return "MACCYRILLIC";
    case 10029: return "MACCENTRALEUROPE";
    case 10079: return "MACICELAND";
    case 10081: return "MACTURKISH";
    case 1361: return "JOHAB";
    default: return "CP" + QByteArray::number(codePage);
    }
}

// Converts with iconv; a byte sequence the code page does not have becomes U+FFFD.
bool decodeWithIconv(const QByteArray &name, const uint8_t *data, size_t size, QString &out)
{
    iconv_t cd = iconv_open("UTF-16LE", name.constData());
    if (cd == iconv_t(-1))
        return false;
    std::vector<char> buffer(size * 4 + 16);
    char *in = const_cast<char *>(reinterpret_cast<const char *>(data));
    size_t inLeft = size;
    char *outPtr = buffer.data();
    size_t outLeft = buffer.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            // Cannot happen with four output bytes per input byte; stop rather than loop.
            break;
        }
        // EILSEQ or EINVAL: an unknown or cut sequence; replace one byte and go on.
        ++in;
        --inLeft;
        if (outLeft < 2)
            break;
        *outPtr++ = char(0xFD);
        *outPtr++ = char(0xFF);
        outLeft -= 2;
    }
    iconv_close(cd);
    const size_t written = buffer.size() - outLeft;
    out = QString(qsizetype(written / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < written; i += 2)
        out[qsizetype(i / 2)] = QChar(char16_t(uint8_t(buffer[i]) | uint8_t(buffer[i + 1]) << 8));
    return true;
}

// `count` characters, piece by piece: each CONTINUE record a string runs into starts with a
// new option byte saying whether its characters take one byte or two.
bool readCharacters(ByteCursor &cursor, size_t count, bool wide, QString &out)
{
    out.reserve(qsizetype(std::min(count, cursor.left())));
    while (count > 0) {
        if (cursor.atPieceEnd()) {
            uint8_t options = 0;
            if (!cursor.nextPiece() || !cursor.u8(options))
                return false;
            wide = options & 0x01;
        }
        const size_t width = wide ? 2 : 1;
        const size_t here = std::min(count, cursor.leftInPiece() / width);
        if (here == 0)
            return false; // half a character before the piece ends
        const uint8_t *p = cursor.takeInPiece(here * width);
        if (!p)
            return false;
        for (size_t i = 0; i < here; ++i)
            out.append(wide ? QChar(char16_t(p[2 * i] | p[2 * i + 1] << 8)) : QChar(char16_t(p[i])));
        count -= here;
    }
    return true;
}
} // namespace

CodePage::CodePage(int codePage) : m_codePage(codePage)
{
    const QByteArray name = iconvName(codePage);
    if (name.isEmpty())
        return;
    // Japanese, Chinese and Korean pages take one or two bytes a character.
    if (codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361) {
        m_iconvName = name;
        return;
    }
    QString one;
    for (int b = 0; b < 256; ++b) {
        const uint8_t byte = uint8_t(b);
        if (!decodeWithIconv(name, &byte, 1, one)) {
            m_table.clear();
            return;
        }
        m_table.push_back(one.size() == 1 ? char16_t(one[0].unicode()) : u'\uFFFD');
    }
}

QString CodePage::decode(const uint8_t *data, size_t size) const
{
    QString out;
    if (!m_iconvName.isEmpty() && decodeWithIconv(m_iconvName, data, size, out))
        return out;
    if (m_table.size() == 256) {
        out.resize(qsizetype(size));
        for (size_t i = 0; i < size; ++i)
            out[qsizetype(i)] = QChar(m_table[data[i]]);
        return out;
    }
    return ::CodePage::fromCp1252(reinterpret_cast<const char *>(data), qsizetype(size));
}

bool readByteString(ByteCursor &cursor, int lengthBytes, const CodePage &codePage, QString &out)
{
    uint16_t length = 0;
    uint8_t shortLength = 0;
    if (lengthBytes == 1 ? !cursor.u8(shortLength) : !cursor.u16(length))
        return false;
    if (lengthBytes == 1)
        length = shortLength;
    std::vector<uint8_t> bytes(length);
    if (!cursor.bytes(bytes.data(), length))
        return false;
    out = codePage.decode(bytes.data(), bytes.size());
    return true;
}

bool readUnicodeString(ByteCursor &cursor, int lengthBytes, QString &out)
{
    uint16_t count = 0;
    uint8_t shortCount = 0, options = 0;
    if (lengthBytes == 1 ? !cursor.u8(shortCount) : !cursor.u16(count))
        return false;
    if (lengthBytes == 1)
        count = shortCount;
    if (!cursor.u8(options))
        return false;
    uint16_t runs = 0;
    uint32_t phonetic = 0;
    if ((options & 0x08) && !cursor.u16(runs))
        return false;
    if ((options & 0x04) && !cursor.u32(phonetic))
        return false;
    out.clear();
    return readCharacters(cursor, count, options & 0x01, out) && cursor.skip(size_t(runs) * 4) && cursor.skip(phonetic);
}

bool readSharedStrings(ByteCursor &cursor, std::vector<QString> &out)
{
    uint32_t total = 0, unique = 0;
    if (!cursor.u32(total) || !cursor.u32(unique))
        return false;
    // Every string takes at least three bytes: never reserve more than the record can hold.
    out.reserve(std::min<size_t>(unique, cursor.left() / 3));
    for (uint32_t i = 0; i < unique; ++i) {
        // Some writers count more strings than they write; the cells then name the missing ones.
        if (cursor.left() == 0)
            break;
        QString s;
        if (!readUnicodeString(cursor, 2, s))
            return false;
        out.push_back(std::move(s));
    }
    return true;
}

} // namespace biff
