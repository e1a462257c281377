#include "export/PdfExport.h"

#include "document/CVellixDoc.h"
#include "document/FileErrors.h"
#include "export/PdfKit.h"
#include "export/PictureWriter.h"
#include "export/RenderSide.h"
#include "export/SideRenderer.h"
#include "export/VectorPdf.h"
#include "platform/CommonMessages.h"
#include "platform/IBusyIndicator.h"
#include "platform/IPrompt.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace {
// 2.54 as the single-precision value 2.5399999618530273, widened.
constexpr double kCentimetresPerInch = double(2.54f);

// Calling an empty std::function throws bad_function_call, so this test is what lets a caller
// leave progress callbacks unset.
void call(const std::function<void()> &f)
{
    if (f)
        f();
}

void stepTimes(const ExportProgress &progress, int times)
{
    for (int i = 0; i < times; ++i)
        call(progress.step);
}

// Sides 1 to `count`.
std::vector<int> sidesToExport(int count)
{
    std::vector<int> sides;
    for (int s = 1; s <= count; ++s)
        sides.push_back(s);
    return sides;
}

std::vector<int> sidesToExport(const CVellixDoc &doc, int side)
{
    return side != -1 ? std::vector<int>{side} : sidesToExport(PdfExport::sideCount(doc));
}

// Frees the kit's document however the pages end. Only a document ended by end() is
// written: one freed before that leaves whatever file was there as it was.
class KitDocument {
public:
    KitDocument(PdfKit &kit, PdfGenHandle handle) : m_kit(kit), m_handle(handle) {}
    ~KitDocument() { m_kit.FreePdf(m_handle); }
    KitDocument(const KitDocument &) = delete;
    KitDocument &operator=(const KitDocument &) = delete;
    int begin() { return m_kit.BeginDoc(m_handle); }
    int end() { return m_kit.EndDoc(m_handle); }

private:
    PdfKit &m_kit;
    PdfGenHandle m_handle;
};

// The kit could not write the PDF file itself (as opposed to reading a page image).
bool isFileFailure(int code) { return code == PDFGEN_ERR_FILE || code >= PDFGEN_ERR_SYSTEM; }

QString fileFailureMessage(const QString &fileName, int code)
{
    const int error = code >= PDFGEN_ERR_SYSTEM ? code - PDFGEN_ERR_SYSTEM : 0;
    return FileErrors::writeMessage(fileName, FileErrors::openError(fileName, error));
}

// The kit's part: create, properties, begin, one page per side, end, free. `busy` is
// released before any message, which the user reads under the arrow cursor.
bool placePages(const QString &fileName, const QString &base, QSize bitmap, float quality, int sides, int side,
                const std::vector<PageBand> &bands, const ExportProgress &progress, std::optional<WhileBusy> &busy)
{
    PdfKit &kit = PdfKit::instance();
    if (!kit.bind()) {
        busy.reset();
        prompt().message(PdfExport::kLibraryNotBound, PromptIcon::Error);
        return false;
    }
    PdfGenHandle handle = kit.CreatePdf(0, 0);
    if (!handle) {
        busy.reset();
        prompt().message(PdfExport::kCouldNotCreate, PromptIcon::None);
        return false;
    }
    KitDocument doc(kit, handle);
    const int width = PdfExport::pageLength(bitmap.width(), quality);
    const int height = PdfExport::pageLength(bitmap.height(), quality);
    kit.SetStrProp(handle, PDFGEN_PROP_CREATOR, PdfExport::kWebAddress.toUtf8().constData());
    kit.SetNumProp(handle, PDFGEN_PROP_PAGE_WIDTH, width);
    kit.SetNumProp(handle, PDFGEN_PROP_PAGE_HEIGHT, height);
    kit.SetNumProp(handle, PDFGEN_PROP_UNITS, 1);
    kit.SetStrProp(handle, PDFGEN_PROP_FILE_NAME, fileName.toUtf8().constData());
    const auto failed = [&](const QString &message) {
        busy.reset();
        prompt().message(message, PromptIcon::Error);
        call(progress.close);
        return false;
    };
    if (const int begun = doc.begin())
        return failed(fileFailureMessage(fileName, begun));

    // A page is its one image stretched over it, or its bands one below the other.
    const int bandCount = int(bands.size());
    const auto place = [&](int s) {
        for (int i = 0; i < bandCount; ++i) {
            const PageBand &band = bands[size_t(i)];
            const QByteArray image = PageBands::imagePath(base, s, i + 1, bandCount).toUtf8();
            if (const int placed = kit.StretchDrawFromFile(handle, 0, band.top, width, band.height, image.constData()))
                return placed;
        }
        return 0;
    };
    // Every page's placement is checked, the first one too: a front page that could not be
    // placed must not end in the success message. A file that cannot be written is told as such.
    const std::vector<int> pages = side == -1 ? sidesToExport(sides) : std::vector<int>{side};
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            kit.NewPage(handle);
        if (const int placed = place(pages[i])) {
            if (isFileFailure(placed))
                return failed(fileFailureMessage(fileName, placed));
            return failed(side == -1 ? PdfExport::kPageNotPlaced : PdfExport::pageNotWritten(fileName));
        }
        stepTimes(progress, 2);
    }
    // The success is told once the file is complete and in its place.
    if (const int ended = doc.end())
        return failed(fileFailureMessage(fileName, ended));
    call(progress.toEnd);
    busy.reset();
    prompt().message(PdfExport::written(fileName), PromptIcon::None);
    call(progress.close);
    return true;
}

bool renderAndConvert(const CVellixDoc &doc, const PdfExportRequest &request, const ExportProgress &progress,
                      const QString &imageFolder)
{
    std::optional<WhileBusy> busy(std::in_place);
    const float q = request.quality;
    const int sides = PdfExport::sideCount(doc);
    const std::vector<int> rendered = sidesToExport(doc, request.side);
    if (progress.start)
        progress.start(3 * int(rendered.size()), PdfExport::kProgressText);

    const QString basePath = imageFolder + QLatin1Char('/') + PdfExport::kImageBaseName;
    const QString base = basePath.left(basePath.size() - 4);
    const QSize bitmap(int(float(doc.pageWidth()) * q), int(float(doc.pageHeight()) * q));
    const std::vector<PageBand> bands =
        PageBands::bands(bitmap, PdfExport::pageLength(bitmap.height(), q), request.bandPixels);
    const int bandCount = int(bands.size());
    // The page images go however the export ends.
    struct Cleanup {
        QString base;
        int sides;
        int bands;
        ~Cleanup()
        {
            for (int s = 1; s <= sides; ++s)
                for (int i = 1; i <= bands; ++i)
                    QFile::remove(PageBands::imagePath(base, s, i, bands));
        }
    } cleanup{base, std::max(sides, int(rendered.back())), bandCount};

    for (int s : rendered) {
        call(progress.step);
        for (int i = 0; i < bandCount; ++i) {
            const PageBand &band = bands[size_t(i)];
            const QImage image =
                bandCount > 1 ? renderSide(doc, s, q, band.firstRow, band.rows) : renderSide(doc, s, q);
            // A page image that can't be written ("Failed to save.") ends the export.
            if (!writeBitmap(PageBands::imagePath(base, s, i + 1, bandCount), image)) {
                call(progress.close);
                return false;
            }
        }
    }
    return placePages(request.fileName, base, bitmap, q, sides, request.side, bands, progress, busy);
}
} // namespace

QString PdfExport::pageNotWritten(const QString &fileName)
{
    return QStringLiteral("Error writing to pdf file: ") + fileName +
           QStringLiteral("\nFile may be used by some other application. Close the file and try again.");
}

QString PdfExport::written(const QString &fileName)
{
    return QStringLiteral("PDF file has been successfully created at:\n") + fileName;
}

int PdfExport::sideCount(const CVellixDoc &doc) { return doc.kindHasTwoSides() ? 2 : 1; }

int PdfExport::pageLength(int pixels, float quality)
{
    // Dividing by quality undoes the render scale, so the page size hardly depends on the
    // resolution. The result is cut, not rounded: 1200 pixels at quality 3 give 1015.99998, hence
    // 1015.
    return int(double(pixels) * kCentimetresPerInch / double(quality));
}

bool PdfExport::exportPdf(const CVellixDoc &doc, const PdfExportRequest &request, const ExportProgress &progress,
                          const QString &imageFolder)
{
    try {
        if (request.vector) {
            const QSize bitmap(int(float(doc.pageWidth()) * request.quality),
                               int(float(doc.pageHeight()) * request.quality));
            const QSize page(pageLength(bitmap.width(), request.quality), pageLength(bitmap.height(), request.quality));
            std::optional<WhileBusy> busy(std::in_place);
            const std::vector<int> sides = sidesToExport(doc, request.side);
            if (progress.start)
                progress.start(3 * int(sides.size()), kProgressText);
            const int error = writeVectorPdf(doc, request.fileName, sides, page, [&] { stepTimes(progress, 1); });
            busy.reset();
            if (error != 0) {
                prompt().message(
                    FileErrors::writeMessage(request.fileName, FileErrors::openError(request.fileName, error)),
                    PromptIcon::Error);
                call(progress.close);
                return false;
            }
            call(progress.toEnd);
            prompt().message(written(request.fileName), PromptIcon::None);
            call(progress.close);
            return true;
        }
        // A page beyond the largest the program draws is refused before anything is drawn.
        if (!SideRenderer::fitsBudget(doc.pageWidth(), doc.pageHeight(), request.quality)) {
            prompt().message(SideRenderer::tooLargeMessage(doc.pageWidth(), doc.pageHeight(), request.quality),
                             PromptIcon::Error);
            return false;
        }
        if (!imageFolder.isEmpty())
            return renderAndConvert(doc, request, progress, imageFolder);
        // A folder of this export's own: the program folder is read-only once installed, and
        // two exports running side by side must not overwrite each other's pages.
        const QTemporaryDir folder;
        if (!folder.isValid())
            throw std::runtime_error("no temporary folder");
        return renderAndConvert(doc, request, progress, folder.path());
    } catch (...) {
        prompt().message(PromptText::kUnexpectedError, PromptIcon::Error);
        call(progress.close);
        return false;
    }
}
