/*
 * Converts between Windows-1252 bytes and UTF-16 text one unit at a time, so the result is as long
 * as the input in both directions. Both share one table for 0x80..0x9F: decoding indexes it,
 * encoding searches it. Its entries are all different, so bytes that are decoded and encoded again
 * come back unchanged.
 */
#include "platform/CodePage.h"

#include <array>

namespace {
// 0x80..0x9F; the undefined slots keep their own value.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of `c`, or 0 when Windows-1252 has none (U+0000 itself is handled by the caller).
char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The position in the table gives the byte: U+20AC sits at index 0 and becomes 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return 0;
}
} // namespace

QString CodePage::fromCp1252(const char *data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray CodePage::toCp1252(const QString &text, bool *exact)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    const QChar *src = text.constData();
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i].unicode();
        const char b = encodeOne(c);
        if (b == 0 && c != 0) {
            all = false;
            dst[i] = '?';
        } else {
            dst[i] = b;
        }
    }
    if (exact)
        *exact = all;
    return out;
}
