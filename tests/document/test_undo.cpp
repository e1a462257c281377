/*
 * Drives CVellixDoc through edits and checks what its undo history brings back. The early tests
 * insert rectangles and compare left edges or object pointers, while the later ones run named edit
 * steps on a mixed design and compare the whole document as bytes after each undo and redo. Two
 * kinds of level share one history: some edits keep only places and leave the objects in the list,
 * others keep copies of the elements and exchange them. An undo can therefore replace the objects,
 * so the steps look elements up by index when they run. One test covers the element list and
 * selection without any undo.
 */
#include "DocTestUtil.h"
#include "document/CVellixDoc.h"
#include "elements/LineElements.h"
#include "elements/PictureElements.h"
#include "elements/Shapes.h"
#include "elements/TextElements.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// An insertion as the drawing tools make it.
CElement *addRectangle(CVellixDoc &doc, int x)
{
    // The document owns the element, and the returned pointer stays usable only as long as the
    // document or its history keeps the object.
    return doc.addNewElement(std::make_unique<CRectangle>(QPoint(x, 0), QPoint(x + 10, 10)));
}

// The left edge serves as an identity, since each rectangle in a test gets its own x; the result
// follows list order.
std::vector<int> lefts(const CVellixDoc &doc)
{
    std::vector<int> v;
    for (const ElementPtr &e : doc.elements())
        v.push_back(e->m_bounds.left);
    return v;
}
} // namespace

// An insertion saves the list as it was before the new element. In an empty design that list holds
// nothing, and such a level does not count as undoable. The second insertion saves a list of one,
// so from then on canUndo() holds.
TEST(Undo, FirstInsertIntoAnEmptyDesignCannotBeUndone)
{
    CVellixDoc doc;
    EXPECT_FALSE(doc.canUndo());
    addRectangle(doc, 0);
    EXPECT_FALSE(doc.canUndo()); // the snapshot holds no element
    doc.undo();                  // unavailable: nothing happens
    EXPECT_EQ(doc.elementCount(), 1);
    addRectangle(doc, 100);
    EXPECT_TRUE(doc.canUndo());
}

TEST(Undo, FiveLevelsBackAndForth)
{
    CVellixDoc doc;
    // This element makes the list non-empty before the first insertion. Without it the first of
    // the five insertions could not be undone, and the loop below would stop one step short.
    doc.addElement(std::make_unique<CRectangle>(QPoint(-10, 0), QPoint(0, 10)));
    for (int i = 0; i < 5; ++i)
        addRectangle(doc, i * 100);
    EXPECT_EQ(lefts(doc), (std::vector<int>{-10, 0, 100, 200, 300, 400}));
    for (int i = 0; i < 5; ++i) {
        // The assertion ends the test at once, and the printed i tells which of the five levels
        // was not available.
        ASSERT_TRUE(doc.canUndo()) << i;
        doc.undo();
    }
    EXPECT_EQ(lefts(doc), (std::vector<int>{-10})); // the state before the first edit
    EXPECT_FALSE(doc.canUndo());                    // the sixth Undo is unavailable
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(doc.canRedo()) << i;
        doc.redo();
    }
    EXPECT_EQ(lefts(doc), (std::vector<int>{-10, 0, 100, 200, 300, 400}));
    EXPECT_FALSE(doc.canRedo());
}

// Levels beyond the fifth push out the oldest one, so undoing as far as possible does not lead
// back to the start.
TEST(Undo, OnlyFiveStepsAreKept)
{
    CVellixDoc doc;
    doc.addElement(std::make_unique<CRectangle>(QPoint(-10, 0), QPoint(0, 10)));
    for (int i = 0; i < 7; ++i)
        addRectangle(doc, i * 100);
    int steps = 0;
    while (doc.canUndo()) {
        doc.undo();
        ++steps;
    }
    EXPECT_EQ(steps, 5);
    // One element plus seven insertions makes eight; five undos take away five and leave three.
    EXPECT_EQ(doc.elementCount(), 3);
}

TEST(Undo, NewEditEmptiesRedo)
{
    CVellixDoc doc;
    addRectangle(doc, 0);
    addRectangle(doc, 100);
    doc.undo();
    EXPECT_TRUE(doc.canRedo());
    // The new insertion starts from the state after the undo, so the undone rectangle at 100 no
    // longer has a place to return to and redo must be dropped.
    addRectangle(doc, 200);
    EXPECT_FALSE(doc.canRedo());
}

TEST(Undo, UndoAndRedoMoveTheSameObjects)
{
    CVellixDoc doc;
    // Both pointers are kept to compare identities later. They stay valid through the undo because
    // the history holds the original objects until redo puts them back.
    CElement *first = addRectangle(doc, 0);
    CElement *second = addRectangle(doc, 100);
    doc.undo();
    ASSERT_EQ(doc.elementCount(), 1);
    CElement *restored = doc.elementAt(0); // the snapshot copy of `first`
    EXPECT_NE(restored, first);
    doc.redo();
    EXPECT_EQ(doc.elementAt(0), first); // the very objects come back
    EXPECT_EQ(doc.elementAt(1), second);
    // A second undo brings back the same copy as the first, so the two lists are exchanged and not
    // cloned again on each pass.
    doc.undo();
    EXPECT_EQ(doc.elementAt(0), restored);
}

TEST(Undo, ClearsTheSelectionMarksModifiedAndRedraws)
{
    CVellixDoc doc;
    addRectangle(doc, 0);
    CElement *e = addRectangle(doc, 100);
    doc.select(e);
    // The insertions have already marked the document as modified, so the flag is cleared to show
    // that undo itself sets it.
    doc.setModified(false);
    int resets = 0, updates = 0;
    // The counters are connected after the setup, so they count only signals sent from the undo
    // onwards.
    QObject::connect(&doc, &CVellixDoc::selectionReset, [&] { ++resets; });
    QObject::connect(&doc, &CVellixDoc::updated, [&](int) { ++updates; });
    doc.undo();
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(updates, 1);
    // Undo has just emptied the selection. Something must be selected again, or the check after
    // redo would pass without redo doing anything.
    doc.select(doc.elementAt(0));
    doc.redo();
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_EQ(resets, 2);
}

TEST(Undo, DeletedPictureComesBackWithItsPicture)
{
    CVellixDoc doc;
    doc.addElement(std::make_unique<CRectangle>(QPoint(0, 0), QPoint(5, 5)));
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(0x80FF8000);
    // A weak pointer watches the picture without keeping it alive, so it expires as soon as no
    // element holds the picture any more.
    std::weak_ptr<const QImage> watch;
    {
        PicturePtr picture = makePicture(image);
        watch = picture;
        // Moving the picture into the element leaves the test without a strong reference of its
        // own, which would make the expiry check below meaningless.
        doc.addElement(std::make_unique<CBtImage>(QPoint(10, 10), std::move(picture), 400, 200));
    }
    // The state has to be saved before the removal, so that undo has a list with the picture in it
    // to return to.
    doc.takeSnapshot();
    doc.removeElement(doc.elementAt(1)); // Delete: the element is destroyed
    EXPECT_FALSE(watch.expired());       // its snapshot copy still holds the picture
    doc.undo();
    ASSERT_EQ(doc.elementCount(), 2);
    const auto &back = dynamic_cast<const CBtImage &>(*doc.elementAt(1));
    // Comparing addresses shows that the element holds the very same image and not an equal copy.
    EXPECT_EQ(back.picture().get(), watch.lock().get());
    // Pixel (3, 2) is the bottom right one of the 4 by 3 image, and its half-transparent value
    // shows that alpha survived too.
    EXPECT_EQ(back.picture()->pixel(3, 2), 0x80FF8000u);
}

TEST(Undo, PageSizeIsNotPartOfTheHistory)
{
    CVellixDoc doc;
    addRectangle(doc, 0);
    addRectangle(doc, 100);
    // The size changes after the last insertion. The undo then takes back the insertion, going
    // from two elements to one, and passes over the size.
    doc.setPageSize(800, 600);
    doc.undo();
    EXPECT_EQ(doc.pageWidth(), 800);
    EXPECT_EQ(doc.elementCount(), 1);
}

TEST(Document, RemovedElementsLeaveTheSelection)
{
    CVellixDoc doc;
    CElement *a = doc.addElement(std::make_unique<CRectangle>(QPoint(0, 0), QPoint(5, 5)));
    CElement *b = doc.addElement(std::make_unique<CCircle>(QPoint(0, 0), QPoint(5, 5)));
    CElement *c = doc.addElement(std::make_unique<CTriangle>(QPoint(0, 0), QPoint(5, 5)));
    doc.select(c);
    doc.select(a);
    doc.select(a); // once only
    // The selection keeps the order of selecting, not the order of the list: c comes first
    // although a lies before it in the document.
    EXPECT_EQ(doc.selection(), (std::vector<CElement *>{c, a}));
    // Removal hands the element to the caller. Holding it in taken keeps a alive, so comparing the
    // pointers afterwards is valid.
    ElementPtr taken = doc.removeElement(a);
    EXPECT_EQ(taken.get(), a);
    EXPECT_EQ(doc.selection(), (std::vector<CElement *>{c}));
    // With a gone the list is b, c. Moving c to index 0 gives c, b.
    doc.moveElement(c, 0);
    EXPECT_EQ(doc.elementAt(0), c);
    EXPECT_EQ(doc.elementAt(1), b);
    CRectangle outside(QPoint(0, 0), QPoint(1, 1));
    doc.select(&outside); // not in the list: ignored
    EXPECT_EQ(doc.selection().size(), 1u);
    // c is still selected here, so taking out the whole list must also drop it from the selection,
    // which would otherwise point at an element the document no longer has.
    doc.takeElements();
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_FALSE(doc.hasBackSide());
}

namespace {
// Rectangles, a text, and a freehand figure whose points are not whole numbers (a step
// undone by moving back would not give them back bit for bit).
void addMixedDesign(CVellixDoc &doc)
{
    // The order built here is relied on by the steps below: indices 0 to 3 are the rectangles, 4
    // is the freehand figure and 5 is the text. Adding an element anywhere but at the end shifts
    // what those steps act on.
    doc.setPageSize(1000, 800);
    for (int i = 0; i < 4; ++i)
        doc.addElement(std::make_unique<CRectangle>(QPoint(100 * i + 10, 50), QPoint(100 * i + 70, 90 + 10 * i)));
    auto figure = std::make_unique<CFreehandLine>(QPoint(300, 300), QPoint(400, 380));
    figure->setPoints({{300.1f, 300.7f}, {351.3f, 379.9f}, {399.6f, 312.2f}});
    doc.addElement(std::move(figure));
    auto text = std::make_unique<CText>(QPoint(500, 500), QPoint(620, 530));
    text->m_text = QStringLiteral("Ann Example");
    doc.addElement(std::move(text));
}

// Replaces the selection with the elements at these indices, passed in the order given. Each index
// must exist at the moment the step runs.
void selectOnly(CVellixDoc &doc, std::initializer_list<int> indices)
{
    std::vector<CElement *> chosen;
    for (int i : indices)
        chosen.push_back(doc.elementAt(i));
    doc.setSelection(chosen);
}

// Collects the pointers afresh on each call, because an undo may have put other objects into the
// list.
void selectAll(CVellixDoc &doc)
{
    std::vector<CElement *> all;
    for (const ElementPtr &e : doc.elements())
        all.push_back(e.get());
    doc.setSelection(all);
}

// One named edit. It receives the document as an argument and captures nothing, so the same step
// can run in several sequences, each on its own document; the name only serves failure messages.
struct Step {
    const char *name;
    std::function<void(CVellixDoc &)> run;
};

// Steps that keep only places and steps that keep copies, on different elements.
const Step kNudgeFirst{"nudge 0", [](CVellixDoc &d) {
                           selectOnly(d, {0});
                           d.nudgeSelection(7, 3);
                       }};
const Step kNudgeAll{"nudge all", [](CVellixDoc &d) {
                         selectAll(d);
                         d.nudgeSelection(-1, 10);
                     }};
const Step kMoveTwo{"move 1 and the figure", [](CVellixDoc &d) {
                        // Unlike a nudge, which gives the whole selection one offset, this passes
                        // a separate point for each element.
                        d.moveElements({{d.elementAt(1), QPoint(600, 40)}, {d.elementAt(4), QPoint(33, 444)}});
                    }};
const Step kResizeFigure{"resize the figure", [](CVellixDoc &d) {
                             d.resizeElement(d.elementAt(4), {10, 20, 77, 301});
                         }};
const Step kAlignLeft{"align 2, 3 and the text", [](CVellixDoc &d) {
                          selectOnly(d, {2, 3, 5});
                          d.alignSelection(CVellixDoc::Align::Left);
                      }};
const Step kSameSize{"same size as 0", [](CVellixDoc &d) {
                         // Element 0, the one the step's name gives as the model, comes last in
                         // the selection, so the order of these indices should be kept.
                         selectOnly(d, {4, 2, 0});
                         d.makeSameSize(true, true);
                     }};
const Step kCentre{"centre 3", [](CVellixDoc &d) {
                       selectOnly(d, {3});
                       d.centerSelection(true, true);
                   }};
const Step kDeleteSecond{"delete 1", [](CVellixDoc &d) {
                             // Every later element moves down one index. In the plain six-element
                             // design the text then sits at index 4, where the figure was, so a
                             // following step that uses index 4 acts on the text.
                             selectOnly(d, {1});
                             d.deleteSelection();
                         }};
const Step kPaste{"paste two", [](CVellixDoc &d) {
                      // The clones are new objects owned by the vector, and moving it passes them
                      // to the document.
                      std::vector<ElementPtr> pasted;
                      pasted.push_back(d.elementAt(0)->Clone());
                      pasted.push_back(d.elementAt(4)->Clone());
                      d.pasteElements(std::move(pasted));
                  }};
const Step kRestack{"0 to the front", [](CVellixDoc &d) {
                        selectOnly(d, {0});
                        d.restack(CVellixDoc::Stacking::Front);
                    }};
} // namespace

TEST(Undo, StepsOnDifferentElementsUndoAndRedoToTheExactDesign)
{
    // No sequence may be longer than five steps. A sixth would push the first level out of the
    // history, and the last canUndo() assertion would fail.
    const std::vector<std::vector<Step>> sequences = {
        {kNudgeFirst, kResizeFigure},
        {kMoveTwo, kNudgeAll},
        {kNudgeAll, kSameSize, kAlignLeft},
        {kNudgeFirst, kDeleteSecond},      // places, then a copy of the list
        {kDeleteSecond, kNudgeAll},        // indices of the shorter list
        {kPaste, kNudgeAll, kCentre},      // indices of the longer list
        {kRestack, kNudgeFirst, kMoveTwo}, // another element at index 0
        {kMoveTwo, kPaste, kDeleteSecond, kResizeFigure, kNudgeAll},
    };
    for (const std::vector<Step> &steps : sequences) {
        CVellixDoc doc;
        addMixedDesign(doc);
        std::string names;
        // states[i] is the document after i steps, so states[0] is the untouched design and there
        // is one more state than steps.
        std::vector<QByteArray> states{documentBytes(doc)};
        for (const Step &step : steps) {
            names += std::string(step.name) + "; ";
            step.run(doc);
            states.push_back(documentBytes(doc));
            // A step that changed nothing would make its undo look right whatever undo does, so
            // each state must differ from the one before.
            ASSERT_NE(states.back(), states[states.size() - 2]) << names << "changed nothing";
        }
        // The condition tests i before lowering it, so three steps visit 2, 1 and 0, and the
        // unsigned index is never used after wrapping. Each i is the state the undo must reach.
        for (size_t i = steps.size(); i-- > 0;) {
            ASSERT_TRUE(doc.canUndo()) << names;
            doc.undo();
            EXPECT_EQ(documentBytes(doc), states[i]) << names << "undone to " << i;
        }
        for (size_t i = 1; i <= steps.size(); ++i) {
            ASSERT_TRUE(doc.canRedo()) << names;
            doc.redo();
            EXPECT_EQ(documentBytes(doc), states[i]) << names << "redone to " << i;
        }
        EXPECT_FALSE(doc.canRedo()) << names;
        // And back again: the levels redone are as good as the ones first taken.
        for (size_t i = steps.size(); i-- > 0;)
            doc.undo();
        EXPECT_EQ(documentBytes(doc), states[0]) << names;
    }
}

TEST(Undo, AMoveKeepsTheObjectsAndLeavesTheSelectionEmptyAsEveryUndoDoes)
{
    CVellixDoc doc;
    addMixedDesign(doc);
    CElement *figure = doc.elementAt(4);
    // A copy of the points, not a reference, so it still holds the old values after the nudge has
    // moved the figure.
    const std::vector<PointF> points = dynamic_cast<CFreehandLine &>(*figure).points();
    selectAll(doc);
    doc.nudgeSelection(5, 5);
    doc.setModified(false);
    doc.undo();
    // Here the object stays the same through the undo, in contrast to an undone insertion, which
    // puts a snapshot copy in its place.
    EXPECT_EQ(doc.elementAt(4), figure);
    EXPECT_EQ(dynamic_cast<CFreehandLine &>(*figure).points(), points);
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_TRUE(doc.isModified());
    // A new step empties what could be redone, places or copies alike.
    doc.nudgeSelection(1, 0); // nothing selected: no step
    EXPECT_TRUE(doc.canRedo());
    // The level waiting for redo came from a move, and the deletion is a step of the other kind.
    // It must clear redo all the same.
    kDeleteSecond.run(doc);
    EXPECT_FALSE(doc.canRedo());
}

TEST(Undo, OnlyFiveLevelsOfPlacesAreKept)
{
    CVellixDoc doc;
    addMixedDesign(doc);
    const QByteArray before = documentBytes(doc);
    selectAll(doc);
    for (int i = 0; i < 5; ++i)
        doc.nudgeSelection(1, 0);
    const QByteArray afterFive = documentBytes(doc);
    doc.nudgeSelection(1, 0); // the first nudge falls out of the history
    int steps = 0;
    while (doc.canUndo()) {
        doc.undo();
        ++steps;
    }
    EXPECT_EQ(steps, 5);
    // Five undos out of six nudges end one nudge to the right of the start, not at the start.
    EXPECT_NE(documentBytes(doc), before);
    // From the state after one nudge, four redos lead to the state after five, which was saved
    // above before the sixth.
    for (int i = 0; i < 4; ++i)
        doc.redo();
    EXPECT_EQ(documentBytes(doc), afterFive);
}
