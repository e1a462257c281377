#pragma once
// A QR code's matrix: the function patterns (finders with their separators, timing,
// alignment, the dark module, the version information from version 7), the codewords placed
// in the two-column zigzag from the bottom right, the eight masks and the format information
// (level and mask, BCH(15,5), masked with 0x5412).
#include "elements/QrSymbol.h"

#include <cstdint>
#include <vector>

struct QrMatrix {
    int size = 0;
    std::vector<uint8_t> dark;     // size * size, unmasked, the format modules light
    std::vector<uint8_t> function; // size * size: 1 where no codeword bit goes

    size_t index(int x, int y) const { return size_t(y) * size_t(size) + size_t(x); }
};

// The matrix of `version` with `codewords` (data and error correction, interleaved) placed.
QrMatrix qrMatrix(int version, const std::vector<uint8_t> &codewords);

// Whether mask `mask` (0-7) inverts the module in column x of row y.
bool qrMaskInverts(int mask, int x, int y);

// The 15 bits of format information of a level and mask, the highest first.
uint32_t qrFormatBits(QrLevel level, int mask);

// Where the format information goes: bit `bit` (0 the lowest) of each copy at (x, y).
struct QrFormatModule {
    uint8_t bit;
    uint8_t x, y;
};
constexpr int kQrFormatModules = 30;
void qrFormatModules(int size, QrFormatModule (&out)[kQrFormatModules]);

// The symbol with `mask` applied to the codeword modules and the format information written.
ModuleGrid qrMasked(const QrMatrix &matrix, QrLevel level, int mask);
