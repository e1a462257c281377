/*
 * Checks choosing and removing page backgrounds, which belong to one side of a document at a time.
 * The first test feeds Backgrounds::select scripted file answers and follows the effect on the
 * element list, the menu text and the remembered folder; the second removes backgrounds side by
 * side and undoes it.
 */
#include "setup/Backgrounds.h"

#include "SetupTestSupport.h"
#include "elements/PictureElements.h"
#include "platform/IFileChooser.h"

#include <gtest/gtest.h>

namespace {
// Gives the first background of that side, or null; the pointer belongs to doc and is good only
// until that element is replaced or removed.
const CBkgImage *backgroundOf(const CVellixDoc &doc, int side)
{
    for (const ElementPtr &e : doc.elements())
        if (auto *b = dynamic_cast<const CBkgImage *>(e.get()); b && b->m_side == side)
            return b;
    return nullptr;
}
} // namespace

TEST(Backgrounds, SelectReplacesOnlyTheCurrentSidesBackgroundAndKeepsItBeneath)
{
    ProgramFolderFixture folder;
    const QString red = folder.writeBackground(QStringLiteral("red.png"), Qt::red);
    // The upper-case suffix checks that the picture type is recognised whatever its case.
    const QString green = folder.writeBackground(QStringLiteral("green.PNG"), Qt::green);
    const QString blue = folder.writeBackground(QStringLiteral("blue.png"), Qt::blue);
    AppContext context;
    context.backgroundsFolder = folder.path(QStringLiteral("Backgrounds"));

    CVellixDoc doc;
    doc.setPublicationKind(3);
    doc.addElement(std::make_unique<CRectangle>(QPoint(10, 10), QPoint(50, 50)));
    EXPECT_EQ(Backgrounds::selectCommandText(doc), QStringLiteral("Select Background..."));

    ScriptedFileChooser chooser;
    ScopedFileChooser scope(chooser);
    chooser.scriptAnswer(red);
    ASSERT_TRUE(Backgrounds::select(doc, context));
    const FileChoice &request = chooser.requests().front();
    EXPECT_EQ(request.filter, Backgrounds::kPictureFilter);
    EXPECT_TRUE(request.withPreview);
    EXPECT_EQ(request.startFolder, folder.path(QStringLiteral("Backgrounds")));
    // The remembered value is now the chosen file's full path, not its folder.
    EXPECT_EQ(context.backgroundsFolder, red); // the next dialog starts there
    EXPECT_EQ(Backgrounds::selectCommandText(doc), QStringLiteral("Change Background..."));

    doc.setCurrentSide(2);
    chooser.scriptAnswer(green);
    ASSERT_TRUE(Backgrounds::select(doc, context));
    chooser.scriptAnswer(blue);
    ASSERT_TRUE(Backgrounds::select(doc, context)); // replaces the back's green
    // One background for each side and the rectangle; a green one left behind would make four.
    ASSERT_EQ(doc.elementCount(), 3);
    ASSERT_NE(backgroundOf(doc, 1), nullptr);
    ASSERT_NE(backgroundOf(doc, 2), nullptr);
    EXPECT_EQ(backgroundOf(doc, 1)->picture()->pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(backgroundOf(doc, 2)->picture()->pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(doc.elementAt(2)->m_kind, ElementKind::Rectangle); // still on top
    EXPECT_EQ(boundsOf(*backgroundOf(doc, 2)), std::make_tuple(0, 0, 400, 200));

    // Not a picture type, or cancelled: nothing changes.
    chooser.scriptAnswer(folder.path(QStringLiteral("notes.txt")));
    EXPECT_FALSE(Backgrounds::select(doc, context));
    // No answer is scripted for this second call, so it stands for the cancelled dialog.
    EXPECT_FALSE(Backgrounds::select(doc, context));
    EXPECT_EQ(doc.elementCount(), 3);
}

TEST(Backgrounds, RemoveTakesOnlyTheCurrentSidesAndAlwaysMarksTheDesignChanged)
{
    CVellixDoc doc;
    doc.insertElement(0, std::make_unique<CBkgImage>(nullptr, 400, 200));
    doc.setCurrentSide(2);
    Backgrounds::remove(doc);
    EXPECT_EQ(doc.elementCount(), 1);
    EXPECT_TRUE(doc.isModified());
    // The current side is 2 and the background is on side 1, so hasBackground looks at the whole
    // document, unlike remove.
    EXPECT_TRUE(Backgrounds::hasBackground(doc));

    doc.setCurrentSide(1);
    Backgrounds::remove(doc);
    EXPECT_EQ(doc.elementCount(), 0);
    EXPECT_FALSE(Backgrounds::hasBackground(doc));
    doc.undo(); // one step each
    EXPECT_EQ(doc.elementCount(), 1);
}
