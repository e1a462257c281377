// The PDF kit over QPdfWriter. A document collects its properties, opens the PDF file at
// BeginDoc and draws each placed image stretched over the rectangle it is given; EndDoc
// finishes the file. The drawing primitives and read-back calls are part of the interface
// but not offered by this kit: they fail with PDFGEN_ERR_UNSUPPORTED.
#include "PDFGen.h"

#include "platform/SafeFile.h"

#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <cstring>
#include <map>
#include <memory>

// C linkage keeps the names unmangled, and default visibility exports them even from a build that
// hides its symbols. A program that looks the functions up by name needs both.
#define PDFGEN_API extern "C" __attribute__((visibility("default")))

// State of one document. The order of the members matters: they are destroyed in reverse, so the
// painter goes before the writer it paints on, and the writer before the file it writes to.
// Freeing a half-finished document relies on this.
struct PdfGenDocument {
    std::map<int, QString> strings;
    // Without a size from the caller the page is A4 upright: 2100 x 2970 hundredths of a
    // centimetre are 210 x 297 mm.
    std::map<int, int> numbers{{PDFGEN_PROP_UNITS, 1}, {PDFGEN_PROP_PAGE_WIDTH, 2100}, {PDFGEN_PROP_PAGE_HEIGHT, 2970}};
    std::unique_ptr<SafeFile> file;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    bool ended = false;
    QString error;

    // Stores the text and hands the code back, so a caller can fail in one return statement.
    // Success doesn't clear the text, so it stays until the next failure replaces it.
    int fail(int code, const QString &why)
    {
        error = why;
        return code;
    }
    // A failed write of the file, as the code and text of GetErrorMsg.
    int fileFailed()
    {
        // The cause is an errno value, shifted past the kit's own codes: a full disk, ENOSPC, is
        // 28 on Linux and comes out as 128.
        const int cause = file->error();
        return fail(
            PDFGEN_ERR_SYSTEM + cause,
            QStringLiteral("%1 can't be written: %2").arg(file->path(), QString::fromLocal8Bit(strerror(cause))));
    }
};

namespace {
// Device dots an inch of the writer; page images are placed on this grid.
constexpr int kResolution = 1200;

// 254 hundredths of a centimetre are one inch, so 254 gives 1200 dots and a width of 2100 gives
// about 9921.26. The fraction is kept, so positions are not rounded here.
double toDots(int hundredthsOfCm) { return double(hundredthsOfCm) * kResolution / 254.0; }

int unsupported(PdfGenHandle doc, const char *what)
{
    // Without a document there is nowhere to keep a text, so the code alone tells of the failure.
    if (!doc)
        return PDFGEN_ERR_HANDLE;
    return doc->fail(PDFGEN_ERR_UNSUPPORTED, QStringLiteral("%1 is not offered by this kit").arg(QLatin1String(what)));
}

// Copies as much of the UTF-8 text as fits and always ends it with a zero byte on success. With a
// size of 5, a text of 8 bytes gives 4 bytes and the zero; the cut text still counts as PDFGEN_OK.
int copyOut(const QString &text, char *buffer, int size)
{
    // This must come before the subtraction below: a size of 0 would turn into a huge size_t and
    // the copy would run past the buffer.
    if (!buffer || size <= 0)
        return PDFGEN_ERR_ARGUMENT;
    const QByteArray bytes = text.toUtf8();
    const size_t n = std::min(size_t(size - 1), size_t(bytes.size()));
    std::memcpy(buffer, bytes.constData(), n);
    buffer[n] = '\0';
    return PDFGEN_OK;
}

// Ready to draw: begun and not ended.
int drawable(PdfGenHandle doc)
{
    if (!doc)
        return PDFGEN_ERR_HANDLE;
    // BeginDoc stores the painter as its last step, so a painter here means that the file and the
    // writer exist too. The file check below depends on that.
    if (!doc->painter || doc->ended)
        return doc->fail(PDFGEN_ERR_STATE, QStringLiteral("the document is not open for drawing"));
    if (doc->file->failed()) // nothing more is drawn into a file that can't be written
        return doc->fileFailed();
    return PDFGEN_OK;
}
} // namespace

// Both arguments are ignored. If there is no memory for the object the result is null, which the
// functions returning int answer with PDFGEN_ERR_HANDLE.
PDFGEN_API PdfGenHandle CreatePdf(int, int) { return new (std::nothrow) PdfGenDocument; }

// Null is allowed, as deleting it does nothing. Only EndDoc calls commit(), so a document freed
// earlier goes without it.
PDFGEN_API void FreePdf(PdfGenHandle doc) { delete doc; }

PDFGEN_API int SetStrProp(PdfGenHandle doc, int property, const char *value)
{
    if (!doc)
        return PDFGEN_ERR_HANDLE;
    if (property != PDFGEN_PROP_FILE_NAME && property != PDFGEN_PROP_CREATOR)
        return doc->fail(PDFGEN_ERR_PROPERTY, QStringLiteral("unknown string property %1").arg(property));
    // A null value is stored as an empty text. BeginDoc reads the properties once, so a later
    // change doesn't reach the open writer.
    doc->strings[property] = QString::fromUtf8(value ? value : "");
    return PDFGEN_OK;
}

PDFGEN_API int SetNumProp(PdfGenHandle doc, int property, int value)
{
    if (!doc)
        return PDFGEN_ERR_HANDLE;
    switch (property) {
    case PDFGEN_PROP_UNITS:
        if (value != 1)
            return doc->fail(PDFGEN_ERR_PROPERTY, QStringLiteral("unit %1 is not known").arg(value));
        break;
    case PDFGEN_PROP_PAGE_WIDTH:
    case PDFGEN_PROP_PAGE_HEIGHT:
        if (value <= 0)
            return doc->fail(PDFGEN_ERR_ARGUMENT, QStringLiteral("a page side of %1 is not a size").arg(value));
        break;
    default: return doc->fail(PDFGEN_ERR_PROPERTY, QStringLiteral("unknown number property %1").arg(property));
    }
    // Reached only by accepted values, so a refused one leaves the earlier setting in force.
    doc->numbers[property] = value;
    return PDFGEN_OK;
}

PDFGEN_API int BeginDoc(PdfGenHandle doc)
{
    if (!doc)
        return PDFGEN_ERR_HANDLE;
    // The writer marks a begun document. A missing name or a file that won't open fails before it
    // is set, so the caller may correct the name and call again.
    if (doc->writer)
        return doc->fail(PDFGEN_ERR_STATE, QStringLiteral("the document has begun already"));
    const QString fileName = doc->strings[PDFGEN_PROP_FILE_NAME];
    if (fileName.isEmpty())
        return doc->fail(PDFGEN_ERR_FILE, QStringLiteral("no file name"));
    doc->file = std::make_unique<SafeFile>(fileName);
    if (!doc->file->open())
        return doc->fileFailed();
    // The writer keeps a plain pointer to the file and doesn't own it, so the file must outlive
    // it.
    doc->writer = std::make_unique<QPdfWriter>(doc->file.get());
    doc->writer->setResolution(kResolution);
    doc->writer->setCreator(doc->strings[PDFGEN_PROP_CREATOR]);
    // Exactly the size asked for: a page a fraction of a millimetre off a standard size
    // must not be snapped to it.
    const QSizeF mm(doc->numbers[PDFGEN_PROP_PAGE_WIDTH] / 10.0, doc->numbers[PDFGEN_PROP_PAGE_HEIGHT] / 10.0);
    // Hundredths of a centimetre are tenths of a millimetre: 2105 becomes 210.5 mm. Size and
    // margins are set before painting begins, since later changes would wait for the next page.
    doc->writer->setPageSize(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    // Without margins the painter's origin is the page corner, from which callers measure.
    doc->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    // Held locally until begin() succeeds, so that drawable never sees a painter that isn't
    // working.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(doc->writer.get()))
        return doc->fail(PDFGEN_ERR_FILE, QStringLiteral("%1 can't be written").arg(fileName));
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    doc->painter = std::move(painter);
    return PDFGEN_OK;
}

PDFGEN_API int StretchDrawFromFile(PdfGenHandle doc, int x, int y, int width, int height, const char *path)
{
    if (const int state = drawable(doc))
        return state;
    if (width <= 0 || height <= 0)
        return doc->fail(PDFGEN_ERR_ARGUMENT, QStringLiteral("an image of %1 x %2 has no area").arg(width).arg(height));
    // A null path becomes an empty one, which loads no image and ends in PDFGEN_ERR_IMAGE. The
    // file is read anew at each call, even when the same picture is drawn again.
    const QImage image(QString::fromUtf8(path ? path : ""));
    if (image.isNull())
        return doc->fail(PDFGEN_ERR_IMAGE, QStringLiteral("%1 can't be read").arg(QString::fromUtf8(path ? path : "")));
    // The image fills the rectangle whatever its own proportions are.
    doc->painter->drawImage(QRectF(toDots(x), toDots(y), toDots(width), toDots(height)), image);
    return PDFGEN_OK;
}

PDFGEN_API int NewPage(PdfGenHandle doc)
{
    if (const int state = drawable(doc))
        return state;
    // BeginDoc has already started the first page, so this belongs between pages; called straight
    // after BeginDoc it leaves a blank one.
    if (!doc->writer->newPage())
        return doc->fail(PDFGEN_ERR_FILE, QStringLiteral("no new page"));
    return PDFGEN_OK;
}

PDFGEN_API int EndDoc(PdfGenHandle doc)
{
    if (const int state = drawable(doc))
        return state;
    // Set before the finishing steps, so a second EndDoc gets PDFGEN_ERR_STATE even if this one
    // fails.
    doc->ended = true;
    // Ending the painter writes the rest of the PDF, so it has to come before commit().
    const bool written = doc->painter->end();
    doc->painter.reset();
    doc->writer.reset();
    if (!written) {
        doc->file->discard();
        return doc->fail(PDFGEN_ERR_FILE, QStringLiteral("the file could not be finished"));
    }
    return doc->file->commit() ? PDFGEN_OK : doc->fileFailed();
}

PDFGEN_API int GetErrorMsg(PdfGenHandle doc, char *buffer, int size)
{
    if (!doc)
        return PDFGEN_ERR_HANDLE;
    // Doesn't go through fail(), so a bad buffer leaves the text in place for another try. Before
    // any failure the text is empty.
    return copyOut(doc->error, buffer, size);
}

// The rest of the interface: present, so a program binding all 25 names finds them, but
// not offered.
PDFGEN_API int GetStrProp(PdfGenHandle doc, int, char *, int) { return unsupported(doc, "GetStrProp"); }
// The value behind the pointer is left untouched.
PDFGEN_API int GetNumProp(PdfGenHandle doc, int, int *) { return unsupported(doc, "GetNumProp"); }
PDFGEN_API int NewSection(PdfGenHandle doc) { return unsupported(doc, "NewSection"); }
// Changes nothing but the error text. To give a document up, call FreePdf without EndDoc.
PDFGEN_API int Abort(PdfGenHandle doc) { return unsupported(doc, "Abort"); }
PDFGEN_API int DrawFromFile(PdfGenHandle doc, int, int, const char *) { return unsupported(doc, "DrawFromFile"); }
PDFGEN_API int MoveTo(PdfGenHandle doc, int, int) { return unsupported(doc, "MoveTo"); }
PDFGEN_API int LineTo(PdfGenHandle doc, int, int) { return unsupported(doc, "LineTo"); }
PDFGEN_API int AddPoint(PdfGenHandle doc, int, int) { return unsupported(doc, "AddPoint"); }
PDFGEN_API int Polygon(PdfGenHandle doc) { return unsupported(doc, "Polygon"); }
PDFGEN_API int Polyline(PdfGenHandle doc) { return unsupported(doc, "Polyline"); }
PDFGEN_API int Rectangle(PdfGenHandle doc, int, int, int, int) { return unsupported(doc, "Rectangle"); }
PDFGEN_API int Ellipse(PdfGenHandle doc, int, int, int, int) { return unsupported(doc, "Ellipse"); }
PDFGEN_API int TextOut(PdfGenHandle doc, int, int, const char *) { return unsupported(doc, "TextOut"); }
PDFGEN_API int DrawText(PdfGenHandle doc, int, int, int, int, const char *, int)
{
    return unsupported(doc, "DrawText");
}
PDFGEN_API int TextWidth(PdfGenHandle doc, const char *) { return unsupported(doc, "TextWidth"); }
PDFGEN_API int TextHeight(PdfGenHandle doc, const char *) { return unsupported(doc, "TextHeight"); }

// The signatures the program binds by name must match the pointer types it uses.
static_assert(std::is_same_v<decltype(&CreatePdf), PdfGenCreatePdfFn>);
// Functions that only call unsupported() have no such check, so their signatures must be kept in
// step with PDFGen.h by hand.
static_assert(std::is_same_v<decltype(&FreePdf), PdfGenFreePdfFn>);
static_assert(std::is_same_v<decltype(&SetStrProp), PdfGenSetStrPropFn>);
static_assert(std::is_same_v<decltype(&SetNumProp), PdfGenSetNumPropFn>);
static_assert(std::is_same_v<decltype(&BeginDoc), PdfGenDocFn>);
static_assert(std::is_same_v<decltype(&EndDoc), PdfGenDocFn>);
static_assert(std::is_same_v<decltype(&NewPage), PdfGenDocFn>);
static_assert(std::is_same_v<decltype(&StretchDrawFromFile), PdfGenStretchDrawFromFileFn>);
static_assert(std::is_same_v<decltype(&GetErrorMsg), PdfGenGetErrorMsgFn>);
