#include "elements/QrCodewords.h"

#include <algorithm>
#include <array>

namespace {
// Error correction codewords a block and the number of blocks, of versions 1 to 40 at
// levels L, M, Q, H.
constexpr std::array<std::array<uint8_t, 40>, 4> kEcPerBlock{{
    {7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
}};
constexpr std::array<std::array<uint8_t, 40>, 4> kBlocks{{
    {1, 1, 1, 1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
}};

// The modules left for codewords and remainder bits: the matrix less its finder patterns
// with their separators and format information, the timing patterns, the alignment
// patterns (less what they share with the timing patterns), the dark module and, from
// version 7, the version information.
constexpr int dataModules(int version)
{
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int alignments = version / 7 + 2;
        modules -= (25 * alignments - 10) * alignments - 55;
        if (version >= 7)
            modules -= 36;
    }
    return modules;
}

constexpr int dataCodewords(int version, int level)
{
    return dataModules(version) / 8 -
           kEcPerBlock[size_t(level)][size_t(version - 1)] * kBlocks[size_t(level)][size_t(version - 1)];
}

// The data codewords of the standard's capacity table, against which the block table is
// checked when this file compiles.
constexpr std::array<std::array<int, 4>, 40> kCapacity{{
    {19, 16, 13, 9},          {34, 28, 22, 16},         {55, 44, 34, 26},         {80, 64, 48, 36},
    {108, 86, 62, 46},        {136, 108, 76, 60},       {156, 124, 88, 66},       {194, 154, 110, 86},
    {232, 182, 132, 100},     {274, 216, 154, 122},     {324, 254, 180, 140},     {370, 290, 206, 158},
    {428, 334, 244, 180},     {461, 365, 261, 197},     {523, 415, 295, 223},     {589, 453, 325, 253},
    {647, 507, 367, 283},     {721, 563, 397, 313},     {795, 627, 445, 341},     {861, 669, 485, 385},
    {932, 714, 512, 406},     {1006, 782, 568, 442},    {1094, 860, 614, 464},    {1174, 914, 664, 514},
    {1276, 1000, 718, 538},   {1370, 1062, 754, 596},   {1468, 1128, 808, 628},   {1531, 1193, 871, 661},
    {1631, 1267, 911, 701},   {1735, 1373, 985, 745},   {1843, 1455, 1033, 793},  {1955, 1541, 1115, 845},
    {2071, 1631, 1171, 901},  {2191, 1725, 1231, 961},  {2306, 1812, 1286, 986},  {2434, 1914, 1354, 1054},
    {2566, 1992, 1426, 1096}, {2702, 2102, 1502, 1142}, {2812, 2216, 1582, 1222}, {2956, 2334, 1666, 1276},
}};

constexpr bool blockTableMatchesCapacity()
{
    for (int v = 1; v <= 40; ++v)
        for (int level = 0; level < 4; ++level)
            if (dataCodewords(v, level) != kCapacity[size_t(v - 1)][size_t(level)])
                return false;
    return true;
}
static_assert(blockTableMatchesCapacity());

// GF(256) over the polynomial x^8 + x^4 + x^3 + x^2 + 1, by logarithms.
struct Galois {
    std::array<uint8_t, 512> exp{};
    std::array<uint8_t, 256> log{};
    // The generator polynomial of each degree: (x - a^0)(x - a^1)..., its coefficients from
    // the highest power down, the leading 1 left out.
    std::array<std::array<uint8_t, 30>, 31> generator{};

    Galois()
    {
        int x = 1;
        for (int i = 0; i < 255; ++i) {
            exp[size_t(i)] = exp[size_t(i + 255)] = uint8_t(x);
            log[size_t(x)] = uint8_t(i);
            x <<= 1;
            if (x & 0x100)
                x ^= 0x11D;
        }
        for (int degree = 1; degree <= 30; ++degree) {
            std::array<uint8_t, 30> &g = generator[size_t(degree)];
            g[size_t(degree - 1)] = 1;
            for (int root = 0; root < degree; ++root) {
                // Multiply by (x - a^root): each coefficient times a^root plus the next.
                for (int j = 0; j < degree; ++j) {
                    g[size_t(j)] = multiply(g[size_t(j)], exp[size_t(root)]);
                    if (j + 1 < degree)
                        g[size_t(j)] ^= g[size_t(j + 1)];
                }
            }
        }
    }

    uint8_t multiply(uint8_t a, uint8_t b) const { return a == 0 || b == 0 ? 0 : exp[size_t(log[a]) + size_t(log[b])]; }
};

const Galois &galois()
{
    static const Galois field;
    return field;
}

class BitWriter {
public:
    explicit BitWriter(int capacityBytes) { m_bytes.reserve(size_t(capacityBytes)); }

    void put(uint32_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            if (m_bits % 8 == 0)
                m_bytes.push_back(0);
            if ((value >> i) & 1)
                m_bytes.back() |= uint8_t(0x80 >> (m_bits % 8));
            ++m_bits;
        }
    }
    int bits() const { return m_bits; }
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
    int m_bits = 0;
};

void putSegment(BitWriter &out, const QrSegment &s, const uint8_t *bytes, int version)
{
    static constexpr uint32_t kIndicator[] = {0x1, 0x2, 0x4};
    out.put(kIndicator[int(s.mode)], 4);
    out.put(uint32_t(s.length), qrCountBits(s.mode, version));
    const uint8_t *c = bytes + s.start;
    int i = 0;
    switch (s.mode) {
    case QrMode::Numeric:
        for (; i + 3 <= s.length; i += 3)
            out.put(uint32_t((c[i] - '0') * 100 + (c[i + 1] - '0') * 10 + (c[i + 2] - '0')), 10);
        if (s.length - i == 2)
            out.put(uint32_t((c[i] - '0') * 10 + (c[i + 1] - '0')), 7);
        else if (s.length - i == 1)
            out.put(uint32_t(c[i] - '0'), 4);
        break;
    case QrMode::Alphanumeric:
        for (; i + 2 <= s.length; i += 2)
            out.put(uint32_t(qrAlphanumericValue(c[i]) * 45 + qrAlphanumericValue(c[i + 1])), 11);
        if (i < s.length)
            out.put(uint32_t(qrAlphanumericValue(c[i])), 6);
        break;
    case QrMode::Byte:
        for (; i < s.length; ++i)
            out.put(c[i], 8);
        break;
    }
}
} // namespace

int qrDataCodewords(int version, QrLevel level) { return dataCodewords(version, int(level)); }

int qrTotalCodewords(int version) { return dataModules(version) / 8; }

std::vector<uint8_t> qrDataStream(const QrPlan &plan)
{
    const int version = plan.choice.version;
    const int capacity = qrDataCodewords(version, plan.choice.level);
    BitWriter out(capacity);
    if (plan.eci) {
        out.put(0x7, 4);
        out.put(26, 8);
    }
    const auto *bytes = reinterpret_cast<const uint8_t *>(plan.bytes.constData());
    for (const QrSegment &s : plan.segments)
        putSegment(out, s, bytes, version);
    // The terminator (as much of it as fits), zeros to the byte, then the pad codewords.
    out.put(0, std::min(4, capacity * 8 - out.bits()));
    out.put(0, (8 - out.bits() % 8) % 8);
    std::vector<uint8_t> data = out.take();
    for (bool first = true; int(data.size()) < capacity; first = !first)
        data.push_back(first ? 0xEC : 0x11);
    data.resize(size_t(capacity)); // a plan never overflows its version; were it to, it is cut
    return data;
}

std::vector<uint8_t> qrErrorCorrection(const uint8_t *data, int length, int ecCodewords)
{
    const Galois &gf = galois();
    const std::array<uint8_t, 30> &g = gf.generator[size_t(ecCodewords)];
    std::vector<uint8_t> remainder(size_t(ecCodewords), 0);
    for (int i = 0; i < length; ++i) {
        const uint8_t factor = data[i] ^ remainder[0];
        std::copy(remainder.begin() + 1, remainder.end(), remainder.begin());
        remainder.back() = 0;
        if (factor == 0)
            continue;
        const int logFactor = gf.log[factor];
        for (int j = 0; j < ecCodewords; ++j)
            if (g[size_t(j)] != 0)
                remainder[size_t(j)] ^= gf.exp[size_t(gf.log[g[size_t(j)]] + logFactor)];
    }
    return remainder;
}

std::vector<uint8_t> qrCodewords(const QrPlan &plan)
{
    const int version = plan.choice.version;
    const auto level = size_t(plan.choice.level);
    const int blocks = kBlocks[level][size_t(version - 1)];
    const int ec = kEcPerBlock[level][size_t(version - 1)];
    const int total = qrTotalCodewords(version);
    // The first blocks are one data codeword shorter than the last ones.
    const int shortBlocks = blocks - total % blocks;
    const int shortData = total / blocks - ec;
    const std::vector<uint8_t> data = qrDataStream(plan);

    std::vector<std::vector<uint8_t>> ecOf(static_cast<size_t>(blocks));
    std::vector<int> startOf(static_cast<size_t>(blocks));
    for (int b = 0, start = 0; b < blocks; ++b) {
        const int length = shortData + (b < shortBlocks ? 0 : 1);
        startOf[size_t(b)] = start;
        ecOf[size_t(b)] = qrErrorCorrection(data.data() + start, length, ec);
        start += length;
    }
    std::vector<uint8_t> out;
    out.reserve(size_t(total));
    for (int i = 0; i <= shortData; ++i)
        for (int b = 0; b < blocks; ++b)
            if (i < shortData || b >= shortBlocks)
                out.push_back(data[size_t(startOf[size_t(b)] + i)]);
    for (int i = 0; i < ec; ++i)
        for (int b = 0; b < blocks; ++b)
            out.push_back(ecOf[size_t(b)][size_t(i)]);
    return out;
}
