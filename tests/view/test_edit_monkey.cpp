#include "MonkeyView.h"

#include "view/Commands.h"

#include <QClipboard>
#include <QGuiApplication>

// Random drawing, selecting and editing commands (fixed seed): no command may fail, and
// the selection and the handles hold each element once, only elements of the design.
TEST(EditMonkey, RandomCommandsKeepSelectionAndHandlesConsistent)
{
    MonkeyView m(20261214);
    ASSERT_TRUE(m.exposed());
    CVellixDoc &doc = m.doc;
    CVellixView &view = *m.view;
    QGuiApplication::clipboard()->clear();

    using namespace Cmd;
    const int tools[] = {ToolRectangle, ToolText, ToolFreeform, ToolStar, ToolDbText, ToolPointer};
    const int commands[] = {
        EditCut,    EditCopy,         EditPaste,    Duplicate,       SelectAll,           ClearSelection, EditUndo,
        EditRedo,   AlignLeft,        AlignCenter,  AlignBottom,     AlignMiddle,         SameWidth,      SameSize,
        CenterBoth, CenterVertically, BringToFront, SendToBack,      OneStepFront,        OneStepBack,    Lock,
        Unlock,     LockAll,          UnlockAll,    RotateClockwise, RotateAntiClockwise, Bold,           Italic,
        Underline,  MergeDbTexts};
    const int commandCount = int(std::size(commands));
    auto pick = [&](int n) { return m.pick(n); };
    // The order of the draws is written out: the order in which a call's arguments are
    // evaluated differs between compilers, and with it the whole run.
    auto point = [&] {
        const int y = 1 + pick(300);
        const int x = 1 + pick(500);
        return QPoint(x, y);
    };
    QWidget *vp = m.viewport();

    for (int step = 0; step < 500; ++step) {
        switch (pick(5)) {
        case 0: view.onCommand(tools[pick(6)]); [[fallthrough]];
        case 1: {
            const QPoint a = point(), b = point();
            const Qt::KeyboardModifiers mods = pick(3) == 0 ? Qt::ControlModifier : Qt::NoModifier;
            QTest::mousePress(vp, Qt::LeftButton, mods, a);
            QTest::mouseMove(vp, b);
            QTest::mouseRelease(vp, Qt::LeftButton, mods, b);
            break;
        }
        case 2: {
            const QPoint at = point();
            QTest::mouseClick(vp, Qt::LeftButton, pick(2) ? Qt::ControlModifier : Qt::NoModifier, at);
            break;
        }
        default: {
            const int id = commands[pick(commandCount)];
            if (view.commandState(id).enabled)
                view.onCommand(id);
            break;
        }
        }
        ASSERT_TRUE(m.consistent()) << "step " << step;
    }
    // The merge notice may be shown; no command may have failed.
    for (const QString &text : m.messages.texts())
        EXPECT_FALSE(text.startsWith(QStringLiteral("Unexpected Error"))) << text.toStdString();
    EXPECT_GT(doc.elementCount(), 0);
}
