/*
 * Turns a help page into a file URL in the manual folder and opens it, with open() relying on
 * url() and url() on manualFolder().
 */
#include "app/HelpPages.h"

#include "platform/AppContext.h"
#include "platform/UrlOpener.h"

namespace HelpPages {

QString manualFolder() { return AppContext::programFolder() + QStringLiteral("/Manual"); }

QUrl url(Page page)
{
    // Starting from the front page means a value outside the enum still gives a usable file name.
    const char *file = "index.html";
    switch (page) {
    case Page::Contents: file = "index.html"; break;
    case Page::Guide: file = "data.html"; break;
    case Page::VideoTour: file = "printing.html"; break;
    case Page::Forum: file = "troubleshooting.html"; break;
    }
    return QUrl::fromLocalFile(manualFolder() + QLatin1Char('/') + QLatin1String(file));
}

void open(Page page) { openUrl(url(page)); }

} // namespace HelpPages
