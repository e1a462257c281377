/*
 * Shows the HTML manual in a single window and sends other addresses to the system's browser.
 * Callers come in through open, which sorts local from other addresses, reports a missing page and
 * passes the rest to instance and showPage. Links clicked in a page go through follow back to
 * open, so they obey the same rules. ManualBrowser adapts each page and picture as it is loaded.
 */
#include "app/ui/CHelpViewer.h"

#include "app/HelpPages.h"
#include "platform/IPrompt.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The manual's screenshots are as wide as the program's window; here they are shown at most
// this wide, so a page reads without scrolling sideways.
constexpr int kWidestPicture = 760;

class ManualBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // Pages are rewritten as text before the browser parses them, and wide pictures are scaled
    // down; other resources pass through as the base class gives them.
    QVariant loadResource(int type, const QUrl &name) override
    {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type == QTextDocument::HtmlResource) {
            // The pictures' own sizes in the page would keep them at full width.
            static const QRegularExpression size(QStringLiteral(R"((<img[^>]*?)\s(?:width|height)="\d+")"));
            // The text browser knows no sectioning elements: as blocks they stay off the lines
            // of text around them.
            static const QRegularExpression sections(
                QStringLiteral(R"(<(/?)(?:figure|header|main|section|nav|article|footer)\b)"));
            static const QRegularExpression caption(QStringLiteral(R"(<(/?)figcaption\b)"));
            QString html = QString::fromUtf8(resource.toByteArray());
            // One pass takes only one attribute from each img tag, since a match has to start at
            // "<img". With width="1200" height="800" the first pass removes the width and the
            // second the height. Each pass shortens the text, so the loop ends.
            while (html.contains(size))
                html.replace(size, QStringLiteral("\\1"));
            // The captured slash is put back, so "<section" becomes "<div" and "</section" becomes
            // "</div", and the tags stay paired.
            html.replace(sections, QStringLiteral("<\\1div"));
            html.replace(caption, QStringLiteral("<\\1p"));
            return html;
        }
        if (type == QTextDocument::ImageResource) {
            QImage image;
            if (resource.canConvert<QByteArray>())
                image.loadFromData(resource.toByteArray());
            // A picture of 1520 x 1000 comes out as 760 x 500. Narrower ones, and data that can't
            // be decoded, are returned unchanged below.
            if (!image.isNull() && image.width() > kWidestPicture)
                return image.scaledToWidth(kWidestPicture, Qt::SmoothTransformation);
        }
        return resource;
    }
};

// The pointer clears itself when the window is deleted, whether on closing or with its parent, so
// instance can tell that a new one is needed.
QPointer<CHelpViewer> &theViewer()
{
    static QPointer<CHelpViewer> viewer;
    return viewer;
}
} // namespace

CHelpViewer::CHelpViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(kTitle);
    auto *bar = new QToolBar(this);
    m_browser = new ManualBrowser(this);
    m_browser->setOpenLinks(false); // pages of the manual here, other sites in the browser
    QAction *back = bar->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), QStringLiteral("&Back"), m_browser,
                                   &QTextBrowser::backward);
    QAction *forward = bar->addAction(QIcon::fromTheme(QStringLiteral("go-next")), QStringLiteral("&Forward"),
                                      m_browser, &QTextBrowser::forward);
    bar->addAction(QIcon::fromTheme(QStringLiteral("go-home")), QStringLiteral("&Contents"), this,
                   [this] { showPage(HelpPages::url(HelpPages::Page::Contents)); });
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Both start disabled because there is no history yet; the browser's signals connected below
    // switch them from then on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &CHelpViewer::follow);
    // Also runs after Back and Forward, so the title follows the page: "Guide" gives "Guide -
    // Tessellator Pro Help".
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString page = m_browser->documentTitle();
        setWindowTitle(page.isEmpty() ? kTitle : page + QStringLiteral(" - ") + kTitle);
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    resize(900, 700);
}

bool CHelpViewer::showPage(const QUrl &url)
{
    // toLocalFile leaves out the "#" anchor, so the file alone is tested, while setSource gets the
    // whole address and can scroll to the anchor.
    if (!QFileInfo::exists(url.toLocalFile()))
        return false;
    m_browser->setSource(url);
    show();
    raise();
    activateWindow();
    return true;
}

void CHelpViewer::follow(const QUrl &link)
{
    // Links in a page may be relative: "guide.html" clicked in Manual/index.html becomes
    // Manual/guide.html. Only the resolved address tells whether it is local.
    const QUrl target = m_browser->source().resolved(link);
    if (target.isLocalFile())
        open(target, this);
    else
        QDesktopServices::openUrl(target);
}

// The parent counts only when the window is made; later calls return the existing window whatever
// parent they pass.
CHelpViewer *CHelpViewer::instance(QWidget *parent, bool create)
{
    QPointer<CHelpViewer> &viewer = theViewer();
    if (!viewer && create) {
        viewer = new CHelpViewer(parent);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setAttribute(Qt::WA_QuitOnClose, false); // closing the main window ends the program
    }
    return viewer;
}

void CHelpViewer::open(const QUrl &url, QWidget *parent)
{
    if (!url.isLocalFile()) {
        QDesktopServices::openUrl(url);
        return;
    }
    // Tested before instance is called, so a missing page doesn't bring up an empty help window.
    if (!QFileInfo::exists(url.toLocalFile())) {
        prompt().message(kMissingPage.arg(url.toLocalFile()), PromptIcon::Warning);
        return;
    }
    instance(parent)->showPage(url);
}
