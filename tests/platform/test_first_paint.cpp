/*
 * Checks when a callback handed to afterFirstPaint runs: once after the window's first paint, or
 * after the fallback time in milliseconds when no paint comes. Each test registers the callback
 * first, then shows a window or leaves it hidden, and turns the event loop through waitFor or
 * qWait, since neither paints nor timers arrive without it. The paint counter, read inside the
 * callback, proves that the paint came before it.
 */
#include "platform/ui/FirstPaint.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
struct CountingWindow : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Runs the event loop until `done` or `ms` pass.
void waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(5);
}
} // namespace

TEST(FirstPaint, RunsOnceAfterTheWindowHasPainted)
{
    CountingWindow window;
    window.resize(200, 100);
    std::vector<int> paintsSeen;
    afterFirstPaint(
        window, [&] { paintsSeen.push_back(window.paints); }, 5000);
    EXPECT_TRUE(paintsSeen.empty()) << "nothing runs before the event loop";
    window.show();
    // The 2000 ms limit is shorter than the 5000 ms fallback, so a callback started only by the
    // fallback would leave the list empty and fail the next assertion.
    waitFor([&] { return !paintsSeen.empty(); }, 2000);
    ASSERT_EQ(paintsSeen.size(), 1u);
    EXPECT_GE(paintsSeen[0], 1) << "the window had painted";
    window.update();
    QTest::qWait(50);
    EXPECT_EQ(paintsSeen.size(), 1u) << "a later paint does not run it again";
}

TEST(FirstPaint, AWindowThatNeverPaintsRunsItAfterTheFallback)
{
    CountingWindow window; // never shown
    int runs = 0;
    afterFirstPaint(
        window, [&] { ++runs; }, 30);
    QTest::qWait(10);
    EXPECT_EQ(runs, 0);
    waitFor([&] { return runs > 0; }, 2000);
    EXPECT_EQ(runs, 1);
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

TEST(FirstPaint, AChildCoveringTheWholeWindowCountsAndOtherWindowsDoNot)
{
    // A main window's area fills it whole: the window itself then gets no paint event.
    QWidget window;
    window.resize(200, 100);
    auto *area = new CountingWindow;
    area->setParent(&window);
    // Opaque and as large as the window, the child leaves Qt no part of the parent to paint.
    area->setAttribute(Qt::WA_OpaquePaintEvent);
    area->setGeometry(0, 0, 200, 100);
    CountingWindow other;
    other.resize(50, 50);
    std::vector<int> paintsSeen;
    afterFirstPaint(
        window, [&] { paintsSeen.push_back(area->paints); }, 60000);

    other.show();
    waitFor([&] { return other.paints > 0; }, 2000);
    QTest::qWait(20);
    EXPECT_TRUE(paintsSeen.empty()) << "another window's paint does not count";

    window.show();
    waitFor([&] { return !paintsSeen.empty(); }, 2000);
    ASSERT_EQ(paintsSeen.size(), 1u) << "ran on the child's paint, not after the fallback";
    EXPECT_GE(paintsSeen[0], 1);
}
