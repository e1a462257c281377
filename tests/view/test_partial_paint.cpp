// Painting only what lies on screen must not lose anything that reaches onto it from outside:
// turned figures, callout tails, shadows and selection handles.
#include "app/AppSettings.h"
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "elements/Shapes.h"
#include "view/CMultiRectTracker.h"
#include "view/CVellixView.h"
#include "view/Commands.h"

#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
constexpr int kScrollX = 300, kScrollY = 200;

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

struct PartialPaint : ::testing::Test {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("s.ini"))};
    CVellixDoc doc;
    std::unique_ptr<CVellixView> view;
    std::vector<CElement *> outside; // bounds wholly left of or above the scrolled view

    void SetUp() override
    {
        doc.setPageSize(1400, 1000);
        // Upright it spans x 260..280; turned a quarter it spans x 170..370.
        CElement *turned = add(ElementKind::Rectangle, {260, 300}, {280, 500});
        turned->m_angle = 90;
        // The tail of a callout reaches half its height below it: to y 220.
        add(ElementKind::CalloutBL, {500, 100}, {600, 180});
        CElement *shadowed = add(ElementKind::Rectangle, {700, 150}, {800, 195});
        shadowed->m_fillStyle = 1;
        shadowed->m_transparentFill = 0;
        shadowed->m_shadow = 1;
        shadowed->m_shadowOffset = 20;
        // Its right-hand handles lie across the view's left edge.
        add(ElementKind::Rectangle, {200, 600}, {297, 650});
        add(ElementKind::Rectangle, {400, 400}, {500, 450}); // on screen in both pictures
        view = std::make_unique<CVellixView>(doc, settings);
        view->resize(700, 500);
        view->zoomTo(1.0f); // the scroll range of the larger page
    }
    CElement *add(int16_t kind, QPoint a, QPoint b)
    {
        CElement *e = doc.addElement(createElement(kind, a, b));
        if (e->GetBounds().right <= kScrollX || e->GetBounds().bottom <= kScrollY)
            outside.push_back(e);
        return e;
    }
    QImage renderAt(int x, int y)
    {
        view->horizontalScrollBar()->setValue(x);
        view->verticalScrollBar()->setValue(y);
        return view->renderToImage();
    }
    // The part of the unscrolled picture that the scrolled one shows, and the scrolled one.
    std::pair<QImage, QImage> samePart()
    {
        const QImage whole = renderAt(0, 0);
        const QImage scrolled = renderAt(kScrollX, kScrollY);
        const QSize common = whole.size() - QSize(kScrollX, kScrollY);
        return {whole.copy(QRect(QPoint(kScrollX, kScrollY), common)), scrolled.copy(QRect(QPoint(0, 0), common))};
    }
};
} // namespace

TEST_F(PartialPaint, ElementsOffScreenStillDrawWhatReachesOntoIt)
{
    ASSERT_EQ(outside.size(), 4u);
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "all selected" : "nothing selected");
        if (selected)
            view->onCommand(Cmd::SelectAll);
        const auto [expected, shown] = samePart();
        // The turned figure may round a corner pixel differently at another scroll position; a
        // figure left out would differ by hundreds.
        EXPECT_LE(differingPixels(shown, expected), 4);
    }
    // The comparison means something: without the elements outside, the picture differs.
    const QImage withThem = renderAt(kScrollX, kScrollY);
    for (CElement *e : outside)
        e->m_side = ElementSide::Back;
    EXPECT_GT(differingPixels(renderAt(kScrollX, kScrollY), withThem), 100);
}

TEST(TrackerDrawing, HandlesOverlapInTheOrderTheElementsWereAdded)
{
    // A locked element's red top-left handle covers (4, 4)-(8, 8); the other element's black
    // frame runs down x = 6 across it.
    CRectangle locked(QPoint(10, 10), QPoint(30, 30));
    locked.m_locked = 1;
    CRectangle open(QPoint(7, 1), QPoint(60, 60));
    const struct {
        std::vector<CElement *> order;
        QRgb atCrossing;
    } cases[] = {{{&locked, &open}, qRgb(0, 0, 0)}, {{&open, &locked}, qRgb(0xFF, 0, 0)}};
    for (const auto &c : cases) {
        CMultiRectTracker tracker;
        for (CElement *e : c.order)
            tracker.add(e);
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        tracker.draw(p, [](const QRect &r) { return r; });
        p.end();
        EXPECT_EQ(image.pixel(6, 6), c.atCrossing) << (c.order.front() == &locked ? "locked first" : "locked last");
        EXPECT_EQ(image.pixel(5, 5), qRgb(0xFF, 0, 0)); // the handle itself
    }
}
