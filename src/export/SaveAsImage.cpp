/*
 * Carries out one image save from the file choice to the written picture, drawing the side
 * currently shown. The working folder and the resolution are kept in the application context, so
 * the next save starts from them.
 */
#include "export/SaveAsImage.h"

#include "document/CVellixDoc.h"
#include "export/ImageExportCommand.h"
#include "export/PictureWriter.h"
#include "export/RenderSide.h"
#include "platform/AppContext.h"
#include "platform/CommonMessages.h"
#include "platform/IBusyIndicator.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"

QString SaveAsImage::defaultExtension(int filterIndex)
{
    static const char *const kExtensions[] = {"bmp", "jpg", "gif", "png"};
    // An index outside the four filters falls back to "bmp".
    return QString::fromLatin1(kExtensions[filterIndex >= 0 && filterIndex < 4 ? filterIndex : 0]);
}

bool SaveAsImage::run(const CVellixDoc &doc, const std::function<std::optional<int>(int current)> &chooseResolution)
{
    try {
        int filter = 0;
        FileChoice request;
        request.mode = FileChoice::Mode::Save;
        request.filter = kFilter;
        request.selectedFilter = 0;
        request.startFolder = appContext().workingFolder;
        request.overwritePrompt = true;
        request.chosenFilter = &filter;
        const QStringList chosen = fileChooser().choose(request);
        if (chosen.isEmpty())
            return false;
        appContext().workingFolder = chosen.front();
        const QString path = ImageExportCommand::withPictureExtension(chosen.front(), defaultExtension(filter));

        if (chooseResolution) {
            // Cancelling the resolution question doesn't cancel the save: it goes on with the
            // resolution already set.
            if (const std::optional<int> dpi = chooseResolution(appContext().imageResolution))
                appContext().imageResolution = *dpi;
        }
        // Created after the last question, so it covers only the drawing and writing.
        const WhileBusy busy;
        // The scale is a whole number: 300 dpi gives 3 pixels a unit, 250 gives 2. Below 100 it is
        // 0, which yields a null page that writeBitmap reports as a failed save.
        const QImage page =
            renderSide(doc, doc.currentSide(), float(pixelScaleForResolution(appContext().imageResolution)));
        return writeBitmap(path, page); // "Failed to save." when the encoder fails
    } catch (...) {
        prompt().message(PromptText::kUnexpectedError, PromptIcon::Error);
        return false;
    }
}
