#include "elements/ElementRegistry.h"
#include "view/ViewGeometry.h"

#include <gtest/gtest.h>
#include <limits>

using namespace ViewGeometry;

TEST(Zoom, InAndOutFollowTheStepTableAndClamp)
{
    struct Case {
        float zoom;
        float in;
        float out;
    };
    const Case cases[] = {
        {0.25f, 0.5f, 0.25f}, {0.5f, 0.75f, 0.25f}, {0.75f, 1.0f, 0.5f}, {1.0f, 1.5f, 0.75f}, {1.5f, 2.0f, 1.0f},
        {2.0f, 3.0f, 1.5f},   {3.0f, 3.0f, 2.0f},   {1.2f, 1.2f, 1.2f}, // not in the table: unchanged
    };
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(zoomIn(c.zoom), c.in) << c.zoom;
        EXPECT_FLOAT_EQ(zoomOut(c.zoom), c.out) << c.zoom;
    }
    EXPECT_FLOAT_EQ(zoomIn(4.0f), 3.0f);
    EXPECT_FLOAT_EQ(zoomOut(0.1f), 0.25f);
}

TEST(Zoom, StatusText)
{
    EXPECT_EQ(zoomText(1.5f), QStringLiteral("Zoom:150%"));
    EXPECT_EQ(zoomText(0.25f), QStringLiteral("Zoom:25%"));
    EXPECT_EQ(zoomText(0.75f), QStringLiteral("Zoom:75%"));
}

TEST(Mapping, DocumentUnitsToPixelsAndBack)
{
    const Mapping m(400, 200, 1.5f, QPoint(30, 10));
    EXPECT_EQ(m.viewportExtent(), QSize(600, 300));
    EXPECT_EQ(m.toPixel(QPoint(100, 100)), QPoint(120, 140));
    EXPECT_EQ(m.toDocument(QPoint(120, 140)), QPoint(100, 100));
    EXPECT_EQ(m.viewOrigin(), QPoint(20, 7));
    EXPECT_EQ(Mapping(400, 200, 0.25f).toPixel(QPoint(2, 6)), QPoint(1, 2)); // 0.5 rounds away from zero
}

TEST(Grid, StepAndPageInPixels)
{
    EXPECT_EQ(gridStep(40, 0.25f), 10);
    EXPECT_EQ(gridStep(40, 1.5f), 60);
    EXPECT_EQ(gridStep(3, 0.25f), 0); // too fine to draw
    EXPECT_EQ(pagePixels(400, 200, 0.75f), QSize(300, 150));
    EXPECT_EQ(pagePixels(333, 200, 0.5f), QSize(167, 100));
}

TEST(Grid, ZoomScrollExtentAddsAMargin)
{
    EXPECT_EQ(zoomScrollExtent(400, 200, 1.0f), QSize(660, 330));
    EXPECT_EQ(zoomScrollExtent(200, 400, 1.0f), QSize(330, 660));
}

TEST(ClickSizes, DefaultSizePerTool)
{
    struct Case {
        int tool;
        QPoint end;
    };
    const QPoint s(100, 100);
    const Case cases[] = {
        {102, {150, 150}}, {115, {180, 150}}, {212, {250, 130}}, {201, {200, 150}}, {205, {200, 150}},
        {208, {250, 250}}, {209, {200, 175}}, {207, {175, 175}}, {103, {150, 150}}, {300, {300, 160}},
    };
    // The sizes come from each class's entry in the element registry.
    auto sizeOf = [](int kind) { return findElementKind(kind)->clickSize; };
    for (const Case &c : cases)
        EXPECT_EQ(clickEndPoint(sizeOf(c.tool), s, s + QPoint(1, 1)), c.end) << c.tool;
    // a vertical drag keeps its height but takes the tool's width
    EXPECT_EQ(clickEndPoint(sizeOf(102), s, QPoint(101, 300)), QPoint(150, 300));
    // a real drag is kept
    EXPECT_EQ(clickEndPoint(sizeOf(102), s, QPoint(180, 160)), QPoint(180, 160));
}

TEST(Mapping, AbsurdPageSizesStayWithinIntPixels)
{
    // A design file may hold any int32 as its page size; extents are held at kMaxExtent.
    constexpr int kBig = std::numeric_limits<int>::max();
    const struct {
        int w, h;
        float zoom;
        QSize extent;
    } cases[] = {
        {kBig, kBig, 3.0f, {kMaxExtent, kMaxExtent}},
        {kBig, 200, 1.0f, {kMaxExtent, 200}},
        {38144, 44288, 3.0f, {114432, 132864}}, // large, but within the bound: as it is
        {-kBig, 100, 3.0f, {1, 300}},           // the mapping makes no empty extent
    };
    for (const auto &c : cases) {
        const Mapping m(c.w, c.h, c.zoom);
        EXPECT_EQ(m.viewportExtent(), c.extent) << c.w << " x " << c.h;
        const QSize scroll = zoomScrollExtent(c.w, c.h, c.zoom);
        EXPECT_LE(scroll.width(), kMaxExtent);
        EXPECT_LE(scroll.height(), kMaxExtent);
        EXPECT_LE(std::abs(pagePixels(c.w, c.h, c.zoom).width()), kMaxExtent);
        // A point far off the page maps to a pixel a rectangle can still hold.
        const QRect r = m.toPixel(QRect(QPoint(-kBig + 1, -kBig + 1), QPoint(kBig - 1, kBig - 1)));
        EXPECT_GT(r.width(), 0);
        EXPECT_GT(r.height(), 0);
    }
    EXPECT_EQ(scaledExtent(kBig, 3.0f), kMaxExtent);
    EXPECT_EQ(scaledExtent(-kBig, 3.0f), -kMaxExtent);
}
