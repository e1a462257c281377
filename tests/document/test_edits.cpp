// The document's edits: each is one undo step that marks the design modified and redraws
// the views once; locked elements keep their place and size.
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Starts each test with two selected elements: a at index 0 and the locked one at index 1. The
// document holds both, and the pointers are only for looking at them. Setting up leaves no undo
// step, which the checks for exactly one step rely on.
struct EditFixture : ::testing::Test {
    CVellixDoc doc;
    CElement *a = nullptr;
    CElement *locked = nullptr;

    void SetUp() override
    {
        a = doc.addElement(createElement(ElementKind::Rectangle, {10, 10}, {50, 30}));
        locked = doc.addElement(createElement(ElementKind::Circle, {100, 50}, {140, 90}));
        locked->m_locked = 1;
        doc.select(a);
        doc.select(locked);
    }
};

// aAfter is compared only when countAfter is 2, so the delete case can leave it empty.
struct EditCase {
    const char *name;
    std::function<void(CVellixDoc &, CElement *a, CElement *locked)> run;
    DocRect aAfter;
    int countAfter;
};
} // namespace

TEST_F(EditFixture, EveryEditIsOneStepThatMarksModifiedAndRedrawsOnce)
{
    const EditCase cases[] = {
        {"move",
         [](CVellixDoc &d, CElement *x, CElement *l) {
             // A move gives the new top left corner and keeps the size: {10, 10, 50, 30} is 40 by
             // 20, so at {20, 15} it ends at {60, 35}. The locked element is sent to {0, 0} as
             // well and must not follow.
             d.moveElements({{x, {20, 15}}, {l, {0, 0}}});
         },
         {20, 15, 60, 35},
         2},
        {"resize",
         [](CVellixDoc &d, CElement *x, CElement *) {
             d.resizeElement(x, {10, 10, 90, 70});
         },
         {10, 10, 90, 70},
         2},
        {"nudge", [](CVellixDoc &d, CElement *, CElement *) { d.nudgeSelection(10, -1); }, {20, 9, 60, 29}, 2},
        {"delete", [](CVellixDoc &d, CElement *, CElement *) { d.deleteSelection(); }, {}, 1},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        doc.deleteContents(); // a fresh design for each case
        // The old pointers mean nothing once the design is emptied, so SetUp is called again by
        // hand to fill a and locked.
        SetUp();
        // Cleared after the setup, and the spies are made after that, so flag and signals can come
        // only from the edit.
        doc.setModified(false);
        QSignalSpy redraws(&doc, &CVellixDoc::updated);
        QSignalSpy history(&doc, &CVellixDoc::historyChanged);
        c.run(doc, a, locked);
        EXPECT_TRUE(doc.isModified());
        EXPECT_EQ(redraws.count(), 1);
        EXPECT_GE(history.count(), 1);
        ASSERT_EQ(doc.elementCount(), c.countAfter);
        // After the delete case a is no longer in the design, so its bounds are not read.
        if (c.countAfter == 2) {
            EXPECT_EQ(a->GetBounds(), c.aAfter);
        }
        // The locked element is the last one either way: index 1 beside a, index 0 once a is
        // deleted.
        const CElement *lockedNow = doc.elementAt(c.countAfter - 1);
        EXPECT_EQ(lockedNow->GetBounds(), (DocRect{100, 50, 140, 90})) << "a locked element stays";
        doc.undo();
        ASSERT_EQ(doc.elementCount(), 2);
        // Asked of the document and not of a, so the check holds even if undo puts another object
        // in its place.
        EXPECT_EQ(doc.elementAt(0)->GetBounds(), (DocRect{10, 10, 50, 30}));
        EXPECT_FALSE(doc.canUndo()) << "exactly one step";
    }
}

TEST_F(EditFixture, DeleteKeepsLockedElementsButEmptiesTheSelection)
{
    QSignalSpy selection(&doc, &CVellixDoc::selectionChanged);
    doc.deleteSelection();
    ASSERT_EQ(doc.elementCount(), 1);
    EXPECT_EQ(doc.elementAt(0), locked);
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_GE(selection.count(), 1);
}

TEST_F(EditFixture, AResizeThatChangesNothingStillTakesAStepButLeavesTheDesignUnmodified)
{
    doc.setModified(false);
    // These are the bounds a already has.
    doc.resizeElement(a, {10, 10, 50, 30});
    EXPECT_TRUE(doc.canUndo());
    EXPECT_FALSE(doc.isModified());
    doc.resizeElement(locked, {0, 0, 300, 300});
    EXPECT_EQ(locked->GetBounds(), (DocRect{100, 50, 140, 90}));
    EXPECT_FALSE(doc.isModified());
}

TEST_F(EditFixture, NudgingAnElementsCentreOffThePageLeavesItWhereItIs)
{
    doc.nudgeSelection(-40, 0); // the centre of a would go to x = -10
    EXPECT_EQ(a->GetBounds(), (DocRect{10, 10, 50, 30}));
    doc.nudgeSelection(-20, 0); // centre at 10: still on the page
    // The left edge may hang over the page at -10, since it is the centre that decides.
    EXPECT_EQ(a->GetBounds(), (DocRect{-10, 10, 30, 30}));
}

TEST_F(EditFixture, AnEditWithoutSelectionOrChangeDoesNothingAtAll)
{
    doc.clearSelection();
    doc.nudgeSelection(5, 5);
    doc.deleteSelection();
    EXPECT_FALSE(doc.canUndo());
    // The flag was not cleared first, so this also shows that adding and selecting in SetUp leave
    // the design unmodified.
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.elementCount(), 2);
}

TEST_F(EditFixture, ANewElementIsSelectedAloneAndModifiedIsAnnouncedOnce)
{
    doc.setModified(false);
    QSignalSpy modified(&doc, &CVellixDoc::modifiedChanged);
    CElement *added = doc.addNewElement(createElement(ElementKind::Text, {5, 5}, {85, 55}));
    EXPECT_EQ(doc.elementAt(2), added);
    // SetUp had selected two other elements, and both must have left the selection.
    EXPECT_EQ(doc.selection(), std::vector<CElement *>{added});
    doc.setModified(); // already modified: no second announcement
    ASSERT_EQ(modified.count(), 1);
    EXPECT_EQ(modified.at(0).at(0).toBool(), true);
}

TEST(DeleteSelection, TakesTheSelectedOutAndKeepsTheRestInTheirOrder)
{
    CVellixDoc doc;
    std::vector<CElement *> all;
    // The left edges run 0, 10, 20 up to 50, so left / 10 tells an element's first index. The
    // check after the undo uses that.
    for (int i = 0; i < 6; ++i)
        all.push_back(doc.addElement(createElement(ElementKind::Rectangle, {i * 10, 0}, {i * 10 + 5, 5})));
    all[4]->m_locked = 1;
    for (const int i : {5, 0, 2, 4}) // selection order is not stacking order
        doc.select(all[size_t(i)]);
    doc.deleteSelection();
    EXPECT_EQ(doc.elements().size(), 3u);
    std::vector<CElement *> left;
    for (const ElementPtr &e : doc.elements())
        left.push_back(e.get());
    // Of the selected 5, 0, 2 and 4, the last is locked and stays. With the unselected 1 and 3
    // that leaves 1, 3, 4, still the same objects.
    EXPECT_EQ(left, (std::vector<CElement *>{all[1], all[3], all[4]}));
    EXPECT_TRUE(doc.selection().empty());
    doc.undo();
    ASSERT_EQ(doc.elementCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(doc.elementAt(i)->m_bounds.left, i * 10) << i;
}
