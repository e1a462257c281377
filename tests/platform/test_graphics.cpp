// The drawing context: transforms, pens, hatches, gradients and path gradients, probed
// pixel by pixel.
#include "GraphicsProbe.h"

#include "platform/GraphicsPath.h"
#include "platform/PathGradientImage.h"

#include <QFontInfo>
#include <QPicture>
#include <algorithm>
#include <cmath>

namespace {
constexpr QRgb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;
} // namespace

TEST(GraphicsTransform, ResetKeepsTheDeviceMappingTheCallerGave)
{
    const QImage img = paintCanvas(
        100, 100,
        [](CGraphics &g) {
            g.translateTransform(30, 0);
            g.resetTransform();
            g.fillRectangle(GdiBrush::solid(kRed), QRectF(0, 0, 10, 10));
        },
        [](QPainter &p) { p.scale(2, 2); });
    // The 10-unit square doubles to device pixels 0 to 19, so 19 is its last red pixel and 21 lies
    // outside. Had the translation survived, the square would start at 30 * 2 = 60 and the probe
    // at 65 would be red.
    EXPECT_EQ(img.pixel(19, 19), kRed); // the zoom of 2 is still there
    EXPECT_TRUE(isWhite(img.pixel(21, 5)));
    EXPECT_TRUE(isWhite(img.pixel(65, 5))); // and the translation is gone
}

TEST(GraphicsTransform, PrependedOperationsApplyToPointsFirst)
{
    // scale, then translate prepended: a point moves by 10 and is then doubled
    const QImage img = paintCanvas(100, 40, [](CGraphics &g) {
        g.scaleTransform(2, 2);
        g.translateTransform(10, 0);
        g.fillRectangle(GdiBrush::solid(kRed), QRectF(0, 0, 5, 5));
    });
    // World x 0 to 5 becomes (0 + 10) * 2 = 20 to (5 + 10) * 2 = 30. The opposite order would give
    // 0 * 2 + 10 = 10 to 5 * 2 + 10 = 20, which the white probe at 15 rules out.
    EXPECT_EQ(img.pixel(25, 5), kRed);
    EXPECT_TRUE(isWhite(img.pixel(15, 5)));
    EXPECT_TRUE(isWhite(img.pixel(32, 5)));
}

TEST(GraphicsTransform, RotateAboutTurnsAboutTheGivenCentre)
{
    // A wide bar turned a quarter about its centre becomes a tall bar in the same place.
    const QImage img = paintCanvas(100, 100, [](CGraphics &g) {
        g.rotateAbout(50, 50, -90);
        g.fillRectangle(GdiBrush::solid(kRed), QRectF(20, 40, 60, 20));
    });
    // The bar covers x 20 to 80 and y 40 to 60; after the quarter turn it covers x 40 to 60 and y
    // 20 to 80. It is symmetric about the centre, so these probes do not tell a left turn from a
    // right one.
    EXPECT_EQ(img.pixel(50, 25), kRed);
    EXPECT_EQ(img.pixel(50, 75), kRed);
    EXPECT_TRUE(isWhite(img.pixel(25, 50)));
    EXPECT_TRUE(isWhite(img.pixel(75, 50)));
}

TEST(GraphicsPen, DashPatternsAreMultiplesOfTheWidthWithFlatEnds)
{
    struct Case {
        DashStyle dash;
        std::vector<int> pattern; // on, off, on, off ... in widths
    };
    const Case cases[] = {
        {DashStyle::Dash, {3, 1}},
        {DashStyle::Dot, {1, 1}},
        {DashStyle::DashDot, {3, 1, 1, 1}},
        {DashStyle::DashDotDot, {3, 1, 1, 1, 1, 1}},
    };
    const int width = 4;
    for (const Case &c : cases) {
        const QImage img = paintCanvas(200, 20, [&](CGraphics &g) {
            g.drawLine(GdiPen(0xFF000000, float(width), c.dash), QPointF(0, 10), QPointF(200, 10));
        });
        // Probe the middle of every segment along the line for two periods.
        int x = 0;
        for (int period = 0; period < 2; ++period) {
            for (size_t i = 0; i < c.pattern.size(); ++i) {
                // At width 4 a dash of three widths takes pixels 0 to 11 and is probed at 6; the
                // gap after it takes 12 to 15 and is probed at 14. Square caps would add half a
                // width to both neighbours of a one-width gap and close it, so the white probes
                // also prove the flat ends.
                const int len = c.pattern[i] * width;
                const QRgb probe = img.pixel(x + len / 2, 10);
                if (i % 2 == 0)
                    EXPECT_EQ(probe & 0xFFFFFF, 0u) << "dash " << int(c.dash) << " at x " << x + len / 2;
                else
                    EXPECT_TRUE(isWhite(probe)) << "gap " << int(c.dash) << " at x " << x + len / 2;
                x += len;
            }
        }
    }
}

TEST(GraphicsPen, WidthZeroIsOneDevicePixelWhateverTheScale)
{
    const QImage img = paintCanvas(200, 40, [](CGraphics &g) {
        g.scaleTransform(10, 10);
        // Scaled by 10, the line lies at device y 20.5 and runs from x 10 to 150, so x 100 is well
        // away from its ends. White at rows 18 and 22 limits it to the three rows between them,
        // where a scaled pen would reach further.
        g.drawLine(GdiPen(0xFF000000, 0.0f), QPointF(1, 2.05), QPointF(15, 2.05));
    });
    EXPECT_LT(qGray(img.pixel(100, 20)), 80);
    EXPECT_TRUE(isWhite(img.pixel(100, 18)));
    EXPECT_TRUE(isWhite(img.pixel(100, 22)));
    // A width of 1 scales with the drawing: ten pixels thick.
    const QImage wide = paintCanvas(200, 40, [](CGraphics &g) {
        g.scaleTransform(10, 10);
        g.drawLine(GdiPen(0xFF000000, 1.0f), QPointF(1, 2), QPointF(15, 2));
    });
    // Ten pixels centred on device y 20 reach from 15 to 25: rows 16 and 24 are just inside, 27 is
    // outside.
    EXPECT_EQ(wide.pixel(100, 16) & 0xFFFFFF, 0u);
    EXPECT_EQ(wide.pixel(100, 24) & 0xFFFFFF, 0u);
    EXPECT_TRUE(isWhite(wide.pixel(100, 27)));
}

TEST(GraphicsHatch, TilesSitOnTheDeviceGridWhateverTheWorldTransform)
{
    const QRgb fg = kBlue, bg = 0xFFFFFF80;
    struct Case {
        const char *name;
        std::function<void(CGraphics &)> transform;
    };
    const Case cases[] = {
        {"identity", [](CGraphics &) {}},
        {"translated", [](CGraphics &g) { g.translateTransform(3.3f, 5.7f); }},
        {"scaled", [](CGraphics &g) { g.scaleTransform(1.7f, 2.3f); }},
        {"rotated", [](CGraphics &g) { g.rotateAbout(60, 60, 17); }},
    };
    for (const HatchStyle style : {HatchStyle::Horizontal, HatchStyle::Weave, HatchStyle::SolidDiamond,
                                   HatchStyle::Sphere, HatchStyle::Percent05}) {
        const auto rows = hatchRows(style);
        for (const Case &c : cases) {
            const QImage img = paintCanvas(160, 160, [&](CGraphics &g) {
                c.transform(g);
                g.fillRectangle(GdiBrush::hatch(style, fg, bg), QRectF(13, 11, 110, 100));
            });
            // Well inside the filled area every pixel follows the tile at (x mod 8, y mod 8).
            const QPoint centre = QPoint(60, 60);
            // The probed block runs from 52 to 67 both ways, 16 by 16 pixels, so each of the
            // tile's 64 cells is compared four times. It stays inside the filled area under all
            // four transforms, which keeps the figure's own edges out of the count.
            int wrong = 0;
            for (int y = centre.y() - 8; y < centre.y() + 8; ++y)
                for (int x = centre.x() - 8; x < centre.x() + 8; ++x) {
                    // The high bit of a row is its leftmost pixel: at x = 53, x % 8 is 5 and the
                    // row is shifted right by 2. Device x and y are used directly, with no
                    // transform undone, because the tile must stay fixed to the device.
                    const bool set = (rows[size_t(y % 8)] >> (7 - x % 8)) & 1;
                    // The alpha byte is forced to 0xFF so that only the colour decides; fg and bg
                    // are both opaque.
                    if ((img.pixel(x, y) | 0xFF000000) != (set ? fg : bg))
                        ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "style " << int(style) << ", " << c.name;
        }
    }
}

TEST(GraphicsHatch, TileRowsMatchTheOriginalPatterns)
{
    EXPECT_EQ(hatchRows(HatchStyle::Horizontal)[0], 0xFF);
    EXPECT_EQ(hatchRows(HatchStyle::Horizontal)[1], 0x00);
    // With the high bit at the left, 0xFE sets x 0 to 6 and leaves 7 clear, and 0x22 sets x 2 and
    // 6.
    EXPECT_EQ(hatchRows(HatchStyle::SolidDiamond)[3], 0xFE);
    EXPECT_EQ(hatchRows(HatchStyle::Percent20)[2], 0x22);
    EXPECT_EQ(hatchRows(HatchStyle::ForwardDiagonal)[1], 0x40); // "\" from the top-left
    // The three diagonal styles are smoothed: line pixels are not quite the foreground.
    const QImage tile = hatchTile(HatchStyle::ForwardDiagonal, 0xFF000000, 0xFFFFFFFF);
    // The line pixel must be dark without having to be exactly black, and its neighbour must stay
    // light although smoothing may tint it. Four pixels along, the background has to come through
    // unchanged.
    EXPECT_LT(qGray(tile.pixel(0, 0)), 40);
    EXPECT_GT(qGray(tile.pixel(1, 0)), 150);
    EXPECT_EQ(tile.pixel(4, 0), 0xFFFFFFFF);
}

TEST(GraphicsLinearGradient, ModesRunFromTheStartEdgeToTheEndEdge)
{
    const QRectF rect(20, 10, 200, 100);
    struct Case {
        LinearGradientMode mode;
        // Start and end probes sit one pixel inside the edges: in the horizontal case x 21 is (21
        // - 20) / 200 = 0.005 of the way and 219 is 0.995, close enough to the pure colours for
        // the tolerance of 8. The two middle probes lie far apart across the gradient, so they
        // also show that the colour does not change in that direction.
        QPointF startProbe, endProbe, midProbe1, midProbe2;
    };
    const Case cases[] = {
        {LinearGradientMode::Horizontal, {21, 60}, {219, 60}, {120, 20}, {120, 100}},
        {LinearGradientMode::Vertical, {120, 11}, {120, 109}, {30, 60}, {210, 60}},
        // diagonals run corner to corner; the two other corners sit half way
        {LinearGradientMode::ForwardDiagonal, {21, 11}, {219, 109}, {219, 11}, {21, 109}},
        {LinearGradientMode::BackwardDiagonal, {219, 11}, {21, 109}, {21, 11}, {219, 109}},
    };
    for (const Case &c : cases) {
        const QImage img = paintCanvas(240, 120, [&](CGraphics &g) {
            g.fillRectangle(GdiBrush::linearGradient(rect, kRed, kBlue, c.mode), rect);
        });
        const QRgb mid = mixRgb(kRed, kBlue, 0.5);
        EXPECT_TRUE(colourNear(img.pixel(c.startProbe.toPoint()), kRed, 8)) << int(c.mode);
        EXPECT_TRUE(colourNear(img.pixel(c.endProbe.toPoint()), kBlue, 8)) << int(c.mode);
        EXPECT_TRUE(colourNear(img.pixel(c.midProbe1.toPoint()), mid, 6)) << int(c.mode);
        EXPECT_TRUE(colourNear(img.pixel(c.midProbe2.toPoint()), mid, 6)) << int(c.mode);
    }
}

TEST(GraphicsLinearGradient, RepeatsBeyondItsRectangle)
{
    const QRectF rect(100, 0, 100, 20);
    const QImage img = paintCanvas(400, 20, [&](CGraphics &g) {
        g.fillRectangle(GdiBrush::linearGradient(rect, kRed, kBlue, LinearGradientMode::Horizontal),
                        QRectF(0, 0, 400, 20));
    });
    // The gradient's period is its width of 100, so x 201 is 0.01 into the next copy and 98 is
    // 0.98 into the one before. A mirrored repeat would swap the colours at these two probes, and
    // a clamped one would show plain end colours at 250 and 50.
    EXPECT_TRUE(colourNear(img.pixel(201, 10), kRed, 8)) << "starts again after the end edge";
    EXPECT_TRUE(colourNear(img.pixel(250, 10), mixRgb(kRed, kBlue, 0.5), 6));
    EXPECT_TRUE(colourNear(img.pixel(98, 10), kBlue, 8)) << "and before the start edge";
    EXPECT_TRUE(colourNear(img.pixel(50, 10), mixRgb(kRed, kBlue, 0.5), 6));
}

TEST(GraphicsLinearGradient, BellBlendPeaksInTheMiddle)
{
    EXPECT_NEAR(bellBlendFactor(0.5, 0.5, 1.0), 1.0, 1e-9);
    EXPECT_NEAR(bellBlendFactor(0.0, 0.5, 1.0), 0.0, 1e-9);
    EXPECT_NEAR(bellBlendFactor(0.25, 0.5, 1.0), 0.5, 1e-9);
    // A straight ramp would give (3 / 32) / 0.5 = 0.1875 here. The lower value shows the flat foot
    // of the bell, which the factors at 0, 0.25 and 0.5 cannot tell from a ramp; the next line
    // checks that the far side mirrors it.
    EXPECT_NEAR(bellBlendFactor(3.0 / 32, 0.5, 1.0), 0.0869, 1e-3);
    EXPECT_NEAR(bellBlendFactor(1 - 3.0 / 32, 0.5, 1.0), 0.0869, 1e-3);

    const QRectF rect(0, 0, 256, 10);
    GdiBrush bell = GdiBrush::linearGradient(rect, kRed, kBlue, LinearGradientMode::Horizontal);
    bell.setBlendBellShape(0.5f, 1.0f);
    const QImage img = paintCanvas(256, 10, [&](CGraphics &g) { g.fillRectangle(bell, rect); });
    EXPECT_TRUE(colourNear(img.pixel(128, 5), kBlue, 4)) << "end colour at the focus";
    EXPECT_TRUE(colourNear(img.pixel(0, 5), kRed, 6)) << "start colour at both edges";
    EXPECT_TRUE(colourNear(img.pixel(255, 5), kRed, 6));
    // Pixel 64 of 256 is at 0.25, where the factor checked above is 0.5, so start and end colour
    // mix evenly.
    EXPECT_TRUE(colourNear(img.pixel(64, 5), mixRgb(kRed, kBlue, 0.5), 6));
}

TEST(GraphicsPathGradient, ColourIsLinearAlongRaysFromTheCentre)
{
    const QRectF r(10, 20, 200, 100);
    struct Case {
        GdiBrush brush;
        QPointF probe;
        // For the ellipse, centred on (110, 70) with radii 100 and 50, the probe (160, 70) gives
        // 50 / 100 = 0.5. For the rectangle the side reached first decides, so the larger fraction
        // counts: (160, 110) is 50 / 100 = 0.5 across and 40 / 50 = 0.8 down, giving 0.8. With the
        // centre at the top-left corner the distances are the full sides: (30, 100) is 20 / 200 =
        // 0.1 across and 80 / 100 = 0.8 down.
        double s; // fraction of the way to the boundary
    };
    const Case cases[] = {
        {GdiBrush::pathGradient(PathGradientShape::Ellipse, r, r.center(), kRed, kBlue), r.center(), 0},
        {GdiBrush::pathGradient(PathGradientShape::Ellipse, r, r.center(), kRed, kBlue), {160, 70}, 0.5},
        {GdiBrush::pathGradient(PathGradientShape::Ellipse, r, r.center(), kRed, kBlue), {110, 95}, 0.5},
        {GdiBrush::pathGradient(PathGradientShape::Rectangle, r, r.center(), kRed, kBlue), {160, 70}, 0.5},
        {GdiBrush::pathGradient(PathGradientShape::Rectangle, r, r.center(), kRed, kBlue), {160, 110}, 0.8},
        {GdiBrush::pathGradient(PathGradientShape::Rectangle, r, r.topLeft(), kRed, kBlue), {110, 45}, 0.5},
        {GdiBrush::pathGradient(PathGradientShape::Rectangle, r, r.topLeft(), kRed, kBlue), {30, 100}, 0.8},
        {GdiBrush::pathGradient(PathGradientShape::Rectangle, r, r.bottomRight(), kRed, kBlue), {110, 95}, 0.5},
    };
    for (const Case &c : cases) {
        // The computed position is held to 1e-9 before the painted pixel is compared with the same
        // s, so a failure tells whether the geometry or the painting went wrong. Only the pixel
        // needs a colour tolerance.
        EXPECT_NEAR(pathGradientPosition(c.brush, c.probe), c.s, 1e-9);
        const QImage img = paintCanvas(220, 130, [&](CGraphics &g) { g.fillRectangle(c.brush, r); });
        EXPECT_TRUE(colourNear(img.pixel(c.probe.toPoint()), mixRgb(kRed, kBlue, c.s), 4))
            << "probe " << c.probe.x() << "," << c.probe.y();
    }
}

TEST(GraphicsPathGradient, NothingIsPaintedOutsideTheBoundary)
{
    // A callout: a rounded body inside the rectangle and a tail reaching below it.
    const QRectF r(20, 20, 160, 80);
    GraphicsPath callout;
    callout.addArc(QRectF(20, 20, 80, 40), 180, 90);
    callout.addArc(QRectF(100, 20, 80, 40), 270, 90);
    callout.addArc(QRectF(100, 60, 80, 40), 0, 90);
    // The tail's outer edge ends in the tip at (20, 140). The next arc starts at (60, 100), so the
    // tail is the triangle between (100, 100), the tip and (60, 100), and at y 120 it spans x 40
    // to 60. The boundary r ends at y 100, which puts the probe (40, 120) outside both gradient
    // shapes.
    callout.addLine(QPointF(100, 100), QPointF(20, 140));
    callout.addArc(QRectF(20, 60, 80, 40), 90, 90);
    callout.closeFigure();
    for (const PathGradientShape shape : {PathGradientShape::Ellipse, PathGradientShape::Rectangle}) {
        const QImage img = paintCanvas(200, 160, [&](CGraphics &g) {
            g.fillPath(GdiBrush::pathGradient(shape, r, r.center(), kRed, kGreen), callout);
        });
        EXPECT_TRUE(isWhite(img.pixel(40, 120))) << "the tail stays unpainted";
        EXPECT_TRUE(colourNear(img.pixel(100, 60), kRed, 4)) << "centre colour at the centre";
    }
    // The same tail takes a linear gradient, which repeats beyond its rectangle.
    const QImage linear = paintCanvas(200, 160, [&](CGraphics &g) {
        g.fillPath(GdiBrush::linearGradient(r, kRed, kGreen, LinearGradientMode::Vertical), callout);
    });
    // This also guards the white probes above: they would pass as well if the tail were not part
    // of the path. At y 120 the vertical gradient is (120 - 20) / 80 = 1.25 periods along, a
    // quarter into its second copy.
    EXPECT_FALSE(isWhite(linear.pixel(40, 120)));
}

TEST(GraphicsPathGradient, EveryPixelOfAFigureLargerThanTheBoundaryFollowsItsPlaceOnTheRay)
{
    // The figure reaches beyond the boundary on every side, upright and turned.
    const QRectF r(40, 30, 120, 60), figure(20, 10, 160, 100);
    struct Case {
        PathGradientShape shape;
        QPointF centre;
        float turn;
    };
    const Case cases[] = {
        {PathGradientShape::Rectangle, r.center(), 0},       {PathGradientShape::Rectangle, r.topLeft(), 0},
        {PathGradientShape::Rectangle, {70, 70}, 0},         {PathGradientShape::Rectangle, r.center(), 30},
        {PathGradientShape::Rectangle, r.bottomRight(), 30}, {PathGradientShape::Ellipse, r.center(), 0},
        {PathGradientShape::Ellipse, {70, 70}, 30},
    };
    for (const Case &c : cases) {
        const GdiBrush brush = GdiBrush::pathGradient(c.shape, r, c.centre, kRed, kBlue);
        const QImage img = paintCanvas(200, 120, [&](CGraphics &g) {
            g.rotateAbout(100, 60, c.turn);
            g.fillRectangle(brush, figure);
        });
        QTransform turn;
        // QTransform applies the last call to points first: move the centre to the origin, turn,
        // move back. This rebuilds the turn made by rotateAbout, so its inverse takes a device
        // pixel to the world point in which the brush is defined.
        turn.translate(100, 60).rotate(c.turn).translate(-100, -60);
        const QTransform toWorld = turn.inverted();
        int inside = 0, outside = 0;
        for (int y = 0; y < img.height(); y += 3) {
            for (int x = 0; x < img.width(); x += 3) {
                // The pixel's own coordinate is mapped, without adding a half, in keeping with how
                // figures are sampled here; see PixelsSampleAtTheirOwnCoordinate.
                const QPointF p = toWorld.map(QPointF(x, y));
                const double s = pathGradientPosition(brush, p);
                // Pixels close to the boundary are not judged, as rounding may put them on either
                // side. For the rectangle that band is 1.5 units each way; for the ellipse it is 3
                // % of the ray, from s 0.97 to 1.03.
                const bool inRect = r.adjusted(1.5, 1.5, -1.5, -1.5).contains(p);
                const bool outRect = !r.adjusted(-1.5, -1.5, 1.5, 1.5).contains(p);
                const bool in = c.shape == PathGradientShape::Rectangle ? inRect : s < 0.97;
                const bool out = c.shape == PathGradientShape::Rectangle ? outRect : s > 1.03;
                if (in) {
                    ++inside;
                    ASSERT_TRUE(colourNear(img.pixel(x, y), mixRgb(kRed, kBlue, std::min(s, 1.0)), 6))
                        << "pixel " << x << "," << y << " case turn " << c.turn;
                } else if (out) {
                    ++outside;
                    ASSERT_TRUE(isWhite(img.pixel(x, y))) << "pixel " << x << "," << y << " case turn " << c.turn;
                }
            }
        }
        // Of the 67 * 40 = 2680 sampled pixels more than 300 must have been judged on each side,
        // so the test cannot pass because the conditions above matched next to nothing.
        EXPECT_GT(inside, 300);
        EXPECT_GT(outside, 300);
    }
}

// Figures a few hundred rows high are drawn band by band: no row may go missing or come out
// differently at a band's edge, whatever the figure's first row.
TEST(GraphicsFill, TallFiguresComeOutTheSameOnEveryRow)
{
    struct Case {
        const char *what;
        std::function<void(CGraphics &, const QRectF &)> draw;
        // Must be a multiple of the picture's true repeat: 8 for the hatch, whose tile has eight
        // rows, and 1 where every row between the ends looks the same.
        int period; // rows after which the picture repeats
    };
    const Case cases[] = {
        {"solid", [](CGraphics &g, const QRectF &r) { g.fillRectangle(GdiBrush::solid(kRed), r); }, 1},
        {"hatch",
         [](CGraphics &g, const QRectF &r) {
             // The ellipse is widened to 440 so that its curved edge stays out of the image. Ten
             // rows below its top it still reaches 220 * sqrt(1 - (200 / 210)^2), about 67, to
             // each side of x 40, past both ends of the 80 columns.
             g.fillEllipse(GdiBrush::hatch(HatchStyle::DiagonalBrick, kBlue, kRed), r.adjusted(-200, 0, 200, 0));
         },
         8},
        {"gradient",
         [](CGraphics &g, const QRectF &r) {
             g.fillRectangle(GdiBrush::linearGradient(r, kRed, kBlue, LinearGradientMode::Horizontal), r);
         },
         1},
        {"outline", [](CGraphics &g, const QRectF &r) { g.drawRectangle(GdiPen(0xFF000000, 3.0f), r); }, 1},
    };
    for (const Case &c : cases) {
        for (const double top : {0.0, 7.0, 63.4}) {
            const QRectF r(20, top, 40, 420);
            const QImage img = paintCanvas(80, 500, [&](CGraphics &g) { c.draw(g, r); });
            // Leaving out ten rows at each end keeps the outline's top and bottom edges and the
            // ellipse's narrow tips out of the comparison, where neighbouring rows rightly differ.
            const int first = int(top) + 10, last = int(top) + 410;
            for (int y = first + c.period; y < last; ++y)
                for (int x = 0; x < img.width(); ++x)
                    ASSERT_EQ(img.pixel(x, y), img.pixel(x, y - c.period))
                        << c.what << " from row " << top << ": pixel " << x << "," << y;
            // A blank image would pass the row comparison, so one pixel must be painted. Column 21
            // suits all four cases: for the outline it is the last of the columns 19 to 21 under
            // the pen of width 3.
            EXPECT_FALSE(isWhite(img.pixel(21, first))) << c.what;
        }
    }
}

TEST(GraphicsPathGradient, FollowsTheWorldTransform)
{
    const QRectF r(0, 0, 100, 50);
    const QImage img = paintCanvas(300, 200, [&](CGraphics &g) {
        g.scaleTransform(2, 2);
        g.rotateAbout(50, 25, -90); // the ellipse stands upright about its centre
        g.fillEllipse(GdiBrush::pathGradient(PathGradientShape::Ellipse, r, r.center(), kRed, kBlue), r);
    });
    // The centre (50, 25) doubles to (100, 50). Upright, the long half axis is 100 device pixels
    // and the short one 50, so 50 pixels up is half way to the edge and 60 pixels left is outside;
    // without the turn, that last probe would fall inside.
    EXPECT_TRUE(colourNear(img.pixel(100, 50), kRed, 4));
    // half way up the (now vertical) long axis
    EXPECT_TRUE(colourNear(img.pixel(100, 50 - 50), mixRgb(kRed, kBlue, 0.5), 5));
    EXPECT_TRUE(isWhite(img.pixel(100 - 60, 50))) << "beyond the short axis after turning";
}

TEST(GraphicsPicture, IsStretchedIntoTheRectangle)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, kRed);
    picture.setPixel(1, 0, qRgba(0, 0, 255, 0)); // transparent: the white shows through
    const QImage img = paintCanvas(100, 50, [&](CGraphics &g) { g.drawImage(picture, QRectF(10, 10, 80, 20)); });
    // Each source pixel stretches to 40 by 20. The probes at 15 and 85 stay near the outer ends,
    // away from x 50, where scaling may blend the two colours.
    EXPECT_TRUE(colourNear(img.pixel(15, 20), kRed, 4));
    EXPECT_TRUE(isWhite(img.pixel(85, 20)));
    EXPECT_TRUE(isWhite(img.pixel(5, 20)));
    EXPECT_TRUE(isWhite(img.pixel(50, 35)));
}

TEST(GraphicsPath, ArcsJoinTheOpenFigureAndPolygonsStandAlone)
{
    GraphicsPath p;
    p.addArc(QRectF(0, 0, 100, 100), 180, 90);   // from (0,50) to (50,0)
    p.addArc(QRectF(100, 0, 100, 100), 270, 90); // joined by a line to (150,0)
    const QPainterPath &qp = p.path();
    EXPECT_NEAR(qp.elementAt(0).x, 0, 1e-9);
    EXPECT_NEAR(qp.elementAt(0).y, 50, 1e-9);
    EXPECT_NEAR(qp.currentPosition().x(), 200, 1e-6);
    EXPECT_NEAR(qp.currentPosition().y(), 50, 1e-6);
    // QPainterPath closes an open figure for this test, here from (200, 50) back to (0, 50). As
    // two separate figures, each arc would be cut off by its own chord and the point between them
    // would be outside.
    EXPECT_TRUE(qp.contains(QPointF(100, 10))); // the join line closes the shape at the top
    // An arc's angle names the true direction from the centre, also on a flat ellipse.
    GraphicsPath flat;
    // The tiny sweep leaves element 0 as the arc's start, the point under test. With radii 100 and
    // 50, the true direction of 45 degrees meets the ellipse near (44.7, 44.7); using 45 as the
    // ellipse's parameter would give (70.7, 35.4), a direction of only about 27 degrees.
    flat.addArc(QRectF(-100, -50, 200, 100), 45, 0.0001f);
    const QPointF start(flat.path().elementAt(0).x, flat.path().elementAt(0).y);
    EXPECT_NEAR(std::atan2(start.y(), start.x()), 3.141592653589793 / 4, 1e-6);
}

namespace {
// The first and last pure black pixel of a run of pixels, or {-1, -1}; a pixel that is
// neither black nor white fails the test.
std::pair<int, int> blackRun(const QImage &img, QPoint from, QPoint step, int count)
{
    int first = -1, last = -1;
    for (int i = 0; i < count; ++i) {
        // The result counts steps from `from`, so it equals a device row or column only when the
        // run starts at 0 on that axis and moves by one pixel.
        const QPoint at = from + step * i;
        const QRgb c = img.pixel(at) & 0xFFFFFF;
        if (c == 0) {
            if (first < 0)
                first = i;
            last = i;
        } else {
            // gtest's ASSERT macros need a function returning void, so this one uses EXPECT and
            // the scan goes on after a grey pixel.
            EXPECT_EQ(c, 0xFFFFFFu) << "grey pixel at " << at.x() << "," << at.y();
        }
    }
    return {first, last};
}

std::pair<int, int> blackRows(const QImage &img, int x) { return blackRun(img, {x, 0}, {0, 1}, img.height()); }

// Every pixel of the rectangle is one of the colours.
::testing::AssertionResult onlyColours(const QImage &img, const QRect &area, std::initializer_list<QRgb> colours)
{
    // QRect's bottom and right are the last row and column inside it, hence <=. Pixels are
    // compared with their alpha byte, so the colours must be given as opaque ones.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::find(colours.begin(), colours.end(), img.pixel(x, y)) == colours.end())
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << std::hex << (img.pixel(x, y) & 0xFFFFFF);
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(GraphicsAliasing, LinesAndOutlinesFillWholeDeviceRows)
{
    // Device scale 1 and 3 are 100 and 300 dpi exports, 0.25 the design window at 25 %.
    // A line at whole coordinate y of width w covers the device rows whose centres lie in
    // [y - w/2, y + w/2) after scaling; width 0 and widths under a device pixel are one row.
    struct Case {
        float width;
        double scale;
        int first, last; // black device rows of the line at y = 40
    };
    // Width 3 at scale 3 is 9 device pixels around y 120, from 115.5 to 124.5, so rows 116 to 124.
    // Width 1 at scale 0.25 is only a quarter pixel around y 10 and is raised to the single row
    // 10.
    const Case cases[] = {
        {0, 1, 40, 40},   {1, 1, 40, 40},   {3, 1, 39, 41},    {0, 3, 120, 120},
        {1, 3, 119, 121}, {3, 3, 116, 124}, {0, 0.25, 10, 10}, {1, 0.25, 10, 10},
    };
    for (const Case &c : cases) {
        const int size = int(200 * std::max(1.0, c.scale));
        const QImage img = paintCanvas(
            size, size,
            [&](CGraphics &g) {
                g.drawLine(GdiPen(0xFF000000, c.width), QPointF(0, 40), QPointF(60, 40));
                // an outline with its top edge at 40 too and its left edge at 100
                g.drawRectangle(GdiPen(0xFF000000, c.width), QRectF(100, 40, 50, 10));
            },
            [&](QPainter &p) { p.scale(c.scale, c.scale); });
        const auto s = [&](double v) { return int(v * c.scale); };
        // The outline's left edge is at x 100 and the line at y 40, so the expected columns are
        // the rows moved by 60 scaled units: at scale 3, 116 to 124 becomes 296 to 304.
        const std::pair<int, int> rows{c.first, c.last}, columns{c.first + s(60), c.last + s(60)};
        EXPECT_EQ(blackRows(img, s(30)), rows) << "line, width " << c.width << " at scale " << c.scale;
        // The scans stop early on purpose: 45 ends above the outline's bottom edge at 50, and 120
        // below ends before its right edge at 150, so each run meets one edge only.
        EXPECT_EQ(blackRun(img, {s(125), 0}, {0, 1}, s(45)), rows)
            << "outline's top, width " << c.width << " at scale " << c.scale;
        EXPECT_EQ(blackRun(img, {0, s(45)}, {1, 0}, s(120)), columns)
            << "outline's left, width " << c.width << " at scale " << c.scale;
    }
}

TEST(GraphicsAliasing, FiguresSharingAnEdgeLeaveNoSeam)
{
    constexpr QRgb kFill = 0xFF3F3FFF;
    QPainterPath curveLeft, curveRight; // two closed figures sharing a curved edge
    curveLeft.moveTo(10, 10);
    curveLeft.lineTo(50, 10);
    curveLeft.cubicTo(80, 30, 20, 70, 50, 90);
    curveLeft.lineTo(10, 90);
    curveLeft.closeSubpath();
    curveRight.moveTo(50, 10);
    curveRight.cubicTo(80, 30, 20, 70, 50, 90);
    curveRight.lineTo(90, 90);
    curveRight.lineTo(90, 10);
    curveRight.closeSubpath();
    for (const double scale : {1.0, 3.0}) {
        const auto zoom = [&](QPainter &p) { p.scale(scale, scale); };
        // Both pairs of figures fill this square completely, so any other colour inside it comes
        // from the shared edge. Two smoothed edges that each cover half of a pixel would still let
        // a quarter of the white through.
        const QRect square(int(10 * scale), int(10 * scale), int(80 * scale), int(80 * scale));
        const QImage triangles = paintCanvas(
            int(100 * scale), int(100 * scale),
            [](CGraphics &g) {
                g.fillPolygon(GdiBrush::solid(kFill), QPolygonF({{10, 10}, {90, 10}, {10, 90}}));
                g.fillPolygon(GdiBrush::solid(kFill), QPolygonF({{90, 10}, {90, 90}, {10, 90}}));
            },
            zoom);
        EXPECT_TRUE(onlyColours(triangles, square, {kFill})) << "triangles at scale " << scale;
        const QImage curves = paintCanvas(
            int(100 * scale), int(100 * scale),
            [&](CGraphics &g) {
                g.fillPath(GdiBrush::solid(kFill), curveLeft);
                g.fillPath(GdiBrush::solid(kFill), curveRight);
            },
            zoom);
        EXPECT_TRUE(onlyColours(curves, square, {kFill})) << "curves at scale " << scale;
    }
}

TEST(GraphicsAliasing, TurnedFigureEdgesArePureFillOrBackground)
{
    const QImage img = paintCanvas(120, 120, [](CGraphics &g) {
        // At 17 degrees no straight edge follows the pixel grid, so smoothing would show up as a
        // fourth colour.
        g.rotateAbout(60, 60, 17);
        g.fillRectangle(GdiBrush::solid(kBlue), QRectF(20, 30, 80, 60));
        g.fillEllipse(GdiBrush::solid(kRed), QRectF(40, 45, 40, 30));
    });
    EXPECT_TRUE(onlyColours(img, img.rect(), {kBlue, kRed, 0xFFFFFFFF}));
    EXPECT_EQ(img.pixel(60, 60), kRed);
    // 27 pixels above the centre is beyond the ellipse's short radius of 15 but within the bar's
    // half height of 30, even after the turn.
    EXPECT_EQ(img.pixel(60, 33), kBlue);
}

TEST(GraphicsAliasing, PixelsSampleAtTheirOwnCoordinate)
{
    // Device pixel i is inside a figure when coordinate i is: an edge at 10.3 leaves pixel
    // 10 out, an edge at 9.7 takes it in; the far edge is exclusive.
    struct Case {
        double top, bottom;
        int first, last;
    };
    // The first row is the top edge rounded up and the last is the bottom edge rounded up, less
    // one: 10.3 gives 11 and 20.3 gives 21 - 1 = 20. Every case thus keeps ten rows.
    const Case cases[] = {{10.0, 20.0, 10, 19}, {10.3, 20.3, 11, 20}, {9.7, 19.7, 10, 19}, {10.5, 20.5, 11, 20}};
    for (const Case &c : cases) {
        const QImage img = paintCanvas(40, 40, [&](CGraphics &g) {
            g.fillRectangle(GdiBrush::solid(0xFF000000), QRectF(5, c.top, 10, c.bottom - c.top));
        });
        EXPECT_EQ(blackRows(img, 8), std::make_pair(c.first, c.last)) << "edges " << c.top << ", " << c.bottom;
    }
}

TEST(GraphicsAliasing, TextGlyphsStaySmooth)
{
    const QImage text = paintCanvas(120, 60, [](CGraphics &g) {
        g.drawString(QStringLiteral("Os"), GdiFont{QStringLiteral("Liberation Sans"), 24.0f}, QRectF(0, 0, 120, 60),
                     StringFormat(), GdiBrush::solid(0xFF000000));
    });
    int black = 0, grey = 0;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x) {
            const int v = qGray(text.pixel(x, y));
            // Counting shades instead of probing fixed pixels keeps the test independent of where
            // the glyphs land.
            black += v < 40;
            grey += v > 40 && v < 215;
        }
    EXPECT_GT(black, 20);
    EXPECT_GT(grey, 10) << "glyph edges are smoothed";
}

TEST(GraphicsAliasing, VectorOutputKeepsTheExactGeometry)
{
    // On a vector device (here a recorded picture) figures get no pixel offset and thin pens
    // keep their width: replayed four times larger, the edges sit where the figure says.
    QPicture picture;
    {
        // The enclosing block ends the recording before the picture is replayed; g is declared
        // after p and so is destroyed before the painter it draws with.
        QPainter p(&picture);
        CGraphics g(p);
        g.fillRectangle(GdiBrush::solid(0xFF000000), QRectF(10, 10, 10, 10));
        g.drawLine(GdiPen(0xFF000000, 0.5f), QPointF(30, 20), QPointF(60, 20));
    }
    QImage img(300, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.scale(4, 4);
        p.drawPicture(0, 0, picture);
    }
    // Units 10 to 20 become rows 40 to 79 at scale 4. An offset of half a unit in the recording
    // would be enlarged to two pixels here.
    EXPECT_EQ(blackRows(img, 60), std::make_pair(40, 79)) << "the square, not moved";
    // The line is centred on 20 * 4 = 80 and 0.5 * 4 = 2 pixels thick; a pen widened to one unit
    // would fill four rows.
    EXPECT_EQ(blackRows(img, 180), std::make_pair(79, 80)) << "the half-unit line, two pixels at 4 x";
}
