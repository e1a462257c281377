#include "data/sources/AccessHeader.h"

#include "platform/CodePage.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <array>
#include <cstring>
#include <sodium.h>

namespace {
constexpr qsizetype kMaskStart = 0x18;
constexpr qsizetype kMaskLength = 128;
constexpr qsizetype kVersionAt = 0x14;
constexpr qsizetype kEncodingKeyAt = 0x3E;
constexpr qsizetype kPasswordAt = 0x42;
constexpr qsizetype kCreationDateAt = 0x72;

// The RC4 keystream of the key 0x6B39DAC7 that masks the header fields.
std::array<uint8_t, kMaskLength> headerMask()
{
    const uint8_t key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    std::array<uint8_t, 256> s;
    for (int i = 0; i < 256; ++i)
        s[i] = uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    std::array<uint8_t, kMaskLength> out;
    for (int n = 0, i = 0, j = 0; n < kMaskLength; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        out[n] = s[(s[i] + s[j]) & 0xFF];
    }
    return out;
}
} // namespace

std::optional<AccessHeader> AccessHeader::read(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    QByteArray page = file.read(kMaskStart + kMaskLength);
    if (page.size() < kMaskStart + kMaskLength || page[0] != 0 || !page.mid(4, 15).startsWith("Standard "))
        return std::nullopt;
    static const std::array<uint8_t, kMaskLength> mask = headerMask();
    for (qsizetype i = 0; i < kMaskLength; ++i)
        page[kMaskStart + i] = char(uint8_t(page[kMaskStart + i]) ^ mask[size_t(i)]);

    AccessHeader h;
    h.version = uint8_t(page[kVersionAt]);
    uint32_t encodingKey = 0;
    std::memcpy(&encodingKey, page.constData() + kEncodingKeyAt, 4);
    h.encrypted = encodingKey != 0;
    if (h.version == 0) {
        h.password = page.mid(kPasswordAt, 20);
    } else {
        // Jet 4 and later mask the password again with the whole days of the creation date.
        double created = 0;
        std::memcpy(&created, page.constData() + kCreationDateAt, 8);
        // The whole days as a 32-bit integer, saturated like the engine's conversion.
        const int32_t days = !(created == created)      ? 0
                             : created >= 2147483647.0  ? INT32_MAX
                             : created <= -2147483648.0 ? INT32_MIN
                                                        : int32_t(created);
        uint8_t dateMask[4];
        std::memcpy(dateMask, &days, 4);
        h.password = page.mid(kPasswordAt, 40);
        for (qsizetype i = 0; i < h.password.size(); ++i)
            h.password[i] = char(uint8_t(h.password[i]) ^ dateMask[i % 4]);
    }
    return h;
}

namespace {
// The stored password up to its terminating zero character, the rest zero: what follows
// the terminator is not part of it.
QByteArray storedPassword(const QByteArray &field, int unit)
{
    QByteArray out(field.size(), '\0');
    for (qsizetype i = 0; i + unit <= field.size(); i += unit) {
        if (field.mid(i, unit).count('\0') == unit)
            break;
        std::memcpy(out.data() + i, field.constData() + i, size_t(unit));
    }
    return out;
}
} // namespace

bool AccessHeader::accepts(const QString &given) const
{
    const int unit = version == 0 ? 1 : 2;
    QByteArray stored = storedPassword(password, unit);
    if (stored.count('\0') == stored.size())
        return true; // the database engine ignores a password given for an open database
    QByteArray typed = version == 0 ? CodePage::toCp1252(given)
                                    : QByteArray(reinterpret_cast<const char *>(given.utf16()), given.size() * 2);
    bool same = typed.size() <= stored.size();
    if (same) {
        typed.append(QByteArray(stored.size() - typed.size(), '\0'));
        same = sodium_memcmp(typed.constData(), stored.constData(), size_t(stored.size())) == 0;
    }
    sodium_memzero(typed.data(), size_t(typed.size()));
    sodium_memzero(stored.data(), size_t(stored.size()));
    return same;
}
