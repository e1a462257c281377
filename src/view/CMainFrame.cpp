#include "view/CMainFrame.h"

#include "app/AppSettings.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>

CMainFrame::CMainFrame(AppSettings &settings, QWidget *parent) : QMainWindow(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QStringLiteral("Tessellator Pro"));
    setMinimumSize(500, 550);
    setAcceptDrops(true); // files dropped from the desktop open as designs
    m_mdi = new QMdiArea(this);
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdi);
    createMenus();
    applyPlacement();
}

void CMainFrame::createMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    QAction *newAction = m_fileMenu->addAction(QIcon::fromTheme(QStringLiteral("document-new")), QStringLiteral("&New"));
    newAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newAction, &QAction::triggered, this, &CMainFrame::newRequested);

    QAction *openAction = m_fileMenu->addAction(QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("&Open..."));
    openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(openAction, &QAction::triggered, this, &CMainFrame::openRequested);

    QAction *samples = m_fileMenu->addAction(QStringLiteral("Explore Samples..."));
    connect(samples, &QAction::triggered, this, &CMainFrame::exploreSamplesRequested);

    m_recentSeparator = m_fileMenu->addSeparator();
    for (int i = 0; i < 4; ++i) {
        QAction *a = m_fileMenu->addAction(QString());
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a] { Q_EMIT recentFileRequested(a->data().toString()); });
        m_recentActions << a;
    }
    m_fileMenu->addSeparator();
    QAction *exitAction = m_fileMenu->addAction(QIcon::fromTheme(QStringLiteral("application-exit")), QStringLiteral("E&xit"));
    connect(exitAction, &QAction::triggered, this, &CMainFrame::exitRequested);
}

void CMainFrame::setRecentFiles(const QStringList &paths)
{
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction *a = m_recentActions[i];
        if (i < paths.size()) {
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(paths[i]).fileName()));
            a->setData(paths[i]);
            a->setToolTip(paths[i]);
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
    m_recentSeparator->setVisible(!paths.isEmpty());
}

void CMainFrame::applyPlacement()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    const QSize desktop = screen ? screen->virtualSize() : size;
    const WindowPlacement p = m_settings.loadPlacement(size.width(), size.height(), desktop.width(), desktop.height());
    resize(p.cx, p.cy);
    move(p.x, p.y);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    m_mdi->closeAllSubWindows();
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore(); // a design window refused to close (its save was cancelled)
        return;
    }
    const QRect frame = frameGeometry();
    m_settings.savePlacement(frame.left(), frame.top(), width(), height());
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        Q_EMIT filesDropped(paths);
    }
}
