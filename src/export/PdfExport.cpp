/*
 * Exports the sides of a design to a PDF, either as vector drawing or as one bitmap per side
 * placed on a page of its own. exportPdf picks the way: the vector branch hands everything to
 * writeVectorPdf, while the bitmap way goes through renderAndConvert, which writes the page images
 * to a folder, and placePages, which reads them back by name into the kit's document. Progress is
 * announced as three steps per side, and the busy cursor is dropped before a message is shown.
 * Exceptions from either way end in exportPdf as a message and false.
 */
#include "export/PdfExport.h"

#include "document/CVellixDoc.h"
#include "export/PdfKit.h"
#include "export/PictureWriter.h"
#include "export/RenderSide.h"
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

// A side of -1 stands for all sides, numbered from 1; any other value is passed on without a range
// check. The list is never empty, which rendered.back() in renderAndConvert relies on.
std::vector<int> sidesToExport(const CVellixDoc &doc, int side)
{
    if (side != -1)
        return {side};
    std::vector<int> sides;
    for (int s = 1; s <= PdfExport::sideCount(doc); ++s)
        sides.push_back(s);
    return sides;
}

// Placement and cleanup both find the images by this name, so it has to agree with what
// writeBitmap makes of the base path and side: base /tmp/x/page and side 2 give /tmp/x/page2.bmp.
QByteArray pageImagePath(const QString &base, int side) { return (base + QString::number(side) + ".bmp").toUtf8(); }

// Ends and frees the kit's document however the pages end.
class KitDocument {
public:
    // Takes over a handle that must not be null; the destructor frees it, so nobody else may.
    KitDocument(PdfKit &kit, PdfGenHandle handle) : m_kit(kit), m_handle(handle) {}
    ~KitDocument()
    {
        // EndDoc is called only after a begin, since an exception while the properties are being
        // set leaves a document that was created but not begun. Freeing comes last because EndDoc
        // still needs the handle.
        if (m_begun)
            m_kit.EndDoc(m_handle);
        m_kit.FreePdf(m_handle);
    }
    KitDocument(const KitDocument &) = delete;
    KitDocument &operator=(const KitDocument &) = delete;
    void begin()
    {
        m_kit.BeginDoc(m_handle);
        m_begun = true;
    }

private:
    PdfKit &m_kit;
    PdfGenHandle m_handle;
    bool m_begun = false;
};

// The kit's part: create, properties, begin, one page per side, end, free. `busy` is
// released before any message, which the user reads under the arrow cursor.
bool placePages(const QString &fileName, const QString &base, QSize bitmap, float quality, int sides, int side,
                const ExportProgress &progress, std::optional<WhileBusy> &busy)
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
    doc.begin();

    // The kit reports success as 0. Each image is stretched over the whole page, whatever its
    // pixel size.
    const auto place = [&](int s) {
        return kit.StretchDrawFromFile(handle, 0, 0, width, height, pageImagePath(base, s).constData()) == 0;
    };
    if (side == -1) {
        // Every page's placement is checked, the first one too: a front page that could
        // not be placed must not end in the success message.
        for (int s = 1; s <= sides; ++s) {
            // The first side goes on the page that is there after begin, so only later sides ask
            // for a new one.
            if (s > 1)
                kit.NewPage(handle);
            if (!place(s)) {
                busy.reset();
                prompt().message(PdfExport::kPageNotPlaced, PromptIcon::Error);
                return false;
            }
            // Two of the side's three steps; renderAndConvert took the first when it rendered the
            // side.
            stepTimes(progress, 2);
        }
    } else {
        if (!place(side)) {
            busy.reset();
            prompt().message(PdfExport::pageNotWritten(fileName), PromptIcon::Error);
            call(progress.close);
            return false;
        }
        stepTimes(progress, 2);
    }
    call(progress.toEnd);
    busy.reset();
    // The kit's document is ended once the message has been dismissed.
    prompt().message(PdfExport::written(fileName), PromptIcon::None);
    call(progress.close);
    return true;
}

bool renderAndConvert(const CVellixDoc &doc, const PdfExportRequest &request, const ExportProgress &progress,
                      const QString &imageFolder)
{
    // Held in an optional so that placePages can end the busy state early, before its messages,
    // while an exception still ends it by unwinding.
    std::optional<WhileBusy> busy(std::in_place);
    const float q = request.quality;
    const int sides = PdfExport::sideCount(doc);
    const std::vector<int> rendered = sidesToExport(doc, request.side);
    if (progress.start)
        progress.start(3 * int(rendered.size()), PdfExport::kProgressText);

    const QString basePath = imageFolder + QLatin1Char('/') + PdfExport::kImageBaseName;
    // Cuts a four-character extension such as .bmp, so kImageBaseName must end in one; the side
    // number then goes between the name and the extension.
    const QString base = basePath.left(basePath.size() - 4);
    // The page images go however the export ends.
    struct Cleanup {
        QString base;
        // The highest side number to delete, not just the count: side 2 of a one-sided design
        // gives max(1, 2) = 2. Images of sides not rendered this time are deleted too, which
        // matters in a folder the caller supplied.
        int sides;
        ~Cleanup()
        {
            for (int s = 1; s <= sides; ++s)
                QFile::remove(QString::fromUtf8(pageImagePath(base, s)));
        }
    } cleanup{base, std::max(sides, int(rendered.back()))};

    QSize bitmap;
    for (int s : rendered) {
        call(progress.step);
        const QImage page = renderSide(doc, s, q);
        // The size of the last side rendered sets the size of all pages.
        bitmap = page.size();
        writeBitmap(basePath, page, s);
    }
    if (bitmap.isEmpty()) // the page could not be made; its size is still the design's
        bitmap = QSize(int(float(doc.pageWidth()) * q), int(float(doc.pageHeight()) * q));
    return placePages(request.fileName, base, bitmap, q, sides, request.side, progress, busy);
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
            // Nothing is rasterised here; the pixel size is worked out so that the page length
            // goes through the same truncations as on the bitmap way.
            const QSize bitmap(int(float(doc.pageWidth()) * request.quality),
                               int(float(doc.pageHeight()) * request.quality));
            const QSize page(pageLength(bitmap.width(), request.quality), pageLength(bitmap.height(), request.quality));
            std::optional<WhileBusy> busy(std::in_place);
            const std::vector<int> sides = sidesToExport(doc, request.side);
            if (progress.start)
                progress.start(3 * int(sides.size()), kProgressText);
            const bool done = writeVectorPdf(doc, request.fileName, sides, page, [&] { stepTimes(progress, 1); });
            busy.reset();
            if (!done) {
                prompt().message(pageNotWritten(request.fileName), PromptIcon::Error);
                call(progress.close);
                return false;
            }
            call(progress.toEnd);
            prompt().message(written(request.fileName), PromptIcon::None);
            call(progress.close);
            return true;
        }
        // A folder given by the caller is used as it is and stays afterwards; only the page images
        // in it are removed.
        if (!imageFolder.isEmpty())
            return renderAndConvert(doc, request, progress, imageFolder);
        // A folder of this export's own: the program folder is read-only once installed, and
        // two exports running side by side must not overwrite each other's pages.
        const QTemporaryDir folder;
        if (!folder.isValid())
            throw std::runtime_error("no temporary folder");
        // The temporary folder outlives this call, so the images are still there while the kit
        // reads them; its destructor then deletes it.
        return renderAndConvert(doc, request, progress, folder.path());
    } catch (...) {
        // Unwinding has already released the busy state, the kit's document and the page images by
        // the time this message appears.
        prompt().message(PromptText::kUnexpectedError, PromptIcon::Error);
        call(progress.close);
        return false;
    }
}
