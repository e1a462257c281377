// Reading and writing designs: 10,000 mixed elements, and one 4000 x 3000 picture.
#include "document/CVellixDoc.h"
#include "elements/CDBImage.h"
#include "elements/ElementRegistry.h"
#include "elements/LineElements.h"
#include "elements/PictureElements.h"
#include "elements/TextElements.h"
#include "platform/CArchive.h"
#include "platform/IPrompt.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Also the factor in the items-per-second figures below, so fillMixed has to produce exactly this
// many elements.
constexpr int kMixedCount = 10000;

// Every class but the two raw-picture ones, in turn; texts carry a line of text, curves 20 points.
void fillMixed(CVellixDoc &doc)
{
    int n = 0;
    // One pass over the registered classes adds a single element of each, so passes repeat until
    // the count is reached.
    while (doc.elementCount() < kMixedCount) {
        for (const ElementClassInfo &info : elementClasses()) {
            if (info.kind == ElementKind::BtImage || info.kind == ElementKind::BkgImage)
                continue;
            // Ends the last pass partway through the class list; without it the design would
            // overshoot to a whole number of passes and the item rates would be wrong.
            if (doc.elementCount() == kMixedCount)
                break;
            ElementPtr e = info.create();
            // Positions wrap around, so elements overlap: n = 450 gives left 50, top 50, right
            // 100, bottom 70.
            e->m_bounds = {n % 400, n % 200, n % 400 + 50, n % 200 + 20};
            if (dynamic_cast<CTextElement *>(e.get())) {
                e->m_font = CTextElement::defaultFont();
                e->m_text = QStringLiteral("Ship to: %1 Main Street").arg(n);
            }
            // Points run down a slanted line from the element's left edge but from y = 0, whatever
            // its top: n = 450 gives (50, 0) to (69, 38).
            if (auto *p = dynamic_cast<CPointElement *>(e.get()))
                for (int i = 0; i < 20; ++i)
                    p->AddPoint(QPoint(n % 400 + i, i * 2));
            if (auto *d = dynamic_cast<CDBImage *>(e.get()))
                d->AddPicturePath(QStringLiteral("/pictures/photo%1.jpg").arg(n));
            doc.addElement(std::move(e));
            ++n;
        }
    }
}

void fillPicture(CVellixDoc &doc)
{
    QImage image(4000, 3000, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<uint32_t *>(image.scanLine(y));
        // The unsigned product wraps modulo 2^32, so neighbouring pixels differ widely in all four
        // channels, alpha included, while the picture stays the same from run to run. In row 0, x
        // = 1 gives 0x9E3779B1 and x = 2 gives 0x3C6EF362.
        for (int x = 0; x < image.width(); ++x)
            row[x] = uint32_t(x * 2654435761u + y);
    }
    doc.addElement(std::make_unique<CBtImage>(QPoint(10, 10), makePicture(image), 400, 200));
}

// Serializes into memory, leaving the disk out of the timing. The same serialize() call reads when
// the archive is built on a pointer and a length, as in the read benchmarks.
QByteArray write(CVellixDoc &doc)
{
    QByteArray out;
    CArchive ar(out);
    doc.serialize(ar);
    return out;
}

// Size of the raw pixels, 48,000,000 bytes. The picture benchmarks state their throughput against
// this, not against the size of the stored design.
constexpr int64_t kPictureBytes = 4000LL * 3000 * 4;
} // namespace

static void BM_WriteMixedDesign(benchmark::State &state)
{
    CVellixDoc doc;
    // Filled once before the loop, so building the elements isn't timed.
    fillMixed(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(write(doc));
    state.SetItemsProcessed(state.iterations() * kMixedCount);
}
// Wall-clock time also counts waiting for the disk and work done on other threads, which the main
// thread's CPU time would miss.
BENCHMARK(BM_WriteMixedDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ReadMixedDesign(benchmark::State &state)
{
    CVellixDoc source;
    fillMixed(source);
    // Must outlive the loop, as each archive is given a pointer into this buffer.
    const QByteArray bytes = write(source);
    for (auto _ : state) {
        // A new document per iteration keeps elements from piling up; its construction and
        // destruction are part of the measured time.
        CVellixDoc doc;
        CArchive ar(bytes.constData(), bytes.size());
        doc.serialize(ar);
        benchmark::DoNotOptimize(doc.elementCount());
    }
    state.SetItemsProcessed(state.iterations() * kMixedCount);
    // Here the rate refers to the serialized size, unlike in the picture benchmarks.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadMixedDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

// Through the file: open and save as the program does them.
static void BM_SaveAndOpenMixedDesignFile(benchmark::State &state)
{
    // Removes the directory and the saved file when the benchmark function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mixed.dsgf"));
    CVellixDoc source;
    fillMixed(source);
    for (auto _ : state) {
        // The first iteration creates the file and later ones save over it.
        source.onSaveDocument(path);
        CVellixDoc doc;
        doc.onOpenDocument(path);
        benchmark::DoNotOptimize(doc.elementCount());
    }
    // Each iteration handles the elements twice, once saving and once opening: 20,000 items.
    state.SetItemsProcessed(state.iterations() * kMixedCount * 2);
}
BENCHMARK(BM_SaveAndOpenMixedDesignFile)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_WritePictureDesign(benchmark::State &state)
{
    CVellixDoc doc;
    fillPicture(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(write(doc));
    state.SetBytesProcessed(state.iterations() * kPictureBytes);
}
BENCHMARK(BM_WritePictureDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ReadPictureDesign(benchmark::State &state)
{
    CVellixDoc source;
    fillPicture(source);
    const QByteArray bytes = write(source);
    for (auto _ : state) {
        CVellixDoc doc;
        CArchive ar(bytes.constData(), bytes.size());
        doc.serialize(ar);
        benchmark::DoNotOptimize(doc.elementCount());
    }
    state.SetBytesProcessed(state.iterations() * kPictureBytes);
}
BENCHMARK(BM_ReadPictureDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SavePictureDesignFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.dsgf"));
    CVellixDoc doc;
    fillPicture(doc);
    // Only the first save meets an empty directory; the others replace an existing file.
    for (auto _ : state)
        doc.onSaveDocument(path);
    state.SetBytesProcessed(state.iterations() * kPictureBytes);
}
BENCHMARK(BM_SavePictureDesignFile)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_OpenPictureDesignFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.dsgf"));
    {
        // The block frees the source document and its picture before timing starts, leaving just
        // the file to open.
        CVellixDoc doc;
        fillPicture(doc);
        doc.onSaveDocument(path);
    }
    for (auto _ : state) {
        CVellixDoc doc;
        doc.onOpenDocument(path);
        benchmark::DoNotOptimize(doc.elementCount());
    }
    state.SetBytesProcessed(state.iterations() * kPictureBytes);
}
BENCHMARK(BM_OpenPictureDesignFile)->Unit(benchmark::kMillisecond)->UseRealTime();
