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

#include "BenchPictures.h"
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <random>

namespace {
// Gradient, hatch and path-gradient fills, solid and none, in turn.
const int kFillStyles[] = {25, 3, 37, 26, 7, 38, 29, 12, 42, 31, 20, 40, 33, 16, 32, 1, 41, 35, 24, 39, 0};
const int16_t kShapeKinds[] = {ElementKind::Rectangle,   ElementKind::Circle,         ElementKind::Rhombus,
                               ElementKind::RectRound,   ElementKind::Triangle,       ElementKind::CalloutBL,
                               ElementKind::CalloutBR,   ElementKind::ShapeParallelo, ElementKind::ShapeArrowL,
                               ElementKind::ShapeStar,   ElementKind::ShapeExplosion, ElementKind::ShapeMoon,
                               ElementKind::ShapeArrowR, ElementKind::ShapeSun};

// `count` elements on a `width` x `height` design: a quarter texts, one in forty pictures,
// the rest shapes of every kind with the fills above (one in five turned, one in four
// with a shadow), elements of 30 to 130 units as on labels.
std::unique_ptr<CVellixDoc> makeDesign(int count, int width, int height)
{
    auto doc = std::make_unique<CVellixDoc>();
    doc->setPageSize(width, height);
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> x(0, width - 140), y(0, height - 140), size(30, 130);
    const int texts = count / 4, picturesWanted = std::max(1, count / 40);
    for (int i = 0; i < count; ++i) {
        const QPoint a(x(rng), y(rng)), b = a + QPoint(size(rng), size(rng));
        ElementPtr e;
        if (i % 4 == 3 && i / 4 < texts) {
            auto t = std::make_unique<CText>(a, b + QPoint(60, 0));
            t->m_text = QStringLiteral("Ann Example %1\n12 Main Street\nSpringfield 1234%2").arg(i).arg(i % 10);
            t->m_hAlign = i % 3;
            t->m_vAlign = (i / 3) % 3;
            t->m_font.height = 10 + i % 8;
            t->m_angle = i % 10 == 0 ? 15 : 0;
            e = std::move(t);
        } else if (i % 40 == 1 && i / 40 < picturesWanted) {
            auto p =
                std::make_unique<CBtImage>(a, benchPictures()[size_t(i / 40) % benchPictures().size()], width, height);
            p->m_bounds = {a.x(), a.y(), b.x() + 60, b.y() + 40};
            p->m_lineWidth = 1;
            e = std::move(p);
        } else {
            e = createElement(kShapeKinds[size_t(i) % std::size(kShapeKinds)], a, b);
            e->m_fillStyle = kFillStyles[size_t(i) % std::size(kFillStyles)];
            e->m_patternColor = 0xFF3060C0;
            e->m_shadow = i % 4 == 0;
            e->m_angle = i % 5 == 0 ? 30 : 0;
        }
        e->m_shadowColor = doc->shadowColor();
        doc->addElement(std::move(e));
    }
    return doc;
}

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
