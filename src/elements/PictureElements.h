#pragma once
// Pictures held inside the design: CBtImage, placed and sized like any element, and
// CBkgImage, the background of one side. Their records carry the raw pixels.
// An element and its clones share one picture (PicturePtr).
#include "elements/ElementClass.h"
#include "elements/Picture.h"

#include <QSize>

// The picture part of a record: uint32 width, uint32 height, then every pixel as the four
// bytes alpha, red, green, blue, row by row from the top. No picture or the empty picture
// is 0 x 0 without pixels.
namespace PictureRecord {
void write(CArchive &ar, const QImage *picture);
// The empty picture for 0 x 0; throws when the pixels claimed are more than the bytes left.
PicturePtr read(CArchive &ar);
// The stored pixel bytes of a picture (width x height x 4), as write() puts them.
QByteArray pixelBytes(const QImage &picture);
} // namespace PictureRecord

// A picture's size in document units (one pixel, one unit), shrunk by steps of 0.8 until it
// fits the limits less 10 units.
QSize fittedPictureSize(QSize pixels, int limitWidth, int limitHeight);

class CBtImage final : public NamedElement<CBtImage, CElement> {
public:
    static constexpr const char *kClassName = "CBtImage";
    static constexpr int16_t kKind = ElementKind::BtImage;
    static constexpr int kToolCommand = 32787;

    CBtImage();
    // Bounds from `topLeft` with the picture's fitted size (0 x 0 without a picture).
    CBtImage(QPoint topLeft, PicturePtr picture, int limitWidth, int limitHeight);

    void Serialize(CArchive &ar) override;
    void DescribeFields(ElementFieldSink &sink) const override;
    std::unique_ptr<CElement> Clone() const override;
    // Shadow, border (line width + 1 wide) and the picture stretched to the bounds.
    using CElement::DrawInCell;
    void DrawInCell(CGraphics &g, const DrawContext &ctx) const override;

    const PicturePtr &picture() const { return m_picture; }
    void setPicture(PicturePtr picture);

    int32_t m_pictureWidth = 0; // as last read or written
    int32_t m_pictureHeight = 0;

private:
    PicturePtr m_picture;
};

class CBkgImage final : public NamedElement<CBkgImage, CElement> {
public:
    static constexpr const char *kClassName = "CBkgImage";
    static constexpr int16_t kKind = ElementKind::BkgImage;

    CBkgImage();
    // Covers (0, 0)-(width, height); `picture` may be null (the file could not be read).
    CBkgImage(PicturePtr picture, int width, int height);

    void Serialize(CArchive &ar) override;
    void DescribeFields(ElementFieldSink &sink) const override;
    std::unique_ptr<CElement> Clone() const override;
    // The picture stretched to the cell offset and the size of the bounds (their left and top
    // are not used); never turned, bordered or shadowed.
    using CElement::DrawInCell;
    void DrawInCell(CGraphics &g, const DrawContext &ctx) const override;

    const PicturePtr &picture() const { return m_picture; }
    void setPicture(PicturePtr picture) { m_picture = std::move(picture); }

private:
    PicturePtr m_picture;
};
