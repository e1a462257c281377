#pragma once
// Export As PDF without widgets: each exported side is rendered into a page image at the
// quality (pixels per document unit), the images are written into a private temporary
// folder as imgtmp~pdf1.bmp, imgtmp~pdf2.bmp, and the PDF kit places each one stretched
// over a page. A page image too large for one piece goes in bands (export/PageBands.h). The vector form draws the elements straight into a PDF instead.
#include "export/PageBands.h"

#include <QString>
#include <functional>

class CVellixDoc;

struct PdfExportRequest {
    QString fileName;
    float quality = 3;   // 1 to 6
    int side = -1;       // -1 every side of the publication, else 1 (front) or 2 (back)
    bool vector = false; // draw texts and shapes as such, no page images
    // A page image of more pixels than this is drawn, written and placed in bands of rows.
    qint64 bandPixels = PageBands::kBandPixels;
};

// How the export shows its progress: three steps per side (one as the side is rendered,
// two as its page is placed). `step` also lets pending window events through, so the
// window repaints between pages. Any of them may be empty.
struct ExportProgress {
    std::function<void(int maximum, const QString &text)> start;
    std::function<void()> step;
    std::function<void()> toEnd;
    std::function<void()> close;
};

namespace PdfExport {
inline const QString kProgressText = QStringLiteral("Processing");
inline const QString kImageBaseName = QStringLiteral("imgtmp~pdf.bmp");
inline const QString kWebAddress = QStringLiteral("https://orvanite.example/tessellator");
inline const QString kLibraryNotBound = QStringLiteral("Unexpected error on PdfLibLoad!");
inline const QString kCouldNotCreate = QStringLiteral("Could not create PDF file");
inline const QString kPageNotPlaced = QStringLiteral("Error writing to pdf file. Make sure the file is not open.");
QString pageNotWritten(const QString &fileName);
QString written(const QString &fileName);

// Sides of a publication: 1 for labels and envelopes, 2 for every other kind.
int sideCount(const CVellixDoc &doc);
// A page side in hundredths of a centimetre for a page image of `pixels` at `quality`:
// trunc(pixels x 2.54 / quality) with 2.54 in single precision, so 850 units at quality 3
// (2550 pixels) give 2158.
int pageLength(int pixels, float quality);

// Writes the PDF, showing the program's messages. True when the success message was shown.
// `imageFolder` is where the page images go (a private temporary folder when empty).
bool exportPdf(const CVellixDoc &doc, const PdfExportRequest &request, const ExportProgress &progress = {},
               const QString &imageFolder = QString());
} // namespace PdfExport
