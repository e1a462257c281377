/*
 * Checks saving a design as a template, listing templates and backgrounds, and drawing a preview.
 * Recording prompts and a scripted file chooser take the place of dialogs, so each test can state
 * what the user would have been told or asked. Saving is checked from both sides: the written file
 * is reread for what it must lack, and the open design is compared with its state before. Folder
 * tests rely on a fixture that has to exist before templates are written or listed.
 */
#include "setup/TemplateFiles.h"

#include "SetupTestSupport.h"
#include "elements/PictureElements.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
const QString kDescriptor =
    QStringLiteral("type=delimitedtext::file=/data/addresses.csv::delimiter=,::hascolnames=yes");

// A two-sided design with a background on each side around a rectangle, linked to data,
// saved and unmodified.
struct LinkedDesign {
    CVellixDoc doc;
    // Plain pointers to elements the document owns, kept to recognise the very same objects after
    // a save.
    std::vector<CElement *> order;
    LinkedDesign()
    {
        doc.setPublicationKind(3);
        order.push_back(doc.addElement(std::make_unique<CBkgImage>(nullptr, 400, 200)));
        order.push_back(doc.addElement(std::make_unique<CRectangle>(QPoint(10, 20), QPoint(110, 120))));
        auto back = std::make_unique<CBkgImage>(nullptr, 400, 200);
        // The side is set before the move, which leaves `back` empty.
        back->m_side = 2;
        order.push_back(doc.addElement(std::move(back)));
        doc.setDescriptor(kDescriptor);
        doc.setPathName(QStringLiteral("/designs/card.dsgf"));
        doc.select(order[1]);
        // Comes last, so that none of the set-up steps above leaves the design marked as modified.
        doc.setModified(false);
    }
    // A failed ASSERT leaves only this helper, not the calling test. It protects the indexing
    // below.
    void expectAsItWas() const
    {
        ASSERT_EQ(doc.elementCount(), 3);
        // Compares addresses, so the backgrounds must return to positions 0 and 2 as the same
        // objects; equal copies would not do.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(doc.elementAt(i), order[size_t(i)]) << i;
        EXPECT_EQ(doc.descriptor(), kDescriptor);
        EXPECT_FALSE(doc.isModified());
        // Saving a template must not make the design take over the template's path.
        EXPECT_EQ(doc.pathName(), QStringLiteral("/designs/card.dsgf"));
        EXPECT_EQ(doc.selection(), std::vector<CElement *>{order[1]});
    }
};
} // namespace

// The comparison ignores case and keeps what was typed, so ".LBFT" stays. Another kind's extension
// does not count: "/t/sign.lbft" as kind 6 becomes "/t/sign.lbft.sgnt". Kind 9 has no extension
// and the path is left alone.
TEST(TemplateFiles, TargetPathAppendsTheKindsExtensionUnlessItIsThere)
{
    struct Case {
        const char *chosen;
        int kind;
        const char *expected;
    } cases[] = {
        {"/t/address", 0, "/t/address.lbft"},         {"/t/address.LBFT", 0, "/t/address.LBFT"},
        {"/t/address.txt", 0, "/t/address.txt.lbft"}, {"/t/card.post", 3, "/t/card.post"},
        {"/t/sign.lbft", 6, "/t/sign.lbft.sgnt"},     {"/t/odd", 9, "/t/odd"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(TemplateFiles::targetPath(QString::fromLatin1(k.chosen), k.kind), QString::fromLatin1(k.expected));
}

TEST(TemplateFiles, SaveLeavesOutBackgroundsAndLinkAndLeavesTheDesignAsItWas)
{
    QTemporaryDir dir;
    LinkedDesign d;
    RecordingPrompt p;
    ScopedPrompt scope(p);
    const QString path = dir.filePath(QStringLiteral("card.post"));
    ASSERT_TRUE(TemplateFiles::save(d.doc, path));
    // Exactly one message: the notice about the data source, which the design's link brings about.
    EXPECT_EQ(p.texts(), QStringList{TemplateFiles::kDataSourceNotice});
    EXPECT_EQ(p.entries().front().icon, PromptIcon::Information);
    d.expectAsItWas();

    // Reads the file into a fresh document. Of the three elements only the rectangle may be left,
    // while the publication kind must survive.
    CVellixDoc reread;
    ASSERT_TRUE(reread.onOpenDocument(path));
    ASSERT_EQ(reread.elementCount(), 1);
    EXPECT_EQ(reread.elementAt(0)->m_kind, ElementKind::Rectangle);
    EXPECT_TRUE(reread.descriptor().isEmpty());
    EXPECT_EQ(reread.publicationKind(), 3);
}

TEST(TemplateFiles, FailedWriteIsReportedAndTheDesignComesOutAsItWentIn)
{
    QTemporaryDir dir;
    LinkedDesign d;
    RecordingPrompt p;
    ScopedPrompt scope(p);
    // The folder does not exist, so opening the file for writing fails.
    const QString path = dir.filePath(QStringLiteral("no-such-folder/card.post"));
    EXPECT_FALSE(TemplateFiles::save(d.doc, path));
    // The data source notice comes first and the error second, so the count is asserted before the
    // second text is read.
    ASSERT_EQ(p.texts().size(), 2);
    EXPECT_EQ(p.texts()[1], QStringLiteral("%1 contains an invalid path.").arg(path));
    EXPECT_FALSE(QFile::exists(path));
    d.expectAsItWas();
}

TEST(TemplateFiles, SaveAsStartsInTheUsersFolderWithTheKindsFilter)
{
    ProgramFolderFixture folder;
    ScriptedFileChooser chooser;
    ScopedFileChooser scope(chooser);
    CVellixDoc doc;
    const QString chosen = ProgramFolderFixture::userTemplates() + QStringLiteral("/mine");
    // Each scripted answer serves one saveAs call. The last call below has none left, which counts
    // as cancelling.
    chooser.scriptAnswer(chosen);
    ASSERT_TRUE(TemplateFiles::saveAs(doc));
    const FileChoice &request = chooser.requests().front();
    EXPECT_EQ(request.mode, FileChoice::Mode::Save);
    EXPECT_EQ(request.filter, QStringLiteral("Label Templates(.lbft)|*.lbft|"));
    EXPECT_EQ(request.startFolder, ProgramFolderFixture::userTemplates());
    EXPECT_TRUE(QFile::exists(chosen + QStringLiteral(".lbft")));

    doc.setPublicationKind(9); // a kind this program does not know
    chooser.scriptAnswer(chosen);
    ASSERT_TRUE(TemplateFiles::saveAs(doc));
    // The unknown kind still gets a filter to show, the letterhead one, but no extension is added
    // to the chosen path.
    EXPECT_EQ(chooser.requests().back().filter, QStringLiteral("Letterhead Templates(.lhft)|*.lhft|"));
    EXPECT_TRUE(QFile::exists(chosen));

    EXPECT_FALSE(TemplateFiles::saveAs(doc)); // cancelled
}

TEST(TemplateFiles, ListsTheProgramsAndTheUsersTemplatesWithTheUsersWinning)
{
    ProgramFolderFixture folder;
    // Written out of alphabetical order and with mixed-case extensions, so the checks below cover
    // both sorting and matching.
    folder.writeTemplate(QStringLiteral("b.LBFT"), QSize(400, 200), {0, 0, 10, 10});
    folder.writeTemplate(QStringLiteral("a.lbft"), QSize(400, 200), {0, 0, 10, 10});
    folder.writeTemplate(QStringLiteral("c.post"), QSize(600, 400), {0, 0, 10, 10});
    // Has the same name as one of the program's templates, so the list must hold a single a.lbft
    // that leads to this file.
    const QString mine = folder.writeTemplate(QStringLiteral("a.lbft"), QSize(262, 100), {0, 0, 10, 10},
                                              ProgramFolderFixture::userTemplates());
    QDir(folder.path(QStringLiteral("Templates"))).mkdir(QStringLiteral("d.lbft")); // a folder is no template

    const std::vector<TemplateFiles::Entry> labels = TemplateFiles::templatesOf(0);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].name, QStringLiteral("a.lbft"));
    EXPECT_EQ(labels[0].path, mine);
    EXPECT_EQ(labels[1].name, QStringLiteral("b.LBFT"));
    ASSERT_EQ(TemplateFiles::templatesOf(3).size(), 1u);
    EXPECT_TRUE(TemplateFiles::templatesOf(1).empty());
    EXPECT_TRUE(TemplateFiles::templatesOf(7).empty());

    folder.writeBackground(QStringLiteral("z.png"), Qt::red);
    folder.writeBackground(QStringLiteral("A.bmp"), Qt::red);
    // Opening the temporary QFile for writing is enough to create the file. It is no picture and
    // must not be listed.
    QFile(folder.path(QStringLiteral("Backgrounds/readme.txt"))).open(QIODevice::WriteOnly);
    const std::vector<TemplateFiles::Entry> pictures = TemplateFiles::backgrounds();
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].name, QStringLiteral("A.bmp"));
    EXPECT_EQ(pictures[1].name, QStringLiteral("z.png"));
}

TEST(TemplateFiles, PreviewDrawsTheTemplateOverTheBackgroundAtItsPageSize)
{
    ProgramFolderFixture folder;
    const QString tmpl = folder.writeTemplate(QStringLiteral("a.post"), QSize(600, 400), {100, 100, 200, 200});
    const QString blue = folder.writeBackground(QStringLiteral("blue.png"), Qt::blue);
    QSize page;
    // The page size comes from the template, not the background. Pixel (10, 10) lies outside the
    // rectangle and shows the blue, (150, 150) lies within it.
    const QImage picture = TemplateFiles::renderPreview(tmpl, blue, &page);
    EXPECT_EQ(page, QSize(600, 400));
    EXPECT_EQ(picture.size(), QSize(600, 400));
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(picture.pixelColor(150, 150), QColor(Qt::white)); // the rectangle's white fill

    // Nothing chosen: a white 400 x 200 page. An unreadable template: the same, silently.
    RecordingPrompt p;
    ScopedPrompt scope(p);
    // Reuses `page`, which still holds 600 x 400, so the check below proves that it is set for a
    // missing template too.
    const QImage none = TemplateFiles::renderPreview(folder.path(QStringLiteral("Templates/gone.post")), {}, &page);
    EXPECT_EQ(page, QSize(400, 200));
    EXPECT_EQ(none.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_TRUE(p.texts().isEmpty());
}
