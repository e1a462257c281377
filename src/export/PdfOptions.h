#pragma once
// PDF Options without widgets: the name Browse proposes, the checks of OK, and the
// settings value of the vector choice. CPDFOptionsDlg shows them.
#include <QString>

class QSettings;

namespace PdfOptions {
inline const QString kNoFileName = QStringLiteral("Please enter a PDF filename by clicking on the Browse button.");
inline const QString kSlowQuestion =
    QStringLiteral("This may take a few minutes to process the PDF file.\nDo you want to continue?");
inline const QString kBrowseFilter = QStringLiteral("PDF file(*.pdf)|*.pdf|");
// Settings value (group "Options") of "Keep texts and shapes sharp (vector PDF)": 0 or 1.
inline const QString kVectorSetting = QStringLiteral("Options/PdfVector");

// Browse: a save-file choice starting in the working folder; the chosen path becomes the
// working folder and, with "." and "pdf" appended unless it already ends in ".pdf" (any
// case), the file name. Empty when the user cancels.
QString browse();
QString withPdfExtension(const QString &path);

// OK: the trimmed name must not be empty (the message is shown, false); a quality above 3,
// or all pages with quality x sides above 8, asks first (No: false). The name is passed
// back trimmed.
bool confirm(QString &fileName, bool exportAll, int quality, int sides);

bool vectorChosen(QSettings &settings);
void setVectorChosen(QSettings &settings, bool vector);
} // namespace PdfOptions
