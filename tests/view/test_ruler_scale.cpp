#include "view/RulerScale.h"

#include <gtest/gtest.h>

namespace {
std::vector<std::pair<int, int>> labels(const std::vector<RulerTick> &ticks)
{
    std::vector<std::pair<int, int>> out;
    for (const RulerTick &t : ticks)
        if (t.labelled)
            out.emplace_back(t.pixel, t.label);
    return out;
}
} // namespace

TEST(RulerScale, TickAndLabelSpacingFollowTheZoom)
{
    struct Case {
        float zoom;
        int tickStep;
        std::vector<std::pair<int, int>> firstLabels;
    };
    const Case cases[] = {
        {1.0f, 20, {{0, 0}, {100, 100}, {200, 200}}}, {0.25f, 5, {{0, 0}, {25, 100}, {50, 200}}},
        {0.5f, 10, {{0, 0}, {50, 100}, {100, 200}}},  {3.0f, 60, {{0, 0}, {300, 100}, {600, 200}}},
        {1.5f, 30, {{0, 0}, {150, 100}, {300, 200}}},
    };
    for (const Case &c : cases) {
        const auto ticks = rulerTicks(c.zoom, 0, 700);
        ASSERT_GE(ticks.size(), 2u);
        EXPECT_EQ(ticks[1].pixel - ticks[0].pixel, c.tickStep) << c.zoom;
        auto l = labels(ticks);
        l.resize(3);
        EXPECT_EQ(l, c.firstLabels) << c.zoom;
    }
}

TEST(RulerScale, ScrolledOriginShiftsLabelsOntoTheirDocumentPositions)
{
    // Left edge shows x = 250 at 100 %: the label 200 lies 50 pixels before the start,
    // 300 is drawn at pixel 50, right above document x = 300.
    const auto l = labels(rulerTicks(1.0f, 250, 400));
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0], std::make_pair(-50, 200));
    EXPECT_EQ(l[1], std::make_pair(50, 300));
    EXPECT_EQ(l[2], std::make_pair(150, 400));
}

TEST(RulerScale, CoversTheLengthAndStopsThere)
{
    const auto ticks = rulerTicks(1.0f, 0, 100);
    EXPECT_EQ(ticks.back().pixel, 80);              // 0, 20, ..., 80: the next one (100) is past the end
    EXPECT_TRUE(rulerTicks(0.01f, 0, 100).empty()); // no endless loop when a step rounds to 0
}

// Labels that would overlap are thinned to every second or fourth long tick, anchored on
// whole hundreds; where they fit, every long tick keeps its label.
TEST(RulerScale, LabelsThinOutOnlyWhereTheyWouldOverlap)
{
    struct Case {
        float zoom;
        int labelPixels;
        int stride;
    };
    const Case cases[] = {{1.0f, 24, 1},  {0.5f, 24, 1}, {0.25f, 24, 2}, {0.25f, 18, 2},
                          {0.25f, 10, 1}, {0.1f, 24, 4}, {0.01f, 24, 8}};
    for (const Case &c : cases)
        EXPECT_EQ(rulerLabelStride(c.zoom, c.labelPixels), c.stride) << c.zoom << " " << c.labelPixels;
    EXPECT_TRUE(rulerLabelShown(0, 2));
    EXPECT_FALSE(rulerLabelShown(100, 2));
    EXPECT_TRUE(rulerLabelShown(200, 2));
    EXPECT_TRUE(rulerLabelShown(399, 4)); // a label rounded one below its hundred
    EXPECT_TRUE(rulerLabelShown(700, 1));
}
