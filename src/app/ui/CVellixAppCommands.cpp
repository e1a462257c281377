// The application's commands in one table: for each command id, when it is enabled and what
// it does. The main frame sends every command Commands.cpp gives to the application here.
#include "app/HelpPages.h"
#include "app/ui/CVellixApp.h"
#include "view/Commands.h"

const CommandTable<CVellixApp> &CVellixApp::commandTable()
{
    using A = CVellixApp;
    static const CommandTable<A> table = [] {
        using namespace Cmd;
        CommandTable<A> t;
        const auto always = CommandTable<A>::always;
        t.add(FileNew, always, [](A &a) { a.newDocument(); });
        t.add(FileOpen, always, [](A &a) { a.onFileOpen(); });
        t.add(ExploreSamples, always, [](A &a) { a.onExploreSamples(); });
        t.add(AppExit, always, [](A &a) { a.onAppExit(); });
        // Print Setup has no work of its own yet (the Print command's printer dialog chooses the
        // printer): it shows disabled.
        t.add(FilePrintSetup, CommandTable<A>::never, [](A &) {});
        // Both work on the active design.
        auto withDesign = [](const A &a) { return CommandState{a.activeDesignWindow() != nullptr, false}; };
        t.add(CheckSpelling, withDesign, [](A &a) { a.onCheckSpelling(); });
        t.add(Options, withDesign, [](A &a) { a.onOptions(); });
        for (const auto &[id, page] : {std::pair{HelpContents, HelpPages::Page::Contents},
                                       {HelpGuide, HelpPages::Page::Guide},
                                       {HelpVideo, HelpPages::Page::VideoTour},
                                       {HelpForum, HelpPages::Page::Forum}})
            t.add(id, always, [p = page](A &) { HelpPages::open(p); });
        t.add(About, always, [](A &a) { a.onAbout(); });
        return t;
    }();
    return table;
}
