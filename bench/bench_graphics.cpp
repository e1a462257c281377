// A letter page at 300 dpi (2550 x 3300 pixels, 3 pixels per unit) painted with 200 mixed
// fills, 50 strings and 5 pictures, as export renders a busy design; and each kind alone.
#include "elements/FillPainter.h"
#include "elements/PictureLoader.h"
#include "platform/CGraphics.h"
#include "platform/PathGradientImage.h"

#include "BenchPictures.h"
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <random>

namespace {
// Times painting into a 2550 x 3300 image. Each page benchmark builds its input first, then hands
// runPage a callable that draws through CGraphics; runPage owns the image and repeats clear, paint
// and finish inside the timed loop. Fills come from makeFills and are drawn by paintFills, while
// strings and pictures are placed by index. BM_PathGradientImageOnly skips the page and times
// renderPathGradient alone.
struct Fill {
    QRectF rect;
    int style;
    int figure; // 0 rectangle, 1 ellipse, 2 triangle
    int angle;
};

// Fills of 30 to 130 units (an element on a label); `large` makes them 50 to 250 units,
// five pages' worth of pixels for 200 fills.
std::vector<Fill> makeFills(int count, const std::vector<int> &styles, bool large = false)
{
    // The fixed seed gives the same fills on each run, so timings stay comparable. `styles` must
    // not be empty, because its size is the divisor below.
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> pos(0, 700), size(large ? 50 : 30, large ? 250 : 130);
    std::vector<Fill> fills;
    for (int i = 0; i < count; ++i) {
        const double w = size(rng), h = size(rng);
        // Style, figure and angle cycle with periods 20 (for kMixed), 3 and 5. As 5 divides 20,
        // rotation falls on the same four styles each time: 25, 38, 20 and 1. The factor 1.3
        // spreads the tops over 0 to 910 of the page's 1100 units.
        fills.push_back(
            {QRectF(pos(rng), pos(rng) * 1.3, w, h), styles[size_t(i) % styles.size()], i % 3, (i % 5 == 0) ? 30 : 0});
    }
    return fills;
}

void paintFills(CGraphics &g, const std::vector<Fill> &fills)
{
    for (const Fill &f : fills) {
        // Fill and outline share this rotation, which is undone after the outline so that it does
        // not carry over to the next fill.
        if (f.angle)
            g.rotateAbout(float(f.rect.center().x()), float(f.rect.center().y()), float(-f.angle));
        const QPainterPath figure = f.figure == 0   ? FillFigure::rectangle(f.rect)
                                    : f.figure == 1 ? FillFigure::ellipse(f.rect)
                                                    : FillFigure::triangle(f.rect);
        paintFill(g, f.rect, f.style, 0xFFFFFFFF, 0xFF3060C0, figure);
        g.drawPath(GdiPen(0xFF000000, 1.0f), figure);
        if (f.angle)
            g.resetTransform();
    }
}

// Five columns by count / 5 rows: 50 strings end at y = 20 + 9 * 105 + 60 = 1025, while an
// eleventh row would run past 1100.
void paintStrings(CGraphics &g, int count)
{
    const GdiFont font{QStringLiteral("Arial Narrow"), 12.0f};
    StringFormat format;
    format.trimming = StringTrimming::EllipsisPath;
    for (int i = 0; i < count; ++i) {
        // Nine consecutive strings cover the nine pairs of alignments; string 5 gets 2 across and
        // 1 down.
        format.alignment = StringAlignment(i % 3);
        format.lineAlignment = StringAlignment((i / 3) % 3);
        const QRectF r(20 + (i % 5) * 160, 20 + (i / 5) * 105, 150, 60);
        g.drawString(QStringLiteral("Ann Example %1\n12 Main Street\nSpringfield 1234%2").arg(i).arg(i % 10), font, r,
                     format, GdiBrush::solid(0xFF000000));
    }
}

void paintPictures(CGraphics &g)
{
    int i = 0;
    for (const PicturePtr &p : benchPictures()) {
        if (p)
            g.drawImage(*p, QRectF(50 + i * 150, 700, 200, 150));
        // Counted for null pictures too, so the others keep their places. Slots are 150 apart but
        // 200 wide, so neighbours overlap by 50.
        ++i;
    }
}

template <typename Paint> void runPage(benchmark::State &state, Paint paint)
{
    // Allocated once, outside the timing; the white fill in the loop is timed.
    QImage page(2550, 3300, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(3, 3);
        {
            // The inner scope destroys g while the painter it draws on is still active.
            CGraphics g(painter);
            paint(g);
        }
        painter.end();
        benchmark::DoNotOptimize(page.constBits());
    }
}

// Six path gradients, seven linear gradients, six hatches and one solid; 200 fills use each style
// ten times.
const std::vector<int> kMixed = {25, 3, 37, 26, 7, 38, 29, 12, 42, 31, 20, 40, 33, 16, 32, 1, 41, 35, 24, 39};

void BM_PageMixed(benchmark::State &state)
{
    const auto fills = makeFills(200, kMixed);
    // Called before the loop so that one-time work in a first call is not timed.
    benchPictures();
    runPage(state, [&](CGraphics &g) {
        paintFills(g, fills);
        paintStrings(g, 50);
        paintPictures(g);
    });
}
BENCHMARK(BM_PageMixed)->Unit(benchmark::kMillisecond);

void BM_PageMixedLargeFills(benchmark::State &state)
{
    // Mean sides grow from 80 to 150 units, so the bounding area per fill is about 3.5 times
    // larger with the count unchanged.
    const auto fills = makeFills(200, kMixed, true);
    benchPictures();
    runPage(state, [&](CGraphics &g) {
        paintFills(g, fills);
        paintStrings(g, 50);
        paintPictures(g);
    });
}
BENCHMARK(BM_PageMixedLargeFills)->Unit(benchmark::kMillisecond);

void BM_PageFillsOnly(benchmark::State &state)
{
    const auto fills = makeFills(200, kMixed);
    runPage(state, [&](CGraphics &g) { paintFills(g, fills); });
}
BENCHMARK(BM_PageFillsOnly)->Unit(benchmark::kMillisecond);

void BM_PagePathGradients(benchmark::State &state)
{
    const auto fills = makeFills(60, {37, 38, 39, 40, 41, 42});
    runPage(state, [&](CGraphics &g) { paintFills(g, fills); });
}
BENCHMARK(BM_PagePathGradients)->Unit(benchmark::kMillisecond);

void BM_PageHatches(benchmark::State &state)
{
    const auto fills = makeFills(60, {2, 5, 9, 12, 17, 20, 24});
    runPage(state, [&](CGraphics &g) { paintFills(g, fills); });
}
BENCHMARK(BM_PageHatches)->Unit(benchmark::kMillisecond);

void BM_PageLinearGradients(benchmark::State &state)
{
    const auto fills = makeFills(60, {25, 26, 29, 31, 32, 35});
    runPage(state, [&](CGraphics &g) { paintFills(g, fills); });
}
BENCHMARK(BM_PageLinearGradients)->Unit(benchmark::kMillisecond);

void BM_PageStrings(benchmark::State &state)
{
    runPage(state, [&](CGraphics &g) { paintStrings(g, 50); });
}
BENCHMARK(BM_PageStrings)->Unit(benchmark::kMillisecond);

void BM_PagePictures(benchmark::State &state)
{
    benchPictures();
    runPage(state, [&](CGraphics &g) { paintPictures(g); });
}
BENCHMARK(BM_PagePictures)->Unit(benchmark::kMillisecond);

// The fixed cost within the other page timings: clearing the image and setting up the painter and
// CGraphics.
void BM_PageEmpty(benchmark::State &state)
{
    runPage(state, [](CGraphics &) {});
}
BENCHMARK(BM_PageEmpty)->Unit(benchmark::kMillisecond);
} // namespace

namespace {
void BM_PathGradientImageOnly(benchmark::State &state)
{
    const QRectF r(0, 0, 150, 150);
    // Argument 1 selects the ellipse, 0 the rectangle. The 150-unit square at scale 3 exactly
    // fills the 450-pixel target below, so change these sizes together.
    const GdiBrush b =
        GdiBrush::pathGradient(state.range(0) ? PathGradientShape::Ellipse : PathGradientShape::Rectangle, r,
                               r.center(), 0xFF000000, 0xFFFFFFFF);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderPathGradient(b, QTransform::fromScale(3, 3), QRect(0, 0, 450, 450)));
}
BENCHMARK(BM_PathGradientImageOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
