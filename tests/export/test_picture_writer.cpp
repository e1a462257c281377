// Write bitmap: the output name, the encoder per extension, the failure message, and the
// side renderer's page bitmap.
#include "export/PictureWriter.h"
#include "export/SideRenderer.h"
#include "platform/CGraphics.h"
#include "platform/IPrompt.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PictureWriter, OutputNameTakesThePageNumberBeforeTheExtension)
{
    // A missing page leaves the stem untouched, so the name changes at most in the case of its
    // extension, as card.PNG becoming card.png. With a page, its digits follow the stem unpadded:
    // 2 gives pdf2 and 12 gives pdf12.
    struct Case {
        QString path;
        std::optional<int> page;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("/tmp/x/imgtmp~pdf.bmp"), 2, QStringLiteral("/tmp/x/imgtmp~pdf2.bmp")},
        {QStringLiteral("/tmp/x/imgtmp~pdf.bmp"), 12, QStringLiteral("/tmp/x/imgtmp~pdf12.bmp")},
        {QStringLiteral("/home/a/card.PNG"), std::nullopt, QStringLiteral("/home/a/card.png")},
        {QStringLiteral("card.jpeg.jpg"), std::nullopt, QStringLiteral("card.jpeg.jpg")},
        {QStringLiteral("a.b"), std::nullopt, QStringLiteral(".a.b")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pictureOutputName(c.path, c.page), c.expected) << qPrintable(c.path);
}

TEST(PictureWriter, EncoderFollowsTheExtension)
{
    struct Case {
        const char *path;
        PictureEncoder encoder;
    };
    const Case cases[] = {
        {"a.jpg", PictureEncoder::Jpeg}, {"a.JPG", PictureEncoder::Jpeg}, {"a.gif", PictureEncoder::Gif},
        {"a.png", PictureEncoder::Png},  {"a.bmp", PictureEncoder::Bmp},  {"a.tif", PictureEncoder::Bmp},
        {"a.jpeg", PictureEncoder::Bmp}, // only the three-letter names count
    };
    for (const Case &c : cases)
        EXPECT_EQ(encoderForPath(QLatin1String(c.path)), c.encoder) << c.path;
}

TEST(PictureWriter, WritesEachFormatThatReadsBackAtItsSize)
{
    QTemporaryDir dir;
    SideRenderer side(40, 30, 3.0f, 0xFFFFFFFF); // 120 x 90, white
    // At scale 3 this 10 x 10 square covers pixels 0 to 29 each way. The probe at (15, 15)
    // therefore falls inside it and the one at (100, 80) on the white page.
    side.drawElement([](CGraphics &g) { g.fillRectangle(GdiBrush::solid(0xFF0000FF), QRectF(0, 0, 10, 10)); });
    const QImage page = side.takeBitmap();
    ASSERT_EQ(page.size(), QSize(120, 90));
    struct Case {
        const char *name;
        QByteArray format;
    };
    // The unknown extension .xyz falls back to BMP, and the write still succeeds.
    const Case cases[] = {
        {"page.bmp", "bmp"}, {"page.jpg", "jpeg"}, {"page.gif", "gif"}, {"page.png", "png"}, {"page.xyz", "bmp"}};
    for (const Case &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(writeBitmap(path, page)) << c.name;
        QImageReader reader(path);
        // Judges the bytes rather than the name, so PNG data written under a .jpg name would show
        // up as "png" and fail the next check.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), c.format) << c.name;
        const QImage back = reader.read();
        ASSERT_EQ(back.size(), QSize(120, 90)) << c.name;
        EXPECT_EQ(back.pixel(100, 80), 0xFFFFFFFFu) << c.name << ": white stays opaque white";
        // JPEG is lossy and GIF works from a palette, so the blue is checked by thresholds instead
        // of an exact value.
        EXPECT_EQ(qBlue(back.pixel(15, 15)) > 200 && qRed(back.pixel(15, 15)) < 40, true) << c.name;
    }
}

TEST(PictureWriter, GifKeepsAPictureOfManyColoursRecognisable)
{
    // Every pixel differs: red and blue follow x, green follows y in steps of 4 up to 252. That
    // makes 256 x 64 = 16384 colours, far more than a GIF palette holds.
    QImage ramp(256, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            ramp.setPixel(x, y, qRgb(x, y * 4, 255 - x));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ramp.gif"));
    ASSERT_TRUE(writeGif(path, ramp));
    const QImage back(path);
    ASSERT_EQ(back.size(), ramp.size());
    // dithered to at most 256 colours: close on average
    long error = 0;
    // Row 32 is sampled at 32 columns, so dividing by 32 below gives the mean red error. Red
    // equals x in the source, which is why x itself is the expected value.
    for (int x = 0; x < 256; x += 8)
        error += std::abs(qRed(back.pixel(x, 32)) - x);
    EXPECT_LT(error / 32, 40);
}

TEST(PictureWriter, FailureShowsFailedToSave)
{
    RecordingPrompt recording;
    // The recording is declared first, so it outlives the scope object that was built on it.
    ScopedPrompt scoped(recording);
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    // The two names select different encoders, and both must report the failure. Two recorded
    // entries mean one message per failed write.
    for (const char *name : {"/nonexistent-folder/out.png", "/nonexistent-folder/out.gif"}) {
        EXPECT_FALSE(writeBitmap(QLatin1String(name), img));
    }
    ASSERT_EQ(recording.entries().size(), 2u);
    EXPECT_EQ(recording.entries()[0].text, QStringLiteral("Failed to save."));
}

TEST(SideRenderer, ScalesEveryElementAndResetsAfterIt)
{
    SideRenderer side(400, 200, 3.0f, 0xFFFFFF00);
    EXPECT_EQ(side.size(), QSize(1200, 600));
    for (int i = 0; i < 2; ++i) {
        side.drawElement([&](CGraphics &g) {
            // an element that turns itself and resets the world transform as elements do
            g.rotateAbout(50, 50, 0.0f);
            g.fillRectangle(GdiBrush::solid(0xFFFF0000), QRectF(100 * i, 0, 50, 50));
            g.resetTransform();
        });
    }
    const QImage page = side.takeBitmap();
    EXPECT_FALSE(page.hasAlphaChannel());
    EXPECT_EQ(page.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(page.pixel(310, 10), 0xFFFF0000u) << "the second element is scaled too";
    EXPECT_EQ(page.pixel(160, 10), 0xFFFFFF00u) << "the side colour";
    EXPECT_EQ(page.pixel(1199, 599), 0xFFFFFF00u);
}
