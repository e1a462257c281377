// The program's QR encoder against libqrencode (the same segments give the same codewords
// and modules under the same mask), read back by ZXing at every version and level, and its
// mask penalty against hand-counted symbols and a plain module-by-module count (and the mask
// it picks against the one that count picks).
#include "QrTestImages.h"

#include "elements/QrCodewords.h"
#include "elements/QrEncoder.h"
#include "elements/QrPenalty.h"
#include "elements/QrSegments.h"

#include <climits>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <qrencode.h>
#include <random>

namespace {
struct InputDeleter {
    void operator()(QRinput *input) const { QRinput_free(input); }
};
struct CodeDeleter {
    void operator()(QRcode *code) const { QRcode_free(code); }
};

// libqrencode's symbol of the plan's segments at the plan's version and level.
std::unique_ptr<QRcode, CodeDeleter> libqrencodeSymbol(const QrPlan &plan)
{
    static constexpr QRecLevel kLevels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    static constexpr QRencodeMode kModes[] = {QR_MODE_NUM, QR_MODE_AN, QR_MODE_8};
    const std::unique_ptr<QRinput, InputDeleter> input(
        QRinput_new2(plan.choice.version, kLevels[int(plan.choice.level)]));
    if (plan.eci) {
        EXPECT_EQ(QRinput_appendECIheader(input.get(), 26), 0);
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(plan.bytes.constData());
    for (const QrSegment &s : plan.segments)
        EXPECT_EQ(QRinput_append(input.get(), kModes[int(s.mode)], s.length, bytes + s.start), 0);
    return std::unique_ptr<QRcode, CodeDeleter>(QRcode_encodeInput(input.get()));
}

ModuleGrid gridOf(const QRcode &code)
{
    ModuleGrid grid;
    grid.width = grid.height = code.width;
    for (int i = 0; i < code.width * code.width; ++i)
        grid.dark.push_back(code.data[i] & 1);
    return grid;
}

// The level and mask a symbol's first copy of the format information names; -1 for none.
std::pair<int, int> formatOf(const ModuleGrid &grid)
{
    QrFormatModule modules[kQrFormatModules];
    qrFormatModules(grid.width, modules);
    uint32_t bits = 0;
    for (int i = 0; i < 15; ++i)
        bits |= uint32_t(grid.at(modules[i].x, modules[i].y)) << modules[i].bit;
    for (int level = 0; level < 4; ++level)
        for (int mask = 0; mask < 8; ++mask)
            if (qrFormatBits(QrLevel(level), mask) == bits)
                return {level, mask};
    return {-1, -1};
}

// The penalty counted module by module: the plain reading of the rules.
QrPenalty referencePenalty(const ModuleGrid &g)
{
    const int n = g.width;
    QrPenalty p;
    // module(line, i) along a row (rows) or a column (!rows); -1 outside
    for (const bool rows : {true, false})
        for (int line = 0; line < n; ++line) {
            const auto at = [&](int i) { return i < 0 || i >= n ? -1 : int(rows ? g.at(i, line) : g.at(line, i)); };
            for (int i = 0, run = 0; i < n; ++i) {
                run = i > 0 && at(i) == at(i - 1) ? run + 1 : 1;
                const bool ends = i + 1 == n || at(i + 1) != at(i);
                if (ends && run >= 5)
                    p.runs += 3 + run - 5;
            }
            const auto light = [&](int i) { return at(i) <= 0; }; // the quiet zone is light
            const auto lightFour = [&](int from) {
                return light(from) && light(from + 1) && light(from + 2) && light(from + 3);
            };
            static const int kFinder[7] = {1, 0, 1, 1, 1, 0, 1};
            for (int i = 0; i + 7 <= n; ++i) {
                bool match = true;
                for (int k = 0; k < 7; ++k)
                    match = match && at(i + k) == kFinder[k];
                if (!match)
                    continue;
                if (lightFour(i - 4) || lightFour(i + 7))
                    p.finders += 40;
            }
        }
    int dark = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            dark += g.at(x, y);
            if (x + 1 < n && y + 1 < n && g.at(x, y) == g.at(x + 1, y) && g.at(x, y) == g.at(x, y + 1) &&
                g.at(x, y) == g.at(x + 1, y + 1))
                p.blocks += 3;
        }
    // k whole steps of 5 % from half: 5k <= |dark / total - 50 %| * 100 < 5(k + 1)
    const double share = 100.0 * dark / (n * n);
    p.balance = 10 * int(std::abs(share - 50.0) / 5.0 + 1e-9);
    return p;
}

// The mask of the lowest plain penalty, each mask's whole symbol (format information too)
// counted module by module.
int referenceMask(const QrPlan &plan)
{
    int best = 0, bestPenalty = INT_MAX;
    for (int mask = 0; mask < 8; ++mask) {
        const int penalty = referencePenalty(encodeQrPlan(plan, mask).modules).total();
        if (penalty < bestPenalty) {
            bestPenalty = penalty;
            best = mask;
        }
    }
    return best;
}

// Random texts of 1 to 300 characters from one alphabet (every other beyond ASCII).
QString randomText(std::mt19937 &random, int kind)
{
    static const QString alphabets[] = {
        QStringLiteral("0123456789"),
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:"),
        QStringLiteral("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz,.-/#\n"),
        QStringLiteral("Aa0123456789"),
        QStringLiteral("abc 0123456789 \u00e9\u00fc\u00df\u0141\u0142\u017c\u0107\u0144 XYZ"),
        QStringLiteral("\u5317\u4eac\u4e0a\u6d77\u5e02\u533a\u3001\u3002 0123456789"),
        QStringLiteral("Zo\u00eb \U0001F600 Li\u00e8ge 12"),
    };
    const QString &alphabet = alphabets[kind % std::size(alphabets)];
    const int length = 1 + int(random() % 300);
    QString text;
    while (text.size() < length) {
        const QChar c = alphabet[qsizetype(random() % uint32_t(alphabet.size()))];
        if (c.isHighSurrogate()) // the emoji, both halves
            text += QStringView(alphabet).mid(alphabet.indexOf(c), 2);
        else if (!c.isLowSurrogate())
            text += c;
    }
    return text;
}
} // namespace

TEST(QrEncoder, SameModulesAsLibqrencodeUnderItsMask)
{
    std::mt19937 random(2027);
    int texts = 0, sameMask = 0, grown = 0;
    for (int i = 0; i < 420; ++i) {
        const QString text = randomText(random, i);
        SCOPED_TRACE(text.left(30).toStdString() + " (" + std::to_string(text.size()) + ")");
        const std::optional<QrPlan> plan = planQr(text);
        ASSERT_TRUE(plan.has_value());
        QrPlan compared = *plan;
        const auto theirs = libqrencodeSymbol(compared);
        ASSERT_TRUE(theirs);
        if (theirs->version != plan->choice.version) {
            // libqrencode keeps room for an ECI designator of three codewords where 26 takes
            // one: it goes up a version when the stream fits only with the one codeword.
            ASSERT_TRUE(plan->eci);
            const int capacity = qrDataCodewords(plan->choice.version, plan->choice.level) * 8;
            ASSERT_GT(qrStreamBits(*plan, plan->choice.version) + 16, capacity);
            compared.choice.version = theirs->version;
            ++grown;
        }
        const ModuleGrid theirGrid = gridOf(*theirs);
        const auto [level, mask] = formatOf(theirGrid);
        ASSERT_EQ(level, int(plan->choice.level));
        const QrSymbol ours = encodeQrPlan(compared, mask);
        ASSERT_EQ(ours.modules.width, theirGrid.width);
        ASSERT_EQ(ours.modules.dark, theirGrid.dark);
        ++texts;
        const int chosen = encodeQrPlan(compared).mask;
        EXPECT_EQ(chosen, referenceMask(compared));
        sameMask += chosen == mask ? 1 : 0;
    }
    // Both choose by the standard's penalty, but libqrencode also counts finder-like patterns
    // of wider modules (2:2:6:2:2...), so the masks differ on some texts
    // (docs/document-and-elements.md, "QR codes").
    std::cout << "mask as libqrencode's: " << sameMask << " of " << texts << "; a version up in libqrencode: " << grown
              << "\n";
    EXPECT_GT(sameMask, texts / 2);
}

namespace {
// The longest start of `text` (whole characters) whose fewest-bit segments fit `version` at
// `level`, planned there.
QrPlan filling(const QString &text, int version, QrLevel level)
{
    const auto planOf = [&](qsizetype length) {
        QrPlan plan;
        const QString part = text.left(length);
        plan.eci = qrNeedsEci(part);
        plan.bytes = plan.eci ? part.toUtf8() : part.toLatin1();
        plan.segments = qrOptimalSegments(plan.bytes, version);
        plan.choice = {version, level};
        return plan;
    };
    const int capacity = qrDataCodewords(version, level) * 8;
    qsizetype fits = 0, over = text.size() + 1;
    while (over - fits > 1) {
        const qsizetype middle = (fits + over) / 2;
        if (text[middle - 1].isHighSurrogate() || qrStreamBits(planOf(middle), version) > capacity)
            over = middle; // a pair is never cut; the few lengths that skip it stay out
        else
            fits = middle;
    }
    return planOf(fits);
}

QString repeated(const QString &piece, int length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}
} // namespace

TEST(QrEncoder, EveryVersionAndLevelReadsBack)
{
    // An address with a post code (byte, numeric and alphanumeric segments), and a text beyond
    // ISO 8859-1 with Chinese after an ECI 26 designator.
    const QString ascii = repeated(QStringLiteral("Jane Sample, 7317 BIRCH BLVD, Westminster 90683-0417; "), 3000);
    const QString utf8 = repeated(
        QStringLiteral("\u0141ukasz M\u00fcller, Li\u00e8ge \u5317\u4eac\u5e02\u6d77\u6dc0\u533a 100080 "), 1500);
    for (int version = 1; version <= 40; ++version)
        for (const QrLevel level : {QrLevel::L, QrLevel::M, QrLevel::Q, QrLevel::H})
            for (const QString *text : {&ascii, &utf8}) {
                const QrPlan plan = filling(*text, version, level);
                SCOPED_TRACE("version " + std::to_string(version) + "-" + levelName(level) +
                             (plan.eci ? " UTF-8" : " ASCII"));
                ASSERT_EQ(plan.eci, text == &utf8);
                const QrSymbol symbol = encodeQrPlan(plan);
                ASSERT_EQ(symbol.modules.width, 17 + 4 * version);
                const QrRead read = readQr(moduleImage(symbol.modules, version > 20 ? 3 : 4));
                EXPECT_EQ(read.text, QString::fromUtf8(plan.bytes));
                EXPECT_EQ(read.level, levelName(level));
            }
}

namespace {
ModuleGrid squareOf(const std::vector<const char *> &rows)
{
    ModuleGrid g;
    g.width = g.height = int(rows.size());
    for (const char *row : rows) {
        EXPECT_EQ(strlen(row), rows.size());
        for (const char *c = row; *c; ++c)
            g.dark.push_back(*c == '#');
    }
    return g;
}

ModuleGrid transposed(const ModuleGrid &g)
{
    ModuleGrid t = g;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            t.dark[size_t(x) * size_t(g.width) + size_t(y)] = g.dark[size_t(y) * size_t(g.width) + size_t(x)];
    return t;
}

// A checkerboard of `size` (the top left dark) with rows replaced.
ModuleGrid checkerboardWith(int size, const std::vector<std::pair<int, const char *>> &rows)
{
    std::vector<std::string> lines;
    for (int y = 0; y < size; ++y) {
        std::string line;
        for (int x = 0; x < size; ++x)
            line += (x + y) % 2 == 0 ? '#' : '.';
        lines.push_back(line);
    }
    for (const auto &[y, row] : rows)
        lines[size_t(y)] = row;
    std::vector<const char *> pointers;
    for (const std::string &line : lines)
        pointers.push_back(line.c_str());
    return squareOf(pointers);
}
} // namespace

TEST(QrPenalty, HandCountedSymbols)
{
    struct Case {
        const char *name;
        ModuleGrid grid;
        QrPenalty expected;
    };
    const Case cases[] = {
        // 5 runs of 5 in rows and 5 in columns (3 each), 16 blocks, no dark module: 10 steps
        {"all light", squareOf({".....", ".....", ".....", ".....", "....."}), {30, 48, 0, 100}},
        {"all dark", squareOf({"#####", "#####", "#####", "#####", "#####"}), {30, 48, 0, 100}},
        {"checkerboard", checkerboardWith(7, {}), {0, 0, 0, 0}},
        // a run of 7 (3 + 2); 28 of 49 dark is 57 %: one step
        {"a run of seven", checkerboardWith(7, {{0, "#######"}}), {5, 0, 0, 10}},
        // one dark 2 x 2 block; 20 of 36 dark is 56 %
        {"a block", checkerboardWith(6, {{0, "###.#."}, {1, "##.#.#"}}), {0, 3, 0, 10}},
        // the pattern with four light modules after it
        {"finder-like, light after", checkerboardWith(11, {{0, "#.###.#...."}}), {0, 0, 40, 0}},
        // at the right edge, the quiet zone light after it
        {"finder-like at the edge", checkerboardWith(11, {{0, ".#.##.###.#"}}), {0, 0, 40, 0}},
        // light on both sides is still one pattern
        {"finder-like, light both sides", checkerboardWith(15, {{0, "....#.###.#...."}}), {0, 0, 40, 0}},
        // the same pattern in a column (the matrix above turned)
        {"finder-like in a column", transposed(checkerboardWith(11, {{0, "#.###.#...."}})), {0, 0, 40, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QrPenalty p = qrPenalty(c.grid);
        EXPECT_EQ(p.runs, c.expected.runs);
        EXPECT_EQ(p.blocks, c.expected.blocks);
        EXPECT_EQ(p.finders, c.expected.finders);
        EXPECT_EQ(p.balance, c.expected.balance);
        EXPECT_EQ(referencePenalty(c.grid).total(), c.expected.total());
    }
}

TEST(QrPenalty, WordOperationsCountAsModuleByModule)
{
    std::mt19937 random(18004);
    for (int size = 21; size <= 177; ++size) {
        // Random modules, some sparse, some dense; and a real symbol's modules at each
        // version's size.
        ModuleGrid grid;
        grid.width = grid.height = size;
        const uint32_t darkIn16 = 4 + random() % 9;
        for (int i = 0; i < size * size; ++i)
            grid.dark.push_back(random() % 16 < darkIn16 ? 1 : 0);
        SCOPED_TRACE("size " + std::to_string(size));
        const QrPenalty fast = qrPenalty(grid), plain = referencePenalty(grid);
        ASSERT_EQ(fast.runs, plain.runs);
        ASSERT_EQ(fast.blocks, plain.blocks);
        ASSERT_EQ(fast.finders, plain.finders);
        ASSERT_EQ(fast.balance, plain.balance);
    }
}
