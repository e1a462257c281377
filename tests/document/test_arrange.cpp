// Arranging the selection: alignment, same size, centring, stacking, locking and turning,
// each one undo step (locking none), with locked elements keeping their place.
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "elements/PictureElements.h"

#include <gtest/gtest.h>

namespace {
struct ArrangeFixture : ::testing::Test {
    CVellixDoc doc; // a 400 x 200 page

    // The rectangle's two corners become the element's start and end points. The document keeps
    // the element; the returned pointer is for looking at it and must not be deleted.
    CElement *add(DocRect r, int16_t kind = ElementKind::Rectangle)
    {
        return doc.addElement(createElement(kind, {r.left, r.top}, {r.right, r.bottom}));
    }
    // Selects in the order given, as clicks would: the first given is the reference.
    void selectInClickOrder(std::initializer_list<CElement *> order)
    {
        // Calls select() from the last element to the first, so for {a, b} b is selected before a,
        // and a ends at the back of selection(), where the same-size test expects the reference.
        doc.clearSelection();
        std::vector<CElement *> v(order);
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            doc.select(*it);
    }
    // Lists the elements in document order, which runs from the bottom of the stack to the top.
    std::vector<CElement *> stacking() const
    {
        std::vector<CElement *> v;
        for (const ElementPtr &e : doc.elements())
            v.push_back(e.get());
        return v;
    }
};
} // namespace

TEST_F(ArrangeFixture, AlignmentMovesUnlockedElementsToTheCommonEdge)
{
    // Each case moves one axis and keeps both sizes. For Center the middle of the union is (80 +
    // 220) / 2 = 150, so a, 100 wide, starts at 100 and b, 40 wide, at 130. For Middle it is (10 +
    // 150) / 2 = 80, and both, 50 high, start at 55.
    struct Case {
        CVellixDoc::Align how;
        DocRect a, b;
    };
    // a = (120, 10)-(220, 60) and b = (80, 100)-(120, 150); the union is (80, 10)-(220, 150).
    const Case cases[] = {
        {CVellixDoc::Align::Left, {80, 10, 180, 60}, {80, 100, 120, 150}},
        {CVellixDoc::Align::Right, {120, 10, 220, 60}, {180, 100, 220, 150}},
        {CVellixDoc::Align::Center, {100, 10, 200, 60}, {130, 100, 170, 150}},
        {CVellixDoc::Align::Top, {120, 10, 220, 60}, {80, 10, 120, 60}},
        {CVellixDoc::Align::Bottom, {120, 100, 220, 150}, {80, 100, 120, 150}},
        {CVellixDoc::Align::Middle, {120, 55, 220, 105}, {80, 55, 120, 105}},
    };
    for (const Case &c : cases) {
        // Clears out the elements of the case before, so that the union is formed by the two new
        // ones.
        doc.takeElements();
        CElement *a = add({120, 10, 220, 60});
        CElement *b = add({80, 100, 120, 150});
        selectInClickOrder({a, b});
        doc.alignSelection(c.how);
        EXPECT_EQ(a->GetBounds(), c.a) << int(c.how);
        EXPECT_EQ(b->GetBounds(), c.b) << int(c.how);
        EXPECT_TRUE(doc.canUndo());
    }
}

TEST_F(ArrangeFixture, AlignCenterOfTwoRectangles)
{
    CElement *a = add({0, 0, 100, 50});
    CElement *b = add({300, 0, 340, 50});
    selectInClickOrder({a, b});
    // The union runs from 0 to 340 with its middle at 170: 170 - 50 = 120 for a and 170 - 20 = 150
    // for b.
    doc.alignSelection(CVellixDoc::Align::Center);
    EXPECT_EQ(a->GetBounds(), (DocRect{120, 0, 220, 50}));
    EXPECT_EQ(b->GetBounds(), (DocRect{150, 0, 190, 50}));
}

TEST_F(ArrangeFixture, ALockedElementStaysAndTheOthersLineUpWithIt)
{
    CElement *free = add({120, 10, 220, 60});
    CElement *locked = add({80, 100, 120, 150});
    locked->m_locked = 1;
    selectInClickOrder({free, locked});
    doc.alignSelection(CVellixDoc::Align::Left);
    // The left edge of the union, 80, belongs to the locked element, so it takes part in finding
    // the edge although it does not move itself.
    EXPECT_EQ(free->GetBounds(), (DocRect{80, 10, 180, 60}));
    EXPECT_EQ(locked->GetBounds(), (DocRect{80, 100, 120, 150}));

    // Centring leaves the locked element out of the reckoning. The free one, 50 high, goes to 100
    // - 25 = 75; centring the union, 140 high, would have put its top at 30.
    doc.centerSelection(true, true);
    EXPECT_EQ(free->GetBounds(), (DocRect{150, 75, 250, 125}));
    EXPECT_EQ(locked->GetBounds(), (DocRect{80, 100, 120, 150}));
}

TEST_F(ArrangeFixture, CentringUsesIntegerHalvesOfPageAndElement)
{
    struct Case {
        bool h, v;
    };
    const Case cases[] = {{true, false}, {false, true}, {true, true}};
    for (const Case &c : cases) {
        doc.takeElements();
        // Odd sizes make the rounding visible. Halving page and element separately gives 200 - 54
        // = 146 and 100 - 28 = 72, while halving the difference would give 291 / 2 = 145 and 143 /
        // 2 = 71.
        CElement *e = add({7, 3, 116, 60}); // 109 x 57
        doc.select(e);
        doc.centerSelection(c.h, c.v);
        const DocRect b = e->GetBounds();
        EXPECT_EQ(b.width(), 109);
        EXPECT_EQ(b.height(), 57);
        EXPECT_EQ(b.left, c.h ? 146 : 7); // 400 / 2 - 109 / 2 = 200 - 54
        EXPECT_EQ(b.top, c.v ? 72 : 3);   // 200 / 2 - 57 / 2 = 100 - 28
    }
}

TEST_F(ArrangeFixture, SameSizeTakesTheElementSelectedFirst)
{
    struct Case {
        bool w, h;
        DocRect other;
    };
    // The other element starts as 50 x 40 and keeps its top left corner; the right and bottom
    // edges move to match the reference's 30 x 20.
    const Case cases[] = {
        {true, false, {100, 100, 130, 140}},
        {false, true, {100, 100, 150, 120}},
        {true, true, {100, 100, 130, 120}},
    };
    for (const Case &c : cases) {
        doc.takeElements();
        CElement *reference = add({10, 10, 40, 30}); // 30 x 20
        CElement *other = add({100, 100, 150, 140});
        CElement *locked = add({200, 10, 260, 90});
        locked->m_locked = 1;
        selectInClickOrder({reference, other, locked});
        // Stops here if the reference is not at the back of the selection, since the sizes below
        // would then be measured against another element.
        ASSERT_EQ(doc.selection().back(), reference);
        doc.makeSameSize(c.w, c.h);
        EXPECT_EQ(other->GetBounds(), c.other);
        EXPECT_EQ(reference->GetBounds(), (DocRect{10, 10, 40, 30}));
        EXPECT_EQ(locked->GetBounds(), (DocRect{200, 10, 260, 90}));
    }
}

TEST_F(ArrangeFixture, StackingAtBothEndsOfTheList)
{
    CElement *bottom = add({0, 0, 10, 10});
    CElement *middle = add({0, 0, 10, 10});
    CElement *top = add({0, 0, 10, 10});

    doc.select(top);
    // The return value tells whether an undo step was made. A single step at the end of the list
    // makes none, whereas Front and Back make one even from there. The canUndo() check after it
    // also relies on add() leaving no undo step.
    EXPECT_FALSE(doc.restack(CVellixDoc::Stacking::OneStepFront)); // already on top: no step
    EXPECT_FALSE(doc.canUndo());
    EXPECT_TRUE(doc.restack(CVellixDoc::Stacking::Front)); // a step even though nothing moves
    EXPECT_TRUE(doc.canUndo());
    EXPECT_EQ(stacking(), (std::vector<CElement *>{bottom, middle, top}));

    // Clears the selection first, so top is no longer selected and the steps below move bottom
    // alone.
    selectInClickOrder({bottom});
    EXPECT_FALSE(doc.restack(CVellixDoc::Stacking::OneStepBack));
    EXPECT_TRUE(doc.restack(CVellixDoc::Stacking::OneStepFront));
    EXPECT_EQ(stacking(), (std::vector<CElement *>{middle, bottom, top}));
    EXPECT_TRUE(doc.restack(CVellixDoc::Stacking::Front));
    EXPECT_EQ(stacking(), (std::vector<CElement *>{middle, top, bottom}));
    EXPECT_TRUE(doc.restack(CVellixDoc::Stacking::Back));
    EXPECT_EQ(stacking(), (std::vector<CElement *>{bottom, middle, top}));
    EXPECT_EQ(doc.selection(), std::vector<CElement *>{bottom}); // still selected for the next step
}

TEST_F(ArrangeFixture, BackgroundPicturesStayBeneathEverything)
{
    // The shape is added before the two pictures, yet they must end up below it, the second above
    // the first.
    CElement *shape = add({0, 0, 10, 10});
    CElement *back1 = doc.addElement(std::make_unique<CBkgImage>(nullptr, 400, 200));
    CElement *back2 = doc.addElement(std::make_unique<CBkgImage>(nullptr, 400, 200));
    CElement *text = add({0, 0, 10, 10}, ElementKind::Text);
    ASSERT_EQ(back1->m_kind, ElementKind::BkgImage);

    // Back takes the text to the lowest place above the pictures, index 2, not to index 0. One
    // more step back would swap it with back2, so the order has to stay as it is.
    doc.select(text);
    doc.restack(CVellixDoc::Stacking::Back);
    EXPECT_EQ(stacking(), (std::vector<CElement *>{back1, back2, text, shape}));
    doc.restack(CVellixDoc::Stacking::OneStepBack); // would go under a background picture
    EXPECT_EQ(stacking(), (std::vector<CElement *>{back1, back2, text, shape}));
}

TEST_F(ArrangeFixture, LockingIsNoStepAndNoChangeOfTheFile)
{
    // Only front gets selected. The second argument of setLocked() chooses between the selection
    // and the whole document, so back stays unlocked until it is true.
    CElement *front = add({0, 0, 10, 10});
    CElement *back = add({0, 0, 10, 10});
    back->m_side = ElementSide::Back;
    doc.select(front);

    doc.setLocked(true, false);
    EXPECT_EQ(front->m_locked, 1);
    EXPECT_EQ(back->m_locked, 0);
    doc.setLocked(true, true); // Lock All reaches the other side too
    EXPECT_EQ(back->m_locked, 1);
    doc.setLocked(false, true);
    EXPECT_EQ(front->m_locked + back->m_locked, 0);
    // Both checks cover the entire test, so the two add() calls must not count as an undo step or
    // a change either.
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.isModified());
}

TEST_F(ArrangeFixture, RotationWrapsPastAFullTurn)
{
    CElement *e = add({0, 0, 10, 10});
    e->m_locked = 1; // turning is no change of place: locked elements turn too
    doc.select(e);
    e->m_angle = 0;
    // Eight turns reach exactly -360, which is kept and not folded to 0. The ninth would give -405
    // and wraps to -45; in the other direction 9 * 45 = 405 wraps to 45.
    for (int i = 0; i < 8; ++i)
        doc.rotateSelection(-45);
    EXPECT_EQ(e->m_angle, -360);
    doc.rotateSelection(-45);
    EXPECT_EQ(e->m_angle, -45);
    e->m_angle = 0;
    for (int i = 0; i < 9; ++i)
        doc.rotateSelection(45);
    EXPECT_EQ(e->m_angle, 45);
    EXPECT_TRUE(doc.isModified());
}
