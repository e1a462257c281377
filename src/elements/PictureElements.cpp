/*
 * Stores, reads, sizes and clones the elements that hold a picture. PictureRecord is their shared
 * stream form: width, height, then the rows from top to bottom without padding, each pixel as the
 * bytes A, R, G, B. Both Serialize methods put it after the common fields. The pixels sit behind a
 * shared pointer to a const image, so a clone copies the pointer and not the pixels.
 */
#include "elements/PictureElements.h"
#include "elements/ElementFields.h"

#include "platform/CArchive.h"

#include <climits>
#include <cstring>

namespace {
// A picture as stored: 32-bit ARGB, whatever the decoder gave.
QImage storedForm(const QImage &picture)
{
    return picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
}

// Pixels held as native 0xAARRGGBB words <-> the bytes A, R, G, B: a byte swap of each
// 32-bit word, done two pixels at a time.
void swapPixelBytes(const char *src, char *dst, qsizetype count)
{
    qsizetype i = 0;
    for (; i + 2 <= count; i += 2) {
        // Swapping all 64 bits also exchanges the two pixels, so the halves are rotated back. In
        // little-endian memory 0xFF102030 is 30 20 10 FF and comes out as FF 10 20 30. memcpy
        // allows any alignment on either side.
        uint64_t v;
        std::memcpy(&v, src + 4 * i, 8);
        v = __builtin_bswap64(v);
        v = (v << 32) | (v >> 32);
        std::memcpy(dst + 4 * i, &v, 8);
    }
    for (; i < count; ++i) {
        uint32_t v;
        std::memcpy(&v, src + 4 * i, 4);
        v = __builtin_bswap32(v);
        std::memcpy(dst + 4 * i, &v, 4);
    }
}

// The image must already be in stored form, and dst must have room for width * height * 4 bytes.
void encodeRows(const QImage &image, char *dst)
{
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y, dst += rowBytes)
        swapPixelBytes(reinterpret_cast<const char *>(image.constScanLine(y)), dst, image.width());
}
} // namespace

void PictureRecord::write(CArchive &ar, const QImage *picture)
{
    // No picture and the empty picture are both stored as 0 by 0, so either one is read back as
    // the empty picture, not as null.
    if (!picture || picture->isNull()) {
        ar.writeU32(0);
        ar.writeU32(0);
        return;
    }
    const QImage image = storedForm(*picture);
    ar.writeU32(uint32_t(image.width()));
    ar.writeU32(uint32_t(image.height()));
    encodeRows(image, ar.extend(qsizetype(image.width()) * image.height() * 4));
}

QByteArray PictureRecord::pixelBytes(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const QImage image = storedForm(picture);
    QByteArray bytes(qsizetype(image.width()) * image.height() * 4, Qt::Uninitialized);
    encodeRows(image, bytes.data());
    return bytes;
}

PicturePtr PictureRecord::read(CArchive &ar)
{
    const uint32_t w = ar.readU32();
    const uint32_t h = ar.readU32();
    // A zero in either size ends the record; no pixel bytes are read.
    if (w == 0 || h == 0)
        return emptyPicture();
    // The pixels must be in the stream before anything is allocated for them.
    if (w > INT_MAX || h > INT_MAX || quint64(h) > quint64(ar.bytesLeft()) / 4 / w)
        CArchive::throwEndOfFile();
    // The check above divides instead of multiplying: with 100 bytes left and w = 5, 100 / 4 / 5 =
    // 5 rows fit and h = 6 throws. Its INT_MAX tests keep the int casts below in range.
    const char *src = ar.readBytes(quint64(w) * h * 4);
    QImage image(int(w), int(h), QImage::Format_ARGB32);
    // QImage reports a failed allocation as a null image.
    if (image.isNull())
        throw std::bad_alloc();
    CArchive::adviseLargeBuffer(image.bits(), image.sizeInBytes());
    for (int y = 0; y < int(h); ++y, src += qsizetype(w) * 4)
        swapPixelBytes(src, reinterpret_cast<char *>(image.scanLine(y)), w);
    return std::make_shared<const QImage>(std::move(image));
}

// Both sides shrink by a fifth at a time, cut to whole numbers, until each is at least 10 below
// its limit: 1000 x 500 with limits 850 x 1100 becomes 800 x 400. A picture that already fits
// keeps its size.
QSize fittedPictureSize(QSize pixels, int limitWidth, int limitHeight)
{
    int w = pixels.width(), h = pixels.height();
    // Once both reach 0 nothing shrinks any more, whatever the limits.
    while ((w > limitWidth - 10 || h > limitHeight - 10) && (w > 0 || h > 0)) {
        w = int(w * 0.8);
        h = int(h * 0.8);
    }
    return {w, h};
}

CBtImage::CBtImage() { m_kind = kKind; }

CBtImage::CBtImage(QPoint topLeft, PicturePtr picture, int limitWidth, int limitHeight)
{
    m_kind = kKind;
    m_lineWidth = 0;
    m_dashStyle = 0;
    m_angle = 0;
    m_lineColor = 0xFF000000;
    // Must precede the fit, which uses the pixel size set here. A null picture gives 0 x 0, and
    // the bounds collapse onto topLeft.
    setPicture(std::move(picture));
    const QSize size = fittedPictureSize(QSize(m_pictureWidth, m_pictureHeight), limitWidth, limitHeight);
    m_bounds = DocRect::fromCorners(topLeft, topLeft + QPoint(size.width(), size.height()));
}

void CBtImage::setPicture(PicturePtr picture)
{
    m_picture = std::move(picture);
    m_pictureWidth = m_picture ? m_picture->width() : 0;
    m_pictureHeight = m_picture ? m_picture->height() : 0;
}

void CBtImage::Serialize(CArchive &ar)
{
    serializeCommon(ar);
    if (ar.IsStoring()) {
        m_pictureWidth = m_picture ? m_picture->width() : 0;
        m_pictureHeight = m_picture ? m_picture->height() : 0;
        PictureRecord::write(ar, m_picture.get());
    } else {
        setPicture(PictureRecord::read(ar));
    }
}

std::unique_ptr<CElement> CBtImage::Clone() const
{
    auto clone = std::make_unique<CBtImage>(m_bounds.topLeft(), m_picture, 850, 1100);
    // Comes after the constructor, so the values it copies replace the ones set there.
    copyCommonTo(*clone);
    clone->m_pictureWidth = m_pictureWidth;
    clone->m_pictureHeight = m_pictureHeight;
    return clone;
}

CBkgImage::CBkgImage() { m_kind = kKind; }

// The bounds start at the origin with the size given, which need not be the picture's pixel size.
CBkgImage::CBkgImage(PicturePtr picture, int width, int height)
    : NamedElement(DocRect{0, 0, width, height}), m_picture(std::move(picture))
{
    m_kind = kKind;
}

void CBkgImage::Serialize(CArchive &ar)
{
    serializeCommon(ar);
    if (ar.IsStoring())
        PictureRecord::write(ar, m_picture.get());
    else
        m_picture = PictureRecord::read(ar);
}

std::unique_ptr<CElement> CBkgImage::Clone() const
{
    auto clone = std::make_unique<CBkgImage>(m_picture, m_bounds.width(), m_bounds.height());
    copyCommonTo(*clone);
    return clone;
}

namespace {
// A picture element's fields after the common ones: the picture's pixel size and its pixels.
void describePicture(ElementFieldSink &sink, const PicturePtr &picture)
{
    // A null pointer is described like the empty picture, as 0 by 0.
    const QImage image = picture ? *picture : QImage();
    sink.number("pictureWidth", image.width());
    sink.number("pictureHeight", image.height());
    sink.pixels("pixelsSha256", image);
}
} // namespace

void CBtImage::DescribeFields(ElementFieldSink &sink) const
{
    CElement::DescribeFields(sink);
    describePicture(sink, m_picture);
}

void CBkgImage::DescribeFields(ElementFieldSink &sink) const
{
    CElement::DescribeFields(sink);
    describePicture(sink, m_picture);
}
