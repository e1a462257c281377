/*
 * Drives a shown view with 500 random steps of mouse drags, clicks and menu commands, then checks
 * the document's and the tracker's element lists after each one. Both lists are compared with the
 * design itself, so a pointer that outlives its element shows up at the step that left it behind.
 * The prompt records its messages during the run, and they are searched for errors only at the
 * end.
 */
#include "app/AppSettings.h"
#include "document/CVellixDoc.h"
#include "platform/IPrompt.h"
#include "view/CVellixView.h"
#include "view/Commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

// Random drawing, selecting and editing commands (fixed seed): no command may fail, and
// the selection and the handles hold each element once, only elements of the design.
TEST(EditMonkey, RandomCommandsKeepSelectionAndHandlesConsistent)
{
    QTemporaryDir dir;
    AppSettings settings(dir.filePath(QStringLiteral("s.ini")));
    RecordingPrompt messages;
    // Set before the run because any step may raise a question, and nobody is there to answer it.
    messages.setDefaultAnswer(PromptAnswer::No);
    ScopedPrompt scope(messages);
    CVellixDoc doc;
    doc.setPublicationKind(1);
    CVellixView view(doc, settings);
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Paste is among the commands, so content left on the clipboard by something else would change
    // the run.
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
    std::mt19937 rng(20261214);
    // The standard fixes the output of mt19937 for a seed but not that of its distributions, hence
    // the plain remainder. The result is 0 to n - 1, and n must not be 0.
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    // The order of the draws is written out: the order in which a call's arguments are
    // evaluated differs between compilers, and with it the whole run.
    auto point = [&] {
        const int y = 1 + pick(300);
        const int x = 1 + pick(500);
        return QPoint(x, y);
    };
    QWidget *vp = view.viewport();

    for (int step = 0; step < 500; ++step) {
        // Of the five values, 3 and 4 both reach the default, so about two steps in five are
        // commands.
        switch (pick(5)) {
        // Falls through so that the tool just chosen is used by the drag at once.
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
            // A disabled command is skipped, but the step still counts and the checks below still
            // run.
            if (view.commandState(id).enabled)
                view.onCommand(id);
            break;
        }
        }
        const std::vector<CElement *> &selected = doc.selection();
        for (CElement *e : selected) {
            // With the fixed seed, the step number is enough to find the failing action again.
            ASSERT_GE(doc.indexOf(e), 0) << "step " << step;
            ASSERT_EQ(std::count(selected.begin(), selected.end(), e), 1) << "step " << step;
        }
        const std::vector<CElement *> &handles = view.tracker().elements();
        for (CElement *e : handles) {
            ASSERT_GE(doc.indexOf(e), 0) << "step " << step;
            ASSERT_EQ(std::count(handles.begin(), handles.end(), e), 1) << "step " << step;
        }
    }
    // The merge notice may be shown; no command may have failed.
    for (const QString &text : messages.texts())
        EXPECT_FALSE(text.startsWith(QStringLiteral("Unexpected Error"))) << text.toStdString();
    // Empty lists pass the checks above, so a run that left no elements must not count as a
    // success.
    EXPECT_GT(doc.elementCount(), 0);
}
