#include "elements/QrMatrix.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
class Builder {
public:
    explicit Builder(int version) : m_version(version)
    {
        m.size = 17 + 4 * version;
        m.dark.assign(size_t(m.size) * size_t(m.size), 0);
        m.function.assign(m.dark.size(), 0);
    }

    QrMatrix take(const std::vector<uint8_t> &codewords)
    {
        timing();
        finder(3, 3);
        finder(m.size - 4, 3);
        finder(3, m.size - 4);
        alignments();
        reserveFormat();
        version();
        place(codewords);
        return std::move(m);
    }

private:
    void set(int x, int y, bool dark)
    {
        m.dark[m.index(x, y)] = dark ? 1 : 0;
        m.function[m.index(x, y)] = 1;
    }

    void timing()
    {
        for (int i = 0; i < m.size; ++i) {
            set(6, i, i % 2 == 0);
            set(i, 6, i % 2 == 0);
        }
    }

    // The 7 x 7 finder centred on (cx, cy) and its light separator, cut by the edges.
    void finder(int cx, int cy)
    {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= m.size || y >= m.size)
                    continue;
                const int ring = std::max(std::abs(dx), std::abs(dy));
                set(x, y, ring != 2 && ring != 4);
            }
    }

    // The alignment patterns' centres in each direction: 6, then evenly spaced (an even
    // step) down from size - 7; every pair of them but the three under the finders.
    void alignments()
    {
        if (m_version == 1)
            return;
        const int count = m_version / 7 + 2;
        const int step = m_version == 32 ? 26 : (m_version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
        std::vector<int> centres(static_cast<size_t>(count));
        centres[0] = 6;
        for (int i = count - 1, p = m.size - 7; i >= 1; --i, p -= step)
            centres[size_t(i)] = p;
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j) {
                if ((i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0))
                    continue;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        set(centres[size_t(i)] + dx, centres[size_t(j)] + dy,
                            std::max(std::abs(dx), std::abs(dy)) != 1);
            }
    }

    // The format modules are function modules, left light until a mask is chosen; beside
    // the bottom-left copy sits the one module that is always dark.
    void reserveFormat()
    {
        QrFormatModule modules[kQrFormatModules];
        qrFormatModules(m.size, modules);
        for (const QrFormatModule &f : modules)
            set(f.x, f.y, false);
        set(8, m.size - 8, true);
    }

    // From version 7: the version in 6 bits and its BCH(18,6) remainder, twice.
    void version()
    {
        if (m_version < 7)
            return;
        uint32_t rem = uint32_t(m_version);
        for (int i = 0; i < 12; ++i)
            rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
        const uint32_t bits = uint32_t(m_version) << 12 | rem;
        for (int i = 0; i < 18; ++i) {
            const bool dark = (bits >> i) & 1;
            const int a = m.size - 11 + i % 3, b = i / 3;
            set(a, b, dark);
            set(b, a, dark);
        }
    }

    // Two columns at a time from the right, upwards then downwards, skipping the vertical
    // timing pattern; the remainder bits stay light.
    void place(const std::vector<uint8_t> &codewords)
    {
        const size_t bits = codewords.size() * 8;
        size_t i = 0;
        for (int right = m.size - 1; right >= 1; right -= 2) {
            if (right == 6)
                right = 5;
            const bool upward = ((right + 1) & 2) == 0;
            for (int vert = 0; vert < m.size; ++vert) {
                const int y = upward ? m.size - 1 - vert : vert;
                for (int j = 0; j < 2; ++j) {
                    const size_t at = m.index(right - j, y);
                    if (m.function[at] || i >= bits)
                        continue;
                    m.dark[at] = (codewords[i >> 3] >> (7 - (i & 7))) & 1;
                    ++i;
                }
            }
        }
    }

    int m_version;
    QrMatrix m;
};
} // namespace

QrMatrix qrMatrix(int version, const std::vector<uint8_t> &codewords) { return Builder(version).take(codewords); }

namespace {
template <int Mask> bool inverts(int x, int y)
{
    switch (Mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (x / 3 + y / 2) % 2 == 0;
    case 5: return x * y % 2 + x * y % 3 == 0;
    case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
    default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

template <int Mask> void applyMask(const QrMatrix &matrix, std::vector<uint8_t> &dark)
{
    for (int y = 0; y < matrix.size; ++y)
        for (int x = 0; x < matrix.size; ++x) {
            const size_t at = matrix.index(x, y);
            dark[at] ^= uint8_t(inverts<Mask>(x, y)) & uint8_t(matrix.function[at] ^ 1);
        }
}

template <int... Masks>
void applyMask(int mask, const QrMatrix &matrix, std::vector<uint8_t> &dark, std::integer_sequence<int, Masks...>)
{
    ((mask == Masks ? applyMask<Masks>(matrix, dark) : void()), ...);
}

template <int... Masks> bool inverts(int mask, int x, int y, std::integer_sequence<int, Masks...>)
{
    return ((mask == Masks && inverts<Masks>(x, y)) || ...);
}
} // namespace

bool qrMaskInverts(int mask, int x, int y) { return inverts(mask, x, y, std::make_integer_sequence<int, 8>()); }

uint32_t qrFormatBits(QrLevel level, int mask)
{
    static constexpr uint32_t kLevelBits[] = {1, 0, 3, 2}; // L M Q H
    const uint32_t data = kLevelBits[int(level)] << 3 | uint32_t(mask);
    uint32_t rem = data;
    for (int i = 0; i < 10; ++i)
        rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return (data << 10 | rem) ^ 0x5412;
}

void qrFormatModules(int size, QrFormatModule (&out)[kQrFormatModules])
{
    int n = 0;
    const auto put = [&](int bit, int x, int y) { out[n++] = {uint8_t(bit), uint8_t(x), uint8_t(y)}; };
    // Around the top-left finder: down column 8 (skipping the timing row), then left along row 8.
    for (int i = 0; i <= 5; ++i)
        put(i, 8, i);
    put(6, 8, 7);
    put(7, 8, 8);
    put(8, 7, 8);
    for (int i = 9; i < 15; ++i)
        put(i, 14 - i, 8);
    // The second copy: along row 8 under the top-right finder, up column 8 beside the bottom-left.
    for (int i = 0; i < 8; ++i)
        put(i, size - 1 - i, 8);
    for (int i = 8; i < 15; ++i)
        put(i, 8, size - 15 + i);
}

ModuleGrid qrMasked(const QrMatrix &matrix, QrLevel level, int mask)
{
    ModuleGrid grid;
    grid.width = grid.height = matrix.size;
    grid.dark = matrix.dark;
    applyMask(mask, matrix, grid.dark, std::make_integer_sequence<int, 8>());
    QrFormatModule modules[kQrFormatModules];
    qrFormatModules(matrix.size, modules);
    const uint32_t format = qrFormatBits(level, mask);
    for (const QrFormatModule &f : modules)
        grid.dark[matrix.index(f.x, f.y)] = (format >> f.bit) & 1;
    return grid;
}
