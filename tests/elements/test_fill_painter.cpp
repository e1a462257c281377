// The fill catalogue: which brush each style paints, probed on the page.
#include "../platform/GraphicsProbe.h"

#include "elements/FillPainter.h"
#include "elements/Shapes.h"
#include "platform/GraphicsPath.h"

namespace {
constexpr QRgb kFill = 0xFFFFFF00, kPattern = 0xFF0000C0; // c1 yellow, c2 dark blue
const QRectF kRect(20, 20, 200, 100);

// The rectangle sets how a gradient is laid out and the figure is the outline that gets filled, so
// the two can differ. The canvas leaves white space around kRect, and the 80 rows below it give a
// callout's tail room.
QImage paintStyle(int style, const QPainterPath &figure = FillFigure::rectangle(kRect), QRectF rect = kRect)
{
    return paintCanvas(260, 200, [&](CGraphics &g) { paintFill(g, rect, style, kFill, kPattern, figure); });
}
} // namespace

TEST(FillPainter, StylesThatPaintTheSameAsOthers)
{
    EXPECT_EQ(paintStyle(30), paintStyle(28)) << "30 is 28 again, not its reverse";
    const QImage solid = paintStyle(1);
    EXPECT_EQ(solid.pixel(120, 70), kFill);
    // Numbers past the last style and negative ones fall back to the solid fill. Only 0 means no
    // fill, for which fillBrush() returns no brush at all.
    for (const int style : {43, 44, 100, -1, -7})
        EXPECT_EQ(paintStyle(style), solid) << style;
    EXPECT_FALSE(fillBrush(0, kFill, kPattern, kRect).has_value());
    const QImage none = paintStyle(0);
    EXPECT_TRUE(isWhite(none.pixel(120, 70)));
}

TEST(FillPainter, HatchesDrawThePatternColourOnTheFillColour)
{
    for (int style = 2; style <= 24; ++style) {
        const auto hatch = fillHatchStyle(style);
        ASSERT_TRUE(hatch.has_value()) << style;
        const GdiBrush brush = *fillBrush(style, kFill, kPattern, kRect);
        EXPECT_EQ(brush.kind(), GdiBrush::Kind::Hatch);
        EXPECT_EQ(brush.color(), kPattern) << style;
        EXPECT_EQ(brush.color2(), kFill) << style;
    }
    EXPECT_EQ(fillHatchStyle(2), HatchStyle::SmallCheckerBoard);
    EXPECT_EQ(fillHatchStyle(5), HatchStyle::Percent20);
    EXPECT_EQ(fillHatchStyle(24), HatchStyle::Sphere);
    // Style 7 is the horizontal hatch: device rows 0, 8, 16 ... in the pattern colour.
    const QImage img = paintStyle(7);
    // Row 64 is a multiple of 8 on the page but lies 44 rows below the top of kRect. The hatch is
    // therefore anchored to the device and not to the figure, so neighbouring figures share one
    // pattern.
    EXPECT_EQ(img.pixel(100, 64), kPattern);
    EXPECT_EQ(img.pixel(100, 65), kFill);
}

TEST(FillPainter, LinearGradientsRunAsTheCatalogueSays)
{
    const QRgb mid = mixRgb(kFill, kPattern, 0.5);
    struct Case {
        int style;
        QPoint startCorner, endCorner;
        QRgb atStart, atEnd;
    };
    // The probes lie just inside the edges, so they miss the pure end colours slightly. At y = 118
    // a vertical gradient is 98 of 100 units along, which leaves a channel that runs from 255 to 0
    // about 5 off. That is why the tolerance is 10.
    const QPoint left(21, 70), right(218, 70), top(120, 21), bottom(120, 118);
    const QPoint tl(21, 21), br(218, 118), tr(218, 21), bl(21, 118);
    const Case cases[] = {
        {25, left, right, kPattern, kFill}, {27, left, right, kFill, kPattern}, {28, top, bottom, kPattern, kFill},
        {30, top, bottom, kPattern, kFill}, {31, tl, br, kPattern, kFill},      {33, tl, br, kFill, kPattern},
        {34, tr, bl, kPattern, kFill},      {36, tr, bl, kFill, kPattern},
    };
    for (const Case &c : cases) {
        const QImage img = paintStyle(c.style);
        EXPECT_TRUE(colourNear(img.pixel(c.startCorner), c.atStart, 10)) << c.style;
        EXPECT_TRUE(colourNear(img.pixel(c.endCorner), c.atEnd, 10)) << c.style;
    }
    // The diagonals run corner to corner: the other two corners are half way.
    for (const int style : {31, 34}) {
        const QImage img = paintStyle(style);
        // These are the two corners the gradient doesn't start or end at. In a 200 x 100
        // rectangle, a gradient with colour lines at right angles to the diagonal would be 0.8 of
        // the way at one of them and 0.2 at the other. Half way at both means the colour lines run
        // parallel to the other diagonal.
        const QPoint others[2] = {style == 31 ? tr : tl, style == 31 ? bl : br};
        for (const QPoint p : others)
            EXPECT_TRUE(colourNear(img.pixel(p), mid, 6)) << style;
    }
    // The bell styles: the fill colour in the middle, the pattern colour at both ends.
    for (const int style : {26, 29, 32, 35}) {
        const QImage img = paintStyle(style);
        EXPECT_TRUE(colourNear(img.pixel(120, 70), kFill, 6)) << style;
    }
    EXPECT_TRUE(colourNear(paintStyle(26).pixel(21, 70), kPattern, 10));
    EXPECT_TRUE(colourNear(paintStyle(26).pixel(218, 70), kPattern, 10));
    EXPECT_TRUE(colourNear(paintStyle(29).pixel(120, 21), kPattern, 10));
}

TEST(FillPainter, PathGradientsPutThePatternColourAtTheirCentrePoint)
{
    struct Case {
        int style;
        QPoint centre;
    };
    const Case cases[] = {{37, {120, 70}},  {38, {21, 21}},  {39, {218, 21}},
                          {40, {218, 118}}, {41, {21, 118}}, {42, {120, 70}}};
    for (const Case &c : cases) {
        const QImage img = paintStyle(c.style);
        EXPECT_TRUE(colourNear(img.pixel(c.centre), kPattern, 10)) << c.style;
        // the far side of the rectangle is the fill colour
        const QPoint far(c.centre.x() < 120 ? 218 : 21, c.centre.y() < 70 ? 118 : 21);
        if (c.style != 37 && c.style != 42) {
            EXPECT_TRUE(colourNear(img.pixel(far), kFill, 10)) << c.style;
        }
    }
    // Style 37 covers only the inscribed ellipse: the corners of the rectangle stay empty.
    EXPECT_TRUE(isWhite(paintStyle(37).pixel(24, 24)));
    EXPECT_TRUE(colourNear(paintStyle(42).pixel(21, 21), kFill, 10));
}

TEST(FillPainter, ACalloutsTailTakesLinearGradientsButNotPathGradients)
{
    // The left callout's own figure: rounded body in the rectangle, tail tip below it.
    const QPainterPath p = CCalloutBL().figure(QRectF(20, 20, 200, 100));
    const QPoint inTail(45, 145);
    // The point is below the rectangle, whose bottom is at 120. Without this check, a tail that
    // moved away would make the white results below pass for the wrong reason.
    ASSERT_TRUE(p.contains(inTail));
    for (int style = 37; style <= 42; ++style)
        EXPECT_TRUE(isWhite(paintStyle(style, p).pixel(inTail))) << style;
    // Solid, hatch and linear brushes fill the whole outline, including the part outside the
    // rectangle. The path gradients above stop at their own shape within it.
    for (const int style : {1, 5, 25, 29, 32})
        EXPECT_FALSE(isWhite(paintStyle(style, p).pixel(inTail))) << style;
}

TEST(FillPainter, FiguresBuiltFromTheRectangle)
{
    const QRectF r(0, 0, 100, 60);
    const QPainterPath diamond = FillFigure::diamond(r), triangle = FillFigure::triangle(r);
    EXPECT_EQ(diamond.elementAt(0).x, 50);
    EXPECT_EQ(diamond.elementAt(1).y, 30);
    EXPECT_TRUE(diamond.contains(QPointF(50, 30)));
    EXPECT_FALSE(diamond.contains(QPointF(5, 5)));
    EXPECT_TRUE(triangle.contains(QPointF(50, 55)));
    // At y = 10 a triangle with its tip at the top middle covers only x from about 42 to 58, so
    // this point is outside. With the tip at the bottom it would be inside, so the check fixes
    // which way up the triangle is.
    EXPECT_FALSE(triangle.contains(QPointF(10, 10)));
    EXPECT_TRUE(FillFigure::polygon(QPolygonF()).isEmpty());
}
