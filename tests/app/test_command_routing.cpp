#include "app/ui/CVellixApp.h"
#include "view/CChildFrame.h"
#include "view/CMainFrame.h"
#include "view/CVellixView.h"
#include "view/Commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

// Each command goes to the object its row in the command table names, and only that object has
// a row for it: a row put into another target's table would leave the command dead (disabled
// for good), one in two tables would depend on who is asked first.
TEST(CommandRouting, EachCommandReachesTheTargetItsRowNamesAndNoOther)
{
    CVellixApp::setApplicationNames();
    CVellixApp app;
    app.setNewPublicationDialog([] { return std::nullopt; });
    ASSERT_TRUE(app.initInstance(QString()));
    CMainFrame *frame = app.mainFrame();
    ASSERT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    auto *design = qobject_cast<CChildFrame *>(frame->mdiArea()->subWindowList().front()->widget());
    ASSERT_NE(design, nullptr);

    // The main frame's own handler is not reachable from here; it is the one left over.
    const std::pair<CommandTarget, ICommandTarget *> objects[] = {{CommandTarget::View, design->view()},
                                                                  {CommandTarget::DesignWindow, design},
                                                                  {CommandTarget::Application, &app}};
    for (const CommandInfo &c : Commands::all()) {
        ICommandTarget *target = frame->targetOf(c.id);
        ASSERT_NE(target, nullptr) << c.id << " has no handler in its target";
        for (const auto &[kind, object] : objects) {
            EXPECT_EQ(object->handlesCommand(c.id), kind == c.target) << c.id;
            EXPECT_EQ(target == object, kind == c.target) << c.id;
        }
    }
    // A menu text that follows the design comes from the design window's row.
    frame->updateCommandStates();
    EXPECT_EQ(frame->action(Cmd::SelectBackgroundImage)->text(), QStringLiteral("Select Background..."));

    // Without a design the view's and the design window's commands have no target and show
    // disabled; the frame's and the application's keep theirs.
    frame->mdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    frame->updateCommandStates();
    for (const CommandInfo &c : Commands::all()) {
        const bool ofADesign = c.target == CommandTarget::View || c.target == CommandTarget::DesignWindow;
        EXPECT_EQ(frame->targetOf(c.id) == nullptr, ofADesign) << c.id;
        if (ofADesign) {
            EXPECT_FALSE(frame->action(c.id)->isEnabled()) << c.id;
        }
    }
    EXPECT_TRUE(frame->action(Cmd::FileNew)->isEnabled());
    EXPECT_TRUE(frame->action(Cmd::ViewStatusBar)->isEnabled());
    EXPECT_FALSE(frame->action(Cmd::Options)->isEnabled()); // the application's, on the active design
    app.onAppExit();
}
