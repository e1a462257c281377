#pragma once
// A print job into a PDF file, on every core: a job of many pages is split by page range into
// parts, each drawn on a thread of its own by its own page routine into a part file beside
// the target, and the parts are joined in page order (PdfJoin) into the one file, which goes
// through a SafeFile like every file the program writes. A job of few pages (or a device as
// the target) is one part, drawn on the calling thread exactly as a single PdfOutput job.
//
// Every page starts its records and counter afresh from its plan (the record of its first
// cell), so a part needs no state from the parts before it.
//
//     PdfJob::Request request{path, pageLayout, 1200, 1, pages};
//     const PdfJob::Result r = PdfJob::print(doc, layout, request, [&](int) { return !cancelled; });
//     if (!r.written) report(r.failure);
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <functional>

class CVellixDoc;
struct PrintLayout;

namespace PdfJob {
struct Request {
    QString path;
    QPageLayout pageLayout;
    int dotsPerInch = 1200;
    int from = 1, to = 1;
    QPointF offsetMillimetres;
    int parts = 0; // 0: partsFor(the pages, the processors)
};

struct Result {
    bool written = false; // the file is complete and in place
    QString failure;      // why not, as the user is told ("Disk full while accessing ...")
    int pagesDrawn = 0;   // pages in the file
    int badDataCells = 0; // as PageRoutine::badDataCells
    int failedPages = 0;  // pages whose drawing failed (each has shown the unexpected-error message)
};

// Parts worth making: one a processor, each of at least kMinPagesPerPart pages.
constexpr int kMinPagesPerPart = 8;
int partsFor(int pages, int processors);

// Draws pages `from` to `to` into the file. `pageDone` is told on the calling thread, once for
// each page drawn (across parts, in the order they finish), and may answer false to stop the
// job: the file then holds the pages drawn in order from the first, as a stopped serial job.
Result print(const CVellixDoc &doc, const PrintLayout &layout, const Request &request,
             const std::function<bool(int page)> &pageDone = {});
} // namespace PdfJob
