#pragma once
// "Write bitmap": saves a rendered page as a picture file with the encoder its extension
// names (jpg -> JPEG, gif -> GIF, png -> PNG, anything else -> BMP; case ignored).
#include <QImage>
#include <QString>
#include <optional>

enum class PictureEncoder { Bmp, Jpeg, Gif, Png };

PictureEncoder encoderForPath(const QString &path);

// The path without its last four characters (the dot and a three-letter extension), the
// page number when given, then "." and the path's last three characters in lower case:
// ".../imgtmp~pdf.bmp" with page 2 gives ".../imgtmp~pdf2.bmp".
QString pictureOutputName(const QString &path, std::optional<int> page);

// Writes `bitmap` to pictureOutputName(path, page). On failure shows "Failed to save."
// and returns false.
bool writeBitmap(const QString &path, const QImage &bitmap, std::optional<int> page = std::nullopt);

// The encoders themselves, without the name rule and the message.
bool encodePicture(const QString &fileName, const QImage &bitmap, PictureEncoder encoder);
bool writeGif(const QString &fileName, const QImage &bitmap);
