/*
 * Settles the file name of a PDF export, gets the user's consent to a slow one and keeps the
 * vector choice in the settings. The file chooser and the prompts are reached through platform
 * interfaces, so no dialog class is needed here.
 */
#include "export/PdfOptions.h"

#include "platform/AppContext.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"

#include <QFileInfo>
#include <QSettings>

QString PdfOptions::withPdfExtension(const QString &path)
{
    // Only the last part of the path is searched, so a dot in a folder name doesn't count:
    // "/a.pdf/card" becomes "/a.pdf/card.pdf", and "card.v2" becomes "card.v2.pdf".
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && name.mid(dot + 1).toLower() == QLatin1String("pdf"))
        return path;
    return path + QStringLiteral(".pdf");
}

QString PdfOptions::browse()
{
    FileChoice request;
    request.mode = FileChoice::Mode::Save;
    request.filter = kBrowseFilter;
    request.startFolder = appContext().workingFolder;
    request.overwritePrompt = true;
    const QStringList chosen = fileChooser().choose(request);
    if (chosen.isEmpty())
        return QString();
    appContext().workingFolder = chosen.front();
    return withPdfExtension(chosen.front());
}

bool PdfOptions::confirm(QString &fileName, bool exportAll, int quality, int sides)
{
    fileName = fileName.trimmed();
    if (fileName.isEmpty()) {
        prompt().message(kNoFileName, PromptIcon::Warning);
        return false;
    }
    // Quality 3 with 2 sides gives 6 and goes ahead unasked, 3 sides give 9 and ask, and quality 4
    // asks even for a single side.
    if (quality > 3 || (exportAll && quality * sides > 8))
        return prompt().ask(kSlowQuestion, PromptButtons::YesNo, PromptIcon::Warning) == PromptAnswer::Yes;
    return true;
}

bool PdfOptions::vectorChosen(QSettings &settings) { return settings.value(kVectorSetting, 0).toInt() != 0; }

void PdfOptions::setVectorChosen(QSettings &settings, bool vector)
{
    settings.setValue(kVectorSetting, vector ? 1 : 0);
}
