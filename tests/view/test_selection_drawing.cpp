// A large selection's frames and handles are drawn as one picture; it must show exactly
// what drawing them one by one shows.
#include "document/CVellixDoc.h"
#include "elements/Shapes.h"
#include "view/BlackRects.h"
#include "view/CMultiRectTracker.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {
constexpr int kWidth = 300, kHeight = 200;

QImage blank()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(0xF0, 0xE0, 0xD0));
    return image;
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// Rectangles of every size around and across the picture's edges, many on top of each other.
std::vector<QRect> scattered(int count, unsigned seed, int minSize)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> x(-40, kWidth + 40), y(-40, kHeight + 40), size(minSize, 60);
    std::vector<QRect> rects;
    for (int i = 0; i < count; ++i)
        rects.emplace_back(x(rng), y(rng), size(rng), size(rng));
    return rects;
}

using PainterSetup = void (*)(QPainter &);
} // namespace

TEST(BlackRects, ManyRectanglesLookExactlyAsDrawRectsDrawsThem)
{
    const std::vector<QRect> outlines = scattered(1500, 1, 1), fills = scattered(1500, 2, 0);
    const std::vector<QRect> far = {QRect(-100000, 10, 100000, 50), QRect(20, 20, 100000, 1),
                                    QRect(kWidth - 1, kHeight - 1, 1, 1), QRect(0, 0, 1, 1)};
    std::vector<QRect> withFar = outlines;
    withFar.insert(withFar.end(), far.begin(), far.end());
    const struct {
        const char *name;
        std::vector<QRect> outlines, fills;
        PainterSetup setup;
    } cases[] = {
        {"plain", outlines, fills, [](QPainter &) {}},
        {"far and tiny", withFar, fills, [](QPainter &) {}},
        {"outlines only", scattered(2500, 3, 1), {}, [](QPainter &) {}},
        {"translated", outlines, fills, [](QPainter &p) { p.translate(17, -9); }},
        {"clipped", outlines, fills, [](QPainter &p) { p.setClipRect(QRect(40, 30, 150, 90)); }},
        // Not pixel for pixel: these go to drawRects, and must still come out the same.
        {"scaled", outlines, fills, [](QPainter &p) { p.scale(1.5, 0.75); }},
        {"half a pixel over", outlines, fills, [](QPainter &p) { p.translate(0.5, 0); }},
        {"degenerate outline", {QRect(5, 5, 0, 40)}, scattered(2500, 6, 0), [](QPainter &) {}},
    };
    for (const auto &c : cases) {
        QImage expected = blank(), drawn = blank();
        {
            QPainter p(&expected);
            c.setup(p);
            p.setPen(QPen(Qt::black, 0));
            p.setBrush(Qt::NoBrush);
            p.drawRects(c.outlines.data(), int(c.outlines.size()));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawRects(c.fills.data(), int(c.fills.size()));
        }
        {
            QPainter p(&drawn);
            c.setup(p);
            BlackRects().paint(p, c.outlines, c.fills);
        }
        EXPECT_EQ(differingPixels(expected, drawn), 0) << c.name;
    }
}

TEST(BlackRects, AReusedPainterForgetsTheRectanglesOfTheLastPicture)
{
    BlackRects rects;
    QImage first = blank(), second = blank(), expected = blank();
    {
        QPainter p(&first);
        rects.paint(p, scattered(3000, 4, 1), {});
    }
    const std::vector<QRect> few = scattered(2000, 5, 1);
    {
        QPainter p(&second);
        rects.paint(p, few, {});
    }
    {
        QPainter p(&expected);
        p.setPen(QPen(Qt::black, 0));
        p.drawRects(few.data(), int(few.size()));
    }
    EXPECT_EQ(differingPixels(expected, second), 0);
}

TEST(TrackerDrawing, ALargeSelectionWithLockedElementsLooksAsDrawnOneByOne)
{
    // Thousands of elements, a few of them locked, in runs long enough to be drawn as one
    // picture: red handles lie over the black of the elements added before them and under
    // the black of those added after.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(-30, kWidth), y(-30, kHeight), size(0, 40);
    std::vector<std::unique_ptr<CRectangle>> elements;
    CMultiRectTracker tracker;
    for (int i = 0; i < 4000; ++i) {
        const QPoint a(x(rng), y(rng));
        elements.push_back(std::make_unique<CRectangle>(a, a + QPoint(size(rng), size(rng))));
        elements.back()->m_locked = i % 1200 < 40 && i % 3 == 0;
        tracker.add(elements.back().get());
    }
    QImage drawn = blank(), expected = blank();
    {
        QPainter p(&drawn);
        tracker.draw(p, [](const QRect &r) { return r; });
    }
    {
        QPainter p(&expected);
        for (const auto &e : elements) {
            const QRect r = boundsRect(*e);
            if (!e->m_locked) {
                p.setPen(QPen(Qt::black, 0));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(-1, -1, 0, 0));
            }
            for (const QRect &h : CMultiRectTracker::handleRects(r.adjusted(-1, -1, 1, 1), 5))
                if (!h.isEmpty())
                    p.fillRect(h, e->m_locked ? QColor(0xFF, 0, 0) : QColor(Qt::black));
        }
    }
    EXPECT_EQ(differingPixels(expected, drawn), 0);
}

TEST(TrackerPrune, HandlesLeaveOnceTheListNoLongerHoldsTheirElements)
{
    // The check against the list is kept between mouse moves; every way the list can lose an
    // element, or the tracker gain one, must still end in a fresh check.
    CVellixDoc doc;
    CElement *a = doc.addElement(std::make_unique<CRectangle>(QPoint(0, 0), QPoint(5, 5)));
    CElement *b = doc.addElement(std::make_unique<CRectangle>(QPoint(10, 0), QPoint(15, 5)));
    CElement *c = doc.addElement(std::make_unique<CRectangle>(QPoint(20, 0), QPoint(25, 5)));
    CMultiRectTracker tracker;
    for (CElement *e : {a, b, c})
        tracker.add(e);
    tracker.prune(doc);
    EXPECT_EQ(tracker.elements().size(), 3u);

    ElementPtr taken = doc.removeElement(b);
    tracker.prune(doc);
    EXPECT_EQ(tracker.elements(), (std::vector<CElement *>{a, c}));

    CRectangle outside(QPoint(0, 0), QPoint(1, 1));
    tracker.add(&outside);
    tracker.prune(doc);
    EXPECT_EQ(tracker.elements(), (std::vector<CElement *>{a, c}));
    EXPECT_EQ(tracker.current(), c);

    doc.edit([] { return true; });
    doc.undo(); // the list now holds the history's copies
    tracker.prune(doc);
    EXPECT_TRUE(tracker.elements().empty());
    EXPECT_EQ(tracker.current(), nullptr);
}
