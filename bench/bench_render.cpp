// Rendering designs through the elements: a letter page of 200 mixed elements rendered as
// image export does (document -> render side at 300 dpi), the same with more elements and
// more pixels (linear growth), and a screen repaint of 500 elements at zoom 1.0 in a
// 1600 x 1000 pixel area through the surface form the view uses. Both are also split by the
// kind of element (texts, pictures, path gradients, hatches, linear gradients, solid).
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "elements/PictureElements.h"
#include "elements/PictureLoader.h"
#include "elements/TextElements.h"
#include "export/RenderSide.h"

#include "BenchDesigns.h"
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <random>

namespace {
using BenchDesigns::makeDesign;

// Image export of a letter page: range(0) elements at range(1) dpi.
void BM_RenderSide(benchmark::State &state)
{
    const auto doc = makeDesign(int(state.range(0)), 850, 1100);
    const float scale = float(pixelScaleForResolution(int(state.range(1))));
    for (auto _ : state) {
        QImage page = renderSide(*doc, 1, scale);
        benchmark::DoNotOptimize(page.constBits());
    }
    state.counters["Mpixels"] = double(int(850 * scale)) * int(1100 * scale) / 1e6;
}
BENCHMARK(BM_RenderSide)
    ->Args({200, 300})
    ->Args({100, 300})
    ->Args({400, 300})
    ->Args({200, 100})
    ->Args({200, 200})
    ->Args({200, 400})
    ->Args({0, 300})
    ->Unit(benchmark::kMillisecond);

// The design view's repaint: every element through Draw(surface) on a painter mapping one
// unit to one pixel (zoom 1.0), into a 1600 x 1000 backing store.
void BM_ViewRepaint(benchmark::State &state)
{
    const auto doc = makeDesign(int(state.range(0)), 1600, 1000);
    QImage backing(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        backing.fill(Qt::white);
        QPainter painter(&backing);
        for (const ElementPtr &e : doc->elements())
            e->Draw(&painter);
        painter.end();
        benchmark::DoNotOptimize(backing.constBits());
    }
}
BENCHMARK(BM_ViewRepaint)->Arg(500)->Arg(250)->Unit(benchmark::kMillisecond);

// The 500-element repaint split into its parts: 0 texts, 1 pictures, 2 shapes with path
// gradients, 3 hatches, 4 linear gradients, 5 solid or no fill.
int partOf(const CElement &e)
{
    if (dynamic_cast<const CTextElement *>(&e))
        return 0;
    if (dynamic_cast<const CBtImage *>(&e))
        return 1;
    const int style = e.m_fillStyle;
    return style >= 37 && style <= 42 ? 2 : style >= 2 && style <= 24 ? 3 : style >= 25 && style <= 36 ? 4 : 5;
}

void BM_ViewRepaintPart(benchmark::State &state)
{
    auto doc = makeDesign(500, 1600, 1000);
    QImage backing(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    std::vector<CElement *> chosen;
    for (const ElementPtr &e : doc->elements())
        if (partOf(*e) == state.range(0))
            chosen.push_back(e.get());
    for (auto _ : state) {
        backing.fill(Qt::white);
        QPainter painter(&backing);
        for (CElement *e : chosen)
            e->Draw(&painter);
        painter.end();
        benchmark::DoNotOptimize(backing.constBits());
    }
    state.counters["elements"] = double(chosen.size());
}
BENCHMARK(BM_ViewRepaintPart)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Image export of the 200-element page split the same way: range(0) the part, range(1) dpi.
void BM_RenderSidePart(benchmark::State &state)
{
    auto doc = makeDesign(200, 850, 1100);
    for (const ElementPtr &e : doc->elements())
        if (partOf(*e) != state.range(0))
            e->m_side = ElementSide::Back;
    const float scale = float(pixelScaleForResolution(int(state.range(1))));
    for (auto _ : state) {
        QImage page = renderSide(*doc, 1, scale);
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_RenderSidePart)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {200, 300, 400}})
    ->Unit(benchmark::kMillisecond);
} // namespace
