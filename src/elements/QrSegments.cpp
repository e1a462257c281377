/*
 * Plans how a text becomes QR segments and which version and level hold them. planQr turns the
 * text into bytes, then for each version range finds the cheapest segmentation with a shortest
 * path and looks for the first version whose capacity at level L is enough. A segmentation depends
 * on the version only through the width of the character count, so one result serves a whole
 * range. The functions that take a version map it to the same ranges, so their figures agree with
 * the plan.
 */
#include "elements/QrSegments.h"

#include "elements/QrCodewords.h"

#include <array>
#include <climits>

namespace {
constexpr int kModes = 3;

// Versions 1-9, 10-26 and 27-40 differ in the length of a segment's character count.
int countBits(int mode, int sizeClass)
{
    // Indexed by the numeric value of QrMode, so the rows must stay in the order of its
    // enumerators.
    static constexpr int bits[kModes][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}};
    return bits[mode][sizeClass];
}

int sizeClassOf(int version) { return version <= 9 ? 0 : version <= 26 ? 1 : 2; }

// Must agree with sizeClassOf: planQr walks the versions by these limits.
constexpr int kLastVersionOfClass[3] = {9, 26, 40};

bool fits(int mode, uint8_t c)
{
    // Byte mode takes any value, so every character leaves at least one mode with a finite cost.
    switch (QrMode(mode)) {
    case QrMode::Numeric: return c >= '0' && c <= '9';
    case QrMode::Alphanumeric: return qrAlphanumericValue(c) >= 0;
    default: return true;
    }
}

int segmentBits(QrMode mode, int chars, int sizeClass)
{
    int data = 0;
    switch (mode) {
    // A remainder of two digits takes 7 bits and of one 4: 8 digits are 2 * 10 + 7 = 27 bits.
    case QrMode::Numeric: data = chars / 3 * 10 + (chars % 3 == 2 ? 7 : chars % 3 == 1 ? 4 : 0); break;
    case QrMode::Alphanumeric: data = chars / 2 * 11 + (chars % 2) * 6; break;
    default: data = chars * 8; break;
    }
    return 4 + countBits(int(mode), sizeClass) + data;
}

// The segmentation with the fewest bits: a shortest path over the characters, each mode's
// running cost kept in sixths of a bit (a digit costs 10/3 bits, an alphanumeric character
// 11/2) and rounded up to a whole bit where a segment ends.
std::vector<QrSegment> optimalSegments(const QByteArray &data, int sizeClass)
{
    // Half of INT_MAX, so that adding a character's cost cannot overflow.
    constexpr int kInfinite = INT_MAX / 2;
    constexpr int kCharCost[kModes] = {20, 33, 48};
    const qsizetype n = data.size();
    std::vector<std::array<int8_t, kModes>> from(static_cast<size_t>(n));
    std::array<int, kModes> cost{};
    for (int m = 0; m < kModes; ++m)
        cost[size_t(m)] = (4 + countBits(m, sizeClass)) * 6;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = uint8_t(data[i]);
        std::array<int, kModes> next{};
        for (int m = 0; m < kModes; ++m) {
            next[size_t(m)] = fits(m, c) ? cost[size_t(m)] + kCharCost[m] : kInfinite;
            from[size_t(i)][size_t(m)] = int8_t(m);
        }
        // Starting a new segment of mode m at this character ends the previous one.
        for (int m = 0; m < kModes; ++m) {
            if (!fits(m, c))
                continue;
            for (int k = 0; k < kModes; ++k) {
                // At the first character there is no earlier segment to end: the starting costs
                // already hold each mode's header.
                if (k == m || i == 0 || cost[size_t(k)] >= kInfinite)
                    continue;
                // One digit in versions 1-9 costs 84 + 20 = 104 sixths, rounded up to 108: the 18
                // bits (4 + 10 + 4) segmentBits gives.
                const int switched = (cost[size_t(k)] + 5) / 6 * 6 + (4 + countBits(m, sizeClass)) * 6 + kCharCost[m];
                // A tie keeps the current segment going.
                if (switched < next[size_t(m)]) {
                    next[size_t(m)] = switched;
                    from[size_t(i)][size_t(m)] = int8_t(k);
                }
            }
        }
        cost = next;
    }
    // No rounding is needed here: the lowest cost in sixths is also the lowest once rounded up.
    int mode = 0;
    for (int m = 1; m < kModes; ++m)
        if (cost[size_t(m)] < cost[size_t(mode)])
            mode = m;
    // Walk back: the mode of each character, then runs of one mode as segments.
    std::vector<int8_t> modes(static_cast<size_t>(n));
    for (qsizetype i = n - 1; i >= 0; --i) {
        modes[size_t(i)] = int8_t(mode);
        // The entry for character i holds the mode of character i - 1, which the next step back
        // needs.
        mode = from[size_t(i)][size_t(mode)];
    }
    std::vector<QrSegment> segments;
    for (qsizetype i = 0; i < n; ++i) {
        if (segments.empty() || segments.back().mode != QrMode(modes[size_t(i)]))
            segments.push_back({QrMode(modes[size_t(i)]), int(i), 0});
        ++segments.back().length;
    }
    return segments;
}

int totalBits(const std::vector<QrSegment> &segments, int sizeClass)
{
    int bits = 0;
    for (const QrSegment &s : segments)
        bits += segmentBits(s.mode, s.length, sizeClass);
    return bits;
}
} // namespace

bool qrNeedsEci(const QString &text)
{
    // Surrogates lie above 0x80 too, so characters outside the basic plane count.
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return true;
    return false;
}

int qrAlphanumericValue(uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    switch (c) {
    case ' ': return 36;
    case '$': return 37;
    case '%': return 38;
    case '*': return 39;
    case '+': return 40;
    case '-': return 41;
    case '.': return 42;
    case '/': return 43;
    case ':': return 44;
    default: return -1;
    }
}

std::vector<QrSegment> qrOptimalSegments(const QByteArray &bytes, int version)
{
    return optimalSegments(bytes, sizeClassOf(version));
}

int qrStreamBits(const QrPlan &plan, int version)
{
    return (plan.eci ? kQrEciBits : 0) + totalBits(plan.segments, sizeClassOf(version));
}

int qrCountBits(QrMode mode, int version) { return countBits(int(mode), sizeClassOf(version)); }

std::optional<QrPlan> planQr(const QString &text)
{
    QrPlan plan;
    plan.eci = qrNeedsEci(text);
    plan.bytes = plan.eci ? text.toUtf8() : text.toLatin1();
    const int header = plan.eci ? kQrEciBits : 0;
    int first = 1;
    for (int sizeClass = 0; sizeClass < 3; ++sizeClass) {
        std::vector<QrSegment> segments = optimalSegments(plan.bytes, sizeClass);
        const int bits = header + totalBits(segments, sizeClass);
        for (int v = first; v <= kLastVersionOfClass[sizeClass]; ++v) {
            if (bits > qrDataCodewords(v, QrLevel::L) * 8)
                continue;
            QrLevel level = QrLevel::L;
            // Capacity falls from M to H, so the last level that fits is the highest.
            for (QrLevel higher : {QrLevel::M, QrLevel::Q, QrLevel::H})
                if (bits <= qrDataCodewords(v, higher) * 8)
                    level = higher;
            plan.choice = {v, level};
            // The moved-from list is not used again, as the function returns at once.
            plan.segments = std::move(segments);
            return plan;
        }
        first = kLastVersionOfClass[sizeClass] + 1;
    }
    return std::nullopt;
}
