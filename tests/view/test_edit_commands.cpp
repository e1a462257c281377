// The editing commands through the design view: states, the clipboard in and out, cut,
// paste and undo, pasting into another design, refusing a bad clipboard, text styles,
// merging, and inserting a picture file.
#include "app/AppSettings.h"
#include "document/CVellixDoc.h"
#include "document/Clipboard.h"
#include "elements/ElementRegistry.h"
#include "elements/PictureElements.h"
#include "platform/AppContext.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"
#include "view/CVellixView.h"
#include "view/Commands.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A document with its own shown view, so a test can open a second design beside the fixture's. The
// document comes first and thus outlives the view built on it.
struct EditView {
    CVellixDoc doc;
    std::unique_ptr<CVellixView> view;

    explicit EditView(AppSettings &settings)
    {
        view = std::make_unique<CVellixView>(doc, settings);
        view->resize(700, 500);
        view->show();
    }
};

// The members are built from top to bottom and rely on it: the settings need the folder, `main`
// needs the settings, and `doc` and `view` are only references into `main`.
struct EditCommandFixture : ::testing::Test {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("s.ini"))};
    EditView main{settings};
    CVellixDoc &doc = main.doc;
    CVellixView &view = *main.view;
    RecordingPrompt messages;
    ScopedPrompt scope{messages};

    void SetUp() override
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // The clipboard belongs to the whole application, so what one test copied would still be
        // there in the next.
        QGuiApplication::clipboard()->clear();
    }
    // Without a third argument the element goes into the fixture's own design. The document owns
    // it, and the pointer is good only while the element stays in that document's list.
    CElement *add(int16_t kind, DocRect r, CVellixDoc *in = nullptr)
    {
        return (in ? in : &doc)->addElement(createElement(kind, {r.left, r.top}, {r.right, r.bottom}));
    }
    void click(QPoint p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, mods, p);
    }
    // Runs the command whether or not it is enabled. The check is fatal only for this helper: it
    // returns early without running the command, and the calling test goes on.
    void run(int id)
    {
        ASSERT_TRUE(view.handlesCommand(id)) << id;
        view.onCommand(id);
    }
    // The selection and the handles agree: the handles in the order the elements were
    // selected, each element once and every one still in the design.
    void expectConsistent()
    {
        // Drops handles of elements no longer in the design, so the comparison is between what is
        // left of the handles and the selection.
        view.tracker().prune(doc);
        std::vector<CElement *> tracked = view.tracker().elements();
        // The handles have the oldest choice first, the selection the latest. After choosing `a`
        // and then `b` the handles are a, b and the selection is b, a.
        std::reverse(tracked.begin(), tracked.end());
        EXPECT_EQ(tracked, doc.selection());
        for (CElement *e : doc.selection()) {
            EXPECT_GE(doc.indexOf(e), 0);
            EXPECT_EQ(std::count(doc.selection().begin(), doc.selection().end(), e), 1);
        }
    }
    // The bounds in stacking order, the lowest element first, so one comparison checks both places
    // and order.
    std::vector<DocRect> allBounds(const CVellixDoc &d) const
    {
        std::vector<DocRect> v;
        for (const ElementPtr &e : d.elements())
            v.push_back(e->GetBounds());
        return v;
    }
    // Writes into the fixture's temporary folder and returns the full path. The file is closed
    // when `f` goes out of scope, so the caller finds it complete.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    // A real picture of the given size, encoded as PNG whatever the name of the file it is later
    // written to.
    QByteArray pngBytes(int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray out;
        QBuffer buffer(&out);
        image.save(&buffer, "PNG");
        return out;
    }
};
} // namespace

TEST_F(EditCommandFixture, CommandsAreEnabledByTheSelection)
{
    using namespace Cmd;
    CElement *a = add(ElementKind::Rectangle, {10, 10, 50, 50});
    CElement *b = add(ElementKind::DbText, {60, 10, 150, 40});
    CElement *c = add(ElementKind::DbText, {60, 50, 150, 80});
    CElement *text = add(ElementKind::Text, {10, 100, 90, 150});
    struct Case {
        std::vector<CElement *> selected;
        int id;
        bool enabled;
    };
    // Copy, Cut and the stacking, centring and rotating commands need a selection, while Paste is
    // enabled even with the clipboard just cleared. Aligning and matching sizes take two elements,
    // One Step Back does not accept two. Italic is enabled for a rectangle with a text, Bold is
    // not for a rectangle with a data text. Merging wants at least two data texts and nothing else
    // beside them.
    const Case cases[] = {
        {{}, EditPaste, true},
        {{}, EditCopy, false},
        {{a}, EditCut, true},
        {{}, Duplicate, false},
        {{a}, AlignLeft, false},
        {{a, b}, AlignMiddle, true},
        {{a}, SameSize, false},
        {{a, b}, SameWidth, true},
        {{}, CenterBoth, false},
        {{a}, CenterHorizontally, true},
        {{a}, BringToFront, true},
        {{a, b}, OneStepBack, false},
        {{}, Lock, false},
        {{}, LockAll, true},
        {{a}, RotateClockwise, true},
        {{a, b}, Bold, false},
        {{a, text}, Italic, true},
        {{b, c}, MergeDbTexts, true},
        {{b, c, text}, MergeDbTexts, false},
        {{b}, MergeDbTexts, false},
    };
    for (const Case &k : cases) {
        // Each case starts from an empty selection; otherwise the elements of the case before
        // would count too.
        doc.clearSelection();
        for (CElement *e : k.selected)
            doc.select(e);
        EXPECT_EQ(view.commandState(k.id).enabled, k.enabled) << k.id << " with " << k.selected.size();
    }
    // Lock All was enabled above with nothing selected, as it depends on the design holding
    // elements, and now there are none.
    doc.takeElements();
    EXPECT_FALSE(view.commandState(LockAll).enabled);
}

TEST_F(EditCommandFixture, CutPasteAndUndo)
{
    CElement *a = add(ElementKind::Rectangle, {10, 10, 50, 50});
    CElement *b = add(ElementKind::Circle, {100, 20, 160, 80});
    add(ElementKind::Triangle, {300, 100, 350, 150}); // stays, so no step is of an empty design
    view.selectOnly(a);
    // (130, 50) is the middle of the circle and outside the rectangle, so the Ctrl click adds `b`
    // to the selection.
    click({130, 50}, Qt::ControlModifier); // b selected last: first in the selection
    ASSERT_EQ(doc.selection(), (std::vector<CElement *>{b, a}));

    run(Cmd::EditCut);
    EXPECT_EQ(doc.elementCount(), 1);
    EXPECT_TRUE(doc.selection().empty());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // The design's own format lies beside the picture; it is what Paste reads to get elements
    // back.
    ASSERT_TRUE(data->hasFormat(ElementClipboard::kFormat));
    EXPECT_TRUE(data->hasImage()); // a picture for other programs too

    // The order on the clipboard is that of the selection, so the circle, chosen last, is pasted
    // first and ends up below the rectangle.
    run(Cmd::EditPaste);
    ASSERT_EQ(doc.elementCount(), 3);
    // Stacked in selection order, each 10 right and down of where it was copied from.
    EXPECT_EQ(allBounds(doc), (std::vector<DocRect>{{300, 100, 350, 150}, {110, 30, 170, 90}, {20, 20, 60, 60}}));
    EXPECT_EQ(doc.selection().size(), 2u);
    expectConsistent();

    run(Cmd::EditPaste); // again 10 from the copied elements, not from the first paste
    ASSERT_EQ(doc.elementCount(), 5);
    EXPECT_EQ(doc.elementAt(3)->GetBounds(), (DocRect{110, 30, 170, 90}));
    expectConsistent();

    // Each paste is a step of its own, so one Undo takes away just the two elements of the second
    // paste.
    run(Cmd::EditUndo);
    EXPECT_EQ(doc.elementCount(), 3);
    EXPECT_TRUE(doc.selection().empty());
    expectConsistent();
    run(Cmd::EditUndo); // before the first paste: the cut design
    EXPECT_EQ(doc.elementCount(), 1);
    run(Cmd::EditUndo); // before the cut
    // The cut elements are back in their old stacking order, the rectangle lowest, not in the
    // selection order that the paste used.
    EXPECT_EQ(allBounds(doc), (std::vector<DocRect>{{10, 10, 50, 50}, {100, 20, 160, 80}, {300, 100, 350, 150}}));
    // Repeats only the cut, the last step undone; the two pastes are still ahead.
    run(Cmd::EditRedo);
    EXPECT_EQ(doc.elementCount(), 1);
}

TEST_F(EditCommandFixture, CopiedTextsGoToOtherProgramsAsPlainTextAndPasteHereAsElements)
{
    CElement *first = add(ElementKind::Text, {10, 10, 90, 40});
    first->m_text = QStringLiteral("Ann Smith\r\n12 High Street");
    CElement *box = add(ElementKind::Rectangle, {10, 50, 90, 90});
    CElement *second = add(ElementKind::Text, {10, 100, 90, 130});
    second->m_text = QStringLiteral("Oslo");
    for (CElement *e : {second, box, first})
        doc.select(e);
    run(Cmd::EditCopy);
    // The rectangle adds no line to the text, and the \r\n inside the first text comes out as \n.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // In stacking order, one line each, with the line break of the platform.
    EXPECT_EQ(data->text(), QStringLiteral("Ann Smith\n12 High Street\nOslo"));
    run(Cmd::EditPaste);
    ASSERT_EQ(doc.elementCount(), 6); // the three elements again, not one text made of the plain text
    // The original and its copy: the pasted element has the very same text, \r\n included, so it
    // was not rebuilt from the plain text with its changed line breaks.
    EXPECT_EQ(std::count_if(doc.elements().begin(), doc.elements().end(),
                            [&](const ElementPtr &e) { return e->m_text == first->m_text; }),
              2);

    // Without a text among them there is no plain text to offer.
    doc.clearSelection();
    doc.select(box);
    run(Cmd::EditCopy);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
}

TEST_F(EditCommandFixture, LockedElementsAreCopiedButNotCut)
{
    CElement *a = add(ElementKind::Rectangle, {10, 10, 50, 50});
    a->m_locked = 1;
    view.selectOnly(a);
    // Copies the element but leaves it in the design because of its lock. That it did reach the
    // clipboard shows in the paste that follows.
    run(Cmd::EditCut);
    EXPECT_EQ(doc.elementCount(), 1);
    run(Cmd::EditPaste);
    ASSERT_EQ(doc.elementCount(), 2);
    EXPECT_EQ(doc.elementAt(1)->m_locked, 0); // the lock is never copied
}

TEST_F(EditCommandFixture, PasteIntoAnotherDesignTakesItsSideAndShadow)
{
    CElement *a = add(ElementKind::Text, {10, 10, 90, 40});
    a->m_text = QStringLiteral("Copied");
    view.selectOnly(a);
    run(Cmd::EditCopy);

    // A separate design that shares only the settings with the first; the element can get here
    // through the clipboard alone.
    EditView other(settings);
    other.doc.setPublicationKind(3); // a postcard has a back
    other.doc.setCurrentSide(ElementSide::Back);
    // Values the copied element does not have, so the checks below can tell that the shadow comes
    // from the design pasted into and not from the copy.
    other.doc.setShadowLength(9);
    other.doc.setShadowColor(0xFF112233);
    other.view->onCommand(Cmd::EditPaste);
    ASSERT_EQ(other.doc.elementCount(), 1);
    const CElement *pasted = other.doc.elementAt(0);
    EXPECT_STREQ(pasted->className(), "CText");
    EXPECT_EQ(pasted->m_kind, ElementKind::Text);
    EXPECT_EQ(pasted->m_text, QStringLiteral("Copied"));
    EXPECT_EQ(pasted->m_side, ElementSide::Back);
    EXPECT_EQ(pasted->m_shadowOffset, 9);
    EXPECT_EQ(pasted->m_shadowColor, 0xFF112233u);
    // The selection holds non-const pointers, so the cast is there for the comparison only;
    // nothing is changed through it.
    EXPECT_EQ(other.doc.selection(), std::vector<CElement *>{const_cast<CElement *>(pasted)});
    EXPECT_EQ(doc.elementCount(), 1); // the first design is as it was
}

TEST_F(EditCommandFixture, ABadClipboardStreamIsRefusedWithoutChangingTheDesign)
{
    add(ElementKind::Rectangle, {10, 10, 50, 50});
    std::vector<ElementPtr> owned;
    // These elements belong to the test and never enter the design; only the bytes written from
    // them are used.
    owned.push_back(createElement(ElementKind::Rectangle, {1, 2}, {30, 40}));
    owned.push_back(createElement(ElementKind::Text, {5, 6}, {70, 80}));
    const QByteArray good = ElementClipboard::write({owned[0].get(), owned[1].get()});
    // A stream cut 3 bytes short, one of only 3 bytes, and six bytes made by hand. Their length is
    // given because a zero byte among them would otherwise end the string. In the first stream
    // only the end is missing, so it shows that elements read before the error are not added
    // either.
    const QByteArray streams[] = {good.left(good.size() - 3), good.left(3), QByteArray("\x02\x00\xff\xff\x05\x00", 6)};
    for (const QByteArray &bytes : streams) {
        messages.clear();
        // The clipboard takes ownership of the data, so there is no delete here.
        auto *data = new QMimeData;
        data->setData(ElementClipboard::kFormat, bytes);
        // Plain text lies beside the broken stream, and Paste must not fall back on it.
        data->setText(QStringLiteral("never pasted instead"));
        QGuiApplication::clipboard()->setMimeData(data);
        run(Cmd::EditPaste);
        EXPECT_EQ(doc.elementCount(), 1) << bytes.toHex().constData();
        // Adding an element through the helper neither takes an undo step nor marks the design
        // modified, so both flags show what the refused paste did: nothing.
        EXPECT_FALSE(doc.canUndo());
        EXPECT_FALSE(doc.isModified());
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral(
                      "Unexpected Error occurred... \nPlease close and re-open the application and try again!")});
    }
}

TEST_F(EditCommandFixture, PastedTextIsSizedByItsLength)
{
    struct Case {
        int length;
        DocRect bounds;
        bool warned;
    };
    // The box starts at (10, 10) and grows with the length: 80 x 50 for 10 characters, 200 x 180
    // for 40. At 255 it ends 10 short of the right and bottom edges of the 400 x 200 page. 300
    // characters are cut to 255, so they get the same box, and the warning.
    const Case cases[] = {
        {10, {10, 10, 90, 60}, false},
        {40, {10, 10, 210, 190}, false},
        {255, {10, 10, 390, 190}, false},
        {300, {10, 10, 390, 190}, true},
    };
    for (const Case &c : cases) {
        messages.clear();
        // Takes away the text of the round before, so the pasted one is again the only element, at
        // index 0.
        doc.takeElements();
        QGuiApplication::clipboard()->setText(QString(c.length, QLatin1Char('x')));
        run(Cmd::EditPaste);
        ASSERT_EQ(doc.elementCount(), 1);
        const CElement *e = doc.elementAt(0);
        EXPECT_STREQ(e->className(), "CText");
        EXPECT_EQ(e->GetBounds(), c.bounds) << c.length;
        EXPECT_EQ(e->m_text.size(), std::min(c.length, 255));
        EXPECT_EQ(messages.texts(),
                  c.warned ? QStringList{QStringLiteral("Text is too long, it will be truncated to 255 characters.")}
                           : QStringList{});
    }
}

TEST_F(EditCommandFixture, APictureFromAnotherProgramBecomesAPictureElement)
{
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    // Any tool but the pointer will do: the last check then shows that Paste itself went back to
    // the pointer.
    doc.setCurrentTool(ElementKind::Rectangle);
    run(Cmd::EditPaste);
    ASSERT_EQ(doc.elementCount(), 1);
    const auto *picture = dynamic_cast<const CBtImage *>(doc.elementAt(0));
    ASSERT_TRUE(picture);
    // One pixel becomes one unit: 120 x 60 placed at (10, 10) ends at (130, 70).
    EXPECT_EQ(picture->GetBounds(), (DocRect{10, 10, 130, 70}));
    EXPECT_EQ(picture->picture()->pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(doc.currentTool(), ElementKind::Pointer);
}

TEST_F(EditCommandFixture, DuplicateLeavesTheClipboardAlone)
{
    CElement *a = add(ElementKind::Rectangle, {10, 10, 50, 50});
    // Put there before the command, so a Duplicate that went by way of the clipboard would
    // overwrite it.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    view.selectOnly(a);
    run(Cmd::Duplicate);
    ASSERT_EQ(doc.elementCount(), 2);
    // Shifted by 10 each way like a paste, and the selection moves from the original to the copy.
    EXPECT_EQ(doc.elementAt(1)->GetBounds(), (DocRect{20, 20, 60, 60}));
    EXPECT_EQ(doc.selection(), std::vector<CElement *>{doc.elementAt(1)});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep me"));
    expectConsistent();
}

TEST_F(EditCommandFixture, SelectAllThenDeleteMeetsEachElementOnce)
{
    add(ElementKind::Rectangle, {10, 10, 50, 50});
    add(ElementKind::Circle, {100, 20, 160, 80});
    view.selectOnly(doc.elementAt(0));
    // One element is selected already and the command runs twice, so adding without looking would
    // list elements two or three times.
    run(Cmd::SelectAll);
    run(Cmd::SelectAll);
    expectConsistent();
    EXPECT_EQ(doc.selection().size(), 2u);
    // In spite of its name this command deletes the selected elements; it is the one on the Delete
    // key.
    run(Cmd::ClearSelection);
    EXPECT_EQ(doc.elementCount(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
    expectConsistent();
}

TEST_F(EditCommandFixture, StyleChecksFollowTheLastUseUntilAPressBesideTheSelection)
{
    CElement *text = add(ElementKind::Text, {10, 10, 90, 40});
    // Starts below bold, so the 700 at the end can only come from the command.
    text->m_font.weight = 400;
    view.selectOnly(text);
    run(Cmd::Bold);
    EXPECT_TRUE(view.commandState(Cmd::Bold).checked);
    EXPECT_FALSE(view.commandState(Cmd::Italic).checked);
    run(Cmd::Underline);
    EXPECT_TRUE(view.commandState(Cmd::Underline).checked);
    // The text ends at (90, 40), so this press is beside it and resets the check marks. They tell
    // which styles were used last in the view, not what the element's font is.
    click({300, 150}); // beside the selection
    EXPECT_FALSE(view.commandState(Cmd::Bold).checked);
    EXPECT_FALSE(view.commandState(Cmd::Underline).checked);
    EXPECT_EQ(text->m_font.weight, 700); // the element keeps its font
}

TEST_F(EditCommandFixture, TheMergeNoticeIsShownOncePerView)
{
    const QString notice = QStringLiteral(
        "These data columns will be merged into one column.\nThe resulting column will contain data separated by a "
        "space.\nThis is useful in placing 2 or more columns together (e.g. FirstName, LastName)\nwith a single "
        "space.");
    // The merged element of the first round stays: two elements become one, then one and two new
    // ones become two, hence `round + 1`.
    for (int round = 0; round < 2; ++round) {
        CElement *a = add(ElementKind::DbText, {10, 10, 60, 40});
        CElement *b = add(ElementKind::DbText, {10, 50, 60, 80});
        a->m_columnList = QStringLiteral("0");
        b->m_columnList = QStringLiteral("1");
        // Also drops the result of the round before from the selection; otherwise it would be
        // merged along with the new pair.
        view.selectOnly(a);
        doc.select(b);
        run(Cmd::MergeDbTexts);
        EXPECT_EQ(doc.elementCount(), round + 1);
        expectConsistent();
    }
    // The messages are not cleared between the rounds, so one entry means that the second merge
    // went without the notice.
    EXPECT_EQ(messages.texts(), QStringList{notice});
}

TEST_F(EditCommandFixture, StackingAndRotationKeepTheSelectionConsistent)
{
    CElement *a = add(ElementKind::Rectangle, {10, 10, 50, 50});
    add(ElementKind::Circle, {100, 20, 160, 80});
    view.selectOnly(a);
    // `a` moves from index 0 to the end of the list, above the circle; only its place changes, not
    // the selection.
    run(Cmd::BringToFront);
    EXPECT_EQ(doc.elementAt(1), a);
    run(Cmd::RotateAntiClockwise);
    EXPECT_EQ(a->m_angle, 45);
    expectConsistent();
    // One Undo for the rotation and one for the stacking. The rectangle is then found by its
    // place, as `a` may no longer be in the design's list.
    run(Cmd::EditUndo);
    run(Cmd::EditUndo);
    EXPECT_EQ(doc.elementAt(0)->GetBounds(), (DocRect{10, 10, 50, 50}));
    expectConsistent();
}

namespace {
// Answers like a user and notes what the Clip-Art command showed while the dialog was open.
struct WatchingChooser : IFileChooser {
    QStringList answers;
    std::vector<FileChoice> requests;
    std::function<void()> whileOpen;
    // Notes the request first, then lets the test look at the view while the command still waits
    // for this call, and only then answers. Each call uses up one answer; with none left it
    // returns an empty list, which stands for Cancel.
    QStringList choose(const FileChoice &request) override
    {
        requests.push_back(request);
        if (whileOpen)
            whileOpen();
        return answers.isEmpty() ? QStringList() : QStringList{answers.takeFirst()};
    }
};
} // namespace

TEST_F(EditCommandFixture, InsertPictureChoosesAFileWithPreview)
{
    // Keeps the design from being empty before the insertion, since a snapshot without elements
    // gives no undo step.
    add(ElementKind::Rectangle, {300, 150, 350, 190});
    // The name says JPG while the content is PNG: the extension decides whether the file is
    // accepted, but the picture is read by what it contains.
    const QString photo = writeFile(QStringLiteral("PHOTO.JPG"), pngBytes(80, 40)); // ".JPG" counts as jpg
    const QString notes = writeFile(QStringLiteral("notes.txt"), "not a picture");
    const QString tiff = writeFile(QStringLiteral("scan.tiff"), pngBytes(8, 8));
    const QString fake = writeFile(QStringLiteral("fake.png"), "not a picture either");
    // The folder in which the first dialog is expected to start.
    appContext().graphicsFolder = dir.path();

    WatchingChooser chooser;
    // Declared after the chooser it refers to, so it is gone before the chooser is.
    ScopedFileChooser useChooser(chooser);
    bool checkedWhileOpen = false;
    chooser.whileOpen = [&] { checkedWhileOpen = view.commandState(Cmd::InsertPicture).checked; };

    struct Case {
        QString answer;
        bool inserted;
        bool warned;
    };
    // An extension that is not accepted is passed over in silence, even when the file holds a real
    // picture, as the tiff does. Only a file with an accepted extension that cannot be read brings
    // a message.
    const Case cases[] = {
        {QString(), false, false}, // cancelled
        {notes, false, false},     // not a picture's extension: ignored
        {tiff, false, false},      // four-letter tiff: ignored
        {fake, false, true},       // a picture's extension but no picture
        {photo, true, false},
    };
    int count = doc.elementCount();
    for (const Case &c : cases) {
        messages.clear();
        chooser.answers = c.answer.isEmpty() ? QStringList() : QStringList{c.answer};
        run(Cmd::InsertPicture);
        EXPECT_TRUE(checkedWhileOpen);
        EXPECT_EQ(doc.currentTool(), ElementKind::Pointer);
        EXPECT_FALSE(view.commandState(Cmd::InsertPicture).checked);
        // Only the last case adds an element; after the others the number has to be the same as
        // before.
        count += c.inserted ? 1 : 0;
        EXPECT_EQ(doc.elementCount(), count) << c.answer.toStdString();
        EXPECT_EQ(messages.texts().size(), c.warned ? 1 : 0) << c.answer.toStdString();
    }
    const FileChoice &first = chooser.requests.front();
    EXPECT_TRUE(first.withPreview);
    EXPECT_EQ(first.mode, FileChoice::Mode::OpenOne);
    EXPECT_EQ(first.startFolder, dir.path());
    EXPECT_TRUE(first.filter.startsWith(QStringLiteral("All supported formats(jpg,bmp,gif,png,wmf,tif)|")));

    const CElement *inserted = doc.elementAt(doc.elementCount() - 1);
    EXPECT_STREQ(inserted->className(), "CBtImage");
    // The 80 x 40 pixels of the photo placed at (10, 10).
    EXPECT_EQ(inserted->GetBounds(), (DocRect{10, 10, 90, 50}));
    EXPECT_EQ(doc.selection(), std::vector<CElement *>{const_cast<CElement *>(inserted)});
    expectConsistent();

    // The next dialog starts where the picture came from; Undo takes the picture away.
    run(Cmd::InsertPicture);
    // absolutePath() drops the last part of a path, so the two agree only if the start value names
    // something inside the photo's folder, not the folder itself.
    EXPECT_EQ(QFileInfo(chooser.requests.back().startFolder).absolutePath(), QFileInfo(photo).absolutePath());
    // The dialog just before had no answer left and counted as cancelled. It left no undo step, so
    // this Undo reaches the insertion.
    run(Cmd::EditUndo);
    EXPECT_EQ(doc.elementCount(), count - 1);
}

TEST_F(EditCommandFixture, PictureToolsShowTheirCheckMarks)
{
    // These marks follow the document's current tool. The one for Insert Picture does not: it
    // shows only while that command's dialog is open.
    doc.setCurrentTool(ElementKind::DBImage);
    EXPECT_TRUE(view.commandState(Cmd::InsertLinkedPictures).checked);
    EXPECT_FALSE(view.commandState(Cmd::InsertPicture).checked);
    doc.setCurrentTool(ElementKind::Rectangle);
    EXPECT_TRUE(view.commandState(Cmd::ToolRectangle).checked);
    EXPECT_FALSE(view.commandState(Cmd::InsertLinkedPictures).checked);
}

TEST(EditShortcuts, TheUsualKeysAreOnTheirCommands)
{
    struct Case {
        int id;
        QKeySequence key;
    };
    // Redo is listed twice because it has two shortcuts. The check asks only whether a key is
    // among those of its command, so a command may have more.
    const Case cases[] = {
        {Cmd::EditCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {Cmd::EditCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {Cmd::EditPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {Cmd::Duplicate, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {Cmd::SelectAll, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {Cmd::ClearSelection, QKeySequence(Qt::Key_Delete)},
        {Cmd::EditUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {Cmd::EditRedo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {Cmd::EditRedo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(Commands::find(c.id)->shortcuts.contains(c.key)) << c.id;
}

TEST_F(EditCommandFixture, TextFromDatabaseOffersTheDataSourceChoiceFirst)
{
    std::vector<int> routed;
    // The first function receives the command's number and returns true for handled; the second
    // supplies the state of a command. The router here only notes the number and sets no data
    // source.
    view.setCommandRouter([&](int id) { return routed.push_back(id), true; }, [](int) { return CommandState{}; });
    messages.scriptAnswer(PromptAnswer::Yes);
    run(Cmd::ToolDbText);
    // Yes sends exactly one command through the router, the choice of a data source; the tool
    // command itself is not passed on.
    EXPECT_EQ(routed, std::vector<int>{Cmd::SetDatabase});
    EXPECT_EQ(doc.currentTool(), ElementKind::DbText); // whatever came of the choice
    EXPECT_TRUE(view.commandState(Cmd::ToolDbText).checked);
}

TEST_F(EditCommandFixture, TheDataCommandsRunInTheView)
{
    // No router is set, no data source is chosen and nothing is selected, yet all three are
    // enabled.
    for (int id : {Cmd::SetDatabase, Cmd::ViewData, Cmd::InsertLinkedPictures})
        EXPECT_TRUE(view.commandState(id).enabled) << id;
    // Scripted before the command runs, since the question is asked and answered inside it.
    messages.scriptAnswer(PromptAnswer::No); // no source yet: View Data offers one first
    run(Cmd::ViewData);
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_TRUE(messages.entries()[0].text.startsWith(QStringLiteral("Data Source needed!!\nYou need to set")));
}
