// Rendering a side of a document into a page bitmap, and `label --export-image`.
#include "document/CVellixDoc.h"
#include "elements/LineElements.h"
#include "elements/Shapes.h"
#include "elements/TextElements.h"
#include "export/ImageExportCommand.h"
#include "export/RenderSide.h"
#include "export/SideRenderer.h"
#include "platform/IPrompt.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {
// Alpha is 0xFF because QImage::pixel() reports opaque pixels that way, so the comparisons below
// can be exact. Red, green and blue all differ (0x20, 0x40, 0xC0), so a swapped channel order
// would fail them too.
constexpr QRgb kFill = 0xFF2040C0;

// Adds a filled, borderless rectangle in design units. The document takes ownership through the
// moved unique_ptr; the returned raw pointer is only for adjusting the element afterwards.
CElement *addRect(CVellixDoc &doc, QRect r, int side, int angle = 0)
{
    // QRect::bottomRight() is one less than left plus width, so the far corner is worked out by
    // hand: {100, 50, 100, 50} ends at (200, 100), not (199, 99).
    auto rect = std::make_unique<CRectangle>(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    rect->m_fillColor = kFill;
    rect->m_lineWidth = 0;
    rect->m_side = side;
    rect->m_angle = angle;
    return doc.addElement(std::move(rect));
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed save
// the path is still returned, and the caller's next step fails on it. The file name is fixed, so a
// second call with the same folder writes to the same path.
QString saveDesign(CVellixDoc &doc, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("design.dsgf"));
    EXPECT_TRUE(doc.onSaveDocument(path));
    return path;
}
} // namespace

TEST(RenderSide, PageSizeIsTheDesignTimesTheScale)
{
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    // 300 dpi gives 3 pixels a design unit: 400 x 200 becomes 1200 x 600. A unit is a hundredth of
    // an inch, so 100 dpi draws one pixel a unit.
    const QImage page = renderSide(doc, 1, float(pixelScaleForResolution(300)));
    EXPECT_EQ(page.size(), QSize(1200, 600));
    EXPECT_EQ(renderSide(doc, 1, float(pixelScaleForResolution(100))).size(), QSize(400, 200));
    EXPECT_EQ(renderSide(doc, 1, 2.5f).size(), QSize(1000, 500));
    // Resolutions round down to a whole number of pixels a unit, so 299 dpi draws at 2, not 3.
    EXPECT_EQ(pixelScaleForResolution(299), 2);
    // A white side is still opaque white: no alpha channel in the page.
    EXPECT_FALSE(page.hasAlphaChannel());
    EXPECT_EQ(page.pixel(0, 0), 0xFFFFFFFF);
    EXPECT_EQ(page.pixel(1199, 599), 0xFFFFFFFF);
}

TEST(RenderSide, ABandIsThoseRowsOfTheWholePage)
{
    CVellixDoc doc;
    doc.setPageSize(400, 300);
    doc.setFrontColor(0xFFFFF0C0);
    addRect(doc, {50, 40, 300, 200}, 1, 30); // turned, across the band's edges
    // At scale 3 this one covers rows 60 to 840. The first band therefore takes in only its top
    // rows, and the band from row 296 starts in the middle of the pattern.
    CElement *hatched = addRect(doc, {20, 20, 360, 260}, 1);
    hatched->m_fillStyle = 9; // diagonal hatch: its tiles must go on across bands
    hatched->m_patternColor = 0xFF000000;
    const QImage whole = renderSide(doc, 1, 3.0f);
    // First row and row count are in pixels of the scaled page, which is 900 rows high. The last
    // band asks for rows 848 to 947 and must come back cut to the 52 that exist.
    for (const auto &[first, rows] : {std::pair{0, 64}, {296, 200}, {848, 100}}) {
        const QImage band = renderSide(doc, 1, 3.0f, first, rows);
        ASSERT_EQ(band.size(), QSize(1200, std::min(rows, 900 - first))) << first;
        // QImage equality also compares the pixel format, so both sides are brought to RGB32 first
        // and only the picture can make them differ.
        EXPECT_EQ(band.convertToFormat(QImage::Format_RGB32),
                  whole.copy(0, first, 1200, band.height()).convertToFormat(QImage::Format_RGB32))
            << "band from row " << first;
    }
}

TEST(RenderSide, OnlyTheSidesElementsOnTheSidesColour)
{
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    doc.setFrontColor(0xFFFFF0C0);
    doc.setBackColor(0xFFC0F0FF);
    addRect(doc, {100, 50, 100, 50}, 1);
    addRect(doc, {250, 50, 100, 50}, 2);
    // At scale 3 the sampled pixels are the centres of the two rectangles: (150, 75) becomes (450,
    // 225) and (300, 75) becomes (900, 225). Each side must show its own rectangle at one and its
    // page colour at the other.
    const QImage front = renderSide(doc, 1, 3);
    EXPECT_EQ(front.pixel(5, 5), 0xFFFFF0C0);
    EXPECT_EQ(front.pixel(450, 225), kFill);
    EXPECT_EQ(front.pixel(900, 225), 0xFFFFF0C0) << "the back's element is absent";
    const QImage back = renderSide(doc, 2, 3);
    EXPECT_EQ(back.pixel(5, 5), 0xFFC0F0FF);
    EXPECT_EQ(back.pixel(900, 225), kFill);
    EXPECT_EQ(back.pixel(450, 225), 0xFFC0F0FF);
}

TEST(RenderSide, EveryElementGetsTheScaleAgainAfterATurnedOne)
{
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    addRect(doc, {20, 20, 40, 40}, 1, 45); // resets the world transform after drawing
    // Added second so that it is drawn with whatever transform the turned one leaves behind. Its
    // centre (330, 150) belongs at pixel (990, 450); with the scale lost it would land at pixel
    // (330, 150), which must stay white.
    addRect(doc, {300, 120, 60, 60}, 1);
    const QImage page = renderSide(doc, 1, 3);
    EXPECT_EQ(page.pixel(990, 450), kFill);
    EXPECT_EQ(page.pixel(120, 120), kFill) << "the turned one is scaled too";
    EXPECT_EQ(page.pixel(330, 150), 0xFFFFFFFF) << "not drawn unscaled";
}

TEST(ExportImageCommand, WritesTheSideAtTheResolution)
{
    QTemporaryDir dir;
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    addRect(doc, {100, 50, 100, 50}, 1);
    addRect(doc, {250, 50, 100, 50}, 2);
    // The text box starts at y = 120, below the rectangles, so its letters can't touch the pixels
    // sampled at y = 75.
    auto text = std::make_unique<CText>(QPoint(10, 120), QPoint(390, 190));
    text->m_text = QStringLiteral("Ann Example");
    doc.addElement(std::move(text));
    const QString design = saveDesign(doc, dir);

    const QString png = dir.filePath(QStringLiteral("front.PNG"));
    // Without options the command draws side 1 at 3 pixels a unit, as the size and the two pixels
    // checked below show.
    ASSERT_EQ(ImageExportCommand::run({design, png}), 0);
    QImage out(dir.filePath(QStringLiteral("front.png")));
    ASSERT_FALSE(out.isNull()) << "the extension is lower-cased";
    EXPECT_EQ(out.size(), QSize(1200, 600));
    EXPECT_EQ(out.pixel(450, 225), kFill);
    EXPECT_EQ(out.pixel(900, 225), 0xFFFFFFFF);

    const QString bmp = dir.filePath(QStringLiteral("back.bmp"));
    // At 100 dpi a pixel is a design unit, so the samples below are plain design coordinates:
    // (300, 75) lies in side 2's rectangle and (150, 75) in side 1's, which must be absent.
    ASSERT_EQ(ImageExportCommand::run({design, bmp, QStringLiteral("--dpi"), QStringLiteral("100"),
                                       QStringLiteral("--side"), QStringLiteral("2")}),
              0);
    QImageReader reader(bmp);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    out = reader.read();
    EXPECT_EQ(out.size(), QSize(400, 200));
    EXPECT_EQ(out.pixel(300, 75), kFill);
    EXPECT_EQ(out.pixel(150, 75), 0xFFFFFFFF);

    // A name without one of the four extensions gets ".bmp".
    ASSERT_EQ(ImageExportCommand::run({design, dir.filePath(QStringLiteral("card.jpeg"))}), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("card.jpeg.bmp"))));
    ASSERT_EQ(ImageExportCommand::run({design, dir.filePath(QStringLiteral("card.jpg"))}), 0);
    QImageReader jpeg(dir.filePath(QStringLiteral("card.jpg")));
    // Qt calls the format "jpeg" whatever the suffix; the command itself accepts only ".jpg" and
    // treats ".jpeg" as part of the name.
    EXPECT_EQ(jpeg.format(), QByteArray("jpeg"));
}

TEST(ExportImageCommand, PicturesRecordTheResolutionTheyWereDrawnAt)
{
    // A 4 x 2 inch design opens as 4 x 2 inches elsewhere. --dpi 250 draws two pixels a
    // unit, that is 200 dots an inch, and says so.
    QTemporaryDir dir;
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    addRect(doc, {100, 50, 100, 50}, 1);
    const QString design = saveDesign(doc, dir);
    struct Case {
        const char *name;
        const char *dpi;
        // The resolution expected in the file, which is the one really drawn and not always the
        // one asked for. At 250 dpi the page is 800 pixels wide: recorded as 200 that is 4 inches,
        // recorded as 250 it would be 3.2.
        int dotsPerInch;
    };
    const Case cases[] = {{"a.png", "300", 300}, {"a.jpg", "300", 300}, {"a.bmp", "300", 300},
                          {"b.png", "100", 100}, {"b.bmp", "100", 100}, {"c.png", "250", 200}};
    for (const Case &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_EQ(ImageExportCommand::run({design, path, QStringLiteral("--dpi"), QLatin1String(c.dpi)}), 0);
        const QImage back(path);
        ASSERT_FALSE(back.isNull()) << c.name;
        // QImage keeps whole dots per metre, so 300 dpi is held as 11811 and reads back as
        // 299.9994. The tolerance covers this rounding.
        EXPECT_NEAR(back.dotsPerMeterX() * 0.0254, c.dotsPerInch, 0.05) << c.name << " at " << c.dpi;
        EXPECT_NEAR(back.dotsPerMeterY() * 0.0254, c.dotsPerInch, 0.05) << c.name << " at " << c.dpi;
        EXPECT_NEAR(back.width() / (back.dotsPerMeterX() * 0.0254), 4.0, 0.01) << c.name << " is 4 inches wide";
    }
}

TEST(ExportImageCommand, FailuresAndUsage)
{
    QTemporaryDir dir;
    CVellixDoc doc;
    const QString design = saveDesign(doc, dir);
    RecordingPrompt prompt;
    // Declared after the prompt and so destroyed before it, while the object it was given still
    // exists.
    ScopedPrompt scoped(prompt);

    // The encoder can't write: "Failed to save.", exit 1.
    EXPECT_EQ(ImageExportCommand::run({design, dir.filePath(QStringLiteral("no/such/folder/x.png"))}), 1);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Failed to save.")});

    // A folder named as the output: refused, and no picture named after it either.
    prompt.clear();
    const QString folder = dir.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(ImageExportCommand::run({design, folder}), 1);
    EXPECT_EQ(prompt.texts(), QStringList{folder + QStringLiteral(" is a folder. Name the picture file to write.")});
    // The folder's name has no picture extension, so the appending rule alone would have turned it
    // into "pictures.bmp" beside the folder.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral(".bmp")));
    EXPECT_TRUE(QDir(folder).isEmpty());

    // A design that can't be read: the document's own message, exit 1, nothing written.
    prompt.clear();
    const QString garbage = dir.filePath(QStringLiteral("garbage.dsgf"));
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x03xyz\x01");
    // QFile buffers its writes, so the bytes must be flushed by closing before the command reads
    // the file.
    f.close();
    const QString out = dir.filePath(QStringLiteral("never.png"));
    EXPECT_EQ(ImageExportCommand::run({garbage, out}), 1);
    // An ASSERT, since first() on an empty list is not allowed.
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_FALSE(prompt.texts().first().isEmpty());
    EXPECT_FALSE(QFile::exists(out));
    prompt.clear();
    EXPECT_EQ(ImageExportCommand::run({dir.filePath(QStringLiteral("missing.dsgf")), out}), 1);
    EXPECT_EQ(prompt.texts().size(), 1);

    // Usage errors: exit 2.
    const QStringList bad[] = {
        {design},
        {design, out, QStringLiteral("--dpi"), QStringLiteral("abc")},
        {design, out, QStringLiteral("--dpi"), QStringLiteral("50")},
        {design, out, QStringLiteral("--dpi"), QStringLiteral("100000")},
        {design, out, QStringLiteral("--side"), QStringLiteral("3")},
    };
    for (const QStringList &args : bad)
        EXPECT_EQ(ImageExportCommand::run(args), 2) << qPrintable(args.join(' '));
    // One check after the loop is enough: every argument list with an output names this same path,
    // and the two failed designs above used it as well.
    EXPECT_FALSE(QFile::exists(out));
}

TEST(ExportImageCommand, KeepsOrAppendsThePictureExtension)
{
    // Only the name is worked on, no file is needed. "card.JPG" keeps its case here, so the
    // lower-casing seen with "front.PNG" is a separate step of the export. In the last case the
    // dot belongs to a folder, which gives the file no extension.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("card.png"), QStringLiteral("card.png")},
        {QStringLiteral("card.JPG"), QStringLiteral("card.JPG")},
        {QStringLiteral("card.jpeg"), QStringLiteral("card.jpeg.bmp")},
        {QStringLiteral("card"), QStringLiteral("card.bmp")},
        {QStringLiteral("/tmp/a.gif/card"), QStringLiteral("/tmp/a.gif/card.bmp")},
    };
    for (const auto &[in, expected] : cases)
        EXPECT_EQ(ImageExportCommand::withPictureExtension(in), expected) << qPrintable(in);
}

TEST(RenderSide, PagesKeptByTheCallerAreNotReused)
{
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    doc.setFrontColor(0xFFFFF0C0);
    doc.setBackColor(0xFFC0F0FF);
    addRect(doc, {100, 50, 100, 50}, 1);
    const QImage front = renderSide(doc, 1, 3);
    const QImage back = renderSide(doc, 2, 3); // while the front is still held
    EXPECT_EQ(front.pixel(5, 5), 0xFFFFF0C0);
    EXPECT_EQ(front.pixel(450, 225), kFill);
    EXPECT_EQ(back.pixel(450, 225), 0xFFC0F0FF);
    QImage copy = front; // a copy shares, a change detaches
    copy.setPixel(0, 0, 0xFF000000);
    EXPECT_EQ(front.pixel(0, 0), 0xFFFFF0C0);
    {
        // A front page, so its buffer holds the rectangle at (450, 225). It is released at the
        // closing brace while front and back are still held; if the next page took over that
        // buffer without clearing it, the rectangle would show through at that pixel.
        const QImage dropped = renderSide(doc, 1, 3);
    }
    // A page drawn into a buffer given back is the side's colour all over again.
    const QImage again = renderSide(doc, 2, 3);
    EXPECT_EQ(again.pixel(450, 225), 0xFFC0F0FF);
    EXPECT_EQ(again, back);
}

TEST(ExportImageCommand, APageBeyondTheBitmapBudgetIsRefusedNamingItsSize)
{
    QTemporaryDir dir;
    CVellixDoc doc;
    // At 6 pixels a unit this is 38144 * 6 = 228864 by 44288 * 6 = 265728 pixels, about 61
    // thousand million, far above the budget.
    doc.setPageSize(38144, 44288);
    addRect(doc, {100, 50, 100, 50}, 1);
    const QString design = saveDesign(doc, dir);
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    const QString out = dir.filePath(QStringLiteral("big.png"));
    EXPECT_EQ(ImageExportCommand::run({design, out, QStringLiteral("--dpi"), QStringLiteral("600")}), 1);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "The page is 381.44 x 442.88 inches, 228864 x 265728 pixels at 600 dpi: too large to "
                                  "draw. A page may have at most 225000000 pixels (25 x 25 inches at 600 dpi).")});
    EXPECT_FALSE(QFile::exists(out));

    // The design still opens, and saves as it was.
    QFile original(design);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    CVellixDoc reopened;
    ASSERT_TRUE(reopened.onOpenDocument(design));
    // Opening must not shrink the page to the budget: the limit concerns drawing only, and a
    // changed size would be written back by the next save.
    EXPECT_EQ(reopened.pageWidth(), 38144);
    const QString again = dir.filePath(QStringLiteral("again.dsgf"));
    ASSERT_TRUE(reopened.onSaveDocument(again));
    QFile saved(again);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);

    // The budget is the largest page the size dialogs allow at 600 dpi; sizes near the int
    // range are worked out without overflow.
    const struct {
        int w, h;
        float scale;
        bool fits;
    } cases[] = {
        {2500, 2500, 6, true},     {2501, 2500, 6, false},   {5000, 5000, 3, true},
        {2147483647, 1, 6, false}, {2147483647, 0, 6, true}, {-2147483647, 2147483647, 6, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SideRenderer::fitsBudget(c.w, c.h, c.scale), c.fits) << c.w << " x " << c.h;
}

TEST(ExportImageCommand, ACurveWithANonFinitePointExportsWithoutIt)
{
    // Once a crash in the path clipper (fill style 37, a path gradient).
    QTemporaryDir dir;
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    auto curve = std::make_unique<CClosedCurve>(QPoint(10, 10), QPoint(90, 90));
    curve->m_fillStyle = 37;
    // Without the NaN point the remaining ones all have x = 10 and enclose no area, so the middle
    // of the curve's box, sampled at (50, 50), must stay white.
    curve->setPoints({{10, 10}, {std::numeric_limits<float>::quiet_NaN(), 50}, {10, 90}, {10, 10}});
    doc.addElement(std::move(curve));
    addRect(doc, {100, 50, 100, 50}, 1);
    const QString design = saveDesign(doc, dir);
    const QString png = dir.filePath(QStringLiteral("curve.png"));
    ASSERT_EQ(ImageExportCommand::run({design, png, QStringLiteral("--dpi"), QStringLiteral("100")}), 0);
    const QImage out(png);
    EXPECT_EQ(out.pixel(50, 50), 0xFFFFFFFF);
    // The rectangle was added after the curve, so its colour here shows that drawing went on past
    // the bad element.
    EXPECT_EQ(out.pixel(150, 75), kFill);
}

TEST(RenderSide, ElementsFarBeyondThePageCostOnlyThePagesPixels)
{
    // Bounds read from a file may be any int32: a path gradient (37, 42), a hatch (5) and a
    // linear gradient (25) over an element of two billion units a side paint the page only.
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    for (int style : {37, 42, 5, 25}) {
        // A side of 2000000000 still fits an int32, but at 6 pixels a unit it is 12000000000,
        // which does not. Scaled bounds therefore can't be held in an int before they are cut to
        // the page.
        auto rect = std::make_unique<CRectangle>(QPoint(-1000000000, -1000000000), QPoint(1000000000, 1000000000));
        rect->m_fillStyle = style;
        rect->m_fillColor = kFill;
        rect->m_patternColor = 0xFF000000;
        rect->m_lineWidth = 0;
        rect->m_shadow = 1;
        doc.addElement(std::move(rect));
        const QImage page = renderSide(doc, 1, float(pixelScaleForResolution(600)));
        ASSERT_EQ(page.size(), QSize(2400, 1200)) << style;
        // Only "not white" is asked for, because a gradient or hatch may put either of its
        // colours, or a mix, on this pixel.
        EXPECT_NE(page.pixel(1200, 600), 0xFFFFFFFF) << style;
        // Each style must be alone on the page. If the element stayed, it would still colour the
        // sampled pixel and hide a later style that paints nothing.
        doc.removeElement(doc.elements().back().get());
    }
}
