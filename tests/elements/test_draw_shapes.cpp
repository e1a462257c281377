// The shapes' drawing sequence and their figures, probed on the page and in the geometry.
#include "DrawProbe.h"

#include "elements/Shapes.h"

#include <QPainter>
#include <cmath>

namespace {
// Four distinct colours, so that a pixel tells which drawing step painted it last.
constexpr QRgb kLine = 0xFFFF0000, kFill = 0xFFFFFF00, kPattern = 0xFF0000C0, kShadow = 0xFF00A000;

// The shadow is off unless a test turns it on. Fill style and line width keep the constructor's
// values, so a test that depends on them sets them itself.
template <class Shape> std::unique_ptr<Shape> makeShape(QPoint a, QPoint b)
{
    auto s = std::make_unique<Shape>(a, b);
    s->m_lineColor = kLine;
    s->m_fillColor = kFill;
    s->m_patternColor = kPattern;
    s->m_shadowColor = kShadow;
    s->m_shadow = 0;
    return s;
}

// Closing a QPainterPath can append a line back to the start, and curves add their control points
// as elements. The callers therefore ask for at least the expected number of points and compare
// only the leading ones.
std::vector<QPointF> figurePoints(const QPainterPath &path)
{
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.push_back(path.elementAt(i));
    return points;
}

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }
} // namespace

TEST(DrawShapes, RectangleWithShadowAndHatchPaintsShadowThenFillThenOutline)
{
    auto rect = makeShape<CRectangle>({1000, 2000}, {1600, 2400});
    rect->m_shadow = 1;
    rect->m_fillStyle = 5; // the 20 % hatch
    rect->m_shadowOffset = 6;
    rect->m_lineWidth = 4;
    // Canvas pixel (x, y) is document point (990 + x, 1990 + y); the hatch tile sits on device pixels.
    const QImage img = drawElement({640, 440}, {990, 1990}, *rect);
    auto at = [&](int docX, int docY) { return img.pixel(docX - 990, docY - 1990); };

    // The shadow shows only where the rectangle does not cover it: right and below, 6 units.
    EXPECT_EQ(at(1604, 2300), kShadow);
    EXPECT_EQ(at(1300, 2404), kShadow);
    EXPECT_TRUE(isWhite(at(1607, 2300)));
    EXPECT_TRUE(isWhite(at(1003, 2403)) || at(1003, 2403) == kShadow);
    EXPECT_TRUE(isWhite(at(998, 1997)));
    // The hatch inside: Percent20's tile rows 88 00 22 00 on the device grid.
    for (int dy = 40; dy < 56; ++dy) {
        for (int dx = 40; dx < 56; ++dx) {
            // Odd rows hold no set pixel; the even rows alternate between columns 0 and 2 of every
            // four. So (40, 40) and (42, 42) take the pattern colour and (42, 40) the fill colour.
            // The remainders are taken from canvas pixels, not from document units.
            const bool set = (dy % 2 == 0) && ((dy % 4 == 0) ? dx % 4 == 0 : dx % 4 == 2);
            ASSERT_EQ(img.pixel(dx, dy), set ? kPattern : kFill) << dx << "," << dy;
        }
    }
    // The outline (width 4, centred on the edge) over fill and shadow.
    EXPECT_EQ(at(1000, 2200), kLine);
    // The shadow also lies under this outer half of the outline, 1600 to 1602, so the line colour
    // here proves that the outline comes after the shadow.
    EXPECT_EQ(at(1601, 2200), kLine);
    EXPECT_EQ(at(1300, 2401), kLine);
}

TEST(DrawShapes, TransparentFillLeavesTheOutlineAloneAndWidthZeroNothing)
{
    auto rect = makeShape<CRectangle>({10, 10}, {110, 60});
    rect->m_shadow = 1;
    rect->m_transparentFill = 1;
    rect->m_lineWidth = 2;
    QImage img = drawElement({140, 90}, {0, 0}, *rect);
    EXPECT_EQ(img.pixel(10, 30), kLine);
    EXPECT_TRUE(isWhite(img.pixel(60, 30))) << "no fill";
    EXPECT_TRUE(isWhite(img.pixel(113, 63))) << "no shadow";

    rect->m_lineWidth = 0;
    // The shadow flag is still set, but with a transparent fill and no outline there is nothing
    // left to paint.
    EXPECT_TRUE(allWhite(drawElement({140, 90}, {0, 0}, *rect)));

    // Fill style 0 paints neither fill nor shadow, but the outline.
    auto none = makeShape<CCircle>({10, 10}, {110, 60});
    none->m_fillStyle = 0;
    none->m_shadow = 1;
    none->m_lineWidth = 2;
    img = drawElement({140, 90}, {0, 0}, *none);
    EXPECT_TRUE(isWhite(img.pixel(60, 35)));
    // Just below the ellipse's lowest point (60, 60) and past its outline, where a shadow
    // displaced down and to the right would show.
    EXPECT_TRUE(isWhite(img.pixel(62, 63)));
    EXPECT_EQ(img.pixel(10, 35), kLine);
}

TEST(DrawShapes, FillStylesThatPaintAlike)
{
    // Only the fill style varies between calls, so whole images can be compared.
    auto paint = [](int style) {
        auto r = makeShape<CRectRound>({10, 10}, {190, 110});
        r->m_fillStyle = style;
        return drawElement({200, 120}, {0, 0}, *r);
    };
    EXPECT_EQ(paint(30), paint(28));
    const QImage solid = paint(1);
    EXPECT_EQ(solid.pixel(100, 60), kFill);
    EXPECT_EQ(paint(43), solid);
    // Guards the first comparison: 30 and 28 would also match if both had fallen back to a solid
    // fill.
    EXPECT_NE(paint(28), solid);
}

TEST(DrawShapes, ArrowPointsAreExactFractionsOfTheBounds)
{
    // Neither side divides by four: 301 / 4 = 75.25 and 199 / 4 = 49.75. Rounding to whole units
    // anywhere in the figure would therefore show.
    auto arrow = makeShape<CShapeArrowL>({0, 0}, {301, 199});
    const std::vector<QPointF> expected = {{301, 49.75}, {75.25, 49.75},  {75.25, 0},   {0, 99.5},
                                           {75.25, 199}, {75.25, 149.25}, {301, 149.25}};
    const std::vector<QPointF> points = figurePoints(arrow->figure(QRectF(0, 0, 301, 199)));
    ASSERT_GE(points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(points[i], expected[i]) << i;

    auto right = makeShape<CShapeArrowR>({0, 0}, {400, 200});
    const std::vector<QPointF> r = figurePoints(right->figure(QRectF(0, 0, 400, 200)));
    // The right arrow starts at the shaft's left end: points 0 and 6 are at a quarter and three
    // quarters of the height, 50 and 150, and point 3 is the tip at half the height.
    EXPECT_EQ(r[0], QPointF(0, 50));
    EXPECT_EQ(r[3], QPointF(400, 100));
    EXPECT_EQ(r[6], QPointF(0, 150));
}

TEST(DrawShapes, StarIsCircularWithItsRadiiAndAPointTowardPlusX)
{
    auto star = makeShape<CShapeStar>({0, 0}, {600, 400});
    const QPainterPath figure = star->figure(QRectF(0, 0, 600, 400));
    const QRectF extent = figure.boundingRect();
    // The radius here is half the width, 300, not half the height, so the star leaves its bounds
    // above and below. With one point toward +x, the next is 72 degrees on: 300 * sin 72 = 285.3,
    // giving 200 - 285.3 = -85.3 and 200 + 285.3 = 485.3.
    EXPECT_NEAR(extent.top(), -85.3, 0.05);
    EXPECT_NEAR(extent.bottom(), 485.3, 0.05);
    EXPECT_NEAR(extent.right(), 600, 1e-3);
    const std::vector<QPointF> points = figurePoints(figure);
    ASSERT_GE(points.size(), 10u);
    // Outer and inner points alternate, beginning with an outer one; the inner radius 114.59 is
    // about 0.382 of the outer.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(distance(points[i], {300, 200}), i % 2 == 0 ? 300.0 : 114.59, 0.01) << i;
    EXPECT_NEAR(points[8].x(), 600, 1e-3); // the outer point at 2 pi
    EXPECT_NEAR(points[8].y(), 200, 1e-3);
}

TEST(DrawShapes, StarTurnsNinetyDegreesMoreThanItsAngle)
{
    // Where a point of the star lies after a turn: probe 0.9 R out in a page direction
    // (degrees anticlockwise from +x).
    auto filledAt = [](int angle, double directionDegrees) {
        auto star = makeShape<CShapeStar>({100, 100}, {300, 300});
        star->m_angle = angle;
        star->m_fillStyle = 1;
        star->m_lineWidth = 0;
        const QImage img = drawElement({400, 400}, {0, 0}, *star);
        const double a = directionDegrees * 3.141592654 / 180;
        // The sine is subtracted because y runs down the page. With R = 100 the probe is 90 units
        // out, far beyond the inner radius of about 38, so only an arm can cover it; the arm is
        // still about 3 units wide to either side there.
        return img.pixel(int(200 + 90 * std::cos(a)), int(200 - 90 * std::sin(a))) == kFill;
    };
    EXPECT_TRUE(filledAt(0, 0));
    EXPECT_FALSE(filledAt(0, 180));
    // 45 + 90 = 135. The arms are 72 degrees apart, so they then lie at 63, 135, 207, 279 and 351
    // degrees, and 45 falls in a gap. A turn of 45 alone would reverse both results.
    EXPECT_TRUE(filledAt(45, 135)) << "turned by 135 degrees";
    EXPECT_FALSE(filledAt(45, 45)) << "not by 45 only";
    // 270 + 90 = 360, so an arm points toward +x again, as it does at angle 0, where no extra
    // quarter turn shows.
    EXPECT_TRUE(filledAt(270, 0)) << "a full turn";
}

TEST(DrawShapes, SunRaysRunFromOnePointTwoToOnePointSixTimesTheRadius)
{
    auto sun = makeShape<CShapeSun>({0, 0}, {600, 400});
    sun->m_transparentFill = 1; // rays are drawn anyway, with width 0 too
    sun->m_lineWidth = 0;
    // The canvas begins at (-20, -20) and extends past the bounds on the right and below, because
    // the rays lie outside the 600 by 400 rectangle.
    const QImage img = drawElement({760, 540}, {-20, -20}, *sun);
    auto at = [&](double x, double y) { return img.pixel(int(x) + 20, int(y) + 20); };
    // The radius behind the ray ends is 305.94 / 1.2 = 407.92 / 1.6 = 254.95, measured from the
    // centre (300, 200). That equals sqrt((300 * 300 + 200 * 200) / 2), so both sides of the
    // bounds count.
    EXPECT_FALSE(isWhite(at(610, 200)));
    EXPECT_FALSE(isWhite(at(700, 200)));
    EXPECT_TRUE(isWhite(at(603, 200))) << "the first ray starts at 605.94";
    EXPECT_TRUE(isWhite(at(712, 200))) << "and ends at 707.92";
    const double d = 0.70710678;
    // 350 units from the centre lies between the ray's ends at 305.94 and 407.92, at about (547,
    // 447), below the bounds.
    EXPECT_FALSE(isWhite(at(300 + 350 * d, 200 + 350 * d))) << "the diagonal ray";
    EXPECT_TRUE(isWhite(at(300, 200))) << "line width 0: no outline, transparent: no fill";
}

TEST(DrawShapes, ExplosionPointsFollowTheTableOnACircle)
{
    auto boom = makeShape<CShapeExplosion>({0, 0}, {1000, 1000});
    const std::vector<QPointF> points = figurePoints(boom->figure(QRectF(0, 0, 1000, 1000)));
    // Each entry is a share of half the width: 0.4 puts point 1 at 0.4 * 500 = 200 units from the
    // centre. The order matters, as entry i belongs to point i of the figure.
    const double fractions[24] = {1.0, 0.4, 0.7, 0.5, 0.8, 0.4, 0.7, 0.5, 0.9, 0.6, 0.8, 0.5,
                                  1.0, 0.5, 0.7, 0.5, 0.8, 0.4, 0.7, 0.5, 1.0, 0.6, 0.8, 0.5};
    ASSERT_GE(points.size(), 24u);
    for (int i = 0; i < 24; ++i)
        EXPECT_NEAR(distance(points[size_t(i)], {500, 500}), fractions[i] * 500, 0.01) << i;
    // With even steps of 360 / 24 = 15 degrees, index 17 stands at 18 * 15 = 270, so the list
    // begins at 15 degrees and not at 0. Its share 0.4 gives y = 500 - 200 = 300.
    EXPECT_NEAR(points[17].y(), 500 - 200, 0.01) << "270 degrees points up the page";
}

TEST(DrawShapes, CalloutTailsReachHalfTheHeightBelow)
{
    auto bl = makeShape<CCalloutBL>({0, 0}, {600, 400});
    auto br = makeShape<CCalloutBR>({0, 0}, {600, 400});
    const QPainterPath left = bl->figure(QRectF(0, 0, 600, 400));
    const QPainterPath right = br->figure(QRectF(0, 0, 600, 400));
    // The body is 400 high and the tail adds 200, so the figure's extent goes beyond the rectangle
    // passed to figure().
    EXPECT_EQ(left.boundingRect(), QRectF(0, 0, 600, 600));
    EXPECT_EQ(right.boundingRect(), QRectF(0, 0, 600, 600));
    // The left tail narrows from 150..300 on the bottom edge to its tip at (0, 600). At y = 590
    // only 7.5..15 is left of it, so the probe at x = 10 has little room to move.
    EXPECT_TRUE(left.contains(QPointF(10, 590)));
    EXPECT_FALSE(left.contains(QPointF(590, 590)));
    EXPECT_TRUE(right.contains(QPointF(590, 590)));
    EXPECT_FALSE(right.contains(QPointF(10, 590)));
    // The tail leaves the bottom edge between W/2 and 3W/4 (BR) or W/4 and W/2 (BL)...
    EXPECT_TRUE(right.contains(QPointF(400, 410)));
    EXPECT_FALSE(right.contains(QPointF(200, 410)));
    EXPECT_TRUE(left.contains(QPointF(250, 410)));
    // ... and the corners are rounded: quarter ellipses of radii W/4, H/4.
    EXPECT_FALSE(left.contains(QPointF(5, 5)));
    EXPECT_TRUE(left.contains(QPointF(150, 5)));
}

TEST(DrawShapes, PathGradientsLeaveTheCalloutTailUnpainted)
{
    for (int style = 25; style <= 42; ++style) {
        auto callout = makeShape<CCalloutBL>({0, 0}, {200, 100});
        callout->m_fillStyle = style;
        // Without outline and shadow only the fill can colour the tail. Neither gradient colour is
        // white, so a painted tail cannot pass for an empty one.
        callout->m_lineWidth = 0;
        callout->m_shadow = 0;
        const QImage img = drawElement({220, 160}, {0, 0}, *callout);
        // The tail runs from 50..100 at y = 100 to its tip at (0, 150). At y = 135 it spans
        // 15..30, which holds the probe at x = 20.
        const QRgb tail = img.pixel(20, 135), body = img.pixel(100, 50);
        EXPECT_FALSE(isWhite(body)) << style;
        // Styles from 37 on are the path gradients, which colour the body but not the part of the
        // figure below the bounds.
        if (style >= 37)
            EXPECT_TRUE(isWhite(tail)) << style;
        else
            EXPECT_FALSE(isWhite(tail)) << style << ": a linear gradient repeats into the tail";
    }
}

TEST(DrawShapes, FiguresOfTheSimpleShapes)
{
    const QRectF r(10, 20, 120, 60);
    auto rhombus = makeShape<CRhombus>({10, 20}, {130, 80});
    EXPECT_EQ(figurePoints(rhombus->figure(r))[0], QPointF(70, 20));
    EXPECT_EQ(figurePoints(rhombus->figure(r))[1], QPointF(10, 50));
    auto triangle = makeShape<CTriangle>({10, 20}, {130, 80});
    EXPECT_EQ(figurePoints(triangle->figure(r))[2], QPointF(130, 80));
    auto para = makeShape<CShapeParallelo>({10, 20}, {130, 80});
    const auto p = figurePoints(para->figure(r));
    EXPECT_EQ(p[0], QPointF(10, 80));
    // The slant is a third of the width, 120 / 3 = 40: the top edge starts at 10 + 40 = 50 and the
    // bottom edge ends at 130 - 40 = 90.
    EXPECT_EQ(p[1], QPointF(50, 20));
    EXPECT_EQ(p[3], QPointF(90, 80));
    // The moon: the outer left half of the bounds' ellipse, the inner left half of one 60 % wide.
    auto moon = makeShape<CShapeMoon>({0, 0}, {100, 200});
    const QPainterPath crescent = moon->figure(QRectF(0, 0, 100, 200));
    // At mid-height the outer edge is at x = 0 and the inner ellipse, 60 wide about x = 50, starts
    // at 20. The crescent covers 0..20 there, so 10 is inside and 30 is not. Both arcs end on the
    // centre line, hence the right extent of 50.
    EXPECT_TRUE(crescent.contains(QPointF(10, 100)));
    EXPECT_FALSE(crescent.contains(QPointF(30, 100))) << "inside the inner ellipse";
    EXPECT_FALSE(crescent.contains(QPointF(90, 100)));
    EXPECT_NEAR(crescent.boundingRect().right(), 50, 0.5);
}

TEST(DrawShapes, RotationTurnsAboutTheCentreAndAngleZeroLeavesTheTransform)
{
    auto bar = makeShape<CRectangle>({100, 180}, {300, 220}); // a flat bar about (200, 200)
    bar->m_lineWidth = 0;
    bar->m_angle = 90;
    QImage img = drawElement({400, 400}, {0, 0}, *bar);
    EXPECT_EQ(img.pixel(200, 120), kFill) << "now upright";
    EXPECT_TRUE(isWhite(img.pixel(120, 200)));

    // Angle 0 does not touch the caller's world transform; a turned element resets it.
    QImage canvas(10, 10, QImage::Format_RGB32);
    QPainter painter(&canvas);
    CGraphics g(painter);
    g.scaleTransform(2, 2);
    bar->m_angle = 0;
    bar->Draw(g);
    // The angle-0 draw has to come first, because the turned draw below discards the scale. A
    // caller with its own world transform must set it again after drawing a turned element.
    EXPECT_EQ(g.worldTransform(), QTransform::fromScale(2, 2));
    bar->m_angle = 30;
    bar->Draw(g);
    EXPECT_TRUE(g.worldTransform().isIdentity());
}

TEST(DrawShapes, DrawInCellPlacesTheShapeAtTheCellOffset)
{
    auto rect = makeShape<CRectangle>({1000, 2000}, {1020, 2020});
    rect->m_lineWidth = 0;
    QImage img(60, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&img);
        painter.translate(-1890, -4230);
        CGraphics g(painter);
        // The expected place follows at 100 units for each 1.0 of the offsets, with the gaps cut
        // to whole units: x = 1000 + 50 + 1 * (850 + 6) = 1906 and y = 2000 + 25 + 2 * (1100 + 12)
        // = 4249. Cell numbers count from 1, so column 2 adds one page width and row 3 two page
        // heights.
        rect->DrawInCell(g, DrawContext::inCell(2, 3, 0.5f, 0.25f, 0.125f, 0.0625f, 850, 1100));
    }
    // Placed at (1906, 4249).
    EXPECT_EQ(img.pixel(1906 - 1890, 4249 - 4230), kFill);
    // The shape is 20 units wide and high, so its last pixel is (1925, 4268), and the neighbours
    // on either side must stay white.
    EXPECT_EQ(img.pixel(1925 - 1890, 4268 - 4230), kFill);
    EXPECT_TRUE(isWhite(img.pixel(1905 - 1890, 4249 - 4230)));
    EXPECT_TRUE(isWhite(img.pixel(1926 - 1890, 4268 - 4230)));
}

TEST(DrawShapes, SurfaceFormDrawsThroughThePaintersMapping)
{
    auto rect = makeShape<CRectangle>({100, 100}, {200, 200});
    rect->m_lineWidth = 0;
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.scale(0.5, 0.5); // a view at zoom 0.5
    rect->Draw(&painter);
    // Checked while the painter is still active, since end() gives up its state. At zoom 0.5 the
    // bounds 100..200 land on pixels 50..100, which the probes below rely on.
    EXPECT_EQ(painter.worldTransform(), QTransform::fromScale(0.5, 0.5)) << "the painter is given back as it was";
    painter.end();
    EXPECT_EQ(img.pixel(51, 51), kFill);
    EXPECT_EQ(img.pixel(98, 98), kFill);
    EXPECT_TRUE(isWhite(img.pixel(102, 75)));
    rect->Draw(static_cast<QPainter *>(nullptr)); // no surface: nothing, no crash
}
