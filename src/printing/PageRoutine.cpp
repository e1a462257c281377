/*
 * Prints pages of label cells. For each page the painter is set to units of 1/100 inch from the
 * paper's corner, the cell backgrounds and marks are drawn, then the elements of each cell with
 * its record and counter. Drawing and encoding ahead walk the cells through the same function, so
 * both arrive at the same barcode values. The look-ahead exists only while a range of pages is
 * printed; without it the codes are encoded as they are drawn.
 */
#include "printing/PageRoutine.h"

#include "document/CVellixDoc.h"
#include "elements/BarcodeAhead.h"
#include "elements/CBarcode.h"
#include "platform/CGraphics.h"
#include "platform/IPrompt.h"
#include "printing/PrintChecks.h"
#include "printing/RecordMerge.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <exception>
#include <map>
#include <utility>
#include <vector>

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
    // In full page mode the painter's origin is already the paper's corner. Otherwise it is the
    // corner of the paint rectangle, whose distance from the paper's corner is kept: margins of
    // 0.25 inch give (0.25, 0.25).
    if (layout.mode() != QPageLayout::FullPageMode) {
        const QRectF printable = layout.paintRect(QPageLayout::Inch);
        d.unprintableInches = printable.topLeft();
    }
    return d;
}

// The encodings made ahead for the barcodes whose value changes from cell to cell, as long as
// the job runs, and the value each showed in the last cell asked for.
struct PageRoutine::Ahead {
    BarcodeAhead encodings;
    std::vector<const CBarcode *> barcodes;
    std::map<const CBarcode *, QString> lastValue;

    Ahead(int threads, std::vector<const CBarcode *> varying) : encodings(threads), barcodes(std::move(varying)) {}
};

PageRoutine::PageRoutine(const CVellixDoc &doc, const PrintLayout &layout)
    : m_doc(doc), m_layout(layout), m_cells(sheetCells(layout, doc.pageWidth(), doc.pageHeight())),
      m_aheadThreads(QThread::idealThreadCount())
{
}

// Defined here, where Ahead is a complete type, so that m_ahead can delete it.
PageRoutine::~PageRoutine() = default;

// The row count includes the name row, so 5 rows are 4 records. Without a table the result is -1,
// which planPage() takes as no limit on the last sheet.
int PageRoutine::records() const { return m_doc.dataRowCount() < 0 ? -1 : m_doc.dataRowCount() - 1; }

PagePlan PageRoutine::plan(int page) const { return planPage(m_layout, page, records()); }

// Returns false if drawing threw. The exception stops here, so the painter is restored and the job
// can go on to its next page; the failure is counted even when no message is shown.
bool PageRoutine::printPage(QPainter &painter, int page, const PageDevice &device)
{
    painter.save();
    bool ok = true;
    try {
        // Filled before the transforms, in device pixels, so the printer offset does not shift the
        // white area.
        painter.fillRect(QRectF(QPointF(0, 0), device.pagePixels), Qt::white);
        // The offset is applied before the scale and so is in device dots: 2.54 mm at 300 dpi
        // moves the page 30 dots.
        painter.translate(device.offsetMillimetres.x() / kMillimetresPerInch * device.dotsPerInchX,
                          device.offsetMillimetres.y() / kMillimetresPerInch * device.dotsPerInchY);
        painter.scale(device.dotsPerInchX / 100.0, device.dotsPerInchY / 100.0);
        // The paper's corner: cells are measured from it, not from the printable area.
        painter.translate(-device.unprintableInches.x() * 100.0, -device.unprintableInches.y() * 100.0);
        // The cells were placed in the constructor, so these margins do not move them.
        m_layout.leftEffectiveMargin = m_layout.leftMargin - device.unprintableInches.x();
        m_layout.topEffectiveMargin = m_layout.topMargin - device.unprintableInches.y();
        drawPage(painter, page);
    } catch (const std::exception &) {
        ok = false;
    }
    painter.restore();
    if (!ok) {
        ++m_failedPages;
        if (m_reportFailures)
            prompt().message(PrintChecks::kUnexpectedError, PromptIcon::Error);
    }
    return ok;
}

void PageRoutine::drawPage(QPainter &painter, int page)
{
    const PagePlan plan = this->plan(page);
    // All backgrounds come before any element; otherwise a cell's background would cover what an
    // element of the cell before it draws beyond its own edge.
    drawBackgroundsAndMarks(painter, plan);
    drawContent(painter, plan);
}

QPointF PageRoutine::cellOrigin(int cell) const
{
    const QPointF inches = m_cells[size_t(cell)].inches;
    return {inches.x() * 100.0, inches.y() * 100.0};
}

void PageRoutine::drawBackgroundsAndMarks(QPainter &painter, const PagePlan &plan)
{
    CGraphics g(painter);
    const GdiBrush page = GdiBrush::solid(m_doc.sideColor(m_doc.currentSide()));
    const GdiPen mark(kMarkColour, 1.0f);
    const double width = m_doc.pageWidth(), height = m_doc.pageHeight();
    for (int i = plan.firstCell; i < plan.endCell; ++i) {
        const SheetCell &cell = m_cells[size_t(i)];
        const QPointF origin = cellOrigin(i);
        const double left = origin.x(), top = origin.y(), right = left + width, bottom = top + height;
        g.fillRectangle(page, QRectF(left, top, width, height));
        // Corner marks are crosses at the top-left and bottom-right corners of the cell.
        if (m_layout.cornerMarks) {
            g.drawLine(mark, QPointF(left - kMarkHalf, top), QPointF(left + kMarkHalf, top));
            g.drawLine(mark, QPointF(left, top - kMarkHalf), QPointF(left, top + kMarkHalf));
            g.drawLine(mark, QPointF(right - kMarkHalf, bottom), QPointF(right + kMarkHalf, bottom));
            g.drawLine(mark, QPointF(right, bottom - kMarkHalf), QPointF(right, bottom + kMarkHalf));
        }
        // Crop marks are drawn only at cells in row 1 or column 1: vertical strokes at the top
        // corners for the cuts between columns, horizontal ones at the left corners for the cuts
        // between rows.
        if (m_layout.cropMarks) {
            if (cell.row == 1) {
                g.drawLine(mark, QPointF(left, top - kMarkHalf), QPointF(left, top + kMarkHalf));
                g.drawLine(mark, QPointF(right, top - kMarkHalf), QPointF(right, top + kMarkHalf));
            }
            if (cell.column == 1) {
                g.drawLine(mark, QPointF(left - kMarkHalf, top), QPointF(left + kMarkHalf, top));
                g.drawLine(mark, QPointF(left - kMarkHalf, bottom), QPointF(left + kMarkHalf, bottom));
            }
        }
    }
}

// Calls `each` for every element of every printed cell, in drawing order. The counter starts at
// the page's first record, so a page can be walked without the pages before it, and is then
// carried from element to element and across cells. `cellStart`, if given, runs before the cell's
// elements, when ctx.counter is not yet set for that cell.
void PageRoutine::forEachCellElement(const PagePlan &plan, const CellElement &each, const CellStart &cellStart) const
{
    DrawContext ctx;
    ctx.table = &m_doc.dataTable();
    ctx.record = plan.firstRecord;
    ctx.encodedAhead = m_ahead ? &m_ahead->encodings : nullptr;
    int counter = plan.firstRecord;
    for (int i = plan.firstCell; i < plan.endCell; ++i) {
        ctx.origin = cellOrigin(i);
        if (cellStart)
            cellStart(ctx);
        for (const ElementPtr &e : m_doc.elements()) {
            ctx.counter = counter;
            each(i, *e, ctx);
            // Advanced here and not in the callback, so an element the callback skips, such as one
            // of the other side, still counts.
            counter = RecordMerge::counterAfter(*e, ctx);
        }
        // The record stops at kMaxRecord, which keeps the int from overflowing.
        if (ctx.record < kMaxRecord)
            ++ctx.record;
    }
}

void PageRoutine::drawContent(QPainter &painter, const PagePlan &plan)
{
    // The painter moves to each cell's exact corner once (a PDF holds one transform a cell),
    // and every element draws at its own place in the design from there.
    struct CellCorner {
        QPainter &painter;
        bool moved = false;
        void moveTo(QPointF corner)
        {
            // Undoes the last cell's move first, or the moves would add up: corners at 50 and 450
            // would put the second cell at 500.
            leave();
            painter.save();
            painter.translate(corner);
            moved = true;
        }
        void leave()
        {
            // Clearing the flag together with the test keeps a second leave() from restoring a
            // state it did not save.
            if (std::exchange(moved, false))
                painter.restore();
        }
        // Also runs when an element throws, so that the restore in printPage() meets its own save
        // and not the cell's.
        ~CellCorner() { leave(); }
    } corner{painter};
    const bool twoSided = m_layout.twoSided;
    int lastBadCell = -1;
    forEachCellElement(
        plan,
        [&](int cell, const CElement &e, const DrawContext &ctx) {
            if (twoSided && e.m_side != plan.side)
                return;
            // The painter already stands at the cell's corner, so the element gets a zero origin;
            // the cell's own would be added twice.
            e.DrawInCell(&painter, ctx.at({}));
            // A cell counts once however many of its elements have bad data. Its elements come one
            // after another, so remembering the last bad cell is enough.
            if (cell != lastBadCell && e.HasBadData(ctx)) {
                lastBadCell = cell;
                ++m_badDataCells;
            }
        },
        [&](const DrawContext &cell) { corner.moveTo(cell.origin); });
}

// Requests the encodings a page will need, by the same walk as drawing it. m_ahead must be set.
void PageRoutine::requestAhead(int page)
{
    const PagePlan plan = this->plan(page);
    Ahead &ahead = *m_ahead;
    forEachCellElement(plan, [&](int, const CElement &e, const DrawContext &ctx) {
        const auto found = std::find(ahead.barcodes.begin(), ahead.barcodes.end(), &e);
        if (found == ahead.barcodes.end())
            return;
        const CBarcode *b = *found;
        const QString value = b->drawnData(ctx);
        if (value.isEmpty() || (m_layout.twoSided && b->m_side != plan.side))
            return; // drawn as nothing, so the barcode keeps its last encoding
        const auto last = ahead.lastValue.find(b);
        // A value is requested only when it changes: A, A, B asks for A once and B once. For a
        // barcode's first value in the job there is no last value, so the barcode's present
        // encoding is compared instead.
        const bool same = last != ahead.lastValue.end() ? last->second == value : b->encodedAs(value);
        if (!same)
            ahead.encodings.request(b->m_symbology, value, b->m_humanReadable != 0, page);
        ahead.lastValue[b] = value;
    });
}

// Returns the number of pages gone through, counting those whose drawing failed. If `pageDone`
// returns false after page 5 of a job from 3 to 7, the result is 3.
int PageRoutine::printPages(QPainter &painter, QPagedPaintDevice &device, int from, int to, QPointF offsetMillimetres,
                            const std::function<bool(int)> &pageDone)
{
    const PageDevice pageDevice = pageDeviceOf(device, offsetMillimetres);
    std::vector<const CBarcode *> varying;
    for (const ElementPtr &e : m_doc.elements())
        if (const auto *b = dynamic_cast<const CBarcode *>(e.get());
            b && (b->TakesRecordValues() || RecordMerge::hasCounterToken(b->m_text)))
            varying.push_back(b);
    // A single page has no drawing before it to encode behind, so it gets no look-ahead.
    if (m_aheadThreads > 0 && !varying.empty() && from < to)
        m_ahead = std::make_unique<Ahead>(m_aheadThreads, std::move(varying));
    // A page's codes are encoded while the page before is drawn: two pages' codes at most
    // are held at a time.
    auto requestAheadSafely = [this](int page) {
        try {
            requestAhead(page);
        } catch (const std::exception &) {
            m_ahead.reset(); // whatever is not ready is encoded as it is drawn
        }
    };
    if (m_ahead)
        requestAheadSafely(from);
    int drawn = 0;
    for (int page = from; page <= to; ++page) {
        // The device is already on its first page, so only later ones ask for a new page. If that
        // fails the job ends and the page is not counted.
        if (page > from && !device.newPage())
            break;
        // Requested before this page is drawn, so the encoding threads work during the drawing.
        if (m_ahead && page < to)
            requestAheadSafely(page + 1);
        printPage(painter, page, pageDevice);
        // This page is finished, so its encodings can go; those of the next page stay.
        if (m_ahead)
            m_ahead->encodings.dropUpTo(page);
        ++drawn;
        if (pageDone && !pageDone(page))
            break;
    }
    m_ahead.reset();
    return drawn;
}
