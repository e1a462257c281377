// QR codes through libqrencode keep the size and level zint gave the same data and read
// back to it; matrix symbols are drawn as rectangles that cover exactly their dark modules,
// far fewer than one a module.
#include "BarcodeScan.h"

#include "elements/BarcodeEncoder.h"
#include "elements/BarcodeSymbology.h"
#include "elements/ModuleRects.h"
#include "elements/QrSymbol.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>
#include <zint.h>

namespace {
// The modules as a picture: `pixels` a module, a four-module quiet zone, black on white.
QImage moduleImage(const ModuleGrid &grid, int pixels = 4)
{
    const int quiet = 4 * pixels;
    QImage image(grid.width * pixels + 2 * quiet, grid.height * pixels + 2 * quiet, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter p(&image);
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            if (grid.at(x, y))
                p.fillRect(quiet + x * pixels, quiet + y * pixels, pixels, pixels, Qt::black);
    return image;
}

// zint's symbol of the same text, as the barcode encoded QR codes before.
ModuleGrid zintModules(const QString &text)
{
    zint_symbol *s = ZBarcode_Create();
    s->symbology = BARCODE_QRCODE;
    s->input_mode = UNICODE_MODE;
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

struct Read {
    QString text;
    std::string level;
};

Read readQr(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    return r.isValid() ? Read{QString::fromStdString(r.text()), r.ecLevel()} : Read{};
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
        QStringLiteral("ABC123456789012345678901234567890abc"), // a numeric run worth its own segment
        QStringLiteral("Gr\u00fc\u00dfe aus K\u00f6ln"),        // ISO 8859-1
        QString(17, QLatin1Char('a')),                          // the most bytes version 1-L holds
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
        const std::optional<QrSymbol> ours = encodeQrSymbol(data.toLatin1());
        ASSERT_TRUE(ours.has_value());
        const ModuleGrid theirs = zintModules(data);
        EXPECT_EQ(ours->modules.width, theirs.width);
        EXPECT_EQ(ours->modules.width, 17 + 4 * ours->choice.version);
        const Read read = readQr(moduleImage(ours->modules, data.size() > 1000 ? 3 : 4));
        EXPECT_EQ(read.text, data);
        EXPECT_EQ(read.level, readQr(moduleImage(theirs, data.size() > 1000 ? 3 : 4)).level);
        EXPECT_EQ(read.level, std::string(1, "LMQH"[int(ours->choice.level)]));
    }
    EXPECT_FALSE(chooseQrSymbol(QByteArray(2954, 'z')).has_value());
}

TEST(QrSymbol, DataBeyondIsoLatinAndTooLongDataGoThroughZint)
{
    const int32_t qr = barcodeSymbologyIndex(QStringLiteral("QR Code"));
    // zint's verdict on such data is kept as it was (it will not encode Greek without an ECI).
    const QString greek = QStringLiteral("\u03a9mega \u03b1\u03b2\u03b3");
    EXPECT_TRUE(encodeBarcode(qr, greek, false)->error.startsWith(QStringLiteral("Error 543")));
    EXPECT_TRUE(
        encodeBarcode(qr, QString(3000, QLatin1Char('z')), false)->error.startsWith(QStringLiteral("Error 561")));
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
