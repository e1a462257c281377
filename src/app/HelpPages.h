#pragma once
// The Help commands open pages of the HTML manual in the program folder
// (<program folder>/Manual) in the user's browser.
#include <QUrl>

namespace HelpPages {

enum class Page {
    Contents,  // Help Contents, F1, the About box's link: the front page
    Guide,     // the step-by-step guide: making a design and linking its data
    VideoTour, // the tour of the program: from a design to the printed sheet
    Forum,     // where users take their problems: troubleshooting
};

QString manualFolder();
QUrl url(Page page);
void open(Page page);

} // namespace HelpPages
