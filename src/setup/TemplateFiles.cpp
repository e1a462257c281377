/*
 * Lists template and background files, draws a preview of them and writes a design back as a
 * template. Listing gathers files into a map by name, where a later folder replaces equal names
 * from an earlier one, then sorts them for display. The preview opens the template in a throwaway
 * document with prompts silenced. Saving goes from saveAs through targetPath to save, which
 * borrows the live design, strips it for serialising and puts it back before the file is touched.
 */
#include "setup/TemplateFiles.h"

#include "document/CVellixDoc.h"
#include "document/FileErrors.h"
#include "document/PublicationKind.h"
#include "elements/PictureElements.h"
#include "elements/PictureLoader.h"
#include "platform/AppContext.h"
#include "platform/CArchive.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"
#include "setup/NewPublication.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <algorithm>
#include <map>

namespace TemplateFiles {

namespace {

// Swallows the messages of a read whose failure the caller does not report.
class SilentPrompt : public IPrompt {
public:
    void message(const QString &, PromptIcon) override {}
    PromptAnswer ask(const QString &, PromptButtons, PromptIcon) override { return PromptAnswer::Cancel; }
};

QString userTemplatesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Templates");
}

// The files of a folder whose lower-case extension passes `accepted`, by name.
void collect(const QString &folder, const std::function<bool(const QString &)> &accepted,
             std::map<QString, QString> &byName)
{
    // QDir takes an empty path as the current directory, so without this test files from the
    // working directory would be offered.
    if (folder.isEmpty())
        return;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &f : files)
        if (accepted(f.fileName()))
            byName[f.fileName()] = f.absoluteFilePath();
}

std::vector<Entry> sortedEntries(const std::map<QString, QString> &byName)
{
    std::vector<Entry> entries;
    entries.reserve(byName.size());
    for (const auto &[name, path] : byName)
        entries.push_back({name, path});
    // The map orders names by character code, which puts "Zebra" before "apple"; this sort ignores
    // case and puts "apple" first. Names differing only in case count as equal and keep the map's
    // order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return entries;
}

bool isBackground(const ElementPtr &e) { return dynamic_cast<const CBkgImage *>(e.get()) != nullptr; }

// The bytes of the design as a template; the design is the same afterwards, exceptions included.
QByteArray templateBytes(CVellixDoc &doc)
{
    // These are raw pointers to the elements. They stay good because the elements are moved out
    // and back, not copied, but can be set again only once the document holds the elements.
    const std::vector<CElement *> selection = doc.selection();
    std::vector<ElementPtr> all = doc.takeElements();
    std::vector<bool> wasBackground(all.size());
    // Background pictures stay behind in `all`; the rest return to the document and leave empty
    // pointers. A design of background, text, picture is thus written as text, picture.
    for (size_t i = 0; i < all.size(); ++i) {
        wasBackground[i] = isBackground(all[i]);
        if (!wasBackground[i])
            doc.addElement(std::move(all[i]));
    }
    const QString descriptor = doc.descriptor();
    doc.setDescriptor(QString());

    // Merges the two lists by the flags: for background, text, picture, place 0 comes from `all`
    // and places 1 and 2 take written[0] and written[1]. This needs serialising to leave the
    // number and order of the elements alone.
    auto restore = [&] {
        doc.setDescriptor(descriptor);
        std::vector<ElementPtr> written = doc.takeElements();
        size_t next = 0;
        for (size_t i = 0; i < all.size(); ++i)
            doc.addElement(wasBackground[i] ? std::move(all[i]) : std::move(written[next++]));
        doc.setSelection(selection);
    };
    QByteArray bytes;
    // The archive lives only inside this block, so it is finished before the design is restored
    // and the bytes are returned.
    try {
        CArchive ar(bytes);
        doc.serialize(ar);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return bytes;
}

} // namespace

QString userTemplatesFolder()
{
    const QString folder = userTemplatesPath();
    QDir().mkpath(folder);
    return folder;
}

std::vector<Entry> templatesOf(int kind)
{
    const PublicationKindInfo *info = publicationKind(kind);
    if (!info)
        return {};
    const QString extension = QString::fromLatin1(info->templateExtension);
    const auto accepted = [&](const QString &name) { return name.endsWith(extension, Qt::CaseInsensitive); };
    std::map<QString, QString> byName;
    collect(AppContext::programSubfolder(QStringLiteral("Templates")), accepted, byName);
    collect(userTemplatesPath(), accepted, byName); // the user's own of the same name win
    return sortedEntries(byName);
}

bool isBackgroundPictureName(const QString &fileName)
{
    static const QStringList kExtensions = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                            QStringLiteral("gif"), QStringLiteral("png"), QStringLiteral("wmf"),
                                            QStringLiteral("tif")};
    return kExtensions.contains(QFileInfo(fileName).suffix().toLower());
}

std::vector<Entry> backgrounds()
{
    std::map<QString, QString> byName;
    collect(AppContext::programSubfolder(QStringLiteral("Backgrounds")), isBackgroundPictureName, byName);
    return sortedEntries(byName);
}

QImage renderPreview(const QString &templatePath, const QString &backgroundPath, QSize *pageSize)
{
    CVellixDoc doc;
    // Without a template the new document's own page is used. The silent prompt is in force only
    // while the template opens.
    if (!templatePath.isEmpty()) {
        SilentPrompt silent;
        ScopedPrompt quiet(silent);
        doc.onOpenDocument(templatePath);
    }
    const QSize page(doc.pageWidth(), doc.pageHeight());
    if (pageSize)
        *pageSize = page;
    // A damaged template may claim any size; the picture stays within what a design can be.
    const QSize drawn(std::clamp(page.width(), 1, int(NewPublication::kMaximumSide)),
                      std::clamp(page.height(), 1, int(NewPublication::kMaximumSide)));
    QImage picture(drawn, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The background goes first so that the elements lie over it, and it is stretched to the whole
    // picture whatever its own proportions.
    if (!backgroundPath.isEmpty()) {
        if (const PicturePtr background = loadPicture(backgroundPath); background && !background->isNull())
            painter.drawImage(QRect(QPoint(0, 0), drawn), *background);
    }
    for (const ElementPtr &e : doc.elements())
        if (e->m_side == doc.currentSide())
            e->Draw(&painter);
    painter.end();
    return picture;
}

QString targetPath(const QString &chosen, int kind)
{
    const PublicationKindInfo *info = publicationKind(kind);
    if (!info)
        return chosen;
    // The table's extension starts with its dot and has to be lower case for the comparison. With
    // ".ext", "Card.EXT" stays as it is and "Card.v2" becomes "Card.v2.ext".
    const QString extension = QString::fromLatin1(info->templateExtension);
    const QString suffix = QFileInfo(chosen).suffix();
    if (!suffix.isEmpty() && suffix.toLower() == extension.mid(1))
        return chosen;
    return chosen + extension;
}

bool save(CVellixDoc &doc, const QString &path)
{
    if (!doc.descriptor().isEmpty())
        prompt().message(kDataSourceNotice, PromptIcon::Information);
    QString failure;
    // The bytes are complete before writeFile is called, so an exception while serialising leaves
    // the file on disk as it was. An empty text from writeFile counts as success.
    try {
        failure = FileErrors::writeFile(path, templateBytes(doc));
    } catch (const std::exception &) {
        failure = FileErrors::kFailedToSave;
    }
    if (!failure.isEmpty()) {
        prompt().message(failure, PromptIcon::Warning);
        return false;
    }
    return true;
}

bool saveAs(CVellixDoc &doc)
{
    const PublicationKindInfo *info = publicationKind(doc.publicationKind());
    FileChoice request;
    request.mode = FileChoice::Mode::Save;
    request.caption = QStringLiteral("Save As Template");
    // A kind this program does not know is offered the letterhead templates.
    request.filter = QString::fromLatin1(info ? info->templateFilter : kPublicationKinds[4].templateFilter);
    if (info) // the dialog then asks before replacing the file the name will have
        request.defaultSuffix = QString::fromLatin1(info->templateExtension + 1);
    request.startFolder = userTemplatesFolder();
    request.overwritePrompt = true;
    const QStringList chosen = fileChooser().choose(request);
    // Cancelling gives false just as a failed save does, but without a message.
    if (chosen.isEmpty())
        return false;
    return save(doc, targetPath(chosen.first(), doc.publicationKind()));
}

} // namespace TemplateFiles
