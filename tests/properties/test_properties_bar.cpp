// The "Properties" bar in the main window: opened by the design view's double click and
// Properties command, hidden by its close box, emptied when the design window closes.
#include "app/AppSettings.h"
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "properties/CModelessPropSheet.h"
#include "properties/CPropFrame.h"
#include "view/CChildFrame.h"
#include "view/CMainFrame.h"
#include "view/CVellixView.h"
#include "view/Commands.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The member order matters: the settings file lies in dir and the frame uses settings, so they are
// built in that order and destroyed in reverse, the frame first and the folder last.
struct BarFixture : ::testing::Test {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("s.ini"))};
    CMainFrame frame{settings};
    CChildFrame *child = nullptr;

    void SetUp() override
    {
        frame.resize(1200, 800);
        frame.show();
        child = new CChildFrame(std::make_unique<CVellixDoc>(), settings);
        frame.addDesignWindow(child);
        // The wait comes after the design window is added, so that the double click in the tests
        // meets a view that is laid out and on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    CModelessPropSheet *sheet() const { return frame.propFrame()->sheet(); }
};
} // namespace

TEST_F(BarFixture, DoubleClickAndThePropertiesCommandOpenTheHiddenBar)
{
    CVellixDoc &doc = child->document();
    CElement *e = doc.addNewElement(createElement(ElementKind::Rectangle, {40, 40}, {140, 120}));
    EXPECT_EQ(sheet()->element(), nullptr) << "adding through the document alone tells no one";

    frame.propFrame()->close();
    EXPECT_TRUE(frame.propFrame()->isHidden());
    EXPECT_NE(frame.findChild<CPropFrame *>(), nullptr) << "closing hides the bar";

    CVellixView *view = child->view();
    // The point 90, 80 is the centre of the rectangle from 40, 40 to 140, 120. It is in document
    // units and must be mapped to viewport pixels before the mouse event is sent.
    const QPoint centre = view->toPixel(QPoint(90, 80));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_FALSE(frame.propFrame()->isHidden());
    EXPECT_EQ(sheet()->element(), e);
    EXPECT_EQ(sheet()->pageSet(), PropertyPages::Shape);

    // The bar is hidden again so that the command, not the double click before it, has to bring it
    // back. The selection is made afresh to leave e as the selected element for the command.
    frame.propFrame()->close();
    doc.clearSelection();
    doc.select(e);
    EXPECT_TRUE(frame.runCommand(Cmd::Properties));
    EXPECT_FALSE(frame.propFrame()->isHidden());
    EXPECT_EQ(sheet()->element(), e);
}

TEST_F(BarFixture, ClosingTheDesignWindowEmptiesTheSheet)
{
    CVellixDoc &doc = child->document();
    CElement *e = doc.addNewElement(createElement(ElementKind::Text, {40, 40}, {140, 120}));
    doc.select(e);
    frame.runCommand(Cmd::Properties);
    ASSERT_EQ(sheet()->pageSet(), PropertyPages::Text);
    // Adding the element changed the document; with the flag cleared the window closes with no
    // unsaved changes.
    doc.setModified(false);
    frame.mdiArea()->closeAllSubWindows();
    // The short wait runs the event loop, so posted events and deferred deletions from the closing
    // are handled before the sheet is checked. An element pointer still held by the sheet at that
    // point would outlive its document.
    QTest::qWait(1);
    EXPECT_EQ(sheet()->pageSet(), PropertyPages::Blank);
    EXPECT_EQ(sheet()->element(), nullptr);
}
