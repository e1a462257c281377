#pragma once
// The main window: menus, the area the design windows live in, and its placement.
#include <QMainWindow>

class QMdiArea;
class QMenu;
class AppSettings;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(AppSettings &settings, QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdi; }
    void setRecentFiles(const QStringList &paths);

Q_SIGNALS:
    void newRequested();
    void openRequested();
    void exploreSamplesRequested();
    void recentFileRequested(const QString &path);
    void exitRequested();
    void filesDropped(const QStringList &paths);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createMenus();
    void applyPlacement();

    AppSettings &m_settings;
    QMdiArea *m_mdi = nullptr;
    QMenu *m_fileMenu = nullptr;
    QList<QAction *> m_recentActions;
    QAction *m_recentSeparator = nullptr;
};
