// Editing a design of 70,000 elements with all of them selected: one nudge, one undo, one redo
// and one zoom change, each with the repaint that follows it. Each should stay within 100 ms.
#include "LargeDesign.h"
#include "app/AppSettings.h"
#include "view/CVellixView.h"
#include "view/Commands.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kElements = 70000;

struct LargeDesign {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("s.ini"))};
    CVellixDoc doc;
    std::unique_ptr<CVellixView> view;

    LargeDesign()
    {
        addRectangleCrowd(doc, kElements);
        view = std::make_unique<CVellixView>(doc, settings);
        view->resize(1200, 800);
        view->onCommand(Cmd::SelectAll);
        view->renderToImage();
    }
};
} // namespace

static void BM_LargeDesignNudgeAll(benchmark::State &state)
{
    LargeDesign d;
    int step = 1;
    for (auto _ : state) {
        d.doc.nudgeSelection(step, 0);
        step = -step; // back and forth, so the elements stay on the page
        benchmark::DoNotOptimize(d.view->renderToImage());
    }
}
BENCHMARK(BM_LargeDesignNudgeAll)->Unit(benchmark::kMillisecond);

static void BM_LargeDesignUndoRedo(benchmark::State &state)
{
    LargeDesign d;
    d.doc.nudgeSelection(1, 0);
    for (auto _ : state) {
        d.doc.undo();
        benchmark::DoNotOptimize(d.view->renderToImage());
        d.doc.redo();
        benchmark::DoNotOptimize(d.view->renderToImage());
    }
    state.SetLabel("one undo and one redo per iteration");
}
BENCHMARK(BM_LargeDesignUndoRedo)->Unit(benchmark::kMillisecond);

// Each step on its own: the other one runs outside the measured time.
static void BM_LargeDesignUndo(benchmark::State &state)
{
    LargeDesign d;
    d.doc.nudgeSelection(1, 0);
    for (auto _ : state) {
        d.doc.undo();
        benchmark::DoNotOptimize(d.view->renderToImage());
        state.PauseTiming();
        d.doc.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LargeDesignUndo)->Unit(benchmark::kMillisecond);

static void BM_LargeDesignRedo(benchmark::State &state)
{
    LargeDesign d;
    d.doc.nudgeSelection(1, 0);
    for (auto _ : state) {
        state.PauseTiming();
        d.doc.undo();
        state.ResumeTiming();
        d.doc.redo();
        benchmark::DoNotOptimize(d.view->renderToImage());
    }
}
BENCHMARK(BM_LargeDesignRedo)->Unit(benchmark::kMillisecond);

static void BM_LargeDesignZoomChange(benchmark::State &state)
{
    LargeDesign d;
    bool in = true;
    for (auto _ : state) {
        d.view->onCommand(in ? Cmd::Zoom150 : Cmd::Zoom100);
        in = !in;
        benchmark::DoNotOptimize(d.view->renderToImage());
    }
}
BENCHMARK(BM_LargeDesignZoomChange)->Unit(benchmark::kMillisecond);
