#include "app/ui/CVellixApp.h"

#include "app/AppCommands.h"
#include "app/CoreServices.h"
#include "app/OptionsGeneral.h"
#include "app/SpellCheckRun.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CHelpViewer.h"
#include "app/ui/COptionsGeneral.h"
#include "app/ui/CSpellCheckDlg.h"
#include "app/ui/CTipOfTheDayDlg.h"
#include "document/CVellixDoc.h"
#include "elements/PictureLoader.h"
#include "platform/AppContext.h"
#include "platform/UrlOpener.h"
#include "platform/ui/CBmpDialog.h"
#include "platform/ui/FirstPaint.h"
#include "platform/ui/GuiBusyIndicator.h"
#include "platform/ui/GuiFileChooser.h"
#include "platform/ui/GuiPrompt.h"
#include "setup/StockCatalogue.h"
#include "setup/ui/CNewCardWizard.h"
#include "view/CChildFrame.h"
#include "view/CMainFrame.h"
#include "view/CVellixView.h"

#include "LabelVersion.h"

#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
CVellixApp *g_instance = nullptr;
}

void CVellixApp::setApplicationNames()
{
    QApplication::setApplicationName(QStringLiteral("Tessellator"));
    // No display name: the platform would append it to every window title.
    QApplication::setOrganizationName(QStringLiteral("Orvanite"));
    QApplication::setApplicationVersion(QStringLiteral(LABEL_VERSION_STRING));
}

void CVellixApp::setApplicationIcon() { QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/label.svg"))); }

CVellixApp::CVellixApp()
{
    g_instance = this;
    m_newPublication = [this]() -> std::optional<NewPublication::Result> {
        CNewCardWizard wizard(StockCatalogue::shared(), m_mainFrame.get());
        if (wizard.exec() != QDialog::Accepted)
            return std::nullopt;
        return wizard.result();
    };
}

CVellixApp::~CVellixApp()
{
    g_instance = nullptr;
    m_helpOpener.reset();
    if (m_mainFrame)
        m_mainFrame->removeCommandTarget(this);
    m_mainFrame.reset();
    setPrompt(nullptr);
    setFileChooser(nullptr);
    setBusyIndicator(nullptr);
}

CVellixApp *CVellixApp::instance() { return g_instance; }

bool CVellixApp::initInstance(const QString &designPath)
{
    return showMainWindow(CMainFrame::Build::Whole) && startDesign(designPath);
}

bool CVellixApp::showMainWindow(CMainFrame::Build build)
{
    // Program folder, Graphics and Backgrounds folders, working folder = Documents.
    appContext().initialiseFolders();
    initialiseCoreServices();

    m_prompt = std::make_unique<GuiPrompt>();
    m_chooser = std::make_unique<GuiFileChooser>();
    m_busy = std::make_unique<GuiBusyIndicator>();
    setPrompt(m_prompt.get());
    setFileChooser(m_chooser.get());
    setBusyIndicator(m_busy.get());
    // Picture previews decode as the program does, metafiles included.
    CBmpDialog::setPictureLoader([](const QString &path) {
        const PicturePtr picture = loadPicture(path);
        return picture ? *picture : QImage();
    });

    // Settings under "Orvanite"/"Tessellator" with a recent-file list of four.
    m_settings = std::make_unique<AppSettings>();
    m_recent.load(m_settings->raw());

    // The program's start gives its windows their icon after the first paint: the window
    // system takes it in several sizes, each drawn from the SVG as the window is made.
    if (build == CMainFrame::Build::Whole)
        setApplicationIcon();
    m_mainFrame = std::make_unique<CMainFrame>(*m_settings, nullptr, build);
    m_mainFrame->setWindowTitle(QStringLiteral("Tessellator Pro"));
    m_mainFrame->setRecentFiles(m_recent.paths());
    m_mainFrame->addCommandTarget(this);
    connect(m_mainFrame.get(), &CMainFrame::recentFileRequested, this,
            [this](const QString &p) { openDocumentFile(p); });
    connect(m_mainFrame.get(), &CMainFrame::filesDropped, this, [this](const QStringList &paths) {
        for (const QString &p : paths)
            openDocumentFile(p);
    });
    m_mainFrame->show();
    // The manual's pages open in the program's own help window, not in a browser that may
    // be missing.
    m_helpOpener = std::make_unique<ScopedUrlOpener>(
        [frame = m_mainFrame.get()](const QUrl &url) { CHelpViewer::open(url, frame); });
    return true;
}

bool CVellixApp::startDesign(const QString &designPath)
{
    if (!designPath.isEmpty())
        return openDocumentFile(designPath);
    return newDocument();
}

int CVellixApp::run(const QString &designPath)
{
    m_showsTips = true;
    // The window shows first with its window area alone: the first frame needs no font, so
    // it does not wait for the font database. Its menu bar's titles and "Ready" follow once
    // it has painted, and once they have, its commands, bars and the design (New Publication
    // Options, or the design named on the command line).
    if (!showMainWindow(CMainFrame::Build::FirstPaintFirst))
        return 1;
    afterFirstPaint(*m_mainFrame, [this, designPath] {
        m_mainFrame->addFirstFrameTexts();
        // A window that has not painted (started minimised) waits no second full fallback.
        constexpr int kTextsFallbackMs = 250;
        afterFirstPaint(
            *m_mainFrame, [this, designPath] { completeStart(designPath); }, kTextsFallbackMs);
    });
    return QApplication::exec();
}

void CVellixApp::completeStart(const QString &designPath)
{
    // The label library is read while the rest of the window is made; New Publication
    // Options, which lists it, comes up right after. (Read before the first paint, it took a
    // core from the window's threads on a machine of two.)
    StockCatalogue::prepareShared();
    setApplicationIcon();
    m_mainFrame->completeBuild();
    if (!startDesign(designPath))
        QApplication::exit(1);
}

CChildFrame *CVellixApp::addDesignWindow(std::unique_ptr<CVellixDoc> doc)
{
    auto *frame = new CChildFrame(std::move(doc), *m_settings);
    connect(frame, &CChildFrame::savedAs, this, &CVellixApp::addToRecentFiles);
    m_mainFrame->addDesignWindow(frame);
    return frame;
}

bool CVellixApp::newDocument()
{
    auto doc = std::make_unique<CVellixDoc>();
    if (!doc->onNewDocument())
        return false;
    float zoom = 0;
    if (const std::optional<NewPublication::Result> chosen = m_newPublication ? m_newPublication() : std::nullopt) {
        ViewOptions options;
        m_settings->loadViewOptions(options);
        zoom = NewPublication::apply(*doc, *chosen,
                                     NewPublication::ShadowDefaults{options.shadowColor, options.shadowLength});
    }
    CChildFrame *frame = addDesignWindow(std::move(doc));
    if (zoom > 0)
        frame->view()->zoomTo(zoom);
    showTipOfTheDay();
    return true;
}

bool CVellixApp::openDocumentFile(const QString &path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    // A design that is open already is brought forward instead of being opened twice.
    for (QMdiSubWindow *sub : m_mainFrame->mdiArea()->subWindowList()) {
        auto *frame = qobject_cast<CChildFrame *>(sub->widget());
        if (frame && !frame->document().pathName().isEmpty() &&
            QFileInfo(frame->document().pathName()).absoluteFilePath() == full) {
            m_mainFrame->mdiArea()->setActiveSubWindow(sub);
            return true;
        }
    }
    auto doc = std::make_unique<CVellixDoc>();
    if (!doc->onOpenDocument(full))
        return false;
    addDesignWindow(std::move(doc));
    addToRecentFiles(full);
    return true;
}

void CVellixApp::addToRecentFiles(const QString &path)
{
    m_recent.add(path);
    m_recent.save(m_settings->raw());
    m_mainFrame->setRecentFiles(m_recent.paths());
}

void CVellixApp::onFileOpen()
{
    AppCommands::open(appContext(), [this](const QString &p) { return openDocumentFile(p); });
}

void CVellixApp::onExploreSamples()
{
    AppCommands::exploreSamples(appContext(), [this](const QString &p) { return openDocumentFile(p); });
}

void CVellixApp::onAppExit()
{
    if (m_mainFrame)
        m_mainFrame->close();
}

CChildFrame *CVellixApp::activeDesignWindow() const
{
    if (!m_mainFrame)
        return nullptr;
    QMdiSubWindow *sub = m_mainFrame->mdiArea()->currentSubWindow();
    return sub ? qobject_cast<CChildFrame *>(sub->widget()) : nullptr;
}

int CVellixApp::execDialog(QDialog &dialog) { return m_runDialog ? m_runDialog(dialog) : dialog.exec(); }

void CVellixApp::onCheckSpelling()
{
    CChildFrame *frame = activeDesignWindow();
    if (!frame)
        return;
    const NsSemSDK::DictionarySearch search = NsSemSDK::defaultSearch(appContext().ldbFolder());
    SpellCheckRun::run(frame->document(), search, [&](const SpellCheckRun::Question &q) {
        CSpellCheckDlg dlg(q, search.userDictionary, m_mainFrame.get());
        execDialog(dlg);
        return dlg.resultText();
    });
}

void CVellixApp::onOptions()
{
    CChildFrame *frame = activeDesignWindow();
    if (!frame)
        return;
    CVellixView *view = frame->view();
    CVellixDoc &doc = frame->document();
    COptionsSheet sheet(m_mainFrame.get());
    sheet.page()->load(OptionsGeneral::load(doc, view->options(), view->innerBorderShown()));
    if (execDialog(sheet) != QDialog::Accepted)
        return;
    ViewOptions options = view->options();
    bool innerBorder = view->innerBorderShown();
    OptionsGeneral::apply(sheet.page()->values(), doc, options, innerBorder);
    view->setInnerBorderShown(innerBorder);
    view->setOptions(options); // repaints and writes the seven settings
}

void CVellixApp::onAbout()
{
    CAboutDlg dlg(m_mainFrame.get());
    execDialog(dlg);
}

void CVellixApp::showTipOfTheDay()
{
    if (!m_showsTips || m_settings->showTip() != 1)
        return;
    auto *dlg = new CTipOfTheDayDlg(appContext().tipsFile(), *m_settings, m_mainFrame.get());
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->open();
}
