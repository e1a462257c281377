/*
 * Runs the two file-choosing commands. Each fills a FileChoice request, shows it through the
 * shared chooser and hands the chosen paths to the caller's callback, which does the actual
 * opening.
 */
#include "app/AppCommands.h"

#include "platform/AppContext.h"
#include "platform/IFileChooser.h"

bool AppCommands::open(AppContext &context, const OpenDocument &openDocument)
{
    FileChoice request;
    request.mode = FileChoice::Mode::OpenOne;
    request.caption = QStringLiteral("Open");
    request.filter = kLabelFilesFilter;
    request.startFolder = context.workingFolder;
    const QStringList chosen = fileChooser().choose(request);
    if (chosen.isEmpty())
        return false;
    // Stored before the design is opened, so the working folder moves even when opening fails.
    context.workingFolder = chosen.first();
    return openDocument(chosen.first());
}

int AppCommands::exploreSamples(AppContext &context, const OpenDocument &openDocument)
{
    FileChoice request;
    request.mode = FileChoice::Mode::OpenMany;
    request.caption = QStringLiteral("Explore Samples");
    request.filter = kSamplesFilter;
    request.startFolder = context.samplesFolder();
    int opened = 0;
    // Cancelling yields no paths and so 0; a design that fails does not stop the rest.
    for (const QString &path : fileChooser().choose(request))
        if (openDocument(path))
            ++opened;
    return opened;
}
