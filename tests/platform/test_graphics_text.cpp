// Strings in layout rectangles: size, placement, wrapping, clipping with an ellipsis and
// vertical lines.
#include "GraphicsProbe.h"

#include <QFontInfo>

namespace {
// The box of all non-white pixels; empty when there are none.
QRect inkBox(const QImage &img)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel, so no special
    // first case is needed. Only pixels darker than 160 count, which keeps the pale fringe of
    // smoothed glyphs from widening the box.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
    return box;
}

const GdiFont kSans{QStringLiteral("Liberation Sans"), 18.0f}; // 25 units em
} // namespace

TEST(GraphicsText, ArialNarrowResolvesToARealNarrowFamily)
{
    const GdiFont narrow{QStringLiteral("Arial Narrow"), 12.0f};
    // QFontInfo reports the family that was really chosen, while QFont would only repeat the
    // requested name. The test therefore needs the Liberation fonts to be installed.
    const QFontInfo info(narrow.toQFont());
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans Narrow"));
}

TEST(GraphicsText, EmSizeInPointsIsAHundredSeventySecondthsOfAUnit)
{
    // 72 points = 100 units; the capital H of Liberation Sans is 1409/2048 em tall.
    const GdiFont big{QStringLiteral("Liberation Sans"), 72.0f};
    EXPECT_DOUBLE_EQ(big.emInWorldUnits(), 100.0);
    for (const double zoom : {1.0, 2.0}) {
        const QImage img = paintCanvas(
            400, 400,
            [&](CGraphics &g) {
                g.drawString(QStringLiteral("H"), big, QRectF(10, 10, 150, 150), StringFormat(),
                             GdiBrush::solid(0xFF000000));
            },
            [&](QPainter &p) { p.scale(zoom, zoom); });
        // At 72 points the em is 100 units, and 1409/2048 of it is 68.8, doubled to 137.6 at zoom
        // 2. The tolerance grows with the zoom, so it stays 1.5 units.
        EXPECT_NEAR(inkBox(img).height(), 68.8 * zoom, 1.5 * zoom) << "zoom " << zoom;
    }
}

TEST(GraphicsText, AlignmentPlacesTheLineAlongAndAcross)
{
    const QRectF rect(20, 20, 300, 120);
    // The text is inset by a sixth of an em at the ends of a line, here 25 / 6 = 4.17 units. There
    // is no such inset across the lines, which is why the expected tops below do not use it.
    const double pad = kSans.emInWorldUnits() / 6;
    for (int a = 0; a < 3; ++a) {
        for (int la = 0; la < 3; ++la) {
            StringFormat f;
            // The loop counters are cast to the enum and also index the expectation arrays, so the
            // values 0, 1 and 2 must mean start, middle and end.
            f.alignment = StringAlignment(a);
            f.lineAlignment = StringAlignment(la);
            const StringLayout layout(QStringLiteral("Label"), kSans, rect, f);
            // This has to be fatal, because the line box is read next and needs a line to exist.
            ASSERT_EQ(layout.lineCount(), 1);
            const QRectF box = layout.lineBox(0);
            const double expectLeft[3] = {rect.left() + pad, rect.center().x() - box.width() / 2,
                                          rect.right() - pad - box.width()};
            const double expectTop[3] = {rect.top(), rect.center().y() - box.height() / 2,
                                         rect.bottom() - box.height()};
            EXPECT_NEAR(box.left(), expectLeft[a], 0.01) << a << "," << la;
            EXPECT_NEAR(box.top(), expectTop[la], 0.01) << a << "," << la;
            EXPECT_FALSE(layout.needsClip());
        }
    }
    // And the pixels follow: far/far ink sits in the bottom-right corner.
    StringFormat far;
    far.alignment = far.lineAlignment = StringAlignment::Far;
    const QImage img = paintCanvas(340, 160, [&](CGraphics &g) {
        g.drawString(QStringLiteral("Label"), kSans, rect, far, GdiBrush::solid(0xFF000000));
    });
    const QRect ink = inkBox(img);
    EXPECT_GT(ink.left(), 200);
    EXPECT_GT(ink.top(), 100);
    EXPECT_LE(ink.right(), 320);
    EXPECT_LE(ink.bottom(), 140);
}

TEST(GraphicsText, WrapsAtWordsAndClipsWithAPathEllipsisOnTheLastVisibleLine)
{
    const QRectF rect(10, 10, 200, 60); // two lines of a 25-unit em fit
    StringFormat f;
    f.trimming = StringTrimming::EllipsisPath;
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve "
                                        "thirteen fourteen fifteen sixteen the-end");
    const StringLayout layout(text, kSans, rect, f);
    ASSERT_EQ(layout.lineCount(), 2);
    EXPECT_TRUE(layout.trimmed());
    EXPECT_TRUE(layout.lineText(0).startsWith(QStringLiteral("one two")));
    EXPECT_TRUE(layout.lineText(0).endsWith(QLatin1Char(' '))) << "broken at a word";
    // The last visible line stands for the whole remaining text and is shortened in its middle.
    // That is how it can hold the ellipsis and still end with the final word.
    EXPECT_TRUE(layout.lineText(1).contains(QStringLiteral("...")));
    EXPECT_TRUE(layout.lineText(1).endsWith(QStringLiteral("the-end"))) << "the end of the text stays";
    EXPECT_LE(layout.lineBox(1).bottom(), rect.bottom() + 0.01);

    // Nothing is drawn outside the rectangle.
    const QImage img = paintCanvas(300, 150, [&](CGraphics &g) {
        // The doubled text with the default format is certain to overflow. The ink limits are the
        // rectangle's own edges, 10 at the top, 70 at the bottom and 210 at the right.
        g.drawString(text + text, kSans, rect, StringFormat(), GdiBrush::solid(0xFF000000));
    });
    const QRect ink = inkBox(img);
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.bottom(), 70);
    EXPECT_LE(ink.right(), 210);
}

TEST(GraphicsText, PathEllipsisKeepsTheLastPathSegment)
{
    const QFont font = kSans.toQFont();
    const QString path = QStringLiteral("C:\\Labels\\Customers\\Spring\\Archive\\address-list.csv");
    const QString cut = elideMiddleOfPath(path, font, 250);
    // The cut must fall between the drive and the file name, so the last segment survives whole
    // with its separator. Text that already fits in the 250 units comes back unchanged, as the
    // last check shows.
    EXPECT_TRUE(cut.endsWith(QStringLiteral("\\address-list.csv"))) << qPrintable(cut);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("C:"))) << qPrintable(cut);
    EXPECT_TRUE(cut.contains(QStringLiteral("..."))) << qPrintable(cut);
    EXPECT_EQ(elideMiddleOfPath(QStringLiteral("short"), font, 250), QStringLiteral("short"));
}

TEST(GraphicsText, VerticalLinesRunDownwardsWithTheFirstLineOnTheLeft)
{
    const QRectF rect(20, 20, 120, 300);
    StringFormat f;
    f.directionVertical = true;
    const StringLayout layout(QStringLiteral("First\nSecond"), kSans, rect, f);
    ASSERT_EQ(layout.lineCount(), 2);
    const QRectF first = layout.lineBox(0), second = layout.lineBox(1);
    EXPECT_NEAR(first.left(), rect.left(), 0.01);
    // The second column starts exactly where the first ends, so the lines advance to the right
    // with no gap.
    EXPECT_NEAR(second.left(), first.right(), 0.01);
    EXPECT_GT(first.height(), first.width()) << "a line is a tall column";
    // The sixth-of-an-em inset follows the text direction, so for vertical lines it is at the top
    // instead of the left.
    EXPECT_NEAR(first.top(), rect.top() + kSans.emInWorldUnits() / 6, 0.01);

    // Alignment far puts the text at the bottom, line alignment far at the right.
    StringFormat far = f;
    far.alignment = far.lineAlignment = StringAlignment::Far;
    const QImage img = paintCanvas(160, 340, [&](CGraphics &g) {
        g.drawString(QStringLiteral("Down"), kSans, rect, far, GdiBrush::solid(0xFF000000));
    });
    const QRect ink = inkBox(img);
    // The rectangle ends at x = 140 and y = 320, so ink starting beyond 100 and 200 has moved to
    // the far side on both axes.
    EXPECT_GT(ink.top(), 200);
    EXPECT_GT(ink.left(), 100);
    EXPECT_GT(ink.height(), ink.width()) << "glyphs run down the column";
}
