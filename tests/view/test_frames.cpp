#include "app/AppSettings.h"
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "platform/IPrompt.h"
#include "view/CChildFrame.h"
#include "view/CMainFrame.h"
#include "view/CRulerView.h"
#include "view/CTabView.h"
#include "view/CVellixView.h"
#include "view/Commands.h"
#include "view/CornerPanes.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {
struct FrameFixture : ::testing::Test {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("s.ini"))};

    std::unique_ptr<CChildFrame> window(int publicationKind)
    {
        auto doc = std::make_unique<CVellixDoc>();
        doc->setPublicationKind(publicationKind);
        auto frame = std::make_unique<CChildFrame>(std::move(doc), settings);
        frame->resize(800, 600);
        frame->show();
        return frame;
    }
};
} // namespace

TEST_F(FrameFixture, LabelsHaveNoBackTab)
{
    auto frame = window(0);
    CTabView *tabs = frame->tabView();
    const QPoint backTab = CTabView::areaRect(CTabView::BackTab).center();
    EXPECT_EQ(tabs->areaAt(backTab), CTabView::None);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, backTab);
    EXPECT_EQ(frame->document().currentSide(), 1);
    EXPECT_EQ(frame->sideNamePane()->sideName(), QStringLiteral("Front"));
}

TEST_F(FrameFixture, BadgesSwitchToTheBackAndTheCornerFollows)
{
    auto frame = window(1);
    CTabView *tabs = frame->tabView();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, CTabView::areaRect(CTabView::BackTab).center());
    EXPECT_EQ(frame->document().currentSide(), 2);
    EXPECT_EQ(frame->sideNamePane()->sideName(), QStringLiteral("Back"));
    EXPECT_FALSE(frame->document().isModified()); // the side shown is not part of the design
    QTest::mouseClick(tabs, Qt::LeftButton, {}, CTabView::areaRect(CTabView::FrontTab).center());
    EXPECT_EQ(frame->document().currentSide(), 1);
}

TEST_F(FrameFixture, RulersStartAtHalfZoomAndFollowTheViewsFirstZoom)
{
    auto frame = window(0);
    EXPECT_FLOAT_EQ(frame->horizontalRuler()->zoom(), 0.5f);
    EXPECT_FLOAT_EQ(frame->verticalRuler()->zoom(), 0.5f);
    frame->view()->onCommand(Cmd::Zoom150);
    EXPECT_FLOAT_EQ(frame->horizontalRuler()->zoom(), 1.5f);
    EXPECT_FLOAT_EQ(frame->verticalRuler()->zoom(), 1.5f);
}

TEST_F(FrameFixture, MainFrameKeepsItsMinimumAndRedocksToolbars)
{
    CMainFrame frame(settings);
    frame.show();
    frame.resize(300, 300);
    EXPECT_GE(frame.width(), 500);
    EXPECT_GE(frame.height(), 550);

    QToolBar *formatting = frame.toolBar(QStringLiteral("Formatting"));
    QToolBar *shapes = frame.toolBar(QStringLiteral("Shapebar"));
    ASSERT_TRUE(formatting && shapes);
    frame.addToolBar(Qt::RightToolBarArea, formatting); // the user moved it
    frame.runCommand(Cmd::ViewShapesBar);
    EXPECT_FALSE(shapes->isVisible());
    frame.runCommand(Cmd::ViewShapesBar);
    EXPECT_TRUE(shapes->isVisible());
    EXPECT_EQ(frame.toolBarArea(formatting), Qt::TopToolBarArea); // back in the default docking
    EXPECT_EQ(frame.toolBarArea(shapes), Qt::LeftToolBarArea);
    EXPECT_EQ(frame.toolBarArea(frame.toolBar(QStringLiteral("Actions"))), Qt::BottomToolBarArea);
}

// Enabling follows the design's own signals: an edit, an undo or a change of the selection
// updates the actions without a menu being opened, and the view's status texts reach the bar.
TEST_F(FrameFixture, ActionsAndPanesFollowTheActiveDesignBySignals)
{
    CMainFrame frame(settings);
    frame.show();
    EXPECT_FALSE(frame.action(Cmd::EditUndo)->isEnabled()); // no design window: nobody handles it
    auto *child = new CChildFrame(std::make_unique<CVellixDoc>(), settings);
    frame.addDesignWindow(child);
    CVellixDoc &doc = child->document();

    EXPECT_TRUE(frame.runCommand(Cmd::Zoom150));
    EXPECT_EQ(frame.paneText(StatusPane::Zoom), QStringLiteral("Zoom:150%"));

    QTest::qWait(1);
    EXPECT_FALSE(frame.action(Cmd::EditUndo)->isEnabled());
    EXPECT_FALSE(frame.action(Cmd::Properties)->isEnabled());
    doc.addNewElement(createElement(ElementKind::Rectangle, {20, 20}, {80, 60}));
    doc.addNewElement(createElement(ElementKind::Circle, {100, 20}, {160, 60}));
    QTest::qWait(1);
    EXPECT_TRUE(frame.action(Cmd::EditUndo)->isEnabled());
    EXPECT_TRUE(frame.action(Cmd::Properties)->isEnabled()); // one element selected

    doc.clearSelection();
    QTest::qWait(1);
    EXPECT_FALSE(frame.action(Cmd::Properties)->isEnabled());

    frame.runCommand(Cmd::EditUndo);
    QTest::qWait(1);
    EXPECT_FALSE(frame.action(Cmd::EditUndo)->isEnabled()); // the only step is undone
    EXPECT_TRUE(frame.action(Cmd::EditRedo)->isEnabled());
}

TEST_F(FrameFixture, ClosingAModifiedDesignAsksAndCancelKeepsItOpen)
{
    RecordingPrompt messages;
    ScopedPrompt scope(messages);
    auto frame = window(0);
    frame->document().setModified(true);
    messages.scriptAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, QStringLiteral("Save changes to Untitled?"));
    EXPECT_EQ(messages.entries()[0].buttons, PromptButtons::YesNoCancel);
    messages.scriptAnswer(PromptAnswer::No);
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(frame->close());
}

TEST_F(FrameFixture, RightPressOnAnElementChoosesTheElementMenu)
{
    auto frame = window(0);
    CVellixView *view = frame->view();
    frame->document().addElement(createElement(ElementKind::Rectangle, {20, 20}, {80, 60}));
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, QPoint(30, 30));
    std::unique_ptr<QMenu> onElement(view->contextMenuFor());
    QStringList texts;
    for (QAction *a : onElement->actions())
        texts << a->text();
    EXPECT_EQ(texts,
              (QStringList{"Cu&t", "&Copy", "Pa&ste", "&Delete", "&Move To", "&Lock", "&Unlock", "&Properties..."}));
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, QPoint(300, 150));
    std::unique_ptr<QMenu> onPage(view->contextMenuFor());
    texts.clear();
    for (QAction *a : onPage->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{"&Undo", "&Redo", "&Paste", "Select &Background...", "&Remove Background", "Zoom &In",
                                  "Zoom &Out", "Select &All", "&Options..."}));
}
