/*
 * Drives a real, exposed design view with synthetic mouse and key events and with commands, then
 * checks the document, the handles and the drawn pixels. Each test starts from a fresh fixture:
 * settings in a temporary folder, an empty document, a view over both and a prompt that records
 * instead of asking. Elements come either from a tool used in the viewport or straight into the
 * document through a helper, and the gestures then act on them. Coordinates in the checks are
 * document units, which equal viewport pixels as long as the view stays at 100 % and unscrolled.
 * Tests that zoom or scroll therefore work out the pixels anew or ask the view to convert.
 */
#include "../elements/BarcodeScan.h"
#include "app/AppSettings.h"
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "platform/IPrompt.h"
#include "setup/DesignStock.h"
#include "setup/StockCatalogue.h"
#include "view/CVellixView.h"
#include "view/Commands.h"
#include "view/ViewGeometry.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {
// A design view of a 400 x 200 label at 100 %, so view pixels and document units agree.
struct ViewFixture : ::testing::Test {
    // The order of the members matters: `settings` takes its path from `dir`, so the folder has to
    // exist first, and it goes last, after everything that may still use it.
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("s.ini"))};
    // Declared before the view that is built on it, so the view is destroyed while its document
    // still lives.
    CVellixDoc doc;
    std::unique_ptr<CVellixView> view;
    RecordingPrompt messages;
    // Has to follow `messages`, which it refers to. While it lives, prompts end up in `messages`,
    // where a test scripts the answer and reads the text.
    ScopedPrompt scope{messages};

    void SetUp() override
    {
        view = std::make_unique<CVellixView>(doc, settings);
        view->resize(700, 500);
        view->show();
        // Events and grabs need a window that is really on the screen. A fatal failure in SetUp
        // also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // Mouse events go to the viewport, where a scroll area takes them; key events in these tests
    // go to the view itself.
    QWidget *vp() const { return view->viewport(); }

    // Press and release at one point with no move between them, so whatever the press starts ends
    // with a distance of zero.
    void click(QPoint p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(vp(), Qt::LeftButton, mods, p);
        QTest::mouseRelease(vp(), Qt::LeftButton, mods, p);
    }
    // The modifiers go with the press and the release only; the moves between them carry none.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(vp(), Qt::LeftButton, mods, from);
        // A stop half way makes the view handle an intermediate position before the final one, as
        // with a real drag.
        QTest::mouseMove(vp(), (from + to) / 2);
        QTest::mouseMove(vp(), to);
        QTest::mouseRelease(vp(), Qt::LeftButton, mods, to);
    }
    // Puts an element into the document without a tool or a gesture. The document takes ownership;
    // the returned pointer is for comparing and changing, and is good only while that element
    // stays in the document's list. Side 1, the default, is the front.
    CElement *add(int16_t kind, QPoint a, QPoint b, int side = 1)
    {
        ElementPtr e = createElement(kind, a, b);
        e->m_side = side;
        return doc.addElement(std::move(e));
    }
    void useTool(int kind) { doc.setCurrentTool(int16_t(kind)); }
    DocRect bounds(const CElement *e) const { return e->GetBounds(); }
};
} // namespace

TEST_F(ViewFixture, AClickWithAToolGivesItsDefaultSize)
{
    struct Case {
        int tool;
        DocRect expected;
        QString text;
    };
    // The click point becomes the top-left corner and the kind decides the size: 50 x 50 for the
    // rectangle, 80 x 50 for the text, 75 x 75 for the star, 100 x 75 for the moon and 200 x 60
    // for the barcode.
    const Case cases[] = {
        {ElementKind::Rectangle, {100, 100, 150, 150}, {}},
        {ElementKind::Text, {100, 100, 180, 150}, QStringLiteral("Text")},
        {ElementKind::ShapeStar, {100, 100, 175, 175}, {}},
        {ElementKind::ShapeMoon, {100, 100, 200, 175}, {}},
        {ElementKind::Barcode, {100, 100, 300, 160}, QStringLiteral("ABC-12345")},
    };
    for (const Case &c : cases) {
        doc.takeElements(); // a press on a selected element would move it instead
        // The handles are a list of their own, so emptying the document is not enough: they have
        // to go as well before the next press at the same point.
        view->tracker().removeAll();
        useTool(c.tool);
        click(QPoint(100, 100));
        // Fatal on purpose: with no element the index below would be -1.
        ASSERT_GT(doc.elementCount(), 0);
        CElement *created = doc.elementAt(doc.elementCount() - 1);
        EXPECT_EQ(created->m_kind, c.tool);
        EXPECT_EQ(bounds(created), c.expected) << c.tool;
        EXPECT_EQ(created->m_text, c.text);
        EXPECT_EQ(doc.currentTool(), ElementKind::Pointer); // back to the pointer
        EXPECT_EQ(doc.selection(), std::vector<CElement *>{created});
    }
}

// A tool chosen from a menu needs no mouse: Enter places its element, at the size a click
// gives, in the middle of the page's part in view.
TEST_F(ViewFixture, EnterWithAToolPlacesItsElementInTheMiddleOfThePageInView)
{
    struct Case {
        int tool;
        DocRect expected;
    };
    // The whole 400 x 200 page is in view, so the middle is (200, 100). A 50 x 50 rectangle then
    // spans 175 to 225 and 75 to 125, and an 80 x 50 text spans 160 to 240 across. The element of
    // the first round stays, which is why the new one is looked up at the end of the list.
    for (const Case &c :
         {Case{ElementKind::Rectangle, {175, 75, 225, 125}}, Case{ElementKind::Text, {160, 75, 240, 125}}}) {
        SCOPED_TRACE(c.tool);
        useTool(c.tool);
        QTest::keyClick(view.get(), Qt::Key_Return);
        CElement *created = doc.elementAt(doc.elementCount() - 1);
        EXPECT_EQ(created->m_kind, c.tool);
        EXPECT_EQ(bounds(created), c.expected);
        EXPECT_EQ(doc.currentTool(), ElementKind::Pointer);
        EXPECT_EQ(doc.selection(), std::vector<CElement *>{created});
    }
    // Scrolled to the page's right part at 300 %, the element goes where the user looks.
    view->zoomTo(3.0f);
    // At 300 % the page is 1200 x 600 pixels, more than the 700 x 500 window holds, so there is
    // something to scroll in both directions.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(0);
    // Read after zooming and scrolling: this is the document point now in the window's corner, and
    // the element must not start left of it or above it.
    const QPoint topLeft = view->toDocument(QPoint(0, 0));
    useTool(ElementKind::Rectangle);
    // The keypad's Enter; the rounds above used the main Return key, and both have to place the
    // element.
    QTest::keyClick(view.get(), Qt::Key_Enter);
    const DocRect placed = bounds(doc.elementAt(doc.elementCount() - 1));
    EXPECT_GE(placed.left, topLeft.x());
    EXPECT_GE(placed.top, topLeft.y());
    // The page ends at 400, so the element must lie on the page and not in the surround beside it.
    EXPECT_LE(placed.right, 400);

    // With the pointer, or a tool that draws by points, Enter places nothing.
    const int count = doc.elementCount();
    for (int tool : {int(ElementKind::Pointer), int(ElementKind::FreehandLine)}) {
        useTool(tool);
        QTest::keyClick(view.get(), Qt::Key_Return);
        EXPECT_EQ(doc.elementCount(), count) << tool;
    }
}

TEST_F(ViewFixture, TheBarcodeToolPlacesACodeThatScansAsTheViewShowsIt)
{
    // Leaves room for the enlarged code: its default box, 100 to 300 by 100 to 160, becomes 200 to
    // 600 by 200 to 320 pixels at 200 %, still within the page and the window.
    doc.setPageSize(800, 400);
    view->onCommand(Cmd::ToolBarcode);
    EXPECT_EQ(doc.currentTool(), ElementKind::Barcode);
    click(QPoint(100, 100));
    ASSERT_EQ(doc.elementCount(), 1);
    // No handles may lie over the bars when the picture is scanned.
    view->tracker().removeAll();
    for (int zoom : {Cmd::Zoom150, Cmd::Zoom200}) {
        view->onCommand(zoom);
        EXPECT_EQ(scanCode(view->renderToImage()), QStringLiteral("ABC-12345")) << zoom;
    }
}

TEST_F(ViewFixture, AVerticalDragKeepsTheToolsDefaultWidth)
{
    useTool(ElementKind::Rectangle);
    // One pixel across and 160 down: the width of 1 gives way to the default 50, so the right edge
    // is 100, while the height is taken as drawn, from 20 to 180.
    drag(QPoint(50, 20), QPoint(51, 180));
    ASSERT_EQ(doc.elementCount(), 1);
    EXPECT_EQ(bounds(doc.elementAt(0)), (DocRect{50, 20, 100, 180}));
}

TEST_F(ViewFixture, DrawingTakesAnUndoStepOnlyOnceThereWasSomethingToUndo)
{
    useTool(ElementKind::Rectangle);
    drag(QPoint(10, 10), QPoint(60, 60));
    EXPECT_FALSE(doc.canUndo()); // the first snapshot held no element
    useTool(ElementKind::Circle);
    // The snapshot for this drawing holds the rectangle, so now there is a step to go back to.
    drag(QPoint(100, 10), QPoint(160, 60));
    EXPECT_TRUE(doc.canUndo());
    // Back to the rectangle alone. The circle was the selected element, and the selection must not
    // go on pointing at it.
    view->onCommand(Cmd::EditUndo);
    EXPECT_EQ(doc.elementCount(), 1);
    EXPECT_TRUE(doc.selection().empty());
}

TEST_F(ViewFixture, RubberBandSelectsOnlyWhollyCoveredElements)
{
    CElement *inside = add(ElementKind::Rectangle, {20, 20}, {60, 60});
    CElement *partly = add(ElementKind::Circle, {100, 20}, {200, 80});
    CElement *background = add(ElementKind::Rectangle, {2, 2}, {10, 10});
    background->m_kind = ElementKind::BkgImage; // stands for a background picture wholly inside the band
    // The band covers 1 to 150 by 1 to 100. The circle reaches to 200 and is left out, though half
    // of it is covered. The press at (1, 1) is just outside the background at (2, 2); a press on
    // an element would start a move instead of a band.
    drag(QPoint(1, 1), QPoint(150, 100));
    const auto &sel = doc.selection();
    // Membership is checked rather than the whole list, so the test does not depend on the order
    // in which a band selects.
    EXPECT_NE(std::find(sel.begin(), sel.end(), inside), sel.end());
    EXPECT_EQ(std::find(sel.begin(), sel.end(), partly), sel.end());
    EXPECT_NE(std::find(sel.begin(), sel.end(), background), sel.end());
}

TEST_F(ViewFixture, SelectAllShowsThePropertiesAsABandAroundTheSameElementsWould)
{
    // Every element the view reports, in order. The last entry counts: the element itself when one
    // is selected, null when several are.
    std::vector<CElement *> shown;
    // The view outlives this test's locals and still reports when it closes: the connection
    // ends with `listening`, before `shown` goes.
    QObject listening;
    QObject::connect(view.get(), &CVellixView::showProperties, &listening,
                     [&](CElement *e, bool) { shown.push_back(e); });
    CElement *first = add(ElementKind::Rectangle, {20, 20}, {60, 60});
    // The two cases with one element have to come first, because the second element, once added,
    // stays for the rest of the loop.
    const struct {
        const char *name;
        bool second;
        std::function<void()> select;
    } cases[] = {
        {"band around one", false, [&] { drag(QPoint(1, 1), QPoint(150, 100)); }},
        {"Select All of one", false, [&] { view->onCommand(Cmd::SelectAll); }},
        {"band around two", true, [&] { drag(QPoint(1, 1), QPoint(250, 150)); }},
        {"Select All of two", true, [&] { view->onCommand(Cmd::SelectAll); }},
    };
    CElement *second = nullptr;
    for (const auto &c : cases) {
        if (c.second && !second)
            second = add(ElementKind::Circle, {100, 20}, {200, 80});
        click(QPoint(350, 180)); // beside everything: nothing selected
        // Gives each case the same start: the first element alone is shown. For two elements the
        // last report then has to change from that element to null.
        click(QPoint(40, 40));   // the element clicked before shows first
        ASSERT_FALSE(shown.empty());
        ASSERT_EQ(shown.back(), first) << c.name;
        c.select();
        EXPECT_EQ(doc.selection().size(), c.second ? 2u : 1u) << c.name;
        EXPECT_EQ(shown.back(), c.second ? nullptr : first) << c.name;
    }
}

TEST_F(ViewFixture, CtrlClickAddsAndDoesNotDeselect)
{
    CElement *a = add(ElementKind::Rectangle, {20, 20}, {60, 60});
    CElement *b = add(ElementKind::Rectangle, {100, 20}, {160, 60});
    click(QPoint(30, 30));
    EXPECT_EQ(doc.selection(), std::vector<CElement *>{a});
    // (120, 30) lies in `b`, which spans 100 to 160, and away from `a`, so only the modifier keeps
    // `a` selected.
    click(QPoint(120, 30), Qt::ControlModifier);
    EXPECT_EQ(doc.selection().size(), 2u);
    EXPECT_EQ(doc.selection().front(), b);      // the one added last comes first
    click(QPoint(30, 30), Qt::ControlModifier); // on a selected element: a move, not a deselection
    EXPECT_EQ(doc.selection().size(), 2u);
    // The press on the selected element started a move, but the release came at the same point, so
    // nothing shifted.
    EXPECT_EQ(bounds(a), (DocRect{20, 20, 60, 60}));
}

TEST_F(ViewFixture, ClickSelectionPrefersOpaqueAndSmallTransparentElements)
{
    CElement *filled = add(ElementKind::Rectangle, {0, 0}, {300, 150});
    CElement *clear = add(ElementKind::Rectangle, {50, 50}, {100, 100});
    clear->m_transparentFill = 1;
    // The point lies in both rectangles. The opaque one beneath fills the spot as well, yet the
    // small transparent one above it is taken.
    click(QPoint(60, 60));
    EXPECT_EQ(doc.selection(), std::vector<CElement *>{clear}); // smaller than 550 x 850, found first
    filled->m_transparentFill = 1;
    // Added last, so it lies on top, and (200, 120) is inside both it and `filled` but outside
    // `clear`. `filled` is the smaller in both directions, 300 x 150 against 390 x 190, and wins
    // although it lies underneath.
    CElement *huge = add(ElementKind::Rectangle, {0, 0}, {390, 190});
    huge->m_transparentFill = 1;
    click(QPoint(200, 120)); // only transparent elements; the smallest under the point wins
    EXPECT_EQ(doc.selection(), std::vector<CElement *>{filled});
}

TEST_F(ViewFixture, DraggingOneOfSeveralMovesThemAll)
{
    CElement *a = add(ElementKind::Rectangle, {20, 20}, {60, 60});
    CElement *b = add(ElementKind::Rectangle, {100, 20}, {160, 60});
    CElement *locked = add(ElementKind::Rectangle, {200, 20}, {240, 60});
    // A lock does not keep an element out of the selection: the band below still selects three. It
    // only keeps the element where it is.
    locked->m_locked = 1;
    drag(QPoint(1, 1), QPoint(300, 100)); // select all three
    ASSERT_EQ(doc.selection().size(), 3u);
    // Starts inside `a` and goes 25 right and 10 down; both unlocked elements take the same step,
    // so `a` goes from (20, 20) to (45, 30) and `b` from (100, 20) to (125, 30).
    drag(QPoint(30, 30), QPoint(55, 40));
    EXPECT_EQ(bounds(a), (DocRect{45, 30, 85, 70}));
    EXPECT_EQ(bounds(b), (DocRect{125, 30, 185, 70}));
    EXPECT_EQ(bounds(locked), (DocRect{200, 20, 240, 60})); // locked elements stay
    EXPECT_TRUE(doc.canUndo());
    EXPECT_TRUE(doc.isModified());
}

TEST_F(ViewFixture, ResizingAHandleWorksOnThatElementAlone)
{
    CElement *a = add(ElementKind::Rectangle, {20, 20}, {60, 60});
    CElement *b = add(ElementKind::Rectangle, {100, 20}, {160, 60});
    drag(QPoint(1, 1), QPoint(300, 100));
    ASSERT_EQ(view->tracker().elements().size(), 2u);
    // The press is 2 beyond the corner at (160, 60), and that distance is kept: a drag of 20 by 30
    // puts the corner at (180, 90), not under the mouse at (182, 92).
    drag(QPoint(162, 62), QPoint(182, 92)); // b's bottom-right handle
    EXPECT_EQ(bounds(b), (DocRect{100, 20, 180, 90}));
    EXPECT_EQ(bounds(a), (DocRect{20, 20, 60, 60}));
    // Taking hold of one handle leaves only that element with handles; before the drag both had
    // them.
    EXPECT_EQ(view->tracker().elements(), std::vector<CElement *>{b});
}

TEST_F(ViewFixture, EscapeEndsAMoveWhereShownButCancelsAResize)
{
    CElement *a = add(ElementKind::Rectangle, {20, 20}, {60, 60});
    click(QPoint(30, 30));
    QTest::mousePress(vp(), Qt::LeftButton, {}, QPoint(30, 30));
    // 20 to the right of the press, so the element is shown from 40 to 80 when Escape comes.
    QTest::mouseMove(vp(), QPoint(50, 30));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // The gesture is already over, so the further 30 pixels to this release have no effect.
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(80, 30));
    EXPECT_EQ(bounds(a), (DocRect{40, 20, 80, 60}));

    QTest::mousePress(vp(), Qt::LeftButton, {}, QPoint(82, 62)); // bottom-right handle
    QTest::mouseMove(vp(), QPoint(120, 100));
    // The drag had gone 38 by 38 from the press. Escape drops all of it, and the bounds are those
    // from before the press, unlike the move above, which stays where it was shown.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(120, 100));
    EXPECT_EQ(bounds(a), (DocRect{40, 20, 80, 60}));
}

TEST_F(ViewFixture, NudgesMoveByOneOrTenAndKeepCentresOnThePage)
{
    CElement *inner = add(ElementKind::Rectangle, {100, 100}, {140, 140});
    CElement *edge = add(ElementKind::Rectangle, {0, 100}, {10, 140}); // centre x 5
    // The band starts at x = 0, exactly on the left edge of `edge`, and an element that only
    // touches the band's border still counts as covered.
    drag(QPoint(0, 90), QPoint(150, 150));
    ASSERT_EQ(doc.selection().size(), 2u);
    // With Ctrl the step is 10. The centre of `inner` goes from 120 to 110, but that of `edge`
    // would go from 5 to -5, so `edge` stays. Each element is judged alone: one that cannot move
    // does not hold back the others.
    QTest::keyClick(view.get(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(bounds(inner), (DocRect{90, 100, 130, 140}));
    EXPECT_EQ(bounds(edge), (DocRect{0, 100, 10, 140})); // its centre would leave the page
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(bounds(inner), (DocRect{90, 101, 130, 141}));
    EXPECT_EQ(bounds(edge), (DocRect{0, 101, 10, 141}));
}

TEST_F(ViewFixture, DeleteThenUndoBringsTheElementsBackWithoutHandles)
{
    // The pointers are not kept: Undo brings back a list with other element objects, so the checks
    // below go by position and kind.
    add(ElementKind::Rectangle, {20, 20}, {60, 60});
    add(ElementKind::Circle, {100, 20}, {160, 60});
    add(ElementKind::Triangle, {20, 120}, {60, 160}); // outside the band: stays
    drag(QPoint(1, 1), QPoint(300, 100));
    ASSERT_EQ(doc.selection().size(), 2u);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_EQ(doc.elementCount(), 1);
    EXPECT_TRUE(view->tracker().elements().empty());
    EXPECT_TRUE(doc.isModified());
    view->onCommand(Cmd::EditUndo);
    ASSERT_EQ(doc.elementCount(), 3);
    // The elements return in their old stacking order, with the circle between the rectangle and
    // the triangle.
    EXPECT_EQ(doc.elementAt(1)->m_kind, ElementKind::Circle);
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_TRUE(view->tracker().elements().empty()); // no handle on an element of the old list
    view->renderToImage();                           // and the repaint touches only live elements
    view->onCommand(Cmd::EditRedo);
    ASSERT_EQ(doc.elementCount(), 1);
    EXPECT_EQ(doc.elementAt(0)->m_kind, ElementKind::Triangle);
}

// A locked element takes no part in nudges, resizes and deletes made with mouse and keys,
// while the selection around it still works.
TEST_F(ViewFixture, LockedElementsStayThroughNudgeResizeAndDelete)
{
    CElement *locked = add(ElementKind::Rectangle, {100, 100}, {140, 140});
    locked->m_locked = 1;
    click(QPoint(120, 120));
    ASSERT_EQ(doc.selection(), std::vector<CElement *>{locked});

    QTest::keyClick(view.get(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(bounds(locked), (DocRect{100, 100, 140, 140}));

    drag(QPoint(142, 142), QPoint(180, 180)); // its bottom-right handle
    EXPECT_EQ(bounds(locked), (DocRect{100, 100, 140, 140}));

    // Delete removes nothing here, since the only selected element is locked, but it still empties
    // the selection.
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_EQ(doc.elementCount(), 1);
    EXPECT_EQ(doc.elementAt(0), locked);
    EXPECT_TRUE(doc.selection().empty());
}

TEST_F(ViewFixture, OnTheBackClicksNeverSelectFrontElements)
{
    doc.setPublicationKind(1); // badges have two sides
    add(ElementKind::Rectangle, {20, 20}, {60, 60}, 1);
    // Switching the side in the view also changes the document's current side. The rectangle is
    // still in the document at the clicked point, only on side 1.
    view->showSide(2);
    EXPECT_EQ(doc.currentSide(), 2);
    click(QPoint(30, 30));
    EXPECT_TRUE(doc.selection().empty());
}

TEST_F(ViewFixture, ZoomCommandsClampAndDisable)
{
    // 300 % is the top step. The state and the command are checked apart: even when run while
    // disabled, Zoom In must not go past the limit.
    view->onCommand(Cmd::Zoom300);
    EXPECT_FALSE(view->commandState(Cmd::ZoomIn).enabled);
    view->onCommand(Cmd::ZoomIn);
    EXPECT_FLOAT_EQ(view->zoom(), 3.0f);
    view->onCommand(Cmd::Zoom50);
    // One step down from 50 % is 25 %, the lowest, so Zoom Out is disabled there.
    view->onCommand(Cmd::ZoomOut);
    EXPECT_FLOAT_EQ(view->zoom(), 0.25f);
    EXPECT_FALSE(view->commandState(Cmd::ZoomOut).enabled);
    view->onCommand(Cmd::Zoom200);
    view->onCommand(Cmd::ZoomIn);
    EXPECT_FLOAT_EQ(view->zoom(), 3.0f);
}

TEST_F(ViewFixture, RepaintShowsSurroundPageColourAndBlackBorder)
{
    doc.setFrontColor(0xFF336699);
    // At 100 % the page takes up pixels 0 to 400 by 0 to 200, borders included. The mask in the
    // checks drops the alpha byte, so only the colours are compared.
    const QImage img = view->renderToImage();
    EXPECT_EQ(img.pixel(600, 400) & 0xFFFFFF, 0xC0C0C0u); // right of and below the page
    EXPECT_EQ(img.pixel(200, 100) & 0xFFFFFF, 0x336699u); // the page in the side's colour
    EXPECT_EQ(img.pixel(0, 50) & 0xFFFFFF, 0x000000u);    // the border at x = 0
    EXPECT_EQ(img.pixel(400, 50) & 0xFFFFFF, 0x000000u);  // and at x = P
    EXPECT_EQ(img.pixel(200, 200) & 0xFFFFFF, 0x000000u); // and at y = Q
}

TEST_F(ViewFixture, GridLinesFollowTheZoom)
{
    // A copy of all the options is changed and handed back whole, so the ones not named here keep
    // their values.
    ViewOptions o = view->options();
    o.displayGrid = 1;
    o.gridColor = 0xFFFF0000;
    view->setOptions(o);
    view->onCommand(Cmd::Zoom150);
    const QImage img = view->renderToImage();
    // At 150 %, 60 pixels are 40 document units. Pixel 90 lies half way between the lines at 60
    // and 120, and rows 30 and 31 are clear of the horizontal lines.
    EXPECT_EQ(img.pixel(60, 30) & 0xFFFFFF, 0xFF0000u); // a grid line every 60 pixels
    EXPECT_EQ(img.pixel(90, 30) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(img.pixel(120, 31) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ViewFixture, TextFromDatabaseAsksForADataSourceFirst)
{
    // The answer has to be scripted beforehand, because the command asks and gets its answer
    // before it returns.
    messages.scriptAnswer(PromptAnswer::No);
    view->onCommand(Cmd::ToolDbText);
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_TRUE(messages.entries()[0].text.startsWith(QStringLiteral("Data Source needed!!\n\n'Text from database'")));
    EXPECT_EQ(doc.currentTool(), ElementKind::Pointer); // No leaves the tool unchanged
    messages.scriptAnswer(PromptAnswer::Yes);
    view->onCommand(Cmd::ToolDbText);
    EXPECT_EQ(doc.currentTool(), ElementKind::DbText);
}

TEST_F(ViewFixture, TheKeptDesignPictureIsRedrawnAfterEveryDocumentChange)
{
    CElement *e = add(ElementKind::Rectangle, {20, 20}, {60, 60});
    // One flat colour without a shadow lets single pixels tell where the element is.
    e->m_fillStyle = 1;
    e->m_fillColor = 0xFF00A000;
    e->m_shadow = 0;
    // Changing an element's fields directly does not tell the view anything; this call does.
    doc.updateAllViews();
    QImage shown = vp()->grab().toImage();
    EXPECT_EQ(shown.pixel(40, 40) & 0xFFFFFF, 0x00A000u);
    e->MoveTo(DocRect{200, 20, 240, 60});
    doc.updateAllViews();
    shown = vp()->grab().toImage();
    // The old place has to be white again: a picture kept from before the move would still show
    // green here.
    EXPECT_EQ(shown.pixel(40, 40) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(220, 40) & 0xFFFFFF, 0x00A000u);
    // The painted window and a picture rendered afresh have to match in every pixel. The format is
    // converted first because images in different formats never compare equal.
    EXPECT_EQ(shown, view->renderToImage().convertToFormat(shown.format()));
}

TEST_F(ViewFixture, AnAbsurdPageOpensWithinIntScrollRangesAndPaintsOnlyTheWindow)
{
    // The largest int32 page at 300 %: the scroll bars stay within their range and the
    // picture of the window is drawn, grid included, without a page-sized buffer.
    doc.setPageSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    ViewOptions o = view->options();
    o.displayGrid = 1;
    // One unit is three pixels at 300 %, hence a line every three pixels.
    o.gridSize = 1;
    o.gridColor = 0xFFFF0000;
    view->setOptions(o);
    view->onCommand(Cmd::Zoom300);
    // Three times the largest int is beyond the int range, so the page's true extent cannot be the
    // scroll range: it has to be cut to a limit, yet stay large.
    for (QScrollBar *bar : {view->horizontalScrollBar(), view->verticalScrollBar()}) {
        EXPECT_GT(bar->maximum(), 1000000);
        EXPECT_LE(bar->maximum(), ViewGeometry::kMaxExtent);
    }
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    const QImage img = view->renderToImage();
    EXPECT_EQ(img.size(), view->viewport()->size());
    int red = 0; // grid lines every three pixels
    for (int x = 0; x < img.width(); ++x)
        red += (img.pixel(x, 200) & 0xFFFFFF) == 0xFF0000u;
    // About a third of the columns should be red; asking for more than a quarter leaves some room
    // at the page's end.
    EXPECT_GT(red, img.width() / 4);
}

// A round label shows its outline as a guide on the screen; a rectangular one shows none.
TEST_F(ViewFixture, ARoundStockShowsItsOutlineAsAGuide)
{
    const StockItem *round = nullptr;
    for (const StockItem &item : StockCatalogue::shared().forKind(0))
        if (item.geometry().shape == LabelShape::Round)
            round = &item;
    // The catalogue depends on what is installed, so a missing round label skips the test instead
    // of failing it.
    if (!round)
        GTEST_SKIP() << "no round label in the installed library";
    doc.setPublicationKind(0);
    DesignStock::choose(doc, *round);
    // Gives the page the label's own size, so the outline touches the page's edges and its points
    // follow from the width and height alone.
    doc.setPageSize(round->widthUnits(), round->heightUnits());
    const int w = doc.pageWidth(), h = doc.pageHeight();
    auto shot = [&] {
        doc.updateAllViews();
        // Lets the event loop run, so that pending updates are handled before the grab.
        QTest::qWait(1);
        return view->viewport()->grab().toImage();
    };
    // Near the outline, half way between the top and the right of the page, a bluish pixel.
    const QPoint origin = view->toPixel(QPoint(0, 0));
    // The point at 45 degrees on the ellipse that fills the page: about 0.854 of the width and
    // 0.146 of the height, so (85, 14) on a page of 100 x 100. Units are added to pixels, which
    // holds at 100 % only.
    const QPoint onOutline =
        origin + QPoint(int(w * (0.5 + 0.5 * std::sqrt(0.5))), int(h * (0.5 - 0.5 * std::sqrt(0.5))));
    // Searches 9 x 9 pixels, since rounding and the line's width can shift the outline a little.
    // Blue has to exceed red by more than 40, so white, grey and black pixels do not count.
    auto outlineNear = [&](const QImage &image) {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const QColor c = image.pixelColor(onOutline + QPoint(dx, dy));
                if (c.blue() > c.red() + 40)
                    return true;
            }
        return false;
    };
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 20);
    EXPECT_TRUE(outlineNear(shot()));
    doc.setStockName(QString());
    doc.setPublicationKind(2); // an envelope has no label stock: no outline
    EXPECT_FALSE(outlineNear(shot()));
}
