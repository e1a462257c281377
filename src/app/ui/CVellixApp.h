#pragma once
// The application object: start-up in order, the application commands and the recent files.
// It lives beside the QApplication that main() makes, so tests can start it in-process.
#include "app/AppSettings.h"
#include "app/RecentFileList.h"
#include "setup/NewPublication.h"
#include "view/CMainFrame.h"
#include "view/CommandTable.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class GuiPrompt;
class GuiFileChooser;
class GuiBusyIndicator;
class ScopedUrlOpener;

class CVellixApp : public QObject, public CommandTableTarget<CVellixApp> {
    Q_OBJECT
public:
    CVellixApp();
    // Names the application (title "Tessellator", organisation "Orvanite"); before any settings are read.
    static void setApplicationNames();
    // The windows' icon (the program's start sets it once the main window has painted).
    static void setApplicationIcon();
    ~CVellixApp() override;

    // Start-up; false when it stops (the program then ends): the main window, then the design.
    bool initInstance(const QString &designPath);
    // Start-up through the event loop of the QApplication: the main window, its texts once it
    // has painted, and once they have, the rest of it and the design; ends when the design
    // cannot start.
    int run(const QString &designPath);

    static CVellixApp *instance();
    AppSettings &settings() { return *m_settings; }
    CMainFrame *mainFrame() const { return m_mainFrame.get(); }
    const RecentFileList &recentFiles() const { return m_recent; }

    // Opens a design by path (the command line, Open, Explore Samples, recent files, drops).
    bool openDocumentFile(const QString &path);
    // New: the new-publication dialog, then a design window with its outcome (the default
    // 400 x 200 label when it is cancelled).
    bool newDocument();
    // What New asks the user; the New Publication Options dialog unless replaced (tests).
    using NewPublicationDialog = std::function<std::optional<NewPublication::Result>()>;
    void setNewPublicationDialog(NewPublicationDialog dialog) { m_newPublication = std::move(dialog); }

    // Whether a new design brings up the Tip of the Day (when "ShowTip" is 1). run() turns it
    // on; an application started in-process (tests) leaves it off unless asked.
    void setShowsTipOfTheDay(bool shows) { m_showsTips = shows; }

    // How the application's modal dialogs run (Options, About, Spell Checker); QDialog::exec
    // unless replaced (tests fill in and close the dialog instead).
    using DialogRunner = std::function<int(class QDialog &)>;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    // Application commands (New, Open, Explore Samples, Exit, Check Spelling, Options, the
    // Help commands and About) are the rows of commandTable(), in CVellixAppCommands.cpp.
    void onFileOpen();
    void onExploreSamples();
    void onAppExit();
    void onCheckSpelling();
    void onOptions();
    void onAbout();
    // The Tip of the Day, when "ShowTip" is 1: window-modal, it does not hold up the caller.
    void showTipOfTheDay();

    // Puts a document into a new design window (maximised) and makes it active.
    class CChildFrame *addDesignWindow(std::unique_ptr<class CVellixDoc> doc);

private:
    // The rest of run(): the library read begun, the icon, the complete frame, the design.
    void completeStart(const QString &designPath);
    bool showMainWindow(CMainFrame::Build build);
    // Opens the design named on the command line, or else a new design.
    bool startDesign(const QString &designPath);
    void addToRecentFiles(const QString &path);
    CChildFrame *activeDesignWindow() const;
    int execDialog(QDialog &dialog);
    friend class CommandTableTarget<CVellixApp>;
    static const CommandTable<CVellixApp> &commandTable();

    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<GuiPrompt> m_prompt;
    std::unique_ptr<GuiFileChooser> m_chooser;
    std::unique_ptr<GuiBusyIndicator> m_busy;
    std::unique_ptr<ScopedUrlOpener> m_helpOpener;
    std::unique_ptr<CMainFrame> m_mainFrame;
    RecentFileList m_recent;
    NewPublicationDialog m_newPublication;
    DialogRunner m_runDialog;
    bool m_showsTips = false;
};
