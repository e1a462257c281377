#include "export/VectorPdf.h"

#include "document/CVellixDoc.h"
#include "elements/CElement.h"
#include "platform/CGraphics.h"
#include "platform/SafeFile.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>

namespace {
// Dots an inch of the writer's device: what is drawn as pixels (hatch tiles, path
// gradients, hairlines) comes out at this resolution, as in page images of quality 3;
// everything else stays vector. QPdfWriter writes a repeating linear gradient as one
// stitched piece per repeat over the device page, so a finer device makes those larger.
constexpr int kResolution = 300;
} // namespace

int writeVectorPdf(const CVellixDoc &doc, const QString &fileName, const std::vector<int> &sides, QSize pageSize,
                   const std::function<void()> &step)
{
    const auto stepOnce = [&] {
        if (step)
            step();
    };
    SafeFile file(fileName);
    if (!file.open())
        return file.error();
    QPdfWriter writer(&file);
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("label"));
    const QSizeF mm(pageSize.width() / 10.0, pageSize.height() / 10.0);
    writer.setPageSize(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return EIO;
    // Document units (1/100 inch) to device dots.
    const qreal scale = kResolution / 100.0;
    bool first = true;
    for (int side : sides) {
        if (file.failed() || (!first && !writer.newPage()))
            return file.failed() ? file.error() : EIO;
        first = false;
        stepOnce();
        painter.resetTransform();
        painter.fillRect(QRectF(0, 0, writer.width(), writer.height()),
                         QColor::fromRgb(QRgb(doc.sideColor(side) | 0xFF000000u)));
        painter.scale(scale, scale);
        CGraphics graphics(painter);
        for (const ElementPtr &e : doc.elements()) {
            if (e->m_side == side) {
                e->Draw(graphics);
                graphics.resetTransform();
            }
        }
        stepOnce();
        stepOnce();
    }
    if (!painter.end())
        return EIO;
    return file.commit() ? 0 : file.error();
}
