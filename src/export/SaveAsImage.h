#pragma once
// Save As Image without widgets: the file choice with its four filters, the name rule,
// the resolution (asked through `chooseResolution`, which returns the chosen one or
// nothing when the user cancels) and the current side written as a picture.
#include <QString>
#include <functional>
#include <optional>

class CVellixDoc;

namespace SaveAsImage {
inline const QString kFilter =
    QStringLiteral("Bitmap image(*.bmp)|*.bmp|JPEG image(*.jpg)|*.jpg|GIF image(*.gif)|*.gif|PNG image(*.png)|*.png|");

// The extension the chosen filter gives: "bmp", "jpg", "gif" or "png".
QString defaultExtension(int filterIndex);

// True when a picture was written.
bool run(const CVellixDoc &doc, const std::function<std::optional<int>(int current)> &chooseResolution);
} // namespace SaveAsImage
