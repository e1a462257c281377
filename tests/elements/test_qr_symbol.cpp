// QR codes by the program's own encoder keep the size and level zint gives the same data
// (a text beyond ASCII as UTF-8 after an ECI, as zint does when asked for ECI 26) and read
// back to it, through the barcode too; matrix symbols are drawn as rectangles that cover
// exactly their dark modules, far fewer than one a module.
#include "QrTestImages.h"

#include "elements/BarcodeEncoder.h"
#include "elements/BarcodeSymbology.h"
#include "elements/ModuleRects.h"
#include "elements/QrSegments.h"
#include "elements/QrSymbol.h"

#include <QPainter>

#include <gtest/gtest.h>
#include <random>
#include <zint.h>

namespace {
bool isAscii(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// zint's symbol of the same text (an ASCII text as the barcode encoded it before).
ModuleGrid zintModules(const QString &text)
{
    zint_symbol *s = ZBarcode_Create();
    s->symbology = BARCODE_QRCODE;
    s->input_mode = UNICODE_MODE;
    s->eci = isAscii(text) ? 0 : 26;
    const QByteArray utf8 = text.toUtf8();
    EXPECT_LT(ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size())),
              ZINT_ERROR);
    ModuleGrid grid;
    grid.width = s->width;
    grid.height = s->rows;
    for (int y = 0; y < s->rows; ++y)
        for (int x = 0; x < s->width; ++x)
            grid.dark.push_back((s->encoded_data[y][x >> 3] >> (x & 7)) & 1);
    ZBarcode_Delete(s);
    return grid;
}

// The barcode's rectangles drawn at `pixels` a unit, black on white.
QImage barcodeImage(const EncodedBarcode &code, int pixels = 4)
{
    QImage image(int(code.size.width()) * pixels, int(code.size.height()) * pixels, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter p(&image);
    p.scale(pixels, pixels);
    for (const QRectF &r : code.rects)
        p.fillRect(r, Qt::black);
    return image;
}

// Each module's count of covering rectangles (module units, no offset).
std::vector<int> coverCounts(const std::vector<QRectF> &rects, int width, int height)
{
    std::vector<int> counts(size_t(width * height), 0);
    for (const QRectF &r : rects)
        for (int y = int(r.top()); y < int(r.bottom()); ++y)
            for (int x = int(r.left()); x < int(r.right()); ++x)
                ++counts[size_t(y * width + x)];
    return counts;
}

ModuleGrid gridOf(const std::vector<const char *> &rows)
{
    ModuleGrid g;
    g.height = int(rows.size());
    g.width = int(strlen(rows.front()));
    for (const char *row : rows)
        for (const char *c = row; *c; ++c)
            g.dark.push_back(*c == '#');
    return g;
}
} // namespace

TEST(QrSymbol, KeepsZintsSizeAndLevelAndReadsBack)
{
    const QString cases[] = {
        QStringLiteral("1"),
        QStringLiteral("hello"),          // small enough for level H
        QStringLiteral("HELLO WORLD 42"), // alphanumeric
        QStringLiteral("Jane Sample 123 Any Street Springfield, ST 12345"),
        QStringLiteral("Christopher Dummyworth 7317 Birch Boulevard Westminster, State 90683"),
        QStringLiteral("https://track.example.com/p/PCL-2026-000417"),
        QStringLiteral("ABC123456789012345678901234567890abc"),         // a numeric run worth its own segment
        QStringLiteral("Gr\u00fc\u00dfe aus K\u00f6ln"),                // beyond ASCII: UTF-8 after an ECI
        QStringLiteral("\u0141ukasz M\u00fcller, Li\u00e8ge 4000"),     // and beyond ISO 8859-1
        QStringLiteral("\u5317\u4eac\u5e02 \u6d77\u6dc0\u533a 100080"), // CJK with digits and spaces
        QStringLiteral("\u00e9") + QString(14, QLatin1Char('a')), // 16 UTF-8 bytes: the most 1-L holds after the ECI
        QStringLiteral("\u00e9") + QString(15, QLatin1Char('a')),
        QString(17, QLatin1Char('a')), // the most bytes version 1-L holds
        QString(18, QLatin1Char('a')),
        QString(41, QLatin1Char('7')), // the most digits version 1-L holds
        QString(42, QLatin1Char('7')),
        QString(25, QLatin1Char('A')), // alphanumeric at the same edge
        QString(26, QLatin1Char('A')),
        QString(300, QLatin1Char('m')),  // versions 10-26 count bytes in 16 bits
        QString(2953, QLatin1Char('z')), // the most version 40-L holds
    };
    for (const QString &data : cases) {
        SCOPED_TRACE(data.left(40).toStdString() + " (" + std::to_string(data.size()) + ")");
        const std::optional<QrSymbol> ours = encodeQrSymbol(data);
        ASSERT_TRUE(ours.has_value());
        EXPECT_EQ(planQr(data)->eci, !isAscii(data));
        const ModuleGrid theirs = zintModules(data);
        EXPECT_EQ(ours->modules.width, theirs.width);
        EXPECT_EQ(ours->modules.width, 17 + 4 * ours->choice.version);
        const QrRead read = readQr(moduleImage(ours->modules, data.size() > 1000 ? 3 : 4));
        EXPECT_EQ(read.text, data);
        EXPECT_EQ(read.level, readQr(moduleImage(theirs, data.size() > 1000 ? 3 : 4)).level);
        EXPECT_EQ(read.level, levelName(ours->choice.level));
    }
    EXPECT_EQ(chooseQrSymbol(QStringLiteral("\u00e9") + QString(14, QLatin1Char('a')))->version, 1);
    EXPECT_EQ(chooseQrSymbol(QStringLiteral("\u00e9") + QString(15, QLatin1Char('a')))->version, 2);
    EXPECT_FALSE(chooseQrSymbol(QString(2954, QLatin1Char('z'))).has_value());
    // The ECI's 12 bits count too: 2952 bytes fit version 40 after it, 2953 only without it.
    EXPECT_EQ(chooseQrSymbol(QStringLiteral("\u00e9") + QString(2950, QLatin1Char('z')))->version, 40);
    EXPECT_FALSE(chooseQrSymbol(QStringLiteral("\u00e9") + QString(2951, QLatin1Char('z'))).has_value());
}

TEST(QrSymbol, EveryTextIsOursAndOnlyTooLongDataGoesThroughZint)
{
    const int32_t qr = barcodeSymbologyIndex(QStringLiteral("QR Code"));
    struct Case {
        const char *name;
        QString data;
        const char *error; // the start of zint's error text; none when the code is drawn
    };
    const Case cases[] = {
        {"Greek", QStringLiteral("\u03a9mega \u03b1\u03b2\u03b3"), nullptr},
        {"Polish and German", QStringLiteral("\u0141ukasz M\u00fcller, Bahnhofstra\u00dfe 5"), nullptr},
        {"an emoji beyond the 16-bit plane", QStringLiteral("Zo\u00eb \U0001F600 Li\u00e8ge"), nullptr},
        {"ASCII too long", QString(3000, QLatin1Char('z')), "Error 561"},
        {"beyond ASCII too long", QString(1500, QChar(0xe9)), "Error 561"},
        {"nothing", QString(), "Error 778"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const EncodedBarcodePtr code = encodeBarcode(qr, c.data, false);
        if (c.error) {
            EXPECT_TRUE(code->error.startsWith(QLatin1String(c.error))) << code->error.toStdString();
            continue;
        }
        ASSERT_TRUE(code->ok()) << code->error.toStdString();
        EXPECT_EQ(readQr(barcodeImage(*code)).text, c.data);
    }
}

TEST(ModuleRects, CoverEachDarkModuleOnce)
{
    struct Shape {
        const char *name;
        ModuleGrid grid;
        size_t rects; // the fewest a partition needs
    };
    const Shape shapes[] = {
        {"full", gridOf({"###", "###", "###"}), 1},
        {"checkerboard", gridOf({"#.#.", ".#.#", "#.#.", ".#.#"}), 8},
        {"plus", gridOf({".#.", "###", ".#."}), 3},
        {"finder ring", gridOf({"#####", "#...#", "#...#", "#####"}), 4},
        {"tall bar beside a row", gridOf({"#....", "#....", "#####"}), 2},
        {"empty", gridOf({"...", "..."}), 0},
    };
    for (const Shape &s : shapes) {
        SCOPED_TRACE(s.name);
        const std::vector<QRectF> rects = moduleRects(s.grid, 0);
        EXPECT_EQ(rects.size(), s.rects);
        const std::vector<int> counts = coverCounts(rects, s.grid.width, s.grid.height);
        for (size_t i = 0; i < counts.size(); ++i)
            EXPECT_EQ(counts[i], s.grid.dark[i] ? 1 : 0) << "module " << i;
    }

    // A random 40 x 40 pattern, and the quiet zone's offset.
    ModuleGrid noise;
    noise.width = noise.height = 40;
    std::mt19937 random(7);
    for (int i = 0; i < 1600; ++i)
        noise.dark.push_back(uint8_t(random() % 2));
    const std::vector<QRectF> rects = moduleRects(noise, 4);
    std::vector<QRectF> moved;
    for (const QRectF &r : rects)
        moved.push_back(r.translated(-4, -4));
    const std::vector<int> counts = coverCounts(moved, 40, 40);
    for (size_t i = 0; i < counts.size(); ++i)
        ASSERT_EQ(counts[i], noise.dark[i] ? 1 : 0) << "module " << i;
}

TEST(ModuleRects, MatrixSymbolsDrawFarFewerRectanglesThanDarkModules)
{
    const char *symbologies[] = {"QR Code", "Data Matrix", "Aztec"};
    const QString data = QStringLiteral("Maria Placeholder 7 Hill Road Lakeside, ST 34567");
    for (const char *name : symbologies) {
        SCOPED_TRACE(name);
        const EncodedBarcodePtr code = encodeBarcode(barcodeSymbologyIndex(QString::fromLatin1(name)), data, false);
        ASSERT_TRUE(code->ok());
        double area = 0, module = 1e9;
        for (const QRectF &r : code->rects) {
            area += r.width() * r.height();
            module = std::min({module, r.width(), r.height()});
        }
        const double darkModules = area / (module * module);
        EXPECT_LT(double(code->rects.size()), darkModules / 2) << code->rects.size() << " for " << darkModules;
    }
}
