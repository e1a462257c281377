/*
 * Runs the main window: an MDI area of design windows, with menus, tool bars, status panes and the
 * Properties bar around it. It can be built in stages: the constructor makes the bare window at
 * its stored place, addFirstFrameTexts adds the menu titles and the status text, and completeBuild
 * makes the rest and restores the docking layout. Changes of the active window, the clipboard or a
 * bar's visibility schedule an update of the command states. Drags are ended before the focus or
 * the active window is switched from here. Closing first asks every design, then closes them, then
 * stores placement and layout.
 */
#include "view/CMainFrame.h"

#include "printing/ui/CProgressBar.h"
#include "view/QueryProgress.h"

#include "app/AppSettings.h"
#include "document/CVellixDoc.h"
#include "elements/CElement.h"
#include "properties/CModelessPropSheet.h"
#include "properties/CPropFrame.h"
#include "view/CChildFrame.h"
#include "view/CVellixView.h"
#include "view/CommandLayout.h"
#include "view/Commands.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {
const QString kLayoutKey = QStringLiteral("MainFrame/Layout");
// Written by saveState and checked by restoreState: a layout stored under another number is
// refused, and completeBuild falls back to the default docking.
constexpr int kLayoutVersion = 1;
} // namespace

// With Build::Whole everything is ready on return. Otherwise the caller still has to run
// completeBuild, which also adds the first texts if they are missing.
CMainFrame::CMainFrame(AppSettings &settings, QWidget *parent, Build build) : QMainWindow(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QStringLiteral("Tessellator Pro"));
    setMinimumSize(500, 550);
    setAcceptDrops(true); // files dropped from the desktop open as designs
    setDockNestingEnabled(true);
    m_mdi = new QMdiArea(this);
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    // A single shot with no delay fires once control is back in the event loop, so a burst of
    // changes can be met by one update.
    m_updateTimer = new QTimer(this);
    m_updateTimer->setSingleShot(true);
    m_updateTimer->setInterval(0);
    connect(m_updateTimer, &QTimer::timeout, this, &CMainFrame::updateCommandStates);
    // Command states follow announced changes: the active window, the views' and documents'
    // signals (through the application), and the clipboard (Paste).
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (sub)
            m_lastActive = sub;
        // The panes and the property sheet show the active design's own values and element
        // (nullptr: the program lost the focus, and they keep what they show).
        if (auto *frame = sub ? qobject_cast<CChildFrame *>(sub->widget()) : nullptr) {
            frame->view()->showStatus();
            frame->view()->showSingleSelected();
        }
        showModifiedMark();
        scheduleCommandUpdate();
    });

    applyPlacement(build == Build::Whole);
    m_queryProgress = std::make_unique<QueryProgress>(this);
    if (build == Build::Whole) {
        addFirstFrameTexts();
        completeBuild();
    }
}

void CMainFrame::addFirstFrameTexts()
{
    // The exchange sets the flag and returns its old value, so a second call, such as the one from
    // completeBuild, does nothing.
    if (std::exchange(m_hasTexts, true))
        return;
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->showMessage(QStringLiteral("Ready"));
    createMenuTitles();
    // Bars added to a window already shown show only when told.
    if (isVisible()) {
        menuBar()->show();
        statusBar()->show();
    }
}

void CMainFrame::completeBuild()
{
    if (std::exchange(m_built, true))
        return;
    addFirstFrameTexts();
    m_settings.writePendingDefaults();
    // Paste follows the clipboard (the platform's clipboard is made on first use).
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &CMainFrame::scheduleCommandUpdate);
    // The order matters: menus and tool bars look their entries up in m_actions, and
    // createPropertiesBar uses m_nextPane, which createMenus makes.
    createActions();
    createMenus();
    createToolBars();
    createStatusBar();
    createPropertiesBar();

    // restoreState finds bars and docks by object name, so they must all exist by now. With no
    // stored layout, or one it refuses, the bars go to their default places.
    const QByteArray layout = m_settings.raw().value(kLayoutKey).toByteArray();
    if (layout.isEmpty() || !restoreState(layout, kLayoutVersion))
        applyDefaultDocking();
    // A list that arrived before the File menu existed was merely stored; this second call puts it
    // into the menu.
    setRecentFiles(m_recentPaths);
    updateCommandStates();
}

CMainFrame::~CMainFrame()
{
    // It was made with a pointer to this window, so it goes while the window is still whole.
    m_queryProgress.reset();
    // Bars hiding while the window is torn down must not call back into it.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

// An id of 0 makes a separator and an id without an action is skipped: with actions for 5 and 7
// but none for 6, {5, 0, 6, 7} gives 5, a separator and 7.
QMenu *CMainFrame::addMenuOf(QMenu *menu, const QList<int> &ids)
{
    for (int id : ids) {
        if (id == 0)
            menu->addSeparator();
        else if (QAction *a = m_actions.value(id))
            menu->addAction(a);
    }
    return menu;
}

// Makes the empty top menus in the order of Commands::menus(). createMenus fills them by position,
// so both must walk the same list.
void CMainFrame::createMenuTitles()
{
    for (const Commands::MenuLayout &layout : Commands::menus())
        m_topMenus << menuBar()->addMenu(layout.title);
}

void CMainFrame::createMenus()
{
    QHash<QString, QMenu *> byName;
    qsizetype index = 0;
    for (const Commands::MenuLayout &layout : Commands::menus()) {
        QMenu *menu = m_topMenus.value(index++);
        for (const Commands::MenuItem &item : layout.items) {
            if (!item.submenu.isEmpty())
                addMenuOf(menu->addMenu(item.submenu), item.items);
            else
                addMenuOf(menu, {item.id});
        }
        byName.insert(layout.name, menu);
    }
    // The main frame's own entries: the recent designs and Exit, Next Pane and the open windows.
    QMenu *file = byName.value(QStringLiteral("File"));
    // Besides parting the entries, this pointer tells setRecentFiles that the menu has been built.
    m_recentSeparator = file->addSeparator();
    // The four entries are made once, hidden, and refilled by setRecentFiles. The handler reads
    // the path from the action when it is triggered, so it follows each refill.
    for (int i = 0; i < 4; ++i) {
        QAction *a = file->addAction(QString());
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a] { Q_EMIT recentFileRequested(a->data().toString()); });
        m_recentActions << a;
    }
    file->addSeparator();
    file->addAction(m_actions.value(Cmd::AppExit));

    m_windowMenu = byName.value(QStringLiteral("Window"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &CMainFrame::fillWindowMenu);
    // With the windows maximised these keys are the only way from one design to the next.
    m_nextWindow = new QAction(QStringLiteral("Next Window"), this);
    m_nextWindow->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_F6)});
    connect(m_nextWindow, &QAction::triggered, this, [this] { switchWindow(true); });
    m_previousWindow = new QAction(QStringLiteral("Previous Window"), this);
    // Shift+Tab can reach Qt as Key_Backtab, so both spellings are registered.
    m_previousWindow->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)});
    connect(m_previousWindow, &QAction::triggered, this, [this] { switchWindow(false); });
    // These two are in no menu; a shortcut works only when its action belongs to some widget, here
    // the main window.
    addActions({m_nextWindow, m_previousWindow});
    // F6 takes the keyboard from the design to the Properties bar and back.
    m_nextPane = new QAction(QStringLiteral("Next &Pane"), this);
    m_nextPane->setStatusTip(QStringLiteral("Move the keyboard focus between the design and the Properties bar"));
    m_nextPane->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    connect(m_nextPane, &QAction::triggered, this, &CMainFrame::switchPane);
    m_windowMenu->addAction(m_nextPane);

    // findChildren also reaches submenus, so this has to follow the loop that makes them. The
    // Window menu's fill was connected earlier and therefore runs before the update.
    for (QMenu *m : menuBar()->findChildren<QMenu *>())
        connect(m, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
}

QToolBar *CMainFrame::makeToolBar(const QString &title, const QString &objectName, const QList<int> &ids)
{
    auto *bar = new QToolBar(title, this);
    // The object name is the key under which saveState stores the bar's place; renaming it loses
    // the user's position for that bar.
    bar->setObjectName(objectName);
    bar->setIconSize(QSize(16, 16));
    for (int id : ids) {
        if (id == 0)
            bar->addSeparator();
        else if (QAction *a = m_actions.value(id))
            bar->addAction(a);
    }
    connect(bar, &QToolBar::visibilityChanged, this, &CMainFrame::scheduleCommandUpdate);
    return bar;
}

void CMainFrame::createToolBars()
{
    QHash<QString, QToolBar *> byName;
    for (const Commands::ToolBarLayout &layout : Commands::toolBars())
        byName.insert(layout.name, makeToolBar(layout.title, layout.name, layout.ids));
    m_standard = byName.value(QStringLiteral("Standard"));
    m_shapes = byName.value(QStringLiteral("Shapebar"));
    m_moreShapes = byName.value(QStringLiteral("MoreShapebar"));
    m_actionsBar = byName.value(QStringLiteral("Actions"));
    m_formatting = byName.value(QStringLiteral("Formatting"));
}

QToolBar *CMainFrame::toolBar(const QString &title) const
{
    // The bars are checked for null, so a call before createToolBars finds nothing and returns
    // nullptr.
    for (QToolBar *b : {m_standard, m_shapes, m_moreShapes, m_actionsBar, m_formatting})
        if (b && b->windowTitle() == title)
            return b;
    return nullptr;
}

void CMainFrame::applyDefaultDocking()
{
    // Standard then Formatting along the top, the two shape bars on the left, Actions at the bottom.
    addToolBar(Qt::TopToolBarArea, m_standard);
    addToolBar(Qt::TopToolBarArea, m_formatting);
    addToolBar(Qt::LeftToolBarArea, m_shapes);
    addToolBar(Qt::LeftToolBarArea, m_moreShapes);
    addToolBar(Qt::BottomToolBarArea, m_actionsBar);
    for (QToolBar *b : {m_standard, m_shapes, m_moreShapes, m_actionsBar, m_formatting})
        b->setAllowedAreas(Qt::AllToolBarAreas);
}

void CMainFrame::createStatusBar()
{
    QStatusBar *bar = statusBar();
    // The empty first entry keeps each label's index in m_panes equal to its StatusPane value.
    m_panes << nullptr; // the message pane is the bar's own message area
    const struct {
        const char *text;
        int width;
    } panes[] = {{"", 110}, {"", 80}, {"", 80}, {"CAP", 0}, {"NUM", 0}};
    for (const auto &p : panes) {
        auto *label = new QLabel(QString::fromLatin1(p.text), bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // A width of 0 means measured: "NUM" in the label's font plus 12 pixels, for CAP as well,
        // so both panes get the same minimum.
        label->setMinimumWidth(p.width > 0 ? p.width
                                           : label->fontMetrics().horizontalAdvance(QStringLiteral("NUM")) + 12);
        label->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(label);
        m_panes << label;
    }
    // Clearing the message brings "Ready" back. That showMessage emits messageChanged again, but
    // with a text that is not empty, so it ends there.
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString &m) {
        if (m.isEmpty())
            bar->showMessage(QStringLiteral("Ready"));
    });
}

void CMainFrame::createPropertiesBar()
{
    m_propFrame = new CPropFrame(this);
    m_propertiesBar = m_propFrame;
    addDockWidget(Qt::RightDockWidgetArea, m_propertiesBar);
    connect(m_propertiesBar, &QDockWidget::visibilityChanged, this, &CMainFrame::scheduleCommandUpdate);
    addAction(m_nextPane);
    m_propFrame->addAction(m_nextPane); // F6 from a floating bar too
    CModelessPropSheet *sheet = m_propFrame->sheet();
    connect(sheet, &CModelessPropSheet::setDatabaseRequested, this, [this, sheet] {
        if (CChildFrame *frame = activeFrame()) {
            endDrags();
            frame->view()->setDatabase(true);
        }
        // Reloaded even when no design was active, so the sheet never keeps values from before the
        // request.
        sheet->reload();
    });
    connect(sheet, &CModelessPropSheet::editImageListRequested, this, [this](CElement *element) {
        if (CChildFrame *frame = activeFrame()) {
            endDrags();
            frame->view()->editLinkedPicture(element);
        }
    });
}

void CMainFrame::setPaneText(StatusPane pane, const QString &text)
{
    if (pane == StatusPane::Message)
        statusBar()->showMessage(text);
    else if (QLabel *label = m_panes.value(int(pane))) // none before the build is complete
        label->setText(text);
}

void CMainFrame::startProgress(int maximum, const QString &label)
{
    // A progress bar still running is dropped when the new one takes its place; the maximum is
    // kept for progressToEnd. Stepping or ending without a bar does nothing.
    m_progress = std::make_unique<CProgressBar>();
    m_progressMaximum = maximum;
    m_progress->create(this, label, 100, maximum, false, int(StatusPane::Message));
}

void CMainFrame::stepProgress()
{
    if (m_progress)
        m_progress->stepIt();
}

void CMainFrame::progressToEnd()
{
    if (m_progress)
        m_progress->setPos(m_progressMaximum);
}

void CMainFrame::endProgress() { m_progress.reset(); }

QString CMainFrame::paneText(StatusPane pane) const
{
    if (pane == StatusPane::Message)
        return statusBar()->currentMessage();
    const QLabel *label = m_panes.value(int(pane));
    return label ? label->text() : QString();
}

// Call this after completeBuild: the properties handler uses m_propFrame, which is made there. The
// sub-window takes over the frame as its child, and the view sends its commands and state queries
// back here through the router.
void CMainFrame::addDesignWindow(CChildFrame *frame)
{
    connect(frame, &CChildFrame::statusText, this, &CMainFrame::setPaneText);
    connect(frame, &CChildFrame::commandStatesChanged, this, &CMainFrame::scheduleCommandUpdate);
    connect(&frame->document(), &CVellixDoc::modifiedChanged, this, &CMainFrame::showModifiedMark);
    connect(frame, &CChildFrame::showProperties, this, [this, frame](CElement *element, bool showBar) {
        // A closing window asks for no element while its document is already gone.
        m_propFrame->showProperties(element ? &frame->document() : nullptr, element, showBar);
    });
    frame->view()->setCommandRouter([this](int id) { return runCommand(id); }, [this](int id) { return stateOf(id); });
    QMdiSubWindow *sub = m_mdi->addSubWindow(frame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(QIcon(QStringLiteral(":/icons/label.svg")));
    sub->showMaximized();
    frame->view()->setFocus();
    scheduleCommandUpdate();
}

void CMainFrame::showModifiedMark()
{
    // A maximised design window lends its title to the main window ("... - [Untitled[*]]"),
    // whose own flag decides whether the marker shows.
    const CChildFrame *frame = activeFrame();
    const bool modified = frame && frame->document().isModified();
    // Clearing the flag is always possible, but Qt warns when it is set on a title without "[*]".
    // For a modified design that is not maximised the flag is therefore left as it is.
    if (!modified || windowTitle().contains(QStringLiteral("[*]"))) // a window not maximised lends none
        setWindowModified(modified);
}

void CMainFrame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The constructor sets the title before it makes m_mdi, and that already sends this event;
    // hence the check.
    if (event->type() == QEvent::WindowTitleChange && m_mdi) // a design window maximised again
        showModifiedMark();
}

void CMainFrame::endDrags()
{
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (auto *frame = qobject_cast<CChildFrame *>(sub->widget()))
            frame->view()->endDrag();
}

void CMainFrame::fillWindowMenu()
{
    // Cascade and Tile, then the open design windows, numbered, the active one checked.
    for (QAction *a : std::as_const(m_windowEntries))
        delete a;
    m_windowEntries.clear();
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowEntries << m_windowMenu->addSeparator();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *sub = windows[i];
        // The first nine get a digit as access key, "&1" to "&9"; the tenth is a plain "10", since
        // an access key is a single character.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        const auto *frame = qobject_cast<CChildFrame *>(sub->widget());
        // shownTitle gives a real "*"; windowTitle() would put the raw "[*]" placeholder into the
        // menu.
        const QString title = frame ? frame->shownTitle() : sub->widget()->windowTitle();
        QAction *a = m_windowMenu->addAction(number + QLatin1Char(' ') + title);
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->activeSubWindow());
        // The entry can outlive its window until the next fill; the QPointer is then null and
        // nothing is activated.
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            endDrags();
            if (sub)
                m_mdi->setActiveSubWindow(sub);
        });
        m_windowEntries << a;
    }
}

void CMainFrame::switchPane()
{
    endDrags();
    CChildFrame *frame = activeFrame();
    // From the Properties bar the focus goes to the active design, from anywhere else to the bar.
    // Without a design it stays where it is.
    if (m_propFrame->hasFocusInside() || !frame) {
        if (frame) {
            if (QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(frame->parentWidget()))
                m_mdi->setActiveSubWindow(sub);
            frame->view()->setFocus(Qt::ShortcutFocusReason);
        }
        return;
    }
    m_propFrame->takeFocus();
}

void CMainFrame::switchWindow(bool next)
{
    endDrags();
    if (next)
        m_mdi->activateNextSubWindow();
    else
        m_mdi->activatePreviousSubWindow();
}

void CMainFrame::setRecentFiles(const QStringList &paths)
{
    m_recentPaths = paths;
    if (!m_recentSeparator)
        return;
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction *a = m_recentActions[i];
        if (i < paths.size()) {
            // The file name is inserted last, so a "%1" inside it is not taken for a placeholder.
            // The full path is in the data and the status tip.
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(paths[i]).fileName()));
            a->setData(paths[i]);
            a->setStatusTip(paths[i]);
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
    m_recentSeparator->setVisible(!paths.isEmpty());
}

void CMainFrame::applyPlacement(bool writeDefaultsNow)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen a size of 1024 x 768 is assumed. virtualSize spans the monitors of the
    // whole desktop, not just the primary one.
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    const QSize desktop = screen ? screen->virtualSize() : size;
    const WindowPlacement p =
        m_settings.loadPlacement(size.width(), size.height(), desktop.width(), desktop.height(), writeDefaultsNow);
    resize(p.cx, p.cy);
    move(p.x, p.y);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // Each modified design is asked in turn, on every try, before any window closes: a Cancel
    // keeps every window open, unmodified ones too.
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
    // Nothing closes during this pass. If the first design is answered "No" and the second
    // "Cancel", the first answer is forgotten too, so the next try asks about it again.
    for (QMdiSubWindow *sub : windows) {
        auto *frame = qobject_cast<CChildFrame *>(sub->widget());
        if (frame && !frame->askToClose()) {
            for (QMdiSubWindow *asked : windows)
                if (auto *f = qobject_cast<CChildFrame *>(asked->widget()))
                    f->forgetAnswer();
            event->ignore();
            return;
        }
    }
    for (QMdiSubWindow *sub : windows) {
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    const QRect frame = frameGeometry();
    // Position with the frame, size without it, just as move() and resize() take them in
    // applyPlacement. Storing the frame's size would make the window grow with every start.
    m_settings.savePlacement(frame.left(), frame.top(), width(), height());
    m_settings.raw().setValue(kLayoutKey, saveState(kLayoutVersion));
    m_settings.sync();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *event)
{
    // The drag is accepted for any URL, but only local files are taken here; dropping a web link
    // alone emits nothing.
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        Q_EMIT filesDropped(paths);
    }
}
