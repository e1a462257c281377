/*
 * Tunes the heap, then hands the command line a callback that builds the application and runs it
 * on a design.
 */
#include "app/CommandLine.h"
#include "app/ui/CVellixApp.h"
#include "app/ui/StartupWarmUp.h"
#include "platform/HeapTuning.h"

#include <QApplication>

int main(int argc, char **argv)
{
    keepLargeBuffersInHeap();
    return CommandLine::main(argc, argv, [](int &ac, char **av, const QString &design) {
        QApplication qapp(ac, av);
        // Locals are destroyed in reverse order, so this outlives app but goes before qapp.
        const StartupWarmUp warmUp;
        CVellixApp::setApplicationNames();
        CVellixApp app;
        return app.run(design);
    });
}
