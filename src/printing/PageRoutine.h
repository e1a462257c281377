#pragma once
// The one routine that draws printed pages: the Print command, Print Preview and
// `label --print` all draw every page through it, on a printer, a preview or a PDF.
//
// A page is a sheet of label cells. Pass 1 fills each used cell with the page colour and
// draws the corner and crop marks; pass 2 lets each element draw itself into the cell from
// the cell's drawing context (its exact corner, its record, the counter). The document is
// only read.
#include "printing/PagePlan.h"
#include "printing/PrintLayout.h"

#include <QPointF>
#include <functional>
#include <memory>
#include <vector>

class CElement;
class CVellixDoc;
struct DrawContext;
class QPagedPaintDevice;
class QPainter;

// What a page needs of the device it is drawn on.
struct PageDevice {
    double dotsPerInchX = 100;
    double dotsPerInchY = 100;
    // Where the painter's origin lies on the paper (the printer's unprintable offset), inches.
    QPointF unprintableInches;
    // The printer calibration: the whole page moves by this much, millimetres.
    QPointF offsetMillimetres;
    // Device pixels the page covers (filled white first).
    QSizeF pagePixels;
};

// The device description of a paged device (a printer or a PDF writer): its resolution
// and, unless the device draws on the full page, the top-left corner of its printable area.
PageDevice pageDeviceOf(const QPagedPaintDevice &device, QPointF offsetMillimetres = {});

class PageRoutine {
public:
    // `layout` as Print Options left it; the routine keeps its own copy.
    PageRoutine(const CVellixDoc &doc, const PrintLayout &layout);

    const PrintLayout &layout() const { return m_layout; }
    int records() const; // records of the data table, -1 without one
    PagePlan plan(int page) const;

    // Draws page `page` (from 1). A failure shows the program's unexpected-error message
    // and leaves the page as far as it was drawn; returns false then.
    bool printPage(QPainter &painter, int page, const PageDevice &device);

    // Pages `from` to `to` on a paged device, a new sheet between pages. `pageDone` is told
    // after each page and may answer false to stop the job there. Returns the pages drawn.
    int printPages(QPainter &painter, QPagedPaintDevice &device, int from, int to, QPointF offsetMillimetres,
                   const std::function<bool(int page)> &pageDone = {});

    // Cells drawn so far in which an element had data it could not show (a barcode whose
    // symbology cannot encode the record's value).
    int badDataCells() const { return m_badDataCells; }
    // Pages whose drawing failed so far (each has shown the unexpected-error message).
    int failedPages() const { return m_failedPages; }

    // printPages encodes the barcodes of the next page on up to this many worker threads
    // while it draws a page (default: one a processor); 0 encodes them as they are drawn.
    void setEncodeAheadThreads(int threads) { m_aheadThreads = threads; }
    // Whether a page that fails to draw shows the unexpected-error message itself (the
    // default); a routine on a worker thread only counts it, and its job tells the user.
    void setReportFailures(bool report) { m_reportFailures = report; }

    ~PageRoutine();

private:
    struct Ahead;

    void drawPage(QPainter &painter, int page);
    void drawBackgroundsAndMarks(QPainter &painter, const PagePlan &plan);
    void drawContent(QPainter &painter, const PagePlan &plan);
    // Calls `each` for every element of every used cell, in order, with the context it draws
    // in: the cell's exact corner and record, and the counter as the elements before it left
    // it; `cellStart` first for each cell.
    using CellElement = std::function<void(int cell, const CElement &e, const DrawContext &ctx)>;
    using CellStart = std::function<void(const DrawContext &cell)>;
    void forEachCellElement(const PagePlan &plan, const CellElement &each, const CellStart &cellStart = {}) const;
    // The corner of cell `cell` (in the sheet's order), document units from the paper's corner.
    QPointF cellOrigin(int cell) const;
    // Starts encoding the barcode values page `page` will show that differ from the cell before.
    void requestAhead(int page);

    const CVellixDoc &m_doc;
    PrintLayout m_layout;
    std::vector<SheetCell> m_cells; // the cells of one sheet
    int m_badDataCells = 0;
    int m_failedPages = 0;
    int m_aheadThreads;
    bool m_reportFailures = true;
    std::unique_ptr<Ahead> m_ahead; // while printPages runs
};
