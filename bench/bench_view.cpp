// One repaint of the design view: 500 mixed elements at 100 % in a 1600 x 1000 view.
// Dragging stays smooth when this takes at most 16 ms.
#include "app/AppSettings.h"
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "view/CVellixView.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
void fillDesign(CVellixDoc &doc, int count)
{
    doc.setPageSize(1600, 1000);
    const int16_t kinds[] = {ElementKind::Rectangle, ElementKind::Circle,   ElementKind::RectRound, ElementKind::Text,
                             ElementKind::ShapeStar, ElementKind::Triangle, ElementKind::CalloutBL, ElementKind::Line,
                             ElementKind::ShapeSun,  ElementKind::Rhombus};
    for (int i = 0; i < count; ++i) {
        const QPoint a((i * 37) % 1500, (i * 53) % 900);
        ElementPtr e = createElement(kinds[i % 10], a, a + QPoint(60 + i % 40, 40 + i % 30));
        e->m_fillStyle = 1 + i % 42; // solid, hatches and gradients
        e->m_fillColor = 0xFF3060A0;
        e->m_patternColor = 0xFFF0E060;
        e->m_shadow = i % 3 == 0;
        if (kinds[i % 10] == ElementKind::Text)
            e->m_text = QStringLiteral("Label %1").arg(i);
        doc.addElement(std::move(e));
    }
}
// A design of `count` elements in a view showing 1600 x 1000 pixels of it.
struct ViewOfDesign {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("s.ini"))};
    CVellixDoc doc;
    std::unique_ptr<CVellixView> view;

    explicit ViewOfDesign(int count)
    {
        fillDesign(doc, count);
        view = std::make_unique<CVellixView>(doc, settings);
        view->resize(1600 + view->verticalScrollBar()->sizeHint().width(),
                     1000 + view->horizontalScrollBar()->sizeHint().height());
    }
};
} // namespace

static void BM_ViewRepaint500Elements(benchmark::State &state)
{
    ViewOfDesign v(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(v.view->renderToImage());
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ViewRepaint500Elements)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

// A repaint while the selection is dragged: the design is unchanged, only the outlines move.
static void BM_ViewRepaintWhileDragging(benchmark::State &state)
{
    ViewOfDesign v(int(state.range(0)));
    QImage target(v.view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    v.view->viewport()->render(&target); // the first repaint draws the design
    for (auto _ : state)
        v.view->viewport()->render(&target);
}
BENCHMARK(BM_ViewRepaintWhileDragging)->Arg(500)->Unit(benchmark::kMillisecond);
