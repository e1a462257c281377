#include "document/CVellixDoc.h"
#include "elements/PictureElements.h"
#include "elements/Shapes.h"

#include <gtest/gtest.h>

namespace {
// An insertion as the drawing tools make it.
CElement *addRectangle(CVellixDoc &doc, int x)
{
    return doc.addNewElement(std::make_unique<CRectangle>(QPoint(x, 0), QPoint(x + 10, 10)));
}

std::vector<int> lefts(const CVellixDoc &doc)
{
    std::vector<int> v;
    for (const ElementPtr &e : doc.elements())
        v.push_back(e->m_bounds.left);
    return v;
}
} // namespace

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
    doc.addElement(std::make_unique<CRectangle>(QPoint(-10, 0), QPoint(0, 10)));
    for (int i = 0; i < 5; ++i)
        addRectangle(doc, i * 100);
    EXPECT_EQ(lefts(doc), (std::vector<int>{-10, 0, 100, 200, 300, 400}));
    for (int i = 0; i < 5; ++i) {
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
    EXPECT_EQ(doc.elementCount(), 3);
}

TEST(Undo, NewEditEmptiesRedo)
{
    CVellixDoc doc;
    addRectangle(doc, 0);
    addRectangle(doc, 100);
    doc.undo();
    EXPECT_TRUE(doc.canRedo());
    addRectangle(doc, 200);
    EXPECT_FALSE(doc.canRedo());
}

TEST(Undo, UndoAndRedoMoveTheSameObjects)
{
    CVellixDoc doc;
    CElement *first = addRectangle(doc, 0);
    CElement *second = addRectangle(doc, 100);
    doc.undo();
    ASSERT_EQ(doc.elementCount(), 1);
    CElement *restored = doc.elementAt(0); // the snapshot copy of `first`
    EXPECT_NE(restored, first);
    doc.redo();
    EXPECT_EQ(doc.elementAt(0), first); // the very objects come back
    EXPECT_EQ(doc.elementAt(1), second);
    doc.undo();
    EXPECT_EQ(doc.elementAt(0), restored);
}

TEST(Undo, ClearsTheSelectionMarksModifiedAndRedraws)
{
    CVellixDoc doc;
    addRectangle(doc, 0);
    CElement *e = addRectangle(doc, 100);
    doc.select(e);
    doc.setModified(false);
    int resets = 0, updates = 0;
    QObject::connect(&doc, &CVellixDoc::selectionReset, [&] { ++resets; });
    QObject::connect(&doc, &CVellixDoc::updated, [&](int) { ++updates; });
    doc.undo();
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(updates, 1);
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
    std::weak_ptr<const QImage> watch;
    {
        PicturePtr picture = makePicture(image);
        watch = picture;
        doc.addElement(std::make_unique<CBtImage>(QPoint(10, 10), std::move(picture), 400, 200));
    }
    doc.takeSnapshot();
    doc.removeElement(doc.elementAt(1)); // Delete: the element is destroyed
    EXPECT_FALSE(watch.expired());       // its snapshot copy still holds the picture
    doc.undo();
    ASSERT_EQ(doc.elementCount(), 2);
    const auto &back = dynamic_cast<const CBtImage &>(*doc.elementAt(1));
    EXPECT_EQ(back.picture().get(), watch.lock().get());
    EXPECT_EQ(back.picture()->pixel(3, 2), 0x80FF8000u);
}

TEST(Undo, PageSizeIsNotPartOfTheHistory)
{
    CVellixDoc doc;
    addRectangle(doc, 0);
    addRectangle(doc, 100);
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
    EXPECT_EQ(doc.selection(), (std::vector<CElement *>{c, a}));
    ElementPtr taken = doc.removeElement(a);
    EXPECT_EQ(taken.get(), a);
    EXPECT_EQ(doc.selection(), (std::vector<CElement *>{c}));
    doc.moveElement(c, 0);
    EXPECT_EQ(doc.elementAt(0), c);
    EXPECT_EQ(doc.elementAt(1), b);
    CRectangle outside(QPoint(0, 0), QPoint(1, 1));
    doc.select(&outside); // not in the list: ignored
    EXPECT_EQ(doc.selection().size(), 1u);
    doc.takeElements();
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_FALSE(doc.hasBackSide());
}
