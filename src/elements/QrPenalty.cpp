#include "elements/QrPenalty.h"

#include <array>
#include <bit>
#include <climits>
#include <cstdlib>

namespace {
constexpr int kMaxSize = 177;
// A row or column of modules as bits, module i at bit i + kPad: the bits around it are 0
// (light), which stands for the quiet zone where a pattern looks past the edge.
constexpr int kPad = 4;
// A finder-like pattern looks up to four modules past the last one (bit size + 7), so a line
// takes (size + 11) bits rounded up to words: one up to version 9, three at version 40.
constexpr int kMaxWords = 3;

using Line = std::array<uint64_t, kMaxWords>;

// Bit i of the result is bit i + k of `a` (0 < k < 64).
template <int W> Line ahead(const Line &a, int k)
{
    Line r{};
    for (int w = 0; w < W; ++w)
        r[size_t(w)] = (a[size_t(w)] >> k) | (w + 1 < W ? a[size_t(w + 1)] << (64 - k) : 0);
    return r;
}

// Bit i of the result is bit i - k of `a` (0 < k < 64).
template <int W> Line behind(const Line &a, int k)
{
    Line r{};
    for (int w = 0; w < W; ++w)
        r[size_t(w)] = (a[size_t(w)] << k) | (w > 0 ? a[size_t(w - 1)] >> (64 - k) : 0);
    return r;
}

void setBit(Line &line, int i) { line[size_t((i + kPad) / 64)] |= uint64_t(1) << ((i + kPad) % 64); }

// The modules each mask inverts, by row and by column (the same lines transposed).
struct MaskLines {
    std::array<std::array<Line, kMaxSize>, 8> rows{}, columns{};

    MaskLines()
    {
        for (int mask = 0; mask < 8; ++mask)
            for (int y = 0; y < kMaxSize; ++y)
                for (int x = 0; x < kMaxSize; ++x)
                    if (qrMaskInverts(mask, x, y)) {
                        setBit(rows[size_t(mask)][size_t(y)], x);
                        setBit(columns[size_t(mask)][size_t(x)], y);
                    }
    }
};

const MaskLines &maskLines()
{
    static const MaskLines lines;
    return lines;
}

// A symbol before masking, as lines.
struct Unmasked {
    int size = 0;
    QrLevel level = QrLevel::L;
    std::array<Line, kMaxSize> rows{}, columns{};         // the modules
    std::array<Line, kMaxSize> openRows{}, openColumns{}; // the codeword modules a mask inverts
    QrFormatModule format[kQrFormatModules];
};

template <int W> struct Ops {
    static Line band(const Line &a, const Line &b)
    {
        Line r{};
        for (int w = 0; w < W; ++w)
            r[size_t(w)] = a[size_t(w)] & b[size_t(w)];
        return r;
    }
    static Line bor(const Line &a, const Line &b)
    {
        Line r{};
        for (int w = 0; w < W; ++w)
            r[size_t(w)] = a[size_t(w)] | b[size_t(w)];
        return r;
    }
    static Line andNot(const Line &a, const Line &b) // a & ~b
    {
        Line r{};
        for (int w = 0; w < W; ++w)
            r[size_t(w)] = a[size_t(w)] & ~b[size_t(w)];
        return r;
    }
    static Line invert(const Line &a)
    {
        Line r{};
        for (int w = 0; w < W; ++w)
            r[size_t(w)] = ~a[size_t(w)];
        return r;
    }
    static int count(const Line &a)
    {
        int n = 0;
        for (int w = 0; w < W; ++w)
            n += std::popcount(a[size_t(w)]);
        return n;
    }
    static bool any(const Line &a)
    {
        uint64_t r = 0;
        for (int w = 0; w < W; ++w)
            r |= a[size_t(w)];
        return r != 0;
    }

    // N1 of the runs of one colour (`c` set where the modules are of it).
    static int runs(const Line &c)
    {
        // Bit i of five: modules i to i + 4 are all of the colour; a run of n >= 5 sets n - 4
        // of them, and its first one has none before it.
        const Line two = band(c, ahead<W>(c, 1));
        const Line four = band(two, ahead<W>(two, 2));
        const Line five = band(four, ahead<W>(c, 4));
        if (!any(five))
            return 0;
        return count(five) + 2 * count(andNot(five, behind<W>(five, 1)));
    }

    // N1 and N3 of one line.
    static void line(const Line &dark, const Line &valid, QrPenalty &p)
    {
        const Line light = andNot(valid, dark);
        p.runs += runs(dark) + runs(light);
        const Line outside = invert(dark); // light, the quiet zone included
        // 1011101 starting at bit i.
        const Line d2 = band(dark, ahead<W>(outside, 1));                     // 10
        const Line d4 = band(d2, ahead<W>(band(dark, ahead<W>(dark, 1)), 2)); // 1011
        const Line d5 = band(d4, ahead<W>(dark, 4));                          // 10111
        const Line finder = band(d5, ahead<W>(band(outside, ahead<W>(dark, 1)), 5));
        if (!any(finder))
            return;
        const Line l2 = band(outside, ahead<W>(outside, 1));
        const Line l4 = band(l2, ahead<W>(l2, 2)); // bits i to i + 3 light
        const Line beside = bor(behind<W>(l4, 4), ahead<W>(l4, 7));
        p.finders += 40 * count(band(finder, beside));
    }

    static int blocks(const Line &upper, const Line &lower, const Line &valid)
    {
        const Line dark = band(upper, lower);
        const Line light = andNot(andNot(valid, upper), lower);
        return 3 * (count(band(dark, ahead<W>(dark, 1))) + count(band(light, ahead<W>(light, 1))));
    }

    static QrPenalty symbol(const Line *rows, const Line *columns, int size)
    {
        Line valid{};
        for (int i = 0; i < size; ++i)
            valid[size_t((i + kPad) / 64)] |= uint64_t(1) << ((i + kPad) % 64);
        QrPenalty p;
        int dark = 0;
        for (int i = 0; i < size; ++i) {
            line(rows[i], valid, p);
            line(columns[i], valid, p);
            dark += count(rows[i]);
            if (i + 1 < size)
                p.blocks += blocks(rows[i], rows[i + 1], valid);
        }
        const int total = size * size;
        p.balance = 10 * (std::abs(20 * dark - 10 * total) / total);
        return p;
    }

    // Each mask applied to the codeword modules (`open`) of `base`, with its format
    // information, and scored.
    static int bestMask(const Unmasked &in)
    {
        const MaskLines &masks = maskLines();
        std::array<Line, kMaxSize> rows{}, columns{};
        int best = 0, bestPenalty = INT_MAX;
        for (int mask = 0; mask < 8; ++mask) {
            const auto &maskRows = masks.rows[size_t(mask)];
            const auto &maskColumns = masks.columns[size_t(mask)];
            for (size_t i = 0; i < size_t(in.size); ++i)
                for (size_t w = 0; w < size_t(W); ++w) {
                    rows[i][w] = in.rows[i][w] ^ (maskRows[i][w] & in.openRows[i][w]);
                    columns[i][w] = in.columns[i][w] ^ (maskColumns[i][w] & in.openColumns[i][w]);
                }
            const uint32_t bits = qrFormatBits(in.level, mask);
            for (const QrFormatModule &f : in.format)
                if ((bits >> f.bit) & 1) {
                    setBit(rows[f.y], f.x);
                    setBit(columns[f.x], f.y);
                }
            const int penalty = symbol(rows.data(), columns.data(), in.size).total();
            if (penalty < bestPenalty) {
                bestPenalty = penalty;
                best = mask;
            }
        }
        return best;
    }
};

int wordsFor(int size) { return (size + 2 * kPad + 3 + 63) / 64; }

QrPenalty penaltyOf(const Line *rows, const Line *columns, int size)
{
    const int words = wordsFor(size);
    return words == 1   ? Ops<1>::symbol(rows, columns, size)
           : words == 2 ? Ops<2>::symbol(rows, columns, size)
                        : Ops<3>::symbol(rows, columns, size);
}

int bestMaskAnyWidth(const Unmasked &in)
{
    const int words = wordsFor(in.size);
    return words == 1 ? Ops<1>::bestMask(in) : words == 2 ? Ops<2>::bestMask(in) : Ops<3>::bestMask(in);
}

// The mask choice with everything inlined, once for processors with a population count
// instruction (x86-64 has it from 2008 on, but not in the baseline the program is built for).
#if defined(__x86_64__) || defined(__i386__)
__attribute__((flatten, target("popcnt"))) int bestMaskWithPopcnt(const Unmasked &in) { return bestMaskAnyWidth(in); }
#endif
__attribute__((flatten)) int bestMaskPlain(const Unmasked &in) { return bestMaskAnyWidth(in); }

int bestMaskOf(const Unmasked &in)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool popcnt = __builtin_cpu_supports("popcnt");
    if (popcnt)
        return bestMaskWithPopcnt(in);
#endif
    return bestMaskPlain(in);
}

} // namespace

QrPenalty qrPenalty(const ModuleGrid &grid)
{
    std::array<Line, kMaxSize> rows{}, columns{};
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            if (grid.at(x, y)) {
                setBit(rows[size_t(y)], x);
                setBit(columns[size_t(x)], y);
            }
    return penaltyOf(rows.data(), columns.data(), grid.width);
}

int chooseQrMask(const QrMatrix &matrix, QrLevel level)
{
    Unmasked in;
    in.size = matrix.size;
    in.level = level;
    // Without a branch a module: they are dark or light at random.
    for (int y = 0; y < matrix.size; ++y) {
        const size_t columnWord = size_t((y + kPad) / 64);
        const int columnBit = (y + kPad) % 64;
        for (int x = 0; x < matrix.size; ++x) {
            const size_t at = matrix.index(x, y);
            const auto dark = uint64_t(matrix.dark[at]), open = uint64_t(matrix.function[at] ^ 1);
            const size_t rowWord = size_t((x + kPad) / 64);
            const int rowBit = (x + kPad) % 64;
            in.rows[size_t(y)][rowWord] |= dark << rowBit;
            in.columns[size_t(x)][columnWord] |= dark << columnBit;
            in.openRows[size_t(y)][rowWord] |= open << rowBit;
            in.openColumns[size_t(x)][columnWord] |= open << columnBit;
        }
    }
    qrFormatModules(matrix.size, in.format);
    return bestMaskOf(in);
}
