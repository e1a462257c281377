// The picture elements: frame, shadow, stretching, the background's placement and the
// linked picture's choice of file.
#include "DrawProbe.h"

#include "elements/CDBImage.h"
#include "elements/PictureElements.h"
#include "elements/PictureLoader.h"

#include <QTemporaryDir>

namespace {
// All values are fully opaque, because the pixel checks compare the whole 32-bit value, alpha
// included.
constexpr QRgb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kBorder = 0xFF000000, kShadow = 0xFF00A000;

PicturePtr filled(QSize size, QRgb colour)
{
    // A new QImage has undefined pixels, so the fill must come before the image is wrapped as a
    // picture.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return makePicture(image);
}

// The path is valid only while the caller's QTemporaryDir lives, since its destructor removes the
// directory.
QString savePicture(const QTemporaryDir &dir, const QString &name, QRgb colour)
{
    const QString path = dir.filePath(name);
    filled({20, 20}, colour)->save(path);
    return path;
}
} // namespace

TEST(DrawPictures, PictureBorderIsOneUnitWiderThanTheLineWidth)
{
    // The picture keeps its size, so the bounds are (10, 10) to (50, 30), or 40..200 by 40..120 in
    // pixels at scale 4.
    CBtImage pic({10, 10}, filled({40, 20}, kRed), 850, 1100);
    pic.m_lineWidth = 1;
    pic.m_lineColor = kBorder;
    // Four pixels a unit: the border covers 9..11 in units, 36..44 in pixels.
    QImage img = drawElement({240, 160}, {0, 0}, pic, 4.0);
    // This pixel separates the widths: a border of one unit would cover only 38..42, and one of
    // three units would also reach pixel 35, which must stay white.
    EXPECT_EQ(img.pixel(37, 100), kBorder) << "outside half";
    EXPECT_TRUE(isWhite(img.pixel(35, 100)));
    EXPECT_EQ(img.pixel(100, 50), kRed);
    EXPECT_EQ(img.pixel(44, 100), kRed) << "the picture over the inner half";

    pic.m_lineWidth = 0;
    img = drawElement({240, 160}, {0, 0}, pic, 4.0);
    EXPECT_TRUE(isWhite(img.pixel(37, 100))) << "no border";
}

TEST(DrawPictures, DrawingLeavesTheFillStyleAndPaintsTheShadow)
{
    CBtImage pic({10, 10}, filled({40, 20}, kRed), 850, 1100);
    pic.m_fillStyle = 5;
    pic.m_shadow = 1;
    pic.m_shadowOffset = 6;
    pic.m_shadowColor = kShadow;
    // The picture covers (10, 10) to (50, 30) and its shadow (16, 16) to (56, 36). So (53, 33)
    // lies in the shadow alone, while (45, 25) lies in both and shows that the picture is painted
    // last.
    const QImage img = drawElement({80, 60}, {0, 0}, pic);
    EXPECT_EQ(pic.m_fillStyle, 5) << "drawing changes nothing";
    EXPECT_EQ(img.pixel(53, 33), kShadow);
    EXPECT_EQ(img.pixel(45, 25), kRed);
    // The transparent fill switches the shadow off too, although m_shadow is still 1.
    pic.m_transparentFill = 1;
    EXPECT_TRUE(isWhite(drawElement({80, 60}, {0, 0}, pic).pixel(53, 33)));

    // The empty picture still gets its frame and shadow.
    CBtImage empty({10, 10}, emptyPicture(), 850, 1100);
    // The same rectangle as the 40 by 20 picture above, so that the same probe points apply.
    empty.m_bounds = {10, 10, 50, 30};
    empty.m_shadow = 1;
    empty.m_shadowColor = kShadow;
    empty.m_lineWidth = 1;
    const QImage frame = drawElement({80, 60}, {0, 0}, empty);
    EXPECT_EQ(frame.pixel(53, 33), kShadow);
    EXPECT_EQ(frame.pixel(10, 20), kBorder);
    // The point is past the border, which ends at 11, but before the displaced shadow begins. The
    // line colour and the shadow offset are left at their defaults here, so these probes depend on
    // them as well.
    EXPECT_TRUE(isWhite(frame.pixel(13, 13))) << "no picture inside the frame";
    EXPECT_EQ(frame.pixel(30, 20), kShadow) << "the shadow shows through";
}

TEST(DrawPictures, LargePictureIsStretchedIntoItsShrunkenBounds)
{
    CBtImage pic({10, 10}, filled({2000, 1500}, kBlue), 400, 200);
    // The 4:3 proportion is kept: a height of 160 gives 160 * 4 / 3 = 213.3, held as 214 whole
    // units.
    EXPECT_EQ(pic.GetBounds(), (DocRect{10, 10, 224, 170}));
    const QImage img = drawElement({400, 200}, {0, 0}, pic);
    EXPECT_EQ(inkBounds(img), QRect(10, 10, 214, 160));
}

TEST(DrawPictures, TurnedPictureTurnsAboutItsCentre)
{
    // The bounds (100, 180) to (300, 220) have their centre at (200, 200). A quarter turn gives
    // (180, 100) to (220, 300), so the first probe is covered only after the turn and the second
    // only before it.
    CBtImage pic({100, 180}, filled({200, 40}, kBlue), 850, 1100);
    pic.m_angle = 90;
    const QImage img = drawElement({400, 400}, {0, 0}, pic);
    EXPECT_EQ(img.pixel(200, 120), kBlue);
    EXPECT_TRUE(isWhite(img.pixel(120, 200)));
}

TEST(DrawPictures, BackgroundStartsAtTheCellNotAtItsOwnLeft)
{
    CBkgImage bkg(filled({10, 10}, kBlue), 200, 100);
    bkg.m_bounds = {100, 50, 300, 150}; // left and top are not used
    bkg.m_angle = 30;                   // never turned
    bkg.m_shadow = 1;
    bkg.m_lineWidth = 3;
    const QImage img = paintCanvas(
        600, 200, [&](CGraphics &g) { bkg.DrawInCell(g, DrawContext::inCell(2, 1, 0, 0, 0, 0, 300, 100)); });
    // Column 2 of 300-unit pages starts at x = 300, row 1 at y = 0. The exact extent also shows
    // that angle, shadow and border add no ink, while the size still comes from the bounds.
    EXPECT_EQ(inkBounds(img), QRect(300, 0, 200, 100));
    const QImage own = drawElement({400, 200}, {0, 0}, bkg);
    EXPECT_EQ(inkBounds(own), QRect(0, 0, 200, 100));

    CBkgImage none(nullptr, 200, 100);
    EXPECT_TRUE(allWhite(drawElement({400, 200}, {0, 0}, none)));
}

TEST(DrawPictures, LinkedPictureDrawsTheFileMeantNow)
{
    QTemporaryDir dir;
    const QString red = savePicture(dir, QStringLiteral("a.png"), kRed);
    const QString blue = savePicture(dir, QStringLiteral("b.png"), kBlue);
    CDBImage linked({10, 10}, filled({40, 20}, kRed), 850, 1100);
    linked.m_lineWidth = 1;
    linked.m_shadow = 1;
    linked.m_shadowColor = kShadow;
    linked.m_fillStyle = 7;
    // The order fixes the indices used below: 0 is red, 1 is blue, 2 is a file that does not
    // exist.
    for (const QString &f : {red, blue, dir.filePath(QStringLiteral("missing.png"))})
        linked.AddPicturePath(f);

    auto draw = [&] { return drawElement({80, 60}, {0, 0}, linked); };
    EXPECT_EQ(draw().pixel(30, 20), kRed);
    EXPECT_EQ(linked.m_fillStyle, 7);
    linked.m_currentPicture = 1;
    EXPECT_EQ(draw().pixel(30, 20), kBlue);
    linked.m_currentPicture = 2; // the file is missing: frame and shadow only
    QImage img = draw();
    EXPECT_TRUE(isWhite(img.pixel(13, 13)));
    EXPECT_EQ(img.pixel(10, 20), kBorder);
    EXPECT_EQ(img.pixel(53, 33), kShadow);
    linked.m_currentPicture = 3; // past the list: nothing at all
    EXPECT_TRUE(allWhite(draw()));

    // Column mode: the current file name; none draws nothing, not even the border.
    linked.m_fromColumn = 1;
    linked.m_currentFileName.clear();
    EXPECT_TRUE(allWhite(draw()));
    // m_currentPicture is still 3, past the list, so a blue pixel shows that column mode does not
    // consult the index.
    linked.m_currentFileName = blue;
    EXPECT_EQ(draw().pixel(30, 20), kBlue);

    // A file replaced on disk shows at the next draw.
    QFile::remove(blue);
    filled({24, 24}, 0xFF00FF00)->save(blue);
    QFile changed(blue);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    // Both versions are written within moments of each other, so their modification times could be
    // equal. Moving the time five seconds ahead makes the replaced file plainly different;
    // setFileTime needs the file to be open.
    changed.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    changed.close();
    EXPECT_EQ(draw().pixel(30, 20), 0xFF00FF00);
}
