// Export As PDF: the page-size arithmetic, the binding of the PDF kit and its failures,
// the pages and their page images, the failure messages, and the vector form; PDFs are
// read back with poppler-utils.
#include "PdfExportSupport.h"
#include "export/PdfExport.h"
#include "export/PdfExportCommand.h"
#include "export/PdfKit.h"
#include "platform/IPrompt.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace PrintTest;
using namespace PdfTest;

namespace {
// LABEL_PROGRAM_DIR is a macro holding a string literal, joined to the file name at compile time.
// SetUp points PdfKit at this library, and the binding test returns to it after its failed
// attempts.
const QString kKit = QStringLiteral(LABEL_PROGRAM_DIR "/libPDFGen.so");

// Gives each test its own temporary folder and a kit path, and turns an export into records that
// can be checked: the messages shown, the progress calls and the image files that existed along
// the way. Those files are gone when the export returns, so they have to be noted while it runs.
class PdfExportTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here returns at once and keeps the test body from running, but
    // TearDown still runs.
    void SetUp() override
    {
        if (!havePoppler())
            GTEST_SKIP() << "poppler-utils is missing";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(images()));
        PdfKit::setLibraryPath(kKit);
    }
    // The library path is static and outlives the fixture. Some tests leave a missing library in
    // it, which must not reach the next test.
    void TearDown() override { PdfKit::setLibraryPath(QString()); }

    QString path(const QString &name) const { return dir.filePath(name); }
    QString images() const { return dir.filePath(QStringLiteral("images")); }
    // Bare names of the plain files, without their folder, so tests can compare them with names
    // such as imgtmp~pdf1.bmp.
    QStringList imagesLeft() const { return QDir(images()).entryList(QDir::Files); }

    // A postcard (two sides) of 850 x 1100 units: front and back each in their colour, a
    // box on the front and a text on the back.
    void makePostcard(CVellixDoc &doc)
    {
        doc.setPageSize(850, 1100);
        // Kind 3 is one of those with two sides; tests that expect two pages or six steps rely on
        // it.
        doc.setPublicationKind(3);
        doc.setFrontColor(kPageColour);
        doc.setBackColor(kBackColour);
        // The rectangle is left, top, width, height and the last number is the side. The box
        // covers 100 to 400 across and 100 to 300 down, which leaves the left margin in the bare
        // page colour for the colour checks.
        addBox(doc, {100, 100, 300, 200}, 1);
        addText(doc, QStringLiteral("Greetings"), {100, 500, 400, 60}, 2);
    }

    // Exports with the steps of the progress recorded, and what lay in the image folder at
    // each step.
    bool exportWith(const CVellixDoc &doc, PdfExportRequest request)
    {
        // The records start afresh on every call, so a test can export several times and check
        // each export by itself. breakFrontImage is not reset; it keeps what the test set.
        progressMaximum = -1;
        progressText.clear();
        steps = 0;
        seen.clear();
        ExportProgress progress;
        progress.start = [this](int maximum, const QString &text) {
            progressMaximum = maximum;
            progressText = text;
        };
        // Names pile up over the steps, with repeats, so seen.contains() tells whether an image
        // existed at any step, even if it was deleted later.
        progress.step = [this] {
            ++steps;
            seen << imagesLeft();
            // Spoils the front's page image once it is written (at the step that starts
            // the back of a postcard).
            QFile front(images() + QStringLiteral("/imgtmp~pdf1.bmp"));
            // exists() has to come before open(): WriteOnly would create a missing file, and an
            // image the export never wrote would then turn up in the folder. Opening also empties
            // the file, so nothing of the real picture is left.
            if (breakFrontImage && front.exists() && front.open(QIODevice::WriteOnly))
                front.write("not a picture");
        };
        ScopedPrompt scoped(recorder);
        recorder.clear();
        return PdfExport::exportPdf(doc, request, progress, images());
    }

    // Removed with all its contents when the fixture is destroyed, so PDFs and images need no
    // clean-up in the tests.
    QTemporaryDir dir;
    RecordingPrompt recorder;
    // Stays -1 when the export ends without calling start, which a real maximum can't be mistaken
    // for.
    int progressMaximum = -1;
    QString progressText;
    int steps = 0;
    QStringList seen;
    bool breakFrontImage = false;
};

// A file that can't be opened gives an empty array.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The colour at a place of a page, given as fractions of its width and height, is within a
// few steps of `expected` (page images may be stored compressed).
::testing::AssertionResult colourAt(const QImage &page, double xFraction, double yFraction, QRgb expected)
{
    // The fractions must be below 1, as 1.0 would address the column or row just past the edge.
    const QRgb c = page.pixel(int(page.width() * xFraction), int(page.height() * yFraction));
    // Red, green and blue are compared one by one and alpha is left out. With 0x20 expected, 0x1C
    // to 0x24 pass.
    if (std::abs(qRed(c) - qRed(expected)) <= 4 && std::abs(qGreen(c) - qGreen(expected)) <= 4 &&
        std::abs(qBlue(c) - qBlue(expected)) <= 4)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << QString::number(c, 16).toStdString() << " instead of "
                                         << QString::number(expected, 16).toStdString();
}
} // namespace

// The factor lies just under 2.54, so a product that would be whole loses one: 100 units at
// quality 5 are 500 pixels, and 500 x 2.54 / 5 comes to 253.999996, hence 253 and not 254. For 262
// units at quality 3 the result is 665.48, which gives 665 with either factor.
TEST(PdfPageSize, TruncatesWithTheSinglePrecisionFactor)
{
    struct Case {
        int units;
        float quality;
        int expected;
    };
    // 850 units at quality 3: 2550 pixels x 2.5399999618530273 / 3 = 2158.99997 gives 2158,
    // where an exact 2.54 would give 2159.
    const Case cases[] = {{850, 3, 2158}, {1100, 3, 2793}, {850, 1, 2158}, {850, 6, 2158},
                          {400, 2, 1015}, {262, 3, 665},   {100, 5, 253}};
    for (const Case &c : cases) {
        // Quality is the number of pixels per unit. pageLength divides it out again, which is why
        // 850 units give 2158 at quality 1, 3 and 6 alike.
        const int pixels = int(float(c.units) * c.quality);
        EXPECT_EQ(PdfExport::pageLength(pixels, c.quality), c.expected) << c.units << " units at " << c.quality;
    }
}

TEST(PdfPageSize, SidesOfEachPublicationKind)
{
    // Indexed by publication kind: kinds 0 and 2 have one side, the others two.
    const int expected[] = {1, 2, 1, 2, 2, 2, 2};
    for (int kind = 0; kind < 7; ++kind) {
        CVellixDoc doc;
        doc.setPublicationKind(kind);
        EXPECT_EQ(PdfExport::sideCount(doc), expected[kind]) << "kind " << kind;
    }
}

// Binding comes after rendering, so a kit that fails to bind leaves page images to clear away. The
// test checks that they are deleted, that no PDF appears, and that the failure doesn't stick to
// the shared PdfKit instance.
TEST_F(PdfExportTest, KitThatCannotBeBoundWritesNothingAndLeavesNoImages)
{
    struct Case {
        QString library;
        QStringList messages;
    };
    // The first library can't be loaded at all, the second fails at one of its functions. The
    // first message tells them apart; the closing one is the same.
    const Case cases[] = {
        {path(QStringLiteral("no-such-kit.so")),
         {QStringLiteral("Could not load PDF lib"), QStringLiteral("Unexpected error on PdfLibLoad!")}},
        {QStringLiteral(LABEL_KIT_MISSING_NAME),
         {QStringLiteral("1 Could not load a function from PDF lib"),
          QStringLiteral("Unexpected error on PdfLibLoad!")}},
    };
    CVellixDoc doc;
    makePostcard(doc);
    for (const Case &c : cases) {
        PdfKit::setLibraryPath(c.library);
        const QString out = path(QStringLiteral("never.pdf"));
        // The request holds the output file, the quality, the side (-1 for all of them) and
        // whether to write vectors.
        EXPECT_FALSE(exportWith(doc, {out, 1, -1, false}));
        EXPECT_EQ(recorder.texts(), c.messages) << qPrintable(c.library);
        EXPECT_EQ(recorder.entries().back().icon, PromptIcon::Error);
        EXPECT_FALSE(PdfKit::instance().isBound());
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_TRUE(seen.contains(QStringLiteral("imgtmp~pdf1.bmp"))) << "the pages were rendered first";
        EXPECT_TRUE(imagesLeft().isEmpty()) << "page images are deleted when binding fails too";
    }
    // A failed binding leaves the kit unloaded: the next export binds the real one.
    PdfKit::setLibraryPath(kKit);
    EXPECT_TRUE(exportWith(doc, {path(QStringLiteral("now.pdf")), 1, -1, false}));
    EXPECT_EQ(pdfPageCount(path(QStringLiteral("now.pdf"))), 2);
}

TEST_F(PdfExportTest, AllPagesGiveOnePagePerSideFrontFirst)
{
    CVellixDoc postcard;
    makePostcard(postcard);
    const QString out = path(QStringLiteral("postcard.pdf"));
    ASSERT_TRUE(exportWith(postcard, {out, 3, -1, false}));
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("PDF file has been successfully created at:\n") + out});
    EXPECT_EQ(progressText, QStringLiteral("Processing"));
    // Three steps for each of two sides; the maximum announced at the start has to match the steps
    // then counted.
    EXPECT_EQ(progressMaximum, 6);
    EXPECT_EQ(steps, 6) << "three steps a side";
    EXPECT_TRUE(seen.contains(QStringLiteral("imgtmp~pdf2.bmp")));
    EXPECT_TRUE(imagesLeft().isEmpty());

    ASSERT_EQ(pdfPageCount(out), 2);
    // 850 x 1100 units at quality 3: 2158 x 2793 hundredths of a centimetre, which the PDF
    // holds in whole points.
    const QSizeF size = pageSizePoints(out);
    // 2158 hundredths of a centimetre are 611.72 points and 2793 are 791.72. The tolerance of 0.5
    // accepts them rounded to 612 x 792 but not cut to 611 x 791.
    EXPECT_NEAR(size.width(), points(2158), 0.5);
    EXPECT_NEAR(size.height(), points(2793), 0.5);
    const QImage front = pdfPage(out, 1, 50, dir);
    const QImage back = pdfPage(out, 2, 50, dir);
    // 0.05 of the width is 42 units, left of both the box and the text, which start at 100, so
    // this place shows the bare page colour.
    EXPECT_TRUE(colourAt(front, 0.05, 0.5, kPageColour));
    // About 195 units across and 154 down, inside the box.
    EXPECT_TRUE(colourAt(front, 0.23, 0.14, kBoxColour));
    EXPECT_TRUE(colourAt(back, 0.05, 0.5, kBackColour));
    EXPECT_TRUE(pdfWords(out, 2).empty()) << "page images hold no text";

    CVellixDoc label;
    makeLabel(label); // one side
    addBox(label, {10, 10, 50, 50}, 1);
    const QString labelPdf = path(QStringLiteral("label.pdf"));
    ASSERT_TRUE(exportWith(label, {labelPdf, 2, -1, false}));
    EXPECT_EQ(pdfPageCount(labelPdf), 1);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(seen.contains(QStringLiteral("imgtmp~pdf2.bmp")));
}

// A single side halves the announced steps and leaves the other side's image unwritten. The back
// then is page 1 of the file, so its colour is looked up there.
TEST_F(PdfExportTest, CurrentPageOnTheBackRendersOnlySideTwo)
{
    CVellixDoc doc;
    makePostcard(doc);
    const QString out = path(QStringLiteral("back.pdf"));
    ASSERT_TRUE(exportWith(doc, {out, 1, 2, false}));
    EXPECT_EQ(progressMaximum, 3);
    EXPECT_TRUE(seen.contains(QStringLiteral("imgtmp~pdf2.bmp")));
    EXPECT_FALSE(seen.contains(QStringLiteral("imgtmp~pdf1.bmp")));
    EXPECT_TRUE(imagesLeft().isEmpty());
    ASSERT_EQ(pdfPageCount(out), 1);
    EXPECT_TRUE(colourAt(pdfPage(out, 1, 50, dir), 0.05, 0.5, kBackColour));
}

TEST_F(PdfExportTest, PagesThatCannotBeWrittenEndInTheirMessage)
{
    CVellixDoc doc;
    makePostcard(doc);
    const QString good = path(QStringLiteral("good.pdf"));
    const QString noFolder = path(QStringLiteral("no/such/folder/out.pdf"));
    struct Case {
        QString out;
        bool breakPageImage; // the front's page image is spoilt before the kit reads it
        int side;
        QString message;
    };
    const Case cases[] = {
        // The file itself can't be made: its true reason, whichever pages are exported.
        {noFolder, false, -1, noFolder + QStringLiteral(" contains an invalid path.")},
        {noFolder, false, 1, noFolder + QStringLiteral(" contains an invalid path.")},
        // A page image the kit can't read: the front's, so the first page is checked too.
        {good, true, -1, QStringLiteral("Error writing to pdf file. Make sure the file is not open.")},
    };
    // A complete file is written first, so that each failed export can be checked to leave its
    // bytes as they were.
    ASSERT_TRUE(exportWith(doc, {good, 1, -1, false}));
    const QByteArray before = readAll(good);
    for (const Case &c : cases) {
        // Assigned for every case, since exportWith leaves the flag as it finds it.
        breakFrontImage = c.breakPageImage;
        EXPECT_FALSE(exportWith(doc, {c.out, 1, c.side, false})) << c.side;
        EXPECT_EQ(recorder.texts(), QStringList{c.message}) << c.side;
        EXPECT_EQ(recorder.entries().front().icon, PromptIcon::Error);
        EXPECT_TRUE(imagesLeft().isEmpty());
        EXPECT_EQ(readAll(good), before) << "a failed export leaves the file that was there";
    }
}

// A band takes as many whole rows as its pixel limit allows, cut to a multiple of 8 but at least
// 8, and the last band takes the rest. Rows are then mapped to page lengths in whole numbers,
// where rounding could open gaps, so each band must start exactly where the one before it ends.
TEST(PdfPageBands, BandsOfWholeRowsMeetWithoutGapOnThePage)
{
    struct Case {
        QSize pixels;
        int pageHeight;
        qint64 bandPixels;
        std::vector<int> firstRows;
        std::vector<int> tops;
    };
    // For the second case, 8000 / 100 gives 80 rows, and row 80 lies at 80 x 2116 / 250 = 677.12,
    // hence 677. In the third, 1250 / 100 gives 12 rows, cut to 8. In the fourth, 50 / 100000
    // gives 0, raised to 8, and row 8 of 20 lies at 40 of 100.
    const Case cases[] = {
        // Within one band: the page is one image.
        {{2550, 3300}, 2793, PageBands::kBandPixels, {0}, {0}},
        // 100 x 250 pixels in bands of 80 rows (8000 pixels): the last band is what is left.
        {{100, 250}, 2116, 8000, {0, 80, 160, 240}, {0, 677, 1354, 2031}},
        // Band rows are cut to a multiple of 8, and never below 8.
        {{100, 100}, 846, 1250, {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96}, {}},
        {{100000, 20}, 100, 50, {0, 8, 16}, {0, 40, 80}},
    };
    for (const Case &c : cases) {
        const std::vector<PageBand> bands = PageBands::bands(c.pixels, c.pageHeight, c.bandPixels);
        std::vector<int> firstRows, tops;
        int rows = 0, next = 0;
        for (const PageBand &b : bands) {
            firstRows.push_back(b.firstRow);
            tops.push_back(b.top);
            // next is the end of the band above. For 100 x 250 pixels the heights are 677, 677,
            // 677 and 85, which add up to 2116.
            EXPECT_EQ(b.top, next) << "no gap, no overlap";
            next = b.top + b.height;
            rows += b.rows;
        }
        EXPECT_EQ(firstRows, c.firstRows) << c.pixels.width() << " x " << c.pixels.height();
        // An empty list means the case doesn't spell out its tops; the checks for gaps and for the
        // page's end still hold for it.
        if (!c.tops.empty()) {
            EXPECT_EQ(tops, c.tops);
        }
        EXPECT_EQ(rows, c.pixels.height());
        EXPECT_EQ(next, c.pageHeight) << "the last band ends at the page's end";
    }
}

// Exports one document twice, as whole page images and in bands, and compares the drawn pages.
// Splitting a page may change the image files, but not the page count, the page size, the look or
// the progress steps.
TEST_F(PdfExportTest, APageTooLargeForOneImageIsPlacedInBands)
{
    CVellixDoc doc;
    makePostcard(doc);
    // A box across several band edges; bands of 100 rows at quality 1.
    addBox(doc, {400, 150, 300, 700}, 1, qRgb(0x20, 0x90, 0x30));
    const QString whole = path(QStringLiteral("whole.pdf"));
    const QString banded = path(QStringLiteral("banded.pdf"));
    ASSERT_TRUE(exportWith(doc, {whole, 1, -1, false}));
    PdfExportRequest request{banded, 1, -1, false};
    // At quality 1 the page is 850 pixels wide, so this allows 100 rows, which the cut to a
    // multiple of 8 makes 96. The 1100 rows then need twelve bands, the last of 44 rows.
    request.bandPixels = 850 * 100;
    ASSERT_TRUE(exportWith(doc, request));
    EXPECT_TRUE(seen.contains(QStringLiteral("imgtmp~pdf1_11.bmp")));
    EXPECT_TRUE(seen.contains(QStringLiteral("imgtmp~pdf2_1.bmp")));
    EXPECT_TRUE(imagesLeft().isEmpty());
    // Steps count sides and not bands: still three for each of the two.
    EXPECT_EQ(steps, 6);

    ASSERT_EQ(pdfPageCount(banded), 2);
    EXPECT_EQ(pageSizePoints(banded), pageSizePoints(whole));
    const QImage a = pdfPage(whole, 1, 30, dir);
    const QImage b = pdfPage(banded, 1, 30, dir);
    // The loop below compares pixel by pixel, which needs pages of equal size.
    ASSERT_EQ(a.size(), b.size());
    // Counts the pixels where a channel is off by more than colourAt allows. Up to half a percent
    // may differ, which leaves room for small differences along edges.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += !colourAt(b, double(x) / a.width(), double(y) / a.height(), a.pixel(x, y));
    EXPECT_LT(differing, a.width() * a.height() / 200) << "the banded page looks as the whole one";
    EXPECT_TRUE(colourAt(pdfPage(banded, 2, 30, dir), 0.05, 0.5, kBackColour));
}

TEST_F(PdfExportTest, APageBeyondTheLargestDrawnIsRefusedUpFront)
{
    CVellixDoc doc;
    makeLabel(doc);
    doc.setPageSize(3000, 3000); // 30 x 30 inches: 18000 x 18000 pixels at quality 6
    const QString out = path(QStringLiteral("huge.pdf"));
    EXPECT_FALSE(exportWith(doc, {out, 6, -1, false}));
    // 18000 x 18000 is 324000000 pixels, over the limit of 225000000, which is 15000 x 15000.
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral(
                                    "The page is 30.00 x 30.00 inches, 18000 x 18000 pixels at 600 dpi: too large to "
                                    "draw. A page may have at most 225000000 pixels (25 x 25 inches at 600 dpi).")});
    EXPECT_EQ(steps, 0) << "nothing drawn";
    EXPECT_FALSE(QFile::exists(out));
}

// Both forms of export are run with a prompt that opens the PDF while the message is being shown,
// so a message sent before the file is finished would be caught by its page count.
TEST_F(PdfExportTest, SuccessIsToldOnlyOnceTheFileIsComplete)
{
    // Reads the file back at the moment the message is shown.
    class CheckingPrompt : public RecordingPrompt {
    public:
        QString pdf;
        // Stays -1 if no message comes.
        int pagesWhenTold = -1;
        void message(const QString &text, PromptIcon icon) override
        {
            // Counted before the message is passed on, at the very moment a user would be told.
            pagesWhenTold = pdfPageCount(pdf);
            RecordingPrompt::message(text, icon);
        }
    };
    CVellixDoc doc;
    makePostcard(doc);
    for (const bool vector : {false, true}) {
        CheckingPrompt checking;
        checking.pdf = path(QStringLiteral("told.pdf"));
        // Without this the second round could count the pages of the file the first one left.
        QFile::remove(checking.pdf);
        ScopedPrompt scoped(checking);
        // Calls exportPdf directly, because exportWith would put the fixture's own recorder in
        // place of this prompt. The empty progress has neither callback set, so the export must
        // also work without them.
        ASSERT_TRUE(PdfExport::exportPdf(doc, {checking.pdf, 1, -1, vector}, {}, images()));
        EXPECT_EQ(checking.texts(), QStringList{PdfExport::written(checking.pdf)});
        EXPECT_EQ(checking.pagesWhenTold, 2) << "vector " << vector;
    }
}

// The same document is written in both forms. The vector one must match the other in page size and
// colours while its words can be read back, and it must do so without page images and in a much
// smaller file.
TEST_F(PdfExportTest, VectorPdfKeepsTextAsTextOnPagesOfTheSameSize)
{
    CVellixDoc doc;
    makePostcard(doc);
    addText(doc, QStringLiteral("Sharp words"), {100, 400, 500, 60}, 1);
    const QString bitmapPdf = path(QStringLiteral("bitmap.pdf"));
    const QString vectorPdf = path(QStringLiteral("vector.pdf"));
    ASSERT_TRUE(exportWith(doc, {bitmapPdf, 3, -1, false}));
    ASSERT_TRUE(exportWith(doc, {vectorPdf, 3, -1, true}));
    // Just the second export's message, as exportWith clears the recorder before each run.
    EXPECT_EQ(recorder.texts(),
              QStringList{QStringLiteral("PDF file has been successfully created at:\n") + vectorPdf});
    EXPECT_EQ(steps, 6);
    // An empty folder adds nothing to seen, so the joined text is empty if no step found an image.
    EXPECT_TRUE(seen.join(QString()).isEmpty()) << "no page images";

    ASSERT_EQ(pdfPageCount(vectorPdf), 2);
    EXPECT_EQ(pageSizePoints(vectorPdf), pageSizePoints(bitmapPdf));
    // The parentheses around the list are needed: the preprocessor would take the comma inside the
    // braces as one between macro arguments.
    EXPECT_EQ(wordTexts(pdfWords(vectorPdf, 1)), (QStringList{QStringLiteral("Sharp"), QStringLiteral("words")}));
    EXPECT_EQ(wordTexts(pdfWords(vectorPdf, 2)), QStringList{QStringLiteral("Greetings")});
    const QImage front = pdfPage(vectorPdf, 1, 50, dir);
    EXPECT_TRUE(colourAt(front, 0.05, 0.5, kPageColour));
    EXPECT_TRUE(colourAt(front, 0.23, 0.14, kBoxColour));
    EXPECT_LT(fileSize(vectorPdf) * 10, fileSize(bitmapPdf));

    // The current page only, and an unwritable file.
    ASSERT_TRUE(exportWith(doc, {vectorPdf, 3, 2, true}));
    // The two-page file of the same name is replaced and not added to.
    EXPECT_EQ(pdfPageCount(vectorPdf), 1);
    EXPECT_EQ(wordTexts(pdfWords(vectorPdf, 1)), QStringList{QStringLiteral("Greetings")});
    const QString bad = path(QStringLiteral("no/such/folder/out.pdf"));
    EXPECT_FALSE(exportWith(doc, {bad, 3, -1, true}));
    EXPECT_EQ(recorder.texts(), QStringList{bad + QStringLiteral(" contains an invalid path.")});
}

// Runs the command on a saved design and tells the outcomes apart by exit code: 0 for a written
// PDF, 1 for an export that failed, 2 for arguments it refuses.
TEST_F(PdfExportTest, CommandLineExportsSidesAtTheQualityOrAsVectors)
{
    CVellixDoc doc;
    makePostcard(doc);
    const QString design = path(QStringLiteral("postcard.dsgf"));
    // The command gets the design as a file path, so the document has to be on disk first.
    ASSERT_TRUE(doc.onSaveDocument(design));
    const QString out = path(QStringLiteral("cli.pdf"));
    // Runs the command with its messages going to the recorder, cleared first so that each run is
    // checked alone, and returns the exit code.
    const auto run = [&](const QStringList &args) {
        ScopedPrompt scoped(recorder);
        recorder.clear();
        return PdfExportCommand::run(args);
    };
    ASSERT_EQ(run({design, out}), 0);
    EXPECT_EQ(pdfPageCount(out), 2);
    ASSERT_EQ(run({design, out, QStringLiteral("--vector"), QStringLiteral("--side"), QStringLiteral("back")}), 0);
    EXPECT_EQ(pdfPageCount(out), 1);
    EXPECT_EQ(wordTexts(pdfWords(out, 1)), QStringList{QStringLiteral("Greetings")});
    ASSERT_EQ(run({design, out, QStringLiteral("--quality"), QStringLiteral("1"), QStringLiteral("--side"),
                   QStringLiteral("front")}),
              0);
    // Front and back differ in colour, so this shows which side was exported.
    EXPECT_TRUE(colourAt(pdfPage(out, 1, 50, dir), 0.05, 0.5, kPageColour));

    PdfKit::setLibraryPath(path(QStringLiteral("missing.so")));
    EXPECT_EQ(run({design, out}), 1);
    EXPECT_EQ(recorder.texts().last(), QStringLiteral("Unexpected error on PdfLibLoad!"));

    // A missing output file, qualities 0 and 7, a quality together with --vector, and an unknown
    // side are each refused.
    const QStringList bad[] = {
        {design},
        {design, out, QStringLiteral("--quality"), QStringLiteral("7")},
        {design, out, QStringLiteral("--quality"), QStringLiteral("0")},
        {design, out, QStringLiteral("--quality"), QStringLiteral("2"), QStringLiteral("--vector")},
        {design, out, QStringLiteral("--side"), QStringLiteral("middle")},
    };
    // The kit path still names the missing library, yet the code is 2 and not 1: bad arguments are
    // turned down before an export could fail on the kit.
    for (const QStringList &args : bad)
        EXPECT_EQ(run(args), 2) << qPrintable(args.join(' '));
}
