// The picture loader over real files of every format, and its two failure forms.
#include "elements/PictureLoader.h"
#include "elements/WmfDecoder.h"

#include "../data/IsolationTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {
QString fixture(const char *name) { return QStringLiteral(LABEL_FIXTURES "/pictures/") + QLatin1String(name); }

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qAlpha(a) - qAlpha(b)) <= tolerance && std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

TEST(PictureLoader, DecodesEveryFormatToArgb)
{
    struct Case {
        const char *file;
        int width, height;
        QPoint probe;
        QRgb expected;
        int tolerance;
    };
    const Case cases[] = {
        // BMP: 1-bit, RLE8, 32-bit without alpha, V5 header, OS/2 core header
        {"bmpsuite_pal1.bmp", 127, 64, {126, 63}, 0xFF000000, 0},
        {"bmpsuite_pal8rle.bmp", 127, 64, {0, 0}, 0xFFFF0000, 0},
        {"bmpsuite_rgb32.bmp", 127, 64, {0, 0}, 0xFFFF0000, 0},
        {"pillow_hopper.bmp", 128, 128, {64, 64}, 0xFFAD4637, 0},
        {"imagers_Core_1_Bit_os2.bmp", 435, 353, {0, 0}, 0xFF000000, 0},
        // GIF: palette, transparent index, the first frame of an animation
        {"pillow_hopper.gif", 128, 128, {64, 64}, 0xFFAD4637, 24},
        {"pillow_transparent.gif", 200, 150, {0, 0}, 0x00000000, 0},
        {"pillow_dispose_bgnd.gif", 100, 100, {0, 0}, 0xFF87CEEB, 0},
        // JPEG: baseline and progressive
        {"pillow_hopper.jpg", 128, 128, {64, 64}, 0xFFAD4637, 12},
        {"imagers_progressive_cat.jpg", 320, 240, {160, 120}, 0xFFD5DCE6, 12},
        {"pillow_flower.jpg", 480, 360, {240, 180}, 0xFFFF9D6C, 12},
        // PNG: RGB, RGBA with alpha kept, palette with tRNS, animated (default image)
        {"pillow_hopper.png", 128, 128, {64, 64}, 0xFFAD4637, 0},
        {"pngsuite_basn6a08.png", 32, 32, {31, 31}, 0xFF0020FF, 0},
        {"pngsuite_tp1n3p08.png", 32, 32, {0, 0}, 0x00000000, 0},
        {"imagers_apng_ball.png", 100, 100, {0, 0}, 0x00000000, 0},
        // TIFF: plain, LZW, the first page of three, CCITT group 4
        {"pillow_hopper.tif", 128, 128, {64, 64}, 0xFFAD4637, 0},
        {"pillow_hopper_lzw.tif", 128, 128, {64, 64}, 0xFFAD4637, 0},
        {"pillow_multipage.tiff", 10, 10, {5, 5}, 0xFF008000, 0},
        {"imagers_fax4.tiff", 460, 307, {0, 0}, 0xFF000000, 0},
        // ICO: BMP entries with alpha, a PNG entry
        {"pillow_python.ico", 16, 16, {0, 0}, 0x00000000, 0},
        {"pillow_pillow.ico", 256, 256, {0, 0}, 0x00000000, 0},
        {"imagers_png-32bpp-alpha.ico", 32, 32, {16, 16}, 0xFF999999, 0},
        // WMF at 96 dots per inch: placeable (size from the header), plain (size from the
        // window extent); what the metafile does not draw stays clear
        {"libwmf_ant.wmf", 211, 137, {105, 68}, 0xFFFF0000, 0},
        {"libwmf_sample.wmf", 302, 271, {0, 0}, 0x00000000, 0},
        {"libwmf_ant.wmf", 211, 137, {0, 0}, 0x00000000, 0},
        {"libwmf_arrow01.wmf", 169, 158, {84, 79}, 0xFFFA9493, 8},
        {"libwmf_anim0002.wmf", 394, 364, {197, 182}, 0xFF000000, 0},
        {"pillow_drawing.wmf", 109, 109, {54, 54}, 0xFFFF0000, 0},
        {"libwmf_p0000016_nonplaceable.wmf", 539, 36, {0, 0}, 0x00000000, 0},
    };
    for (const Case &c : cases) {
        const PicturePtr p = loadPicture(fixture(c.file));
        ASSERT_TRUE(p) << c.file;
        EXPECT_EQ(p->format(), QImage::Format_ARGB32) << c.file;
        EXPECT_EQ(p->size(), QSize(c.width, c.height)) << c.file;
        if (p->size() != QSize(c.width, c.height))
            continue;
        const QRgb got = p->pixel(c.probe);
        // fully transparent pixels may keep any colour
        const QRgb compare = qAlpha(c.expected) == 0 ? (got & 0xFF000000) : got;
        EXPECT_TRUE(near(compare, c.expected, c.tolerance))
            << c.file << ": " << std::hex << got << " expected " << c.expected;
    }
}

TEST(PictureLoader, TheNonPlaceableMetafileDrawsItsText)
{
    const PicturePtr p = loadPicture(fixture("libwmf_p0000016_nonplaceable.wmf"));
    ASSERT_TRUE(p);
    int dark = 0;
    for (int y = 0; y < p->height(); ++y)
        for (int x = 0; x < p->width(); ++x)
            dark += qGray(p->pixel(x, y)) < 100;
    EXPECT_GT(dark, 500);
}

TEST(PictureLoader, AMetafileClaimingARecordLargerThanItselfStillDraws)
{
    // The header's largest-record size sizes the player's buffer: 0x7FFFFFFF words asked for
    // 4 GB (the same size is refused or takes the machine's memory, depending on it).
    QFile f(fixture("libwmf_arrow01.wmf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    const int field = 22 + 12; // after the placeable header
    for (int i = 0; i < 4; ++i)
        bytes[field + i] = i == 3 ? '\x7f' : '\xff';
    const PicturePtr p = decodePicture(bytes);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size(), QSize(169, 158));
}

TEST(PictureLoader, TextThatFreeTypeCannotRenderIsLeftOutOfTheMetafile)
{
    // A font 145 times as wide as it is high, turned: libwmf's device drew from the bitmap
    // FreeType didn't make. Its one character is left out; the picture still decodes, in the
    // helper as in this process (where the fuzz target draws it).
    QFile f(fixture("damaged-font-text.wmf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray damaged = f.readAll();
    // The check leaves sound text alone: the same metafile with the font's own width
    QByteArray sound = damaged;
    const int fontRecord = 80 + 6; // the CREATEFONTINDIRECT's parameters
    sound[fontRecord + 2] = 0;     // width: the font's own
    sound[fontRecord + 3] = 0;
    for (MetafileIsolation isolation : {MetafileIsolation::InProcess, MetafileIsolation::InChild}) {
        SCOPED_TRACE(int(isolation));
        setMetafileIsolation(isolation);
        const PicturePtr left = decodePicture(damaged);
        ASSERT_TRUE(left);
        EXPECT_FALSE(left->size().isEmpty());
        const PicturePtr drawn = decodePicture(sound);
        ASSERT_TRUE(drawn);
        int inked = 0;
        for (int y = 0; y < drawn->height(); ++y)
            for (int x = 0; x < drawn->width(); ++x)
                inked += qAlpha(drawn->pixel(x, y)) > 0;
        EXPECT_GT(inked, 10);
    }
    setMetafileIsolation(MetafileIsolation::InChild);
}

TEST(PictureLoader, TheHelperDrawsMetafilesExactlyAsThisProcessDoes)
{
    std::vector<std::pair<QString, QByteArray>> metafiles;
    for (const char *name : {"libwmf_ant.wmf", "libwmf_sample.wmf", "libwmf_arrow01.wmf", "libwmf_anim0002.wmf",
                             "libwmf_p0000016_nonplaceable.wmf", "pillow_drawing.wmf"}) {
        QFile f(fixture(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        metafiles.emplace_back(QString::fromLatin1(name), f.readAll());
    }
    // Megabytes of input: 400,000 records that change nothing drawn, after the headers
    QByteArray padded = metafiles[2].second;
    const QByteArray noOp("\x04\x00\x00\x00\x02\x01\x01\x00", 8); // SETBKMODE transparent
    padded.insert(22 + 18, noOp.repeated(400000));
    metafiles.emplace_back(QStringLiteral("arrow with 3 MB of records"), padded);

    for (const auto &[name, bytes] : metafiles) {
        SCOPED_TRACE(name.toStdString());
        setMetafileIsolation(MetafileIsolation::InProcess);
        const PicturePtr here = decodePicture(bytes);
        setMetafileIsolation(MetafileIsolation::InChild);
        const PicturePtr there = decodePicture(bytes);
        ASSERT_TRUE(here && there);
        EXPECT_FALSE(there->isNull());
        EXPECT_EQ(*there, *here);
    }
}

TEST(PictureLoader, AMetafileThatCrashesOrHangsTheHelperIsTheEmptyPicture)
{
    // The stand-in helper misbehaves on a metafile that says so; the next one draws again.
    const isolationtest::ScopedHelper helper(QStringLiteral(LABEL_READER_HOOKS));
    QFile f(fixture("libwmf_arrow01.wmf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray arrow = f.readAll();
    for (const char *behaviour : {"crash", "abort", "hang", "memory"}) {
        SCOPED_TRACE(behaviour);
        const PicturePtr p = decodePicture(arrow + "hooks " + behaviour + "\n");
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->isNull());
    }
    const PicturePtr p = decodePicture(arrow);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size(), QSize(169, 158));
}

TEST(PictureLoader, NoPictureWhenTheFileCannotBeReadAndTheEmptyOneWhenItCannotBeDecoded)
{
    QTemporaryDir dir;
    EXPECT_EQ(loadPicture(dir.filePath(QStringLiteral("missing.png"))), nullptr);
    EXPECT_EQ(loadPicture(QString()), nullptr);
    EXPECT_EQ(loadPicture(dir.path()), nullptr) << "a folder is not a readable file";

    QFile png(fixture("pillow_hopper.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = png.readAll();
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case undecodable[] = {
        {"empty.png", QByteArray()},
        {"text.png", QByteArray("Name,Street,City\nAnn,1 Main St,Springfield\n")},
        {"header-only.png", pngBytes.left(40)},
        {"bad.wmf", QByteArray::fromHex("d7cdc69a0000") + QByteArray(30, '\xff')},
    };
    for (const Case &c : undecodable) {
        const QString path = dir.filePath(QLatin1String(c.name));
        writeFile(path, c.bytes);
        const PicturePtr p = loadPicture(path);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->size(), QSize(0, 0)) << c.name;
    }
    // The format comes from the contents, not the name.
    const QString misnamed = dir.filePath(QStringLiteral("photo.bmp"));
    writeFile(misnamed, pngBytes);
    const PicturePtr p = loadPicture(misnamed);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size(), QSize(128, 128));
}

TEST(PictureLoader, WhatIsNoPictureFileOrTooLargeIsNotRead)
{
    // A linked picture's column may name anything: /dev/zero grew the program without end,
    // a pipe blocked it for ever.
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A real picture that goes on past the limit (a sparse file: the size costs no disk).
    const QString large = dir.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(QFile::copy(fixture("pillow_hopper.png"), large));
    ASSERT_TRUE(QFile::resize(large, kMaxPictureFileBytes + 1));
    const QString link = dir.filePath(QStringLiteral("link.png"));
    ASSERT_TRUE(QFile::link(pipe, link));

    for (const QString &path : {QStringLiteral("/dev/zero"), pipe, link, large}) {
        EXPECT_EQ(loadPicture(path), nullptr) << path.toStdString();
        EXPECT_EQ(loadPictureCached(path), nullptr) << path.toStdString();
    }
    // A link to a picture file is read as the file.
    const QString goodLink = dir.filePath(QStringLiteral("hopper.png"));
    ASSERT_TRUE(QFile::link(fixture("pillow_hopper.png"), goodLink));
    const PicturePtr linked = loadPicture(goodLink);
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->size(), QSize(128, 128));
}

TEST(PictureLoader, CacheFollowsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linked.png"));
    ASSERT_TRUE(QFile::copy(fixture("pillow_hopper.png"), path));
    clearPictureCache();
    const PicturePtr first = loadPictureCached(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(loadPictureCached(path), first) << "read once, then taken from the cache";

    // A changed file shows up at the next draw.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(fixture("pngsuite_basn6a08.png"), path));
    const PicturePtr changed = loadPictureCached(path);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->size(), QSize(32, 32));

    // So does a missing one.
    QFile::remove(path);
    EXPECT_EQ(loadPictureCached(path), nullptr);
}

// Without the decoder in this process (the program links none), a metafile is drawn by the
// helper even where this process was told to draw it.
TEST(PictureLoader, WithoutTheInProcessDecoderMetafilesGoToTheHelper)
{
    QFile f(fixture("libwmf_ant.wmf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    setMetafileIsolation(MetafileIsolation::InProcess);
    const PicturePtr here = decodePicture(bytes);
    setInProcessMetafileDecoder(nullptr);
    const PicturePtr helper = decodePicture(bytes);
    installInProcessMetafiles();
    setMetafileIsolation(MetafileIsolation::InChild);
    ASSERT_TRUE(here && helper);
    EXPECT_FALSE(helper->isNull());
    EXPECT_EQ(*helper, *here);
}
