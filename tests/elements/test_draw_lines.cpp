// Straight lines, freeform lines and closed curves on the page.
#include "DrawProbe.h"

#include "elements/LineElements.h"

#include <limits>

namespace {
constexpr QRgb kLine = 0xFFFF0000;

std::unique_ptr<CLine> makeLine(int direction, int angle = 0)
{
    auto line = std::make_unique<CLine>(QPoint(100, 200), QPoint(300, 400));
    line->m_lineDirection = direction;
    line->m_lineColor = kLine;
    line->m_lineWidth = 3;
    line->m_angle = angle;
    return line;
}
} // namespace

TEST(DrawLines, LineRunsAcrossItsBoundsInItsDirection)
{
    struct Case {
        int direction;
        QPoint on1, on2, off;
    };
    const Case cases[] = {
        {0, {150, 200}, {290, 200}, {200, 300}}, // along the top edge
        {1, {100, 250}, {100, 390}, {200, 300}}, // along the left edge
        {2, {110, 390}, {290, 210}, {150, 250}}, // up
        {3, {110, 210}, {290, 390}, {150, 350}}, // down
        {7, {110, 210}, {290, 390}, {150, 350}}, // unknown: down
    };
    for (const Case &c : cases) {
        auto line = makeLine(c.direction);
        const QImage img = drawElement({420, 420}, {0, 0}, *line);
        EXPECT_EQ(img.pixel(c.on1), kLine) << c.direction;
        EXPECT_EQ(img.pixel(c.on2), kLine) << c.direction;
        EXPECT_TRUE(isWhite(img.pixel(c.off))) << c.direction;
    }
    // A dragged line from (300, 100) to (100, 250) is drawn from (100, 100) to (300, 250).
    CLine dragged({300, 100}, {100, 250});
    const QImage img = drawElement({420, 420}, {0, 0}, dragged);
    EXPECT_FALSE(isWhite(img.pixel(200, 175)));
    EXPECT_TRUE(isWhite(img.pixel(200, 100)));
}

TEST(DrawLines, LineIgnoresAngleFillAndShadowAndDrawsAtWidthZero)
{
    auto plain = makeLine(3);
    auto decorated = makeLine(3, 45);
    decorated->m_shadow = 1;
    decorated->m_fillStyle = 5;
    EXPECT_EQ(drawElement({420, 420}, {0, 0}, *decorated), drawElement({420, 420}, {0, 0}, *plain));
    plain->m_lineWidth = 0;
    EXPECT_FALSE(allWhite(drawElement({420, 420}, {0, 0}, *plain)));
}

TEST(DrawLines, FreehandLineIsAnOpenPolylineAndUpdatesItsBounds)
{
    CFreehandLine line({0, 0}, {1, 1});
    line.m_lineColor = kLine;
    line.m_lineWidth = 3;
    line.setPoints({{-50, 20}, {-10, 20}, {-10, 60}});
    const QImage img = drawElement({100, 100}, {-60, 0}, line);
    EXPECT_EQ(img.pixel(-30 + 60, 20), kLine);
    EXPECT_EQ(img.pixel(-10 + 60, 40), kLine);
    EXPECT_TRUE(isWhite(img.pixel(-30 + 60, 40))) << "open: no closing segment, no fill";
    EXPECT_EQ(line.GetBounds(), (DocRect{-50, 20, -10, 60}));

    // Straight down, all points on one x, is drawn; width 0 too.
    CFreehandLine down({0, 0}, {1, 1});
    down.m_lineWidth = 0;
    down.setPoints({{30, 10}, {30, 50}, {30, 90}});
    EXPECT_FALSE(allWhite(drawElement({100, 100}, {0, 0}, down)));
    EXPECT_EQ(down.GetBounds(), (DocRect{30, 10, 30, 90}));

    // Fractions are cut toward zero; without points the bounds stay.
    CFreehandLine frac({0, 0}, {1, 1});
    frac.setPoints({{-2.75f, 3.5f}, {10.9f, -0.5f}});
    paintCanvas(20, 20, [&](CGraphics &g) { frac.Draw(g); });
    EXPECT_EQ(frac.GetBounds(), (DocRect{-2, 0, 10, 3}));
    CFreehandLine empty({5, 6}, {7, 8});
    empty.updateBoundsFromPoints();
    EXPECT_EQ(empty.GetBounds(), (DocRect{5, 6, 7, 8}));
}

TEST(DrawLines, BoundsFollowThePointsNotTheirPlaceInACell)
{
    CFreehandLine line({0, 0}, {1, 1});
    line.setPoints({{10, 10}, {40, 30}});
    const QImage img = paintCanvas(
        200, 100, [&](CGraphics &g) { line.DrawInCell(g, DrawContext::inCell(2, 1, 0, 0, 0, 0, 100, 50)); });
    EXPECT_FALSE(allWhite(img));
    EXPECT_GE(inkBounds(img).left(), 105) << "displaced by the cell";
    EXPECT_EQ(line.GetBounds(), (DocRect{10, 10, 40, 30}));
}

TEST(DrawLines, ClosedCurveShadowHatchAndOutline)
{
    CClosedCurve curve({0, 0}, {1, 1});
    curve.m_lineColor = kLine;
    curve.m_lineWidth = 3;
    curve.m_fillColor = 0xFFFFFF00;
    curve.m_patternColor = 0xFF0000C0;
    curve.m_fillStyle = 5;
    curve.m_shadow = 1;
    curve.m_shadowOffset = 6;
    curve.m_shadowColor = 0xFF00A000;
    curve.setPoints({{100, 200}, {300, 220}, {250, 400}, {120, 380}, {100, 200}});
    curve.m_bounds = {100, 200, 300, 400};
    const QImage img = drawElement({420, 440}, {0, 0}, curve);
    // Inside: only the two hatch colours.
    for (int y = 280; y < 296; ++y)
        for (int x = 180; x < 196; ++x)
            ASSERT_TRUE(img.pixel(x, y) == 0xFFFFFF00 || img.pixel(x, y) == 0xFF0000C0) << x << "," << y;
    EXPECT_EQ(img.pixel(184, 280), 0xFF0000C0); // a set pixel of the tile (x % 4 == 0, y % 8 == 0)
    // The shadow below the bottom edge (y = 390 at x = 185), displaced by 6.
    EXPECT_EQ(img.pixel(185, 394), 0xFF00A000);
    // The outline through the points, the closing segment included.
    EXPECT_EQ(img.pixel(100, 200), kLine);
    EXPECT_EQ(img.pixel(110, 290), kLine);
    EXPECT_EQ(curve.GetBounds(), (DocRect{100, 200, 300, 400}));

    // Transparent: outline only.
    curve.m_transparentFill = 1;
    const QImage bare = drawElement({420, 440}, {0, 0}, curve);
    EXPECT_TRUE(isWhite(bare.pixel(185, 290)));
    EXPECT_TRUE(isWhite(bare.pixel(185, 394)));
    EXPECT_EQ(bare.pixel(110, 290), kLine);
}

TEST(DrawLines, ClosedCurveGradientSpansTheCurveAsDrawn)
{
    // Bounds left from the first mouse move: the draw updates them before it fills, so a
    // left-to-right gradient runs across the whole curve, not in one-unit stripes.
    CClosedCurve curve({20, 20}, {21, 21});
    curve.m_fillStyle = 27; // fill colour to pattern colour, left to right
    curve.m_fillColor = 0xFFFFFFFF;
    curve.m_patternColor = 0xFF000000;
    curve.m_shadow = 0;
    curve.m_lineWidth = 0;
    curve.setPoints({{20, 20}, {220, 20}, {220, 120}, {20, 120}, {20, 20}});
    const QImage img = drawElement({240, 140}, {0, 0}, curve);
    EXPECT_EQ(curve.GetBounds(), (DocRect{20, 20, 220, 120}));
    EXPECT_GT(qGray(img.pixel(25, 70)), 220);
    EXPECT_NEAR(qGray(img.pixel(120, 70)), 128, 12);
    EXPECT_LT(qGray(img.pixel(215, 70)), 35);
    EXPECT_NEAR(qGray(img.pixel(120, 70)), qGray(img.pixel(121, 70)), 4) << "no stripes";
}

TEST(DrawLines, FigureWithANonFinitePointDrawsNothingAndKeepsItsBounds)
{
    // Points read from a file may hold any float; fill style 37 (a path gradient) once
    // crashed in the path clipper on such a curve.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const PointF bad[] = {{nan, 50}, {50, nan}, {inf, 50}, {50, -inf}};
    for (const PointF &p : bad) {
        const std::vector<PointF> points = {{10, 10}, {90, 10}, p, {10, 90}, {10, 10}};
        CClosedCurve curve({5, 5}, {95, 95});
        curve.m_fillStyle = 37;
        curve.m_shadow = 1;
        curve.m_lineWidth = 3;
        curve.setPoints(points);
        CFreehandLine line({5, 5}, {95, 95});
        line.m_lineWidth = 3;
        line.setPoints(points);
        for (CPointElement *e : std::initializer_list<CPointElement *>{&curve, &line}) {
            EXPECT_TRUE(allWhite(drawElement({100, 100}, {0, 0}, *e))) << p.x << "," << p.y;
            EXPECT_EQ(e->GetBounds(), (DocRect{5, 5, 95, 95})) << p.x << "," << p.y;
        }
    }
}
