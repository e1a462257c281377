#include "printing/PageRoutine.h"

#include "document/CVellixDoc.h"
#include "platform/CGraphics.h"
#include "platform/IPrompt.h"
#include "printing/PrintChecks.h"
#include "printing/RecordMerge.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <exception>

namespace {
constexpr double kMillimetresPerInch = 25.4;
constexpr int kMarkHalf = 10; // marks run 10 units either side of the corner
constexpr QRgb kMarkColour = 0xFF000000;
} // namespace

PageDevice pageDeviceOf(const QPagedPaintDevice &device, QPointF offsetMillimetres)
{
    PageDevice d;
    d.dotsPerInchX = device.logicalDpiX();
    d.dotsPerInchY = device.logicalDpiY();
    d.offsetMillimetres = offsetMillimetres;
    d.pagePixels = QSizeF(device.width(), device.height());
    const QPageLayout layout = device.pageLayout();
    if (layout.mode() != QPageLayout::FullPageMode) {
        const QRectF printable = layout.paintRect(QPageLayout::Inch);
        d.unprintableInches = printable.topLeft();
    }
    return d;
}

PageRoutine::PageRoutine(CVellixDoc &doc, const PrintLayout &layout) : m_doc(doc), m_layout(layout) {}

int PageRoutine::records() const { return m_doc.dataRowCount() < 0 ? -1 : m_doc.dataRowCount() - 1; }

PagePlan PageRoutine::plan(int page) const { return planPage(m_layout, page, records()); }

bool PageRoutine::printPage(QPainter &painter, int page, const PageDevice &device)
{
    painter.save();
    bool ok = true;
    try {
        painter.fillRect(QRectF(QPointF(0, 0), device.pagePixels), Qt::white);
        painter.translate(device.offsetMillimetres.x() / kMillimetresPerInch * device.dotsPerInchX,
                          device.offsetMillimetres.y() / kMillimetresPerInch * device.dotsPerInchY);
        painter.scale(device.dotsPerInchX / 100.0, device.dotsPerInchY / 100.0);
        m_layout.leftEffectiveMargin = m_layout.leftMargin - float(device.unprintableInches.x());
        m_layout.topEffectiveMargin = m_layout.topMargin - float(device.unprintableInches.y());
        drawPage(painter, page);
    } catch (const std::exception &) {
        ok = false;
    }
    painter.restore();
    if (!ok)
        prompt().message(PrintChecks::kUnexpectedError, PromptIcon::Error);
    return ok;
}

void PageRoutine::drawPage(QPainter &painter, int page)
{
    const PagePlan plan = this->plan(page);
    drawBackgroundsAndMarks(painter, plan);
    drawContent(painter, plan);
}

void PageRoutine::drawBackgroundsAndMarks(QPainter &painter, const PagePlan &plan)
{
    CGraphics g(painter);
    const GdiBrush page = GdiBrush::solid(m_doc.sideColor(m_doc.currentSide()));
    const GdiPen mark(kMarkColour, 1.0f);
    const int width = m_doc.pageWidth(), height = m_doc.pageHeight();
    for (int r = plan.firstRow; r <= plan.lastRow; ++r) {
        for (int c = 1; c <= m_layout.columns; ++c) {
            if (!plan.contains(r, c))
                continue;
            const QRect cell = cellRect(r, c, m_layout.leftEffectiveMargin, m_layout.topEffectiveMargin,
                                        m_layout.rowGap, m_layout.columnGap, width, height);
            const int left = cell.x(), top = cell.y(), right = left + width, bottom = top + height;
            g.fillRectangle(page, QRectF(left, top, width, height));
            if (m_layout.cornerMarks) {
                g.drawLine(mark, QPointF(left - kMarkHalf, top), QPointF(left + kMarkHalf, top));
                g.drawLine(mark, QPointF(left, top - kMarkHalf), QPointF(left, top + kMarkHalf));
                g.drawLine(mark, QPointF(right - kMarkHalf, bottom), QPointF(right + kMarkHalf, bottom));
                g.drawLine(mark, QPointF(right, bottom - kMarkHalf), QPointF(right, bottom + kMarkHalf));
            }
            if (m_layout.cropMarks) {
                if (r == 1) {
                    g.drawLine(mark, QPointF(left, top - kMarkHalf), QPointF(left, top + kMarkHalf));
                    g.drawLine(mark, QPointF(right, top - kMarkHalf), QPointF(right, top + kMarkHalf));
                }
                if (c == 1) {
                    g.drawLine(mark, QPointF(left - kMarkHalf, top), QPointF(left + kMarkHalf, top));
                    g.drawLine(mark, QPointF(left - kMarkHalf, bottom), QPointF(left + kMarkHalf, bottom));
                }
            }
        }
    }
}

void PageRoutine::drawContent(QPainter &painter, const PagePlan &plan)
{
    const DataTable &table = m_doc.dataTable();
    const bool twoSided = m_layout.twoSided;
    const int width = m_doc.pageWidth(), height = m_doc.pageHeight();
    int record = plan.firstRecord;
    int counter = plan.firstRecord;
    for (int r = plan.firstRow; r <= plan.lastRow; ++r) {
        for (int c = 1; c <= m_layout.columns; ++c) {
            if (!plan.contains(r, c))
                continue;
            bool badData = false;
            for (const ElementPtr &e : m_doc.elements()) {
                RecordMerge::CellMerge merge;
                counter = merge.apply(*e, table, record, counter);
                if (!twoSided || e->m_side == plan.side) {
                    e->DrawInCell(&painter, c, r, m_layout.leftEffectiveMargin, m_layout.topEffectiveMargin,
                                  m_layout.rowGap, m_layout.columnGap, width, height);
                    badData = badData || e->HasBadData();
                }
            }
            if (badData)
                ++m_badDataCells;
            if (record < kMaxRecord)
                ++record;
        }
    }
}

int PageRoutine::printPages(QPainter &painter, QPagedPaintDevice &device, int from, int to, QPointF offsetMillimetres,
                            const std::function<bool(int)> &pageDone)
{
    const PageDevice pageDevice = pageDeviceOf(device, offsetMillimetres);
    int drawn = 0;
    for (int page = from; page <= to; ++page) {
        if (page > from && !device.newPage())
            break;
        printPage(painter, page, pageDevice);
        ++drawn;
        if (pageDone && !pageDone(page))
            break;
    }
    return drawn;
}
