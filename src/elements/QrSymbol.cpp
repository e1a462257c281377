#include "elements/QrSymbol.h"

#include <qrencode.h>

#include <array>
#include <climits>
#include <memory>

namespace {
// Data codewords of versions 1 to 40 at levels L, M, Q, H.
constexpr std::array<std::array<int, 4>, 40> kDataCodewords{{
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

int capacityBits(int version, QrLevel level) { return kDataCodewords[size_t(version - 1)][size_t(level)] * 8; }

enum Mode { Numeric, Alphanumeric, Byte, kModes };

// Versions 1-9, 10-26 and 27-40 differ in the length of a segment's character count.
int countBits(Mode mode, int sizeClass)
{
    static constexpr int bits[kModes][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}};
    return bits[mode][sizeClass];
}

constexpr int kLastVersionOfClass[3] = {9, 26, 40};

bool isAlphanumeric(uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '$' || c == '%' || c == '*' ||
           c == '+' || c == '-' || c == '.' || c == '/' || c == ':';
}

bool fits(Mode mode, uint8_t c)
{
    switch (mode) {
    case Numeric: return c >= '0' && c <= '9';
    case Alphanumeric: return isAlphanumeric(c);
    default: return true;
    }
}

int segmentBits(Mode mode, int chars, int sizeClass)
{
    int data = 0;
    switch (mode) {
    case Numeric: data = chars / 3 * 10 + (chars % 3 == 2 ? 7 : chars % 3 == 1 ? 4 : 0); break;
    case Alphanumeric: data = chars / 2 * 11 + (chars % 2) * 6; break;
    default: data = chars * 8; break;
    }
    return 4 + countBits(mode, sizeClass) + data;
}

struct Segment {
    Mode mode;
    int start, length;
};

// The segmentation with the fewest bits: a shortest path over the characters, each mode's
// running cost kept in sixths of a bit (a digit costs 10/3 bits, an alphanumeric character
// 11/2) and rounded up to a whole bit where a segment ends.
std::vector<Segment> optimalSegments(const QByteArray &data, int sizeClass)
{
    constexpr int kInfinite = INT_MAX / 2;
    constexpr int kCharCost[kModes] = {20, 33, 48};
    const qsizetype n = data.size();
    std::vector<std::array<int8_t, kModes>> from(static_cast<size_t>(n));
    std::array<int, kModes> cost{};
    for (int m = 0; m < kModes; ++m)
        cost[size_t(m)] = (4 + countBits(Mode(m), sizeClass)) * 6;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = uint8_t(data[i]);
        std::array<int, kModes> next{};
        for (int m = 0; m < kModes; ++m) {
            next[size_t(m)] = fits(Mode(m), c) ? cost[size_t(m)] + kCharCost[m] : kInfinite;
            from[size_t(i)][size_t(m)] = int8_t(m);
        }
        // Starting a new segment of mode m at this character ends the previous one.
        for (int m = 0; m < kModes; ++m) {
            if (!fits(Mode(m), c))
                continue;
            for (int k = 0; k < kModes; ++k) {
                if (k == m || i == 0 || cost[size_t(k)] >= kInfinite)
                    continue;
                const int switched =
                    (cost[size_t(k)] + 5) / 6 * 6 + (4 + countBits(Mode(m), sizeClass)) * 6 + kCharCost[m];
                if (switched < next[size_t(m)]) {
                    next[size_t(m)] = switched;
                    from[size_t(i)][size_t(m)] = int8_t(k);
                }
            }
        }
        cost = next;
    }
    int mode = 0;
    for (int m = 1; m < kModes; ++m)
        if (cost[size_t(m)] < cost[size_t(mode)])
            mode = m;
    // Walk back: the mode of each character, then runs of one mode as segments.
    std::vector<int8_t> modes(static_cast<size_t>(n));
    for (qsizetype i = n - 1; i >= 0; --i) {
        modes[size_t(i)] = int8_t(mode);
        mode = from[size_t(i)][size_t(mode)];
    }
    std::vector<Segment> segments;
    for (qsizetype i = 0; i < n; ++i) {
        if (segments.empty() || segments.back().mode != modes[size_t(i)])
            segments.push_back({Mode(modes[size_t(i)]), int(i), 0});
        ++segments.back().length;
    }
    return segments;
}

int totalBits(const std::vector<Segment> &segments, int sizeClass)
{
    int bits = 0;
    for (const Segment &s : segments)
        bits += segmentBits(s.mode, s.length, sizeClass);
    return bits;
}

struct Plan {
    QrChoice choice;
    std::vector<Segment> segments;
};

std::optional<Plan> plan(const QByteArray &data)
{
    int first = 1;
    for (int sizeClass = 0; sizeClass < 3; ++sizeClass) {
        std::vector<Segment> segments = optimalSegments(data, sizeClass);
        const int bits = totalBits(segments, sizeClass);
        for (int v = first; v <= kLastVersionOfClass[sizeClass]; ++v) {
            if (bits > capacityBits(v, QrLevel::L))
                continue;
            QrLevel level = QrLevel::L;
            for (QrLevel higher : {QrLevel::M, QrLevel::Q, QrLevel::H})
                if (bits <= capacityBits(v, higher))
                    level = higher;
            return Plan{{v, level}, std::move(segments)};
        }
        first = kLastVersionOfClass[sizeClass] + 1;
    }
    return std::nullopt;
}

QRecLevel qrencodeLevel(QrLevel level)
{
    switch (level) {
    case QrLevel::L: return QR_ECLEVEL_L;
    case QrLevel::M: return QR_ECLEVEL_M;
    case QrLevel::Q: return QR_ECLEVEL_Q;
    default: return QR_ECLEVEL_H;
    }
}

QRencodeMode qrencodeMode(Mode mode)
{
    return mode == Numeric ? QR_MODE_NUM : mode == Alphanumeric ? QR_MODE_AN : QR_MODE_8;
}

struct InputDeleter {
    void operator()(QRinput *input) const { QRinput_free(input); }
};
struct CodeDeleter {
    void operator()(QRcode *code) const { QRcode_free(code); }
};
} // namespace

std::optional<QrChoice> chooseQrSymbol(const QByteArray &latin1)
{
    const std::optional<Plan> p = plan(latin1);
    return p ? std::optional<QrChoice>(p->choice) : std::nullopt;
}

std::optional<QrSymbol> encodeQrSymbol(const QByteArray &latin1)
{
    const std::optional<Plan> p = plan(latin1);
    if (!p)
        return std::nullopt;
    const std::unique_ptr<QRinput, InputDeleter> input(QRinput_new2(p->choice.version, qrencodeLevel(p->choice.level)));
    if (!input)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const unsigned char *>(latin1.constData());
    for (const Segment &s : p->segments)
        if (QRinput_append(input.get(), qrencodeMode(s.mode), s.length, bytes + s.start) != 0)
            return std::nullopt;
    const std::unique_ptr<QRcode, CodeDeleter> code(QRcode_encodeInput(input.get()));
    // The segments were counted to fit the version; libqrencode would only grow it if the
    // count were wrong.
    if (!code || code->version != p->choice.version)
        return std::nullopt;
    QrSymbol symbol;
    symbol.choice = p->choice;
    symbol.modules.width = symbol.modules.height = code->width;
    const size_t cells = size_t(code->width) * size_t(code->width);
    symbol.modules.dark.resize(cells);
    for (size_t i = 0; i < cells; ++i)
        symbol.modules.dark[i] = code->data[i] & 1;
    return symbol;
}
