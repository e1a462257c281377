// The main frame's side of the commands: one QAction per row of the command table, the
// routing of each command to the target its row names, the refresh of enabling and check
// marks, and the frame's own commands (the bars and the window arrangement).
#include "view/CMainFrame.h"

#include "properties/CModelessPropSheet.h"
#include "properties/CPropFrame.h"
#include "view/CChildFrame.h"
#include "view/CVellixView.h"
#include "view/Commands.h"

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace {
QIcon commandIcon(const CommandInfo &c)
{
    if (c.icon.isEmpty())
        return c.themeIcon.isEmpty() ? QIcon() : QIcon::fromTheme(c.themeIcon);
    const QIcon own(QStringLiteral(":/icons/%1.svg").arg(c.icon));
    return c.themeIcon.isEmpty() ? own : QIcon::fromTheme(c.themeIcon, own);
}
} // namespace

void CMainFrame::createActions()
{
    for (const CommandInfo &c : Commands::all()) {
        auto *a = new QAction(commandIcon(c), c.menuText, this);
        a->setStatusTip(c.prompt);
        a->setToolTip(c.tooltip);
        QList<QKeySequence> keys = c.shortcuts;
        if (c.id == Cmd::FileClose) {
            // A design window's own menu closes it with the platform's Close keys (Ctrl+W, and
            // on some platforms Ctrl+F4); the same key here too would be ambiguous, closing nothing.
            for (const QKeySequence &taken : QKeySequence::keyBindings(QKeySequence::Close))
                keys.removeAll(taken);
        }
        a->setShortcuts(keys);
        a->setCheckable(c.checkable);
        a->setData(c.id);
        connect(a, &QAction::triggered, this, [this, id = c.id] { runCommand(id); });
        m_actions.insert(c.id, a);
    }
    // Shortcuts of the design (Ctrl+C in a dialog's edit field belongs to the field).
    for (QAction *a : std::as_const(m_actions))
        a->setShortcutContext(Qt::WindowShortcut);
}

const CommandTable<CMainFrame> &CMainFrame::commandTable()
{
    using M = CMainFrame;
    static const CommandTable<M> table = [] {
        using namespace Cmd;
        CommandTable<M> t;
        // Each bar's entry shows or hides it, checked while it shows; the shape, formatting and
        // action bars put every bar back in the default docking afterwards.
        const struct {
            int id;
            QWidget *(*bar)(const M &);
            bool redock;
        } bars[] = {
            {ViewStandardBar, [](const M &m) -> QWidget * { return m.m_standard; }, false},
            {ViewShapesBar, [](const M &m) -> QWidget * { return m.m_shapes; }, true},
            {ViewFormattingBar, [](const M &m) -> QWidget * { return m.m_formatting; }, true},
            {ViewActionsBar, [](const M &m) -> QWidget * { return m.m_actionsBar; }, true},
            {ViewStatusBar, [](const M &m) -> QWidget * { return m.statusBar(); }, false},
            {ViewPropertiesBar, [](const M &m) -> QWidget * { return m.m_propertiesBar; }, false},
        };
        for (const auto &b : bars)
            t.add(
                b.id,
                [bar = b.bar](const M &m) {
                    return CommandState{true, bar(m)->isVisible()};
                },
                [bar = b.bar, redock = b.redock](M &m) {
                    QWidget *w = bar(m);
                    w->setVisible(!w->isVisible());
                    if (redock)
                        m.applyDefaultDocking();
                });
        auto anyWindow = [](const M &m) { return CommandState{!m.m_mdi->subWindowList().isEmpty(), false}; };
        t.add(WindowCascade, anyWindow, [](M &m) { m.cascadeWindows(); });
        t.add(WindowTile, anyWindow, [](M &m) { m.m_mdi->tileSubWindows(); });
        return t;
    }();
    return table;
}

void CMainFrame::addCommandTarget(ICommandTarget *target) { m_targets << target; }

void CMainFrame::removeCommandTarget(ICommandTarget *target) { m_targets.removeAll(target); }

CChildFrame *CMainFrame::activeFrame() const
{
    // With the focus outside the MDI area (the Properties bar, a toolbar box) no window is
    // active, and the area's current window may be another one: the design last active is
    // the one being edited.
    QMdiSubWindow *sub = m_mdi->activeSubWindow();
    if (!sub && m_lastActive && m_mdi->subWindowList().contains(m_lastActive.data()))
        sub = m_lastActive;
    if (!sub && !m_mdi->subWindowList().isEmpty())
        sub = m_mdi->currentSubWindow();
    return sub ? qobject_cast<CChildFrame *>(sub->widget()) : nullptr;
}

ICommandTarget *CMainFrame::targetOf(int id) const
{
    const CommandInfo *c = Commands::find(id);
    if (!c)
        return nullptr;
    ICommandTarget *target = nullptr;
    CChildFrame *frame = activeFrame();
    switch (c->target) {
    case CommandTarget::View: target = frame ? frame->view() : nullptr; break;
    case CommandTarget::DesignWindow: target = frame; break;
    case CommandTarget::MainFrame: target = const_cast<CMainFrame *>(this); break; // its rows change the frame
    case CommandTarget::Application:
        for (ICommandTarget *t : m_targets)
            if (t->handlesCommand(id))
                return t;
        break;
    }
    return target && target->handlesCommand(id) ? target : nullptr;
}

bool CMainFrame::runCommand(int id)
{
    // The one rule for commands in mid-drag: the drag ends first, as Esc would end it, so no
    // command sees a half-done move or drawing (nor a zoom the drag's pixels no longer match).
    endDrags();
    ICommandTarget *target = targetOf(id);
    if (target) {
        target->onCommand(id);
        // Properties... is the keyboard's way into the bar: the focus goes to its first field.
        if (id == Cmd::Properties && m_propFrame->sheet()->element())
            m_propFrame->takeFocus();
    }
    scheduleCommandUpdate();
    return target != nullptr;
}

void CMainFrame::scheduleCommandUpdate() { m_updateTimer->start(); }

CommandState CMainFrame::stateOf(int id) const
{
    const ICommandTarget *target = targetOf(id);
    return target ? target->commandState(id) : CommandState{false, false};
}

void CMainFrame::updateCommandStates()
{
    if (!m_built) // the commands are made with the rest of the frame
        return;
    if (m_mdi->subWindowList().isEmpty()) // no design: no values of a closed one
        for (StatusPane pane : {StatusPane::Position, StatusPane::Size, StatusPane::Zoom})
            setPaneText(pane, QString());
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const ICommandTarget *target = targetOf(it.key());
        const CommandState s = target ? target->commandState(it.key()) : CommandState{false, false};
        QAction *a = it.value();
        if (a->isEnabled() != s.enabled)
            a->setEnabled(s.enabled);
        if (a->isCheckable() && a->isChecked() != s.checked)
            a->setChecked(s.checked);
        if (const QString text = target ? target->commandText(it.key()) : QString();
            !text.isEmpty() && a->text() != text)
            a->setText(text);
    }
}

void CMainFrame::cascadeWindows()
{
    // Qt's own cascade gives each window its small size hint; here each window is as large as
    // the area leaves room for after the steps of the windows in front of it, but never below
    // two thirds of the area (the steps start over at the top-left then).
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList(QMdiArea::StackingOrder);
    if (windows.isEmpty())
        return;
    const QSize area = m_mdi->viewport()->size();
    const int step = std::max(20, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front()) + 4);
    const QSize smallest(area.width() * 2 / 3, area.height() * 2 / 3);
    const int room = std::min(area.width() - smallest.width(), area.height() - smallest.height());
    const int stepsThatFit = std::max(1, room / step + 1);
    const int steps = std::min(int(windows.size()), stepsThatFit);
    const QSize size(area.width() - (steps - 1) * step, area.height() - (steps - 1) * step);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *sub = windows[i];
        if (sub->isMinimized() || sub->isMaximized())
            sub->showNormal();
        const int at = (i % stepsThatFit) * step;
        sub->setGeometry(QRect(QPoint(at, at), size));
        sub->raise();
    }
    if (QMdiSubWindow *active = m_mdi->activeSubWindow())
        active->raise();
}
