#pragma once
// A decoded picture: 32-bit ARGB pixels (QImage::Format_ARGB32). An element and its
// copies share one picture, so it lives as long as any of them refers to it.
// A null pointer is "no picture" (the file could not be read); a pointer to a 0 x 0 image
// is the empty picture (the file was read but could not be decoded).
#include <QImage>
#include <memory>

using PicturePtr = std::shared_ptr<const QImage>;

// The fill style a framed picture placed in a design takes, as pictures have always been
// written; a picture is never filled, so drawing doesn't read it.
constexpr int kPlacedPictureFillStyle = 1;

inline PicturePtr makePicture(QImage image)
{
    if (!image.isNull() && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    return std::make_shared<const QImage>(std::move(image));
}

inline PicturePtr emptyPicture() { return std::make_shared<const QImage>(); }
