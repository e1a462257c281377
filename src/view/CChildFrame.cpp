/*
 * Holds one document in a pane grid and keeps the panes, the title and the document in step.
 * Document signals refresh the rulers, the tab strip and the title; requests from the tab strip go
 * to the view or the size dialog; signals of the view are passed on unchanged to listeners of the
 * window. Commands run through a table shared by the design windows. Closing is decided by
 * canClose, asked either by the close event or beforehand through askToClose, whose answer is kept
 * so the user is not asked twice.
 */
#include "view/CChildFrame.h"

#include "document/CVellixDoc.h"
#include "platform/AppContext.h"
#include "platform/IPrompt.h"
#include "setup/Backgrounds.h"
#include "setup/PublicationSize.h"
#include "setup/TemplateFiles.h"
#include "setup/ui/CPubSizeDlg.h"
#include "view/CRulerView.h"
#include "view/CTabView.h"
#include "view/CVellixView.h"
#include "view/Commands.h"
#include "view/CornerPanes.h"

#include <QCloseEvent>
#include <QGridLayout>

CChildFrame::CChildFrame(std::unique_ptr<CVellixDoc> doc, AppSettings &settings, QWidget *parent)
    : QWidget(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("DesignWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_sideName = new CParentView00(this);
    m_corner = new CParentView(this);
    m_hRuler = new CRulerView(CRulerView::Horizontal, this);
    m_vRuler = new CRulerView(CRulerView::Vertical, this);
    m_tabs = new CTabView(this);
    m_view = new CVellixView(*m_doc, settings, this);
    m_view->setRulers(m_hRuler, m_vRuler);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    grid->addWidget(m_sideName, 0, 0);
    grid->addWidget(m_corner, 0, 1);
    grid->addWidget(m_hRuler, 0, 2);
    grid->addWidget(m_tabs, 1, 0);
    grid->addWidget(m_vRuler, 1, 1);
    grid->addWidget(m_view, 1, 2);
    grid->setColumnMinimumWidth(0, 70);
    grid->setColumnMinimumWidth(1, 20);
    grid->setRowMinimumHeight(0, 20);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    m_sideName->setFixedSize(70, 20);
    m_corner->setFixedSize(20, 20);
    m_tabs->setFixedWidth(70);

    // A document always opens on its front side.
    m_doc->setCurrentSide(1);
    // The updated signal is connected only below, so the strip gets its first state by hand here.
    m_tabs->setTwoSided(twoSided());
    connect(m_doc.get(), &CVellixDoc::updated, this, [this] {
        m_hRuler->documentChanged();
        m_vRuler->documentChanged();
        m_tabs->setTwoSided(twoSided());
        refreshTitle();
    });
    connect(m_doc.get(), &CVellixDoc::savedAs, this, [this](const QString &path) {
        refreshTitle();
        Q_EMIT savedAs(path);
    });
    // The side's name is read back from the strip, so it follows the selected tab; the focus then
    // returns to the design so that keys reach it again.
    connect(m_tabs, &CTabView::sideRequested, this, [this](int side) {
        m_view->showSide(side);
        m_sideName->setSide(m_tabs->selectedTab());
        m_view->setFocus();
    });
    connect(m_tabs, &CTabView::changeSizeClicked, this, &CChildFrame::changePublicationSize);
    connect(m_tabs, &CTabView::databaseSettingsClicked, this, [this] { m_view->setDatabase(true); });
    connect(m_tabs, &CTabView::viewDataClicked, this, [this] { m_view->onCommand(Cmd::ViewData); });
    connect(m_view, &CVellixView::statusText, this, &CChildFrame::statusText);
    connect(m_view, &CVellixView::showProperties, this, &CChildFrame::showProperties);
    connect(m_view, &CVellixView::commandStatesChanged, this, &CChildFrame::commandStatesChanged);
    // The title carries the unsaved-changes marker ("Untitled*") while the design is modified.
    connect(m_doc.get(), &CVellixDoc::modifiedChanged, this, &QWidget::setWindowModified);
    setFocusProxy(m_view);
    refreshTitle();
}

// Members are destroyed before the QWidget base deletes its children. Left to the base, the view
// would outlive m_doc, the document it was built on.
CChildFrame::~CChildFrame()
{
    // The view goes first, while its document and this frame are still whole.
    delete m_view;
    m_view = nullptr;
}

bool CChildFrame::twoSided() const { return m_doc->kindHasTwoSides(); }

void CChildFrame::refreshTitle()
{
    // Qt shows "[*]" as "*" while the window is flagged modified and as nothing otherwise, so the
    // title and the flag are set together.
    setWindowTitle(m_doc->title() + QStringLiteral("[*]"));
    setWindowModified(m_doc->isModified());
}

QString CChildFrame::shownTitle() const
{
    return m_doc->title() + (m_doc->isModified() ? QStringLiteral("*") : QString());
}

void CChildFrame::changePublicationSize()
{
    m_view->endDrag();
    CPubSizeDlg dialog(QSize(m_doc->pageWidth(), m_doc->pageHeight()), this);
    if (dialog.exec() == QDialog::Accepted)
        PublicationSize::change(*m_doc, dialog.newSize());
}

const CommandTable<CChildFrame> &CChildFrame::commandTable()
{
    using F = CChildFrame;
    // Built once, on the first call, and shared by every design window; the handlers therefore
    // take the window as an argument and capture none.
    static const CommandTable<F> table = [] {
        using namespace Cmd;
        CommandTable<F> t;
        const auto always = CommandTable<F>::always;
        t.add(FileSave, always, [](F &f) { f.m_doc->doSave(f.m_doc->pathName(), true); });
        t.add(FileSaveAs, always, [](F &f) { f.m_doc->doSave(QString(), true); });
        t.add(SaveAsTemplate, always, [](F &f) { TemplateFiles::saveAs(*f.m_doc); });
        t.add(FileClose, always, [](F &f) {
            // Inside the MDI area the parent is the sub-window. Closing that one closes this
            // widget too, so closeEvent still gets its say and no empty sub-window stays behind.
            if (QWidget *sub = f.parentWidget())
                sub->close();
            else
                f.close();
        });
        auto selectBackground = [](F &f) { Backgrounds::select(*f.m_doc, appContext()); };
        // The Edit menu's entry has a text of the design's own.
        t.add(SelectBackgroundImage, always, selectBackground).text = [](const F &f) {
            return Backgrounds::selectCommandText(*f.m_doc);
        };
        t.add(InsertBackground, always, selectBackground);
        t.add(
            RemoveBackground,
            [](const F &f) {
                return CommandState{Backgrounds::hasBackground(*f.m_doc), false};
            },
            [](F &f) { Backgrounds::remove(*f.m_doc); });
        return t;
    }();
    return table;
}

void CChildFrame::onCommand(int id)
{
    CommandTableTarget<CChildFrame>::onCommand(id);
    // Still valid after FileClose: WA_DeleteOnClose deletes the window later, from the event loop,
    // not inside close().
    refreshTitle();
}

bool CChildFrame::askToClose()
{
    m_view->endDrag();
    // The answer must be kept: after "No" the document is still modified, and closeEvent would ask
    // the same question again.
    m_answered = canClose();
    return m_answered;
}

bool CChildFrame::canClose()
{
    if (!m_doc->isModified())
        return true;
    const PromptAnswer a = prompt().ask(QStringLiteral("Save changes to %1?").arg(m_doc->title()),
                                        PromptButtons::YesNoCancel, PromptIcon::Warning);
    if (a == PromptAnswer::Cancel)
        return false;
    if (a == PromptAnswer::No)
        return true;
    // "Yes" counts as consent only when the save succeeds; a failed save keeps the window open.
    return m_doc->doSave(m_doc->pathName(), true);
}

void CChildFrame::closeEvent(QCloseEvent *event)
{
    m_view->endDrag(); // the question below must not find a drag half done
    if (m_answered || canClose())
        event->accept();
    else
        event->ignore();
}
