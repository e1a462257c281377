#pragma once
// The main window: menus, five toolbars, the status bar with its six panes, the
// "Properties" docking bar and the area the design windows live in.
#include "view/CommandTable.h"
#include "view/StatusPane.h"

class CProgressBar;
class QueryProgress;

#include <QHash>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class CChildFrame;
class CPropFrame;
class QTimer;
class QToolBar;
class AppSettings;

class CMainFrame : public QMainWindow, private CommandTableTarget<CMainFrame> {
    Q_OBJECT
public:
    // Whole: every bar, menu and command is made before the constructor returns.
    // FirstPaintFirst (the program's start): only the window at its place and size and the
    // window area, which the first painted frame holds; addFirstFrameTexts() adds the texts
    // of the frame that follows, and completeBuild() the rest once that one is painted.
    enum class Build { Whole, FirstPaintFirst };
    explicit CMainFrame(AppSettings &settings, QWidget *parent = nullptr, Build build = Build::Whole);
    ~CMainFrame() override;

    // The menu bar's titles and the status bar's message (FirstPaintFirst): the program's
    // start calls this once the window has painted its first frame, which needs no font: the
    // window is made, mapped and painted while the font database, which the first text waits
    // for, is still being filled.
    void addFirstFrameTexts();
    // Makes the commands, the menus' entries, the toolbars, the status bar's panes and the
    // Properties bar, and puts the bars where they were left. Done once; later calls do nothing.
    void completeBuild();
    bool isBuilt() const { return m_built; }

    QMdiArea *mdiArea() const { return m_mdi; }
    QAction *action(int commandId) const { return m_actions.value(commandId); }
    QToolBar *toolBar(const QString &title) const;
    QDockWidget *propertiesBar() const { return m_propertiesBar; }
    QMenu *windowMenu() const { return m_windowMenu; }
    QAction *nextWindowAction() const { return m_nextWindow; }
    QAction *previousWindowAction() const { return m_previousWindow; }
    QAction *nextPaneAction() const { return m_nextPane; }
    CPropFrame *propFrame() const { return m_propFrame; }

    // Shows a design window in the window area and connects it: its status texts go to the
    // status bar, its state changes refresh the commands, its context menus run through here.
    void addDesignWindow(CChildFrame *frame);

    // Where the application's commands go: the first target added here with a row for the
    // command (the application).
    void addCommandTarget(ICommandTarget *target);
    void removeCommandTarget(ICommandTarget *target);
    // The object that carries out a command now, by the target its row in Commands.cpp names:
    // the view of the design window last active, that window, this frame or the application.
    // nullptr when there is none (no design open) or it has no row for the command.
    ICommandTarget *targetOf(int id) const;
    // Runs a command on its target; false when there is none.
    bool runCommand(int id);
    // Whether a command is enabled and checked now (disabled without a target).
    CommandState stateOf(int id) const;
    // Refreshes enabling and check marks soon (coalesced).
    void scheduleCommandUpdate();
    void updateCommandStates();

    void setPaneText(StatusPane pane, const QString &text);
    QString paneText(StatusPane pane) const;
    // The progress of a long output in the message pane, the pane's whole width after the
    // label (none by default).
    void startProgress(int maximum, const QString &label = QString());
    void stepProgress();
    void progressToEnd();
    void endProgress();

    void setRecentFiles(const QStringList &paths);
    // Docks the toolbars where a fresh installation has them.
    void applyDefaultDocking();

Q_SIGNALS:
    void recentFileRequested(const QString &path);
    void filesDropped(const QStringList &paths);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The frame's own commands: the bars and the window arrangement (CMainFrameCommands.cpp).
    friend class CommandTableTarget<CMainFrame>;
    static const CommandTable<CMainFrame> &commandTable();
    void createActions();
    void createMenuTitles();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createPropertiesBar();
    void applyPlacement(bool writeDefaultsNow);
    QToolBar *makeToolBar(const QString &title, const QString &objectName, const QList<int> &ids);
    QMenu *addMenuOf(QMenu *menu, const QList<int> &ids);
    void fillWindowMenu();
    void switchWindow(bool next);
    // F6: the focus from the design into the Properties bar, or from the bar back to the design.
    void switchPane();
    // Ends a drag in any design window (as Esc would) before a command or a window switch runs.
    void endDrags();
    // The design window last active, also while the focus is outside the window area.
    CChildFrame *activeFrame() const;
    void showModifiedMark();
    void cascadeWindows();

    AppSettings &m_settings;
    bool m_built = false;
    bool m_hasTexts = false;
    QStringList m_recentPaths; // shown in the File menu once it is built
    QList<QMenu *> m_topMenus; // the menu bar's menus, in Commands::menus() order
    QMdiArea *m_mdi = nullptr;
    QPointer<QMdiSubWindow> m_lastActive; // the design window last active
    QHash<int, QAction *> m_actions;
    QList<ICommandTarget *> m_targets;
    QToolBar *m_standard = nullptr;
    QToolBar *m_shapes = nullptr;
    QToolBar *m_moreShapes = nullptr;
    QToolBar *m_actionsBar = nullptr;
    QToolBar *m_formatting = nullptr;
    QDockWidget *m_propertiesBar = nullptr;
    CPropFrame *m_propFrame = nullptr;
    QList<QLabel *> m_panes;
    std::unique_ptr<CProgressBar> m_progress;
    int m_progressMaximum = 0;
    std::unique_ptr<QueryProgress> m_queryProgress;
    QList<QAction *> m_recentActions;
    QAction *m_recentSeparator = nullptr;
    QTimer *m_updateTimer = nullptr;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowEntries; // the open windows' entries, rebuilt when the menu opens
    QAction *m_nextWindow = nullptr;
    QAction *m_previousWindow = nullptr;
    QAction *m_nextPane = nullptr;
};
