#pragma once
// The application object: start-up in order, the application commands and the recent files.
// It lives beside the QApplication that main() makes, so tests can start it in-process.
#include "app/AppSettings.h"
#include "app/RecentFileList.h"
#include "view/CommandTarget.h"

#include <QObject>
#include <memory>

class CMainFrame;
class GuiPrompt;
class GuiFileChooser;
class GuiBusyIndicator;

class CVellixApp : public QObject, public ICommandTarget {
    Q_OBJECT
public:
    CVellixApp();
    // Names the application (title "Tessellator", organisation "Orvanite"); before any settings are read.
    static void setApplicationNames();
    ~CVellixApp() override;

    // Start-up; false when it stops (the program then ends).
    bool initInstance(const QString &designPath);
    // initInstance, then the event loop of the QApplication.
    int run(const QString &designPath);

    static CVellixApp *instance();
    AppSettings &settings() { return *m_settings; }
    CMainFrame *mainFrame() const { return m_mainFrame.get(); }
    const RecentFileList &recentFiles() const { return m_recent; }

    // Opens a design by path (the command line, Open, Explore Samples, recent files, drops).
    bool openDocumentFile(const QString &path);
    bool newDocument();

    // Application commands: New, Open, Explore Samples, Exit.
    bool handlesCommand(int id) const override;
    CommandState commandState(int id) const override;
    void onCommand(int id) override;

    void onFileOpen();
    void onExploreSamples();
    void onAppExit();

    // Puts a document into a new design window (maximised) and makes it active.
    class CChildFrame *addDesignWindow(std::unique_ptr<class CVellixDoc> doc);

private:
    void addToRecentFiles(const QString &path);

    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<GuiPrompt> m_prompt;
    std::unique_ptr<GuiFileChooser> m_chooser;
    std::unique_ptr<GuiBusyIndicator> m_busy;
    std::unique_ptr<CMainFrame> m_mainFrame;
    RecentFileList m_recent;
};
