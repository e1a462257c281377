/*
 * Exercises the tip parser, the tip dialog, the help commands and the link labels, mostly by
 * clicking real widgets and comparing what they show, store or open. Tips and manual pages are
 * looked for in a temporary program folder, process-wide state that a ProgramFolder object sets
 * for the length of a test. Recording objects collect prompts and opened addresses while in scope.
 * Tests that need the whole program set its names, create the application, replace the
 * new-publication dialog, and then call initInstance; they finish with onAppExit.
 */
#include "app/AppSettings.h"
#include "app/HelpPages.h"
#include "app/TipsFile.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CHelpViewer.h"
#include "app/ui/CLabel.h"
#include "app/ui/CTipOfTheDayDlg.h"
#include "app/ui/CVellixApp.h"
#include "platform/AppContext.h"
#include "platform/IPrompt.h"
#include "platform/UrlOpener.h"
#include "view/CMainFrame.h"
#include "view/Commands.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {
// Points the program at an empty temporary folder until the end of the scope. Members are
// destroyed after the destructor body, so the setting is reset before the directory itself is
// removed.
struct ProgramFolder {
    QTemporaryDir dir;
    ProgramFolder() { AppContext::setProgramFolder(dir.path()); }
    ~ProgramFolder() { AppContext::setProgramFolder({}); }
    // A failed ASSERT returns from this function and not from the calling test, which would carry
    // on without the tips. The file is closed, and its bytes written out, when f goes out of
    // scope.
    void writeTips(const QByteArray &bytes) const
    {
        QFile f(dir.path() + QStringLiteral("/tips.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};
} // namespace

TEST(TipsFile, TipsAreTheStretchesBetweenSeparators)
{
    // A single colon belongs to the tip, and two separators in a row enclose an empty one:
    // "A:B::::C" gives "A:B", "" and "C". An empty file gives no tips at all, not one empty tip.
    const struct {
        QByteArray file;
        QStringList tips;
    } cases[] = {
        {"First tip.::Second tip.::", {"First tip.", "Second tip.", ""}}, // an empty tip after a final "::"
        {"One line\r\nand another::Two", {"One line\nand another", "Two"}},
        {"Caf\xe9 \x93quoted\x94", {QString::fromUtf8("Café “quoted”")}}, // Windows-1252
        {"A:B::::C", {"A:B", "", "C"}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TipsFile::parse(c.file), c.tips) << c.file.constData();
}

TEST(CTipOfTheDayDlg, NextAndPreviousGoRoundIncludingTheEmptyTip)
{
    ProgramFolder folder;
    folder.writeTips("First::Second::");
    QTemporaryDir dir;
    AppSettings settings(dir.path() + QStringLiteral("/s.ini"));
    CTipOfTheDayDlg dlg(AppContext::programFolder() + QStringLiteral("/tips.dat"), settings);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Tip of the Day"));
    EXPECT_TRUE(dlg.showAtStartup()->isChecked());
    ASSERT_EQ(dlg.tips().size(), 3);
    // Starts from a known index, whichever tip the dialog opened on. Of the indices 0 to 2, Next
    // goes from 1 to 2 (the empty tip) and round to 0, and Previous goes from 0 back to 2.
    dlg.showTip(1);
    EXPECT_EQ(dlg.shownText(), QStringLiteral("Second"));
    dlg.nextButton()->click();
    EXPECT_EQ(dlg.tipIndex(), 2);
    EXPECT_EQ(dlg.shownText(), QString());
    dlg.nextButton()->click();
    EXPECT_EQ(dlg.shownText(), QStringLiteral("First"));
    dlg.previousButton()->click();
    EXPECT_EQ(dlg.tipIndex(), 2);
    // Closing stores the check box, however the dialog is closed.
    dlg.showAtStartup()->setChecked(false);
    dlg.reject();
    EXPECT_EQ(settings.showTip(), 0);
}

TEST(CTipOfTheDayDlg, AMissingFileIsReportedAndTheDialogSaysSo)
{
    ProgramFolder folder;
    RecordingPrompt messages;
    // Must be in place before the dialog is constructed, because the missing file is already
    // reported by the time the constructor returns.
    ScopedPrompt scope(messages);
    QTemporaryDir dir;
    AppSettings settings(dir.path() + QStringLiteral("/s.ini"));
    CTipOfTheDayDlg dlg(AppContext::programFolder() + QStringLiteral("/tips.dat"), settings);
    EXPECT_EQ(messages.texts(),
              QStringList({"File could not be opened. \nIf it is opened by another application, please close it."}));
    EXPECT_EQ(dlg.shownText(), QStringLiteral("File tips.dat not found!"));
    // With no tips to go round, Next has to leave the notice standing.
    dlg.nextButton()->click();
    EXPECT_EQ(dlg.shownText(), QStringLiteral("File tips.dat not found!"));
    dlg.accept();
    EXPECT_EQ(settings.showTip(), 1);
}

TEST(CTipOfTheDayDlg, ANewDesignShowsItOnlyWhenShowTipIsOne)
{
    ProgramFolder folder;
    folder.writeTips("Only tip");
    // Each round starts a new application on cleared settings, so the start-up design contributes
    // one dialog both times. The second design adds another with ShowTip 1, making 2, and none
    // with 0, leaving 1.
    for (int showTip : {1, 0}) {
        CVellixApp::setApplicationNames();
        CVellixApp app;
        app.setShowsTipOfTheDay(true);
        app.setNewPublicationDialog([] { return std::nullopt; });
        ASSERT_TRUE(app.initInstance(QString()));
        // Set after start-up, so that it decides about the next design alone.
        app.settings().setShowTip(showTip);
        app.newDocument();
        const auto dialogs = app.mainFrame()->findChildren<CTipOfTheDayDlg *>();
        // The first design of a fresh settings file shows it too (the defaults write ShowTip = 1).
        const qsizetype expected = showTip == 1 ? 2 : 1;
        EXPECT_EQ(dialogs.size(), expected) << showTip;
        for (CTipOfTheDayDlg *d : dialogs) {
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->shownText(), QStringLiteral("Only tip"));
        }
        for (CTipOfTheDayDlg *d : dialogs)
            d->accept();
        app.onAppExit();
        // Cleared last, so that neither the ShowTip stored by closing the dialogs nor anything
        // written on exit reaches the next round.
        app.settings().raw().clear();
    }
}

TEST(HelpCommands, EachOpensItsPageOfTheManualInTheProgramFolder)
{
    ProgramFolder folder;
    CVellixApp::setApplicationNames();
    CVellixApp app;
    app.setNewPublicationDialog([] { return std::nullopt; });
    ASSERT_TRUE(app.initInstance(QString()));
    RecordingUrlOpener opened;
    // The temporary folder holds no manual here: the commands are judged by the address they ask
    // for, not by a page being found.
    const struct {
        int command;
        const char *page;
    } cases[] = {{Cmd::HelpContents, "index.html"},
                 {Cmd::HelpGuide, "data.html"},
                 {Cmd::HelpVideo, "printing.html"},
                 {Cmd::HelpForum, "troubleshooting.html"}};
    for (const auto &c : cases) {
        EXPECT_TRUE(app.mainFrame()->runCommand(c.command));
        // Calling back() on an empty list is not allowed, so a command that opened nothing has to
        // end the test here.
        ASSERT_FALSE(opened.urls().isEmpty());
        EXPECT_EQ(opened.urls().back(),
                  QUrl::fromLocalFile(folder.dir.path() + QStringLiteral("/Manual/") + QLatin1String(c.page)));
    }
    // F1 is Help Contents.
    EXPECT_EQ(app.mainFrame()->action(Cmd::HelpContents)->shortcut(), QKeySequence(Qt::Key_F1));

    // The About box: its title, the version, and a link to the manual's front page.
    int shown = 0;
    // Receives the About box in place of a modal run, which would wait for a user. The value
    // returned stands for the dialog's result.
    app.setDialogRunner([&](QDialog &dialog) {
        auto *about = qobject_cast<CAboutDlg *>(&dialog);
        EXPECT_NE(about, nullptr);
        // EXPECT doesn't stop the function, and ASSERT can't be used in a lambda that returns a
        // value, so a wrong dialog is turned away by hand before it is dereferenced.
        if (!about)
            return 0;
        ++shown;
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About Tessellator Pro"));
        about->show();
        EXPECT_EQ(about->link()->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(about->link(), Qt::LeftButton);
        return 1;
    });
    EXPECT_TRUE(app.mainFrame()->runCommand(Cmd::About));
    // Without this count, a command that never opened the dialog would skip the checks inside the
    // lambda unnoticed.
    EXPECT_EQ(shown, 1);
    // The last page opened by the loop was troubleshooting.html, so index.html at the end of the
    // list comes from the click on the link.
    EXPECT_EQ(opened.urls().back(), QUrl::fromLocalFile(folder.dir.path() + QStringLiteral("/Manual/index.html")));
    app.onAppExit();
}

// Without a browser Help still works: the manual's pages open in the program's own window,
// and a missing page says so instead of failing silently.
TEST(HelpCommands, ThePagesOpenInTheProgramsOwnHelpWindow)
{
    ProgramFolder folder;
    ASSERT_TRUE(QDir(folder.dir.path()).mkpath(QStringLiteral("Manual")));
    // Just two of the manual's pages exist, which leaves the forum page missing for the end of the
    // test. Each page has its file name as title, which the window title then shows.
    for (const char *page : {"index.html", "data.html"}) {
        QFile f(folder.dir.path() + QStringLiteral("/Manual/") + QLatin1String(page));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<html><head><title>") + page +
                "</title></head><body><a href=\"data.html\">Data</a></body></html>");
    }
    RecordingPrompt messages;
    CVellixApp::setApplicationNames();
    CVellixApp app;
    app.setNewPublicationDialog([] { return std::nullopt; });
    ASSERT_TRUE(app.initInstance(QString()));
    ScopedPrompt scope(messages); // after start-up, which installs the program's own

    EXPECT_TRUE(app.mainFrame()->runCommand(Cmd::HelpContents));
    CHelpViewer *viewer = CHelpViewer::instance(nullptr, false);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->browser()->source(), HelpPages::url(HelpPages::Page::Contents));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("index.html - Tessellator Pro Help"));
    EXPECT_TRUE(app.mainFrame()->runCommand(Cmd::HelpGuide)); // the same window, the next page
    EXPECT_EQ(CHelpViewer::instance(nullptr, false), viewer);
    EXPECT_EQ(viewer->browser()->source(), HelpPages::url(HelpPages::Page::Guide));
    // The history holds Contents and then Guide, so one step back must lead to Contents.
    viewer->browser()->backward();
    EXPECT_EQ(viewer->browser()->source(), HelpPages::url(HelpPages::Page::Contents));
    EXPECT_TRUE(messages.entries().empty());

    EXPECT_TRUE(app.mainFrame()->runCommand(Cmd::HelpForum)); // not in this manual
    const QString missing = folder.dir.path() + QStringLiteral("/Manual/troubleshooting.html");
    EXPECT_EQ(messages.texts(), QStringList{CHelpViewer::kMissingPage.arg(missing)});
    // A missing page leaves the viewer on the page it was showing.
    EXPECT_EQ(viewer->browser()->source(), HelpPages::url(HelpPages::Page::Contents));
    app.onAppExit();
}

TEST(CLabel, LinkModesOpenTheirAddressesOrTellTheParent)
{
    RecordingUrlOpener opened;
    CLabel web(QStringLiteral("www.example.org"));
    web.setLink(CLabel::LinkMode::Web);
    CLabel target(QStringLiteral("Home page"));
    target.setLink(CLabel::LinkMode::Web, QStringLiteral("https://example.org/start"));
    CLabel mail(QStringLiteral("help@example.org"));
    mail.setLink(CLabel::LinkMode::Mail);
    CLabel plain(QStringLiteral("text"));
    CLabel notifying(QStringLiteral("notify"));
    notifying.setLink(CLabel::LinkMode::Web);
    // Turns the click into a signal for the parent: the address isn't opened, although the label
    // is a Web link.
    notifying.setNotifyParent(true);
    int clicks = 0;
    QObject::connect(&notifying, &CLabel::clicked, [&] { ++clicks; });
    for (CLabel *l : {&web, &target, &mail, &plain, &notifying}) {
        // The labels are never laid out, so they get a definite size; QTest clicks the centre of
        // the widget.
        l->resize(100, 20);
        QTest::mouseClick(l, Qt::LeftButton);
    }
    // Five clicks give three addresses, in the order of the loop: plain does nothing, and
    // notifying raises clicks to 1.
    EXPECT_EQ(opened.urls(), QList<QUrl>({QUrl(QStringLiteral("http://www.example.org")),
                                          QUrl(QStringLiteral("https://example.org/start")),
                                          QUrl(QStringLiteral("mailto:help@example.org"))}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(mail.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(plain.cursor().shape(), Qt::ArrowCursor);
}
