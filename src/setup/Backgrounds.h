#pragma once
// The background picture of a side: a CBkgImage covering the page, kept beneath every other
// element. Select Background puts one on the current side (replacing the one there), Remove
// Background takes the current side's away.
#include <QString>

class AppContext;
class CVellixDoc;

namespace Backgrounds {

inline const QString kPictureFilter = QStringLiteral(
    "All supported formats(jpg,bmp,gif,png,wmf,tif)|*.jpg; *.jpeg; *.bmp; *.gif; *.png; *.wmf*; *.tif; |JPEG Files "
    "(*.jpg;*.jpeg)|*.jpg; *.jpeg|Bitmap Files (*.bmp)|*.bmp|Gif Files (*.gif)|*.gif|PNG Files (*.png)|*.png|Metafiles "
    "(*.wmf)|*.wmf|Tiff Files (*.tif)|*.tif||");

// Whether either side has a background picture.
bool hasBackground(const CVellixDoc &doc);
// The text of the Select Background command for the design.
QString selectCommandText(const CVellixDoc &doc);

// Replaces the current side's background with the picture file (a file that cannot be read
// still gives the background element, which then shows nothing). One undo step.
void setFromFile(CVellixDoc &doc, const QString &path);
// Takes the current side's background away; the design counts as changed even when the side
// had none. One undo step.
void remove(CVellixDoc &doc);

// The Select Background command: the picture dialog in the Backgrounds folder, which then
// becomes the chosen file's. False when cancelled or the file is not a picture type.
bool select(CVellixDoc &doc, AppContext &context);

} // namespace Backgrounds
