#include "app/ui/CVellixApp.h"
#include "document/CVellixDoc.h"
#include "platform/IBusyIndicator.h"
#include "platform/IPrompt.h"
#include "view/CChildFrame.h"
#include "view/CMainFrame.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Start-up as the program does it, offscreen: the main window shows with its title
// and a design window, then Exit closes it and remembers where it was.
TEST(Smoke, ApplicationStartsShowsTheMainWindowAndQuits)
{
    CVellixApp::setApplicationNames();
    CVellixApp app;
    app.setNewPublicationDialog([] { return std::nullopt; }); // Cancel: the default design
    ASSERT_TRUE(app.initInstance(QString()));
    CMainFrame *frame = app.mainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // With the design window maximised, its title joins the main window's, with the marker
    // of unsaved changes ("[*]", shown as "*" while the window is marked modified).
    auto shownTitle = [frame] {
        return frame->windowTitle().replace(QStringLiteral("[*]"),
                                            frame->isWindowModified() ? QStringLiteral("*") : QString());
    };
    EXPECT_EQ(shownTitle(), QStringLiteral("Tessellator Pro - [Untitled]"));
    ASSERT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    auto *design = qobject_cast<CChildFrame *>(frame->mdiArea()->subWindowList().front()->widget());
    ASSERT_NE(design, nullptr);
    design->document().setModified(true);
    EXPECT_EQ(shownTitle(), QStringLiteral("Tessellator Pro - [Untitled*]"));
    EXPECT_EQ(design->shownTitle(), QStringLiteral("Untitled*"));
    design->document().setModified(false);
    EXPECT_EQ(shownTitle(), QStringLiteral("Tessellator Pro - [Untitled]"));
    // The model's busy spells (a save) show the wait cursor in the program.
    {
        WhileBusy busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    app.onAppExit();
    EXPECT_FALSE(frame->isVisible());
    QSettings settings(QStringLiteral("Orvanite"), QStringLiteral("Tessellator"));
    EXPECT_GE(settings.value(QStringLiteral("Options/cs_cx")).toInt(), 770);
}

TEST(Smoke, MainFrameSavesItsPlacementOnClose)
{
    QTemporaryDir dir;
    AppSettings settings(dir.path() + QStringLiteral("/s.ini"));
    {
        CMainFrame frame(settings);
        frame.show();
        frame.resize(600, 560);
        EXPECT_TRUE(frame.close());
    }
    // closed smaller than 770 wide: reopened at least that wide
    EXPECT_EQ(settings.raw().value("Options/cs_cx").toInt(), 770);
    EXPECT_EQ(settings.raw().value("Options/cs_cy").toInt(), 560);
}
