/*
 * Drives a design view through 600 pseudo-random steps, checking the design after each one. One
 * draw chooses the kind of step and further draws choose its details, so adding, removing or
 * reordering a draw changes the rest of the run.
 */
#include "MonkeyView.h"

#include "view/Commands.h"

// Random presses, drags, keys, tools, zooms, undo and redo (fixed seed): the view must never
// crash, and the selection and the handles must only ever point into the element list.
TEST(ViewMonkey, RandomEditingKeepsTheDesignConsistent)
{
    MonkeyView m(20261213);
    ASSERT_TRUE(m.exposed());
    CVellixDoc &doc = m.doc;
    CVellixView &view = *m.view;

    // ToolPointer fills two of the ten slots. The sizes of these three arrays are repeated as
    // literals in the pick calls below and must change with them.
    const int tools[] = {Cmd::ToolPointer,     Cmd::ToolRectangle, Cmd::ToolText, Cmd::ToolFreeform,
                         Cmd::ToolClosedCurve, Cmd::ToolLine,      Cmd::ToolStar, Cmd::ToolCalloutLeft,
                         Cmd::ToolSun,         Cmd::ToolPointer};
    const int commands[] = {Cmd::EditUndo, Cmd::EditRedo, Cmd::SelectAll, Cmd::EditDelete, Cmd::ZoomIn,
                            Cmd::ZoomOut,  Cmd::Zoom75,   Cmd::Grid,      Cmd::Properties};
    const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up, Qt::Key_Down,
                            Qt::Key_Escape, Qt::Key_Delete, Qt::Key_T};
    // Results index the arrays directly, so they must stay within 0 to n - 1.
    auto pick = [&](int n) { return m.pick(n); };
    auto point = [&] { return QPoint(1 + pick(590), 1 + pick(390)); };
    QWidget *vp = m.viewport();

    for (int step = 0; step < 600; ++step) {
        switch (pick(7)) {
        case 0: view.onCommand(tools[pick(10)]); break;
        case 1: {
            const QPoint a = point(), b = point();
            const Qt::KeyboardModifiers mods = pick(4) == 0 ? Qt::ControlModifier : Qt::NoModifier;
            QTest::mousePress(vp, Qt::LeftButton, mods, a);
            QTest::mouseMove(vp, (a + b) / 2);
            // Escape arrives while the button is still down, so the move and release below also
            // reach a view whose drag was interrupted.
            if (pick(5) == 0)
                QTest::keyClick(&view, Qt::Key_Escape);
            QTest::mouseMove(vp, b);
            QTest::mouseRelease(vp, Qt::LeftButton, mods, b);
            break;
        }
        case 2: QTest::mouseClick(vp, Qt::LeftButton, {}, point()); break;
        case 3: QTest::keyClick(&view, keys[pick(7)], pick(3) == 0 ? Qt::ControlModifier : Qt::NoModifier); break;
        case 4: view.onCommand(commands[pick(9)]); break;
        case 5: view.showSide(1 + pick(2)); break;
        case 6: QTest::mouseDClick(vp, Qt::LeftButton, {}, point()); break;
        }
        // Stops at the first inconsistent step, before later input can hide which one caused it.
        ASSERT_TRUE(m.consistent()) << "step " << step;
        // Renders at steps 0, 50 and so on to 550, twelve times; the image itself is not checked.
        if (step % 50 == 0)
            view.renderToImage();
    }
    EXPECT_GT(doc.elementCount(), 0); // the run really drew something
    EXPECT_TRUE(doc.canUndo());
}
