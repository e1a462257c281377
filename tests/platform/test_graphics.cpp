// The drawing context: transforms, pens, hatches, gradients and path gradients, probed
// pixel by pixel.
#include "GraphicsProbe.h"

#include "platform/GraphicsPath.h"
#include "platform/PathGradientImage.h"

#include <QFontInfo>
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
            int wrong = 0;
            for (int y = centre.y() - 8; y < centre.y() + 8; ++y)
                for (int x = centre.x() - 8; x < centre.x() + 8; ++x) {
                    const bool set = (rows[size_t(y % 8)] >> (7 - x % 8)) & 1;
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
    EXPECT_EQ(hatchRows(HatchStyle::SolidDiamond)[3], 0xFE);
    EXPECT_EQ(hatchRows(HatchStyle::Percent20)[2], 0x22);
    EXPECT_EQ(hatchRows(HatchStyle::ForwardDiagonal)[1], 0x40); // "\" from the top-left
    // The three diagonal styles are smoothed: line pixels are not quite the foreground.
    const QImage tile = hatchTile(HatchStyle::ForwardDiagonal, 0xFF000000, 0xFFFFFFFF);
    EXPECT_LT(qGray(tile.pixel(0, 0)), 40);
    EXPECT_GT(qGray(tile.pixel(1, 0)), 150);
    EXPECT_EQ(tile.pixel(4, 0), 0xFFFFFFFF);
}

TEST(GraphicsLinearGradient, ModesRunFromTheStartEdgeToTheEndEdge)
{
    const QRectF rect(20, 10, 200, 100);
    struct Case {
        LinearGradientMode mode;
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
    EXPECT_NEAR(bellBlendFactor(3.0 / 32, 0.5, 1.0), 0.0869, 1e-3);
    EXPECT_NEAR(bellBlendFactor(1 - 3.0 / 32, 0.5, 1.0), 0.0869, 1e-3);

    const QRectF rect(0, 0, 256, 10);
    GdiBrush bell = GdiBrush::linearGradient(rect, kRed, kBlue, LinearGradientMode::Horizontal);
    bell.setBlendBellShape(0.5f, 1.0f);
    const QImage img = paintCanvas(256, 10, [&](CGraphics &g) { g.fillRectangle(bell, rect); });
    EXPECT_TRUE(colourNear(img.pixel(128, 5), kBlue, 4)) << "end colour at the focus";
    EXPECT_TRUE(colourNear(img.pixel(0, 5), kRed, 6)) << "start colour at both edges";
    EXPECT_TRUE(colourNear(img.pixel(255, 5), kRed, 6));
    EXPECT_TRUE(colourNear(img.pixel(64, 5), mixRgb(kRed, kBlue, 0.5), 6));
}

TEST(GraphicsPathGradient, ColourIsLinearAlongRaysFromTheCentre)
{
    const QRectF r(10, 20, 200, 100);
    struct Case {
        GdiBrush brush;
        QPointF probe;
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
    EXPECT_FALSE(isWhite(linear.pixel(40, 120)));
}

TEST(GraphicsPathGradient, FollowsTheWorldTransform)
{
    const QRectF r(0, 0, 100, 50);
    const QImage img = paintCanvas(300, 200, [&](CGraphics &g) {
        g.scaleTransform(2, 2);
        g.rotateAbout(50, 25, -90); // the ellipse stands upright about its centre
        g.fillEllipse(GdiBrush::pathGradient(PathGradientShape::Ellipse, r, r.center(), kRed, kBlue), r);
    });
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
    EXPECT_TRUE(qp.contains(QPointF(100, 10))); // the join line closes the shape at the top
    // An arc's angle names the true direction from the centre, also on a flat ellipse.
    GraphicsPath flat;
    flat.addArc(QRectF(-100, -50, 200, 100), 45, 0.0001f);
    const QPointF start(flat.path().elementAt(0).x, flat.path().elementAt(0).y);
    EXPECT_NEAR(std::atan2(start.y(), start.x()), 3.141592653589793 / 4, 1e-6);
}
