// The metafile test of a picture's first bytes, apart from the decoder: the picture loader
// asks it of every picture, and the program itself does not link libwmf (its helper draws
// metafiles).
#include "elements/WmfDecoder.h"

#include <cstdint>

namespace {
uint16_t word(const QByteArray &b, int at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); }
} // namespace

bool looksLikeWmf(const QByteArray &bytes)
{
    if (bytes.size() >= 22 && uint8_t(bytes[0]) == 0xD7 && uint8_t(bytes[1]) == 0xCD && uint8_t(bytes[2]) == 0xC6 &&
        uint8_t(bytes[3]) == 0x9A)
        return true;
    if (bytes.size() < 18)
        return false;
    const uint16_t type = word(bytes, 0), headerWords = word(bytes, 2), version = word(bytes, 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0300 || version == 0x0100);
}
