/*
 * Turns a selection into clipboard content and sorts out what a paste finds there. fromElements
 * builds one QMimeData with the program's own format and, where they are not empty, the picture
 * and the plain text made from the stacking order. read goes the other way and settles on one
 * kind: elements first, then text, then a picture.
 */
#include "view/ClipboardData.h"

#include "document/Clipboard.h"

#include <QMimeData>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace {
constexpr int kPixelsPerUnit = 2;
constexpr int kMaxSide = 4096;
// Room around the bounds for shadows and borders drawn outside them.
constexpr int kMargin = 12;
} // namespace

QImage ClipboardData::picture(const std::vector<CElement *> &stackingOrder)
{
    if (stackingOrder.empty())
        return {};
    QRect area;
    for (const CElement *e : stackingOrder) {
        const DocRect b = e->GetBounds().normalized();
        // QRect counts both corners as inside, so a box from 0 to 99 is 100 wide.
        area |= QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
    }
    area.adjust(-kMargin, -kMargin, kMargin, kMargin);
    // Elements spanning 0 to 999 make an area 1024 wide with the margins and keep scale 2; a side
    // of 8192 gives 0.5.
    const qreal scale = std::min<qreal>(kPixelsPerUnit, qreal(kMaxSide) / std::max(area.width(), area.height()));
    // Truncation can bring the short side of a long, thin area to 0, which would make a null
    // image.
    QImage image(std::max(1, int(area.width() * scale)), std::max(1, int(area.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.scale(scale, scale);
    // Applies before the scale set above, so the offset is in document units.
    p.translate(-area.topLeft());
    for (CElement *e : stackingOrder)
        e->Draw(&p);
    return image;
}

QString ClipboardData::plainText(const std::vector<CElement *> &stackingOrder)
{
    QStringList texts;
    for (const CElement *e : stackingOrder)
        if (e->m_kind == ElementKind::Text && !e->m_text.isEmpty())
            texts << QString(e->m_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return texts.join(QLatin1Char('\n'));
}

QMimeData *ClipboardData::fromElements(const std::vector<CElement *> &elements,
                                       const std::vector<CElement *> &stackingOrder)
{
    // Has no parent: the caller takes ownership.
    auto *data = new QMimeData;
    data->setData(ElementClipboard::kFormat, ElementClipboard::write(elements));
    const QImage image = picture(stackingOrder);
    if (!image.isNull())
        data->setImageData(image);
    if (const QString text = plainText(stackingOrder); !text.isEmpty())
        data->setText(text);
    return data;
}

ClipboardData::Contents ClipboardData::read(const QMimeData *data)
{
    Contents c;
    if (!data)
        return c;
    if (data->hasFormat(ElementClipboard::kFormat)) {
        c.kind = Contents::Kind::Elements;
        c.elements = data->data(ElementClipboard::kFormat);
    } else if (data->hasText() && !data->text().isEmpty()) {
        c.kind = Contents::Kind::Text;
        c.text = data->text();
    } else if (data->hasImage()) {
        c.picture = qvariant_cast<QImage>(data->imageData());
        // An image that does not convert leaves the kind at None.
        if (!c.picture.isNull())
            c.kind = Contents::Kind::Picture;
    }
    return c;
}
