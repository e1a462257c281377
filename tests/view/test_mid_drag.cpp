// Commands, keys, the wheel and closing while a mouse button still drags: the drag ends
// first (as Esc ends it) and the command then sees a whole design.
#include "app/AppSettings.h"
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "platform/IPrompt.h"
#include "view/CChildFrame.h"
#include "view/CMainFrame.h"
#include "view/CVellixView.h"
#include "view/Commands.h"

#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
// A main window with one design at 100 %, a rectangle and a text on it.
struct MidDragFixture : ::testing::Test {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("s.ini"))};
    RecordingPrompt messages;
    ScopedPrompt scope{messages};
    CMainFrame frame{settings};
    QPointer<CChildFrame> child;
    CElement *rect = nullptr;
    CElement *text = nullptr;

    void SetUp() override
    {
        frame.resize(1000, 800);
        frame.show();
        child = new CChildFrame(std::make_unique<CVellixDoc>(), settings);
        frame.addDesignWindow(child);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        view()->onCommand(Cmd::Zoom100);
        rect = doc().addElement(createElement(ElementKind::Rectangle, {20, 20}, {80, 60}));
        text = doc().addElement(createElement(ElementKind::Text, {120, 20}, {200, 60}));
    }
    CVellixDoc &doc() { return child->document(); }
    CVellixView *view() { return child->view(); }
    QWidget *vp() { return view()->viewport(); }
    QPoint px(QPoint docPoint) { return view()->toPixel(docPoint); }

    // Selects the element, then presses on it and drags 30 px to the right, keeping the button down.
    void startMove(CElement *e)
    {
        const QPoint at = px(QPoint(e->GetBounds().left + 10, e->GetBounds().top + 10));
        QTest::mouseClick(vp(), Qt::LeftButton, {}, at);
        QTest::mousePress(vp(), Qt::LeftButton, {}, at);
        moveWithButton(at + QPoint(15, 0));
        moveWithButton(at + QPoint(30, 0));
        ASSERT_TRUE(view()->isDragging());
    }
    void moveWithButton(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, p, vp()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(vp(), &move);
    }
    // Goes on dragging after the command and lets go.
    void finishGesture(QPoint p)
    {
        moveWithButton(p);
        QTest::mouseRelease(vp(), Qt::LeftButton, {}, p);
        EXPECT_FALSE(view()->isDragging());
    }
};
} // namespace

// A zoom in mid-move: the move ends where its outline was (30 px = 30 units at 100 %) and
// the rest of the gesture moves nothing.
TEST_F(MidDragFixture, ZoomInMidMoveEndsTheMoveWhereItsOutlineWas)
{
    const DocRect before = text->GetBounds();
    startMove(text);
    EXPECT_TRUE(frame.runCommand(Cmd::ZoomIn));
    EXPECT_FALSE(view()->isDragging());
    finishGesture(px(QPoint(before.left + 200, before.top + 10)));
    EXPECT_EQ(text->GetBounds().left, before.left + 30);
    EXPECT_EQ(text->GetBounds().top, before.top);
}

// Undo in mid-move takes back the move that the undo itself ended; Redo brings it again,
// and the release touches no element Undo replaced (the sanitizer build watches this).
TEST_F(MidDragFixture, UndoMidMoveUndoesTheEndedMoveAndKeepsRedo)
{
    const DocRect before = rect->GetBounds();
    startMove(rect);
    EXPECT_TRUE(frame.runCommand(Cmd::EditUndo));
    finishGesture(px(QPoint(before.left + 100, before.top + 40)));
    ASSERT_EQ(doc().elementCount(), 2);
    EXPECT_EQ(doc().elementAt(0)->GetBounds(), before);
    EXPECT_TRUE(doc().canRedo());
    EXPECT_TRUE(frame.runCommand(Cmd::EditRedo));
    EXPECT_EQ(doc().elementAt(0)->GetBounds().left, before.left + 30);
}

// Commands and inputs in the middle of drawing a new rectangle drop the drawing: nothing is
// added at a place the changed zoom or scroll would make wrong.
TEST_F(MidDragFixture, CommandsWheelAndKeysMidDrawingDropTheShape)
{
    struct Case {
        const char *what;
        std::function<void(MidDragFixture &)> interrupt;
    };
    const Case cases[] = {
        {"zoom command", [](MidDragFixture &f) { f.frame.runCommand(Cmd::ZoomIn); }},
        {"undo", [](MidDragFixture &f) { f.frame.runCommand(Cmd::EditUndo); }},
        {"wheel",
         [](MidDragFixture &f) {
             const QPointF at(300, 300);
             QWheelEvent wheel(at, f.vp()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::LeftButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(f.vp(), &wheel);
         }},
        {"select all key", [](MidDragFixture &f) { QTest::keyClick(f.view(), Qt::Key_A, Qt::ControlModifier); }},
        {"other side", [](MidDragFixture &f) { f.view()->showSide(2); }},
    };
    for (const Case &c : cases) {
        const int count = doc().elementCount();
        doc().setCurrentTool(ElementKind::Rectangle);
        const QPoint from = px(QPoint(250, 100));
        QTest::mousePress(vp(), Qt::LeftButton, {}, from);
        moveWithButton(from + QPoint(40, 30));
        ASSERT_TRUE(view()->isDragging()) << c.what;
        c.interrupt(*this);
        EXPECT_FALSE(view()->isDragging()) << c.what;
        finishGesture(from + QPoint(80, 60));
        EXPECT_LE(doc().elementCount(), count) << c.what; // nothing drawn (undo may take one away)
        doc().setCurrentTool(ElementKind::Pointer);
        view()->onCommand(Cmd::Zoom100);
    }
}

// A resize ended by a command is cancelled, as Esc cancels it; closing the window in
// mid-move ends the move before the save question.
TEST_F(MidDragFixture, ResizeIsCancelledAndClosingEndsTheMoveFirst)
{
    const DocRect before = rect->GetBounds();
    QTest::mouseClick(vp(), Qt::LeftButton, {}, px(QPoint(30, 30)));
    const QPoint corner = px(QPoint(before.right + 2, before.bottom + 2)); // the bottom-right handle
    QTest::mousePress(vp(), Qt::LeftButton, {}, corner);
    moveWithButton(corner + QPoint(40, 40));
    ASSERT_TRUE(view()->isDragging());
    frame.runCommand(Cmd::Zoom200);
    finishGesture(corner + QPoint(60, 60));
    EXPECT_EQ(rect->GetBounds(), before);

    startMove(rect);
    messages.scriptAnswer(PromptAnswer::No);
    frame.runCommand(Cmd::FileClose);
    QTest::qWait(1);
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(frame.mdiArea()->subWindowList().isEmpty());
}
