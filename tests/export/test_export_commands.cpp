// PDF Options (its checks, Browse and the vector choice), the Export As PDF command as the
// design view runs it, and Save As Image with its name rules and the resolution.
#include "PdfExportSupport.h"
#include "export/PdfKit.h"
#include "export/PdfOptions.h"
#include "export/SaveAsImage.h"
#include "export/ui/CPDFOptionsDlg.h"
#include "export/ui/ExportCommands.h"
#include "platform/AppContext.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <gtest/gtest.h>

using namespace PrintTest;

namespace {
// Compared whole with what the prompt recorded, so a change of wording or of the line break in the
// program fails the tests that expect this question.
const QString kSlow = QStringLiteral("This may take a few minutes to process the PDF file.\nDo you want to continue?");
const QString kNoName = QStringLiteral("Please enter a PDF filename by clicking on the Browse button.");

// Keeps the application's working folder and image resolution as a test found them.
class AppContextKeeper {
public:
    // Copies the whole context rather than referring to it, so the destructor can put everything
    // back even when a failed ASSERT leaves the test early. It has to be declared before the
    // test's first change to the context.
    AppContextKeeper() : m_saved(appContext()) {}
    ~AppContextKeeper() { appContext() = m_saved; }

private:
    AppContext m_saved;
};
} // namespace

// Each row is one call of confirm(). With a name given, the rows of quality 1 and 3 pass without a
// question, while those of 4 and 6 ask first and let the answer decide. A blank name is refused
// whatever the answer would be.
TEST(PdfOptions, OkNeedsANameAndAsksBeforeLongExports)
{
    struct Case {
        const char *typed;
        bool all;
        int quality;
        int sides;
        // The rows accepted without a prompt carry No, so a question that should not appear would
        // show up in the recorded texts and could also turn the row down.
        PromptAnswer answer;
        bool accepted;
        QStringList shown;
        // Compared only for accepted rows. confirm() changes the caller's string in place: "
        // out.pdf " comes back as "out.pdf", while "out" gets no extension here, unlike a name
        // from browse().
        const char *name; // as taken
    };
    const Case cases[] = {
        {"", true, 3, 1, PromptAnswer::Yes, false, {kNoName}, ""},
        {"   ", true, 3, 2, PromptAnswer::Yes, false, {kNoName}, ""},
        {" out.pdf ", true, 3, 2, PromptAnswer::No, true, {}, "out.pdf"},
        {"out", false, 1, 2, PromptAnswer::No, true, {}, "out"}, // typed names are taken as typed
        {"out.pdf", false, 4, 1, PromptAnswer::Yes, true, {kSlow}, "out.pdf"},
        {"out.pdf", true, 4, 2, PromptAnswer::No, false, {kSlow}, "out.pdf"},
        {"out.pdf", false, 6, 1, PromptAnswer::No, false, {kSlow}, "out.pdf"},
    };
    for (const Case &c : cases) {
        RecordingPrompt recorder;
        recorder.setDefaultAnswer(c.answer);
        ScopedPrompt scoped(recorder);
        QString name = QString::fromLatin1(c.typed);
        EXPECT_EQ(PdfOptions::confirm(name, c.all, c.quality, c.sides), c.accepted) << c.typed << " q" << c.quality;
        EXPECT_EQ(recorder.texts(), c.shown) << c.typed << " q" << c.quality;
        // Rows without a prompt have no first entry to look at. Both the missing-name message and
        // the long-export question carry the warning icon.
        if (!recorder.entries().empty()) {
            EXPECT_EQ(recorder.entries().front().icon, PromptIcon::Warning);
        }
        if (c.accepted) {
            EXPECT_EQ(name, QLatin1String(c.name));
        }
    }
}

// The ending is matched without regard to case and then left as it was, so "out.PDF" stays. Only
// the end of the path counts: "/d.pdf/out" still gets the extension, and "out.txt" becomes
// "out.txt.pdf" instead of losing its own.
TEST(PdfOptions, BrowseAppendsPdfUnlessThere)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/d/out", "/d/out.pdf"},         {"/d/out.pdf", "/d/out.pdf"},     {"/d/out.PDF", "/d/out.PDF"},
        {"/d/out.txt", "/d/out.txt.pdf"}, {"/d.pdf/out", "/d.pdf/out.pdf"},
    };
    for (const auto &[in, expected] : cases)
        EXPECT_EQ(PdfOptions::withPdfExtension(QLatin1String(in)), QLatin1String(expected)) << in;

    AppContextKeeper keep;
    appContext().workingFolder = QStringLiteral("/start/here");
    ScriptedFileChooser chooser;
    ScopedFileChooser scoped(chooser);
    // Answers are used up in order, one for each browse() below.
    chooser.scriptAnswer(QStringLiteral("/chosen/report"));
    chooser.scriptAnswer(QStringList{}); // cancelled
    EXPECT_EQ(PdfOptions::browse(), QStringLiteral("/chosen/report.pdf"));
    // The working folder takes the chosen path as the chooser gave it, file name included and
    // without the added ".pdf". The cancelled second call must leave that value alone.
    EXPECT_EQ(appContext().workingFolder, QStringLiteral("/chosen/report"));
    EXPECT_EQ(PdfOptions::browse(), QString());
    EXPECT_EQ(appContext().workingFolder, QStringLiteral("/chosen/report"));
    ASSERT_EQ(chooser.requests().size(), 2u);
    EXPECT_EQ(chooser.requests()[0].filter, QStringLiteral("PDF file(*.pdf)|*.pdf|"));
    // This is the folder from before the first call; browse() replaced it only after the chooser
    // had answered.
    EXPECT_EQ(chooser.requests()[0].startFolder, QStringLiteral("/start/here"));
    EXPECT_TRUE(chooser.requests()[0].overwritePrompt);
}

TEST(CPDFOptionsDlg, OpensWithTheDefaultsAndRemembersTheVectorChoice)
{
    QTemporaryDir dir;
    // An ini file in the temporary folder keeps the test away from the user's own settings and
    // lets a second dialog read what the first one stored.
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    RecordingPrompt recorder;
    ScopedPrompt scoped(recorder);
    {
        // The inner block destroys this dialog before the settings are read, so the checks after
        // it see what outlives the dialog.
        CPDFOptionsDlg dialog(2, settings);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PDF Options"));
        EXPECT_TRUE(dialog.fileNameEdit()->text().isEmpty());
        EXPECT_TRUE(dialog.allPagesButton()->isChecked());
        EXPECT_EQ(dialog.qualityList()->count(), 6);
        EXPECT_EQ(dialog.qualityList()->currentText(), QStringLiteral("3"));
        EXPECT_FALSE(dialog.vectorBox()->isChecked());
        EXPECT_EQ(dialog.vectorBox()->text(), QStringLiteral("Keep texts and shapes sharp (vector PDF)"));

        // The dialog must be shown first: isVisible() would be false for one that was never
        // opened, and the refused accept() could not be told from a close.
        dialog.show();
        dialog.accept(); // no name yet
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(recorder.texts(), QStringList{kNoName});

        // Browse puts the chosen name, with its extension, into the box.
        AppContextKeeper keep;
        ScriptedFileChooser chooser;
        ScopedFileChooser scopedChooser(chooser);
        chooser.scriptAnswer(dir.filePath(QStringLiteral("flyer")));
        dialog.browseButton()->click();
        EXPECT_EQ(dialog.fileNameEdit()->text(), dir.filePath(QStringLiteral("flyer.pdf")));

        // A vector PDF has no quality: quality 6 asks nothing then.
        recorder.clear();
        dialog.currentPageButton()->setChecked(true);
        // Index 5 is the sixth entry, quality 6, which would ask the long-export question if the
        // PDF were not a vector one.
        dialog.qualityList()->setCurrentIndex(5);
        dialog.vectorBox()->setChecked(true);
        EXPECT_FALSE(dialog.qualityList()->isEnabled());
        dialog.accept();
        EXPECT_TRUE(recorder.texts().isEmpty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.fileName(), dir.filePath(QStringLiteral("flyer.pdf")));
        EXPECT_FALSE(dialog.exportAll());
        // Ticking the vector box disables the list but does not reset it, so the chosen 6 is still
        // returned.
        EXPECT_EQ(dialog.quality(), 6);
        EXPECT_TRUE(dialog.vector());
    }
    EXPECT_EQ(settings.value(PdfOptions::kVectorSetting).toInt(), 1);
    // A second dialog on the same settings stands for the next time the user opens it.
    CPDFOptionsDlg again(2, settings);
    EXPECT_TRUE(again.vectorBox()->isChecked());
    EXPECT_TRUE(again.fileNameEdit()->text().isEmpty()) << "the name is not remembered";
}

TEST(ExportCommands, ExportPdfRunsTheDialogThenTheExport)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils is missing";
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    PdfKit::setLibraryPath(QStringLiteral(LABEL_PROGRAM_DIR "/libPDFGen.so"));
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    // Kind 3 has two sides, which makes side 2 a valid current side and lets the page count tell
    // "current page" from "all pages".
    doc.setPublicationKind(3);
    doc.setBackColor(kBackColour);
    doc.setCurrentSide(2);
    const QString out = dir.filePath(QStringLiteral("card.pdf"));
    RecordingPrompt recorder;
    ScopedPrompt scoped(recorder);
    int repaints = 0;
    const ExportCommands::Target target{doc, settings, nullptr, [&] { ++repaints; }, {}, {}};

    // The hook takes the place of running the dialog, so no user is needed. Returning false is a
    // cancel: no export, no repaint and no message.
    ExportCommands::hooks().runOptions = [](CPDFOptionsDlg &) { return false; };
    EXPECT_FALSE(ExportCommands::exportPdf(target));
    EXPECT_EQ(repaints, 0);
    EXPECT_TRUE(recorder.texts().isEmpty());

    ExportCommands::hooks().runOptions = [&](CPDFOptionsDlg &dialog) {
        dialog.fileNameEdit()->setText(out);
        dialog.currentPageButton()->setChecked(true);
        // Goes through the dialog's own checks instead of just returning true, so a refused name
        // would also stop the export.
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    };
    EXPECT_TRUE(ExportCommands::exportPdf(target));
    // The hook refers to local variables and the hooks outlive this test. Both the hook and the
    // library path are reset before the first ASSERT that could return early.
    ExportCommands::hooks() = {};
    PdfKit::setLibraryPath(QString());
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("PDF file has been successfully created at:\n") + out});
    ASSERT_EQ(pdfPageCount(out), 1) << "the current side only";
    const QImage page = pdfPage(out, 1, 50, dir);
    // The back's colour proves that side 2 was exported. A difference of up to 4 is allowed
    // because the page is an image that may have been stored compressed.
    EXPECT_NEAR(qBlue(page.pixel(20, 20)), qBlue(kBackColour), 4);
    EXPECT_NEAR(qRed(page.pixel(20, 20)), qRed(kBackColour), 4);
}

TEST(SaveAsImage, NameFollowsTheFilterUnlessItEndsInAKnownExtension)
{
    struct Case {
        const char *typed;
        // Zero-based position in the filter list: 0 adds ".bmp", 1 ".jpg" and 3 ".png" when the
        // typed name has no known extension.
        int filter;
        const char *written;
        const char *format;
    };
    const Case cases[] = {
        {"card.jpeg", 1, "card.jpeg.jpg", "jpeg"}, // only the four three-letter extensions count
        {"card", 3, "card.png", "png"},
        {"card.png", 0, "card.png", "png"}, // the extension, not the filter, picks the encoder
        {"card.GIF", 0, "card.gif", "gif"}, // written with the extension lower-cased
        {"card.txt", 0, "card.txt.bmp", "bmp"},
    };
    QTemporaryDir dir;
    AppContextKeeper keep;
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    for (const Case &c : cases) {
        ScriptedFileChooser chooser;
        ScopedFileChooser scoped(chooser);
        chooser.scriptAnswer(dir.filePath(QLatin1String(c.typed)));
        chooser.scriptFilter(c.filter);
        // At 100 dpi a unit is one pixel, so the 400 x 200 page gives an image of the same
        // numbers.
        ASSERT_TRUE(SaveAsImage::run(doc, [](int) { return std::optional<int>(100); })) << c.typed;
        QImageReader reader(dir.filePath(QLatin1String(c.written)));
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.typed;
        EXPECT_EQ(reader.size(), QSize(400, 200)) << c.typed;
        EXPECT_EQ(chooser.requests().front().filter, SaveAsImage::kFilter);
        EXPECT_EQ(chooser.requests().front().selectedFilter, 0);
        // As with the PDF's Browse, the path is stored as typed, before any extension is added or
        // lower-cased.
        EXPECT_EQ(appContext().workingFolder, dir.filePath(QLatin1String(c.typed)));
    }
}

TEST(SaveAsImage, CurrentSideAtTheChosenResolution)
{
    QTemporaryDir dir;
    AppContextKeeper keep;
    appContext().imageResolution = 300;
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    doc.setFrontColor(0xFFFFFFFF);
    doc.setBackColor(0xFFFFFFFF);
    addBox(doc, {0, 0, 100, 100}, 1);
    // The two boxes share no area, so a probe inside one of them tells which side was drawn.
    addBox(doc, {300, 100, 100, 100}, 2);
    doc.setCurrentSide(2);
    ScriptedFileChooser chooser;
    ScopedFileChooser scoped(chooser);
    RecordingPrompt recorder;
    ScopedPrompt scopedPrompt(recorder);
    const QString out = dir.filePath(QStringLiteral("back.png"));

    // Cancel in the resolution dialog keeps the resolution (300 dpi: 3 pixels a unit).
    std::vector<int> offered;
    chooser.scriptAnswer(out);
    ASSERT_TRUE(SaveAsImage::run(doc, [&](int current) {
        offered.push_back(current);
        return std::optional<int>();
    }));
    QImage image(out);
    EXPECT_EQ(image.size(), QSize(1200, 600));
    // At 3 pixels a unit the back's box covers x 900 to 1200 and y 300 to 600, so this point lies
    // inside it. The next probe, (100, 100), lies where the front's box would cover 0 to 300 both
    // ways.
    EXPECT_EQ(image.pixel(1000, 400), kBoxColour) << "the back's box";
    EXPECT_EQ(image.pixel(100, 100), 0xFFFFFFFF) << "not the front's";
    EXPECT_FALSE(image.hasAlphaChannel());

    // OK stores the chosen resolution for the next time.
    chooser.scriptAnswer(out);
    ASSERT_TRUE(SaveAsImage::run(doc, [&](int current) {
        offered.push_back(current);
        return std::optional<int>(200);
    }));
    EXPECT_EQ(QImage(out).size(), QSize(800, 400));
    EXPECT_EQ(appContext().imageResolution, 200);
    // The second run is offered 300 again: the cancel before it stored nothing, and its own 200 is
    // stored only after the callback returns.
    EXPECT_EQ(offered, (std::vector<int>{300, 300}));

    // Cancelling the file choice writes nothing and asks nothing; an encoder failure says so.
    EXPECT_FALSE(SaveAsImage::run(doc, [&](int) -> std::optional<int> {
        ADD_FAILURE() << "no resolution without a file";
        return std::nullopt;
    }));
    chooser.scriptAnswer(dir.filePath(QStringLiteral("no/such/folder/x.png")));
    EXPECT_FALSE(SaveAsImage::run(doc, {}));
    // The recorder is not cleared in this test, so the single text also shows that the two saves
    // and the cancelled choice put up no message.
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("Failed to save.")});
}
