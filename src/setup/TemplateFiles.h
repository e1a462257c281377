#pragma once
// Templates and background pictures as files: which ones the New Publication Options dialog
// offers, the preview it draws of a template with a background, and Save As Template.
//
// The program's own templates live in its Templates folder, which is read-only once the
// program is installed; templates a user saves go to the per-user data folder
// (QStandardPaths::AppDataLocation + "/Templates"). Both are offered, and a user template
// of the same name as one of the program's takes its place.
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

class CVellixDoc;

namespace TemplateFiles {

inline const QString kDataSourceNotice = QStringLiteral(
    "This template has a Data Source.\n\nPlease note that the data source reference will not be stored in the "
    "template.\nWhile using this template, you need to reconfigure your data source");

struct Entry {
    QString name; // the file's name, as listed
    QString path;
};

// The folder Save As Template writes to (created when missing).
QString userTemplatesFolder();

// The templates of a publication kind (by extension, any letter case), sorted by name.
std::vector<Entry> templatesOf(int kind);
// The pictures of the program's Backgrounds folder, sorted by name.
std::vector<Entry> backgrounds();
// Whether a file name has an extension a background picture may have.
bool isBackgroundPictureName(const QString &fileName);

// The template drawn over the background, one pixel per document unit, as the front of a new
// design made from them would look; `pageSize` gets the template's page size. A template or
// picture that cannot be read is left out of the picture, silently.
QImage renderPreview(const QString &templatePath, const QString &backgroundPath, QSize *pageSize = nullptr);

// The path a template is written to for the name the user chose: the kind's extension is
// appended unless the name already ends with it (in any letter case). A kind outside 0..6
// enforces no extension.
QString targetPath(const QString &chosen, int kind);

// Writes the design as a template: without background pictures and without its data-source
// link. The design comes out as it went in (elements in their order, the link, the modified
// flag, path and title), also when the file cannot be written. False when writing failed
// (the user was told why).
bool save(CVellixDoc &doc, const QString &path);

// The Save As Template command: asks for a file in the user's templates folder, then saves.
bool saveAs(CVellixDoc &doc);

} // namespace TemplateFiles
