#include "elements/PictureElements.h"

#include "platform/CArchive.h"

#include <QtEndian>
#include <climits>
#include <cstring>

namespace {
// A picture as stored: 32-bit ARGB, whatever the decoder gave.
QImage storedForm(const QImage &picture)
{
    return picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
}

void encodeRows(const QImage &image, char *dst)
{
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto *src = reinterpret_cast<const uint32_t *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x, dst += 4)
            qToBigEndian(src[x], dst); // 0xAARRGGBB as A, R, G, B
    }
}
} // namespace

void PictureRecord::write(CArchive &ar, const QImage *picture)
{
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
    if (w == 0 || h == 0)
        return emptyPicture();
    // The pixels must be in the stream before anything is allocated for them.
    if (w > INT_MAX || h > INT_MAX || quint64(h) > quint64(ar.bytesLeft()) / 4 / w)
        CArchive::throwEndOfFile();
    const char *src = ar.readBytes(quint64(w) * h * 4);
    QImage image(int(w), int(h), QImage::Format_ARGB32);
    if (image.isNull())
        throw std::bad_alloc();
    for (int y = 0; y < int(h); ++y) {
        auto *dst = reinterpret_cast<uint32_t *>(image.scanLine(y));
        for (uint32_t x = 0; x < w; ++x, src += 4)
            dst[x] = qFromBigEndian<uint32_t>(src);
    }
    return std::make_shared<const QImage>(std::move(image));
}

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
    copyCommonTo(*clone);
    clone->m_pictureWidth = m_pictureWidth;
    clone->m_pictureHeight = m_pictureHeight;
    return clone;
}

CBkgImage::CBkgImage() { m_kind = kKind; }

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
