// Linking a design to data: taking a new source, database texts for chosen columns, and
// linked pictures made and changed from the Add Images choice.
#include "../data/DataTestSupport.h"
#include "../data/IsolationTestSupport.h"
#include "DocTestUtil.h"

#include "data/jet/QueryBounds.h"

#include "elements/CDBImage.h"
#include "elements/ElementRegistry.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString kPicture = QStringLiteral(LABEL_FIXTURES "/pictures/pillow_hopper.bmp");
const QString kOtherPicture = QStringLiteral(LABEL_FIXTURES "/pictures/pillow_flower.jpg");

// Row 0 holds the column names and row 1 the single record. Column 1 names the picture file, while
// column 0 holds "Ann", which the tests use as a cell that is no picture.
DataTable pictureTable(const QString &file)
{
    DataTable t;
    t.columnCount = 2;
    t.rows = {{QStringLiteral("Name"), QStringLiteral("Photo")}, {QStringLiteral("Ann"), file}};
    return t;
}

// `columns` lists zero-based column numbers joined by dashes: "1-0" is the second column, then the
// first. The text is <<Name>> whatever the columns are. The document takes over the element, so
// the returned pointer is good only while the document keeps it.
CElement *addDbText(CVellixDoc &doc, const QString &columns)
{
    ElementPtr e = createElement(ElementKind::DbText, QPoint(0, 0), QPoint(100, 30));
    e->m_columnList = columns;
    e->m_text = QStringLiteral("<<Name>>");
    return doc.addElement(std::move(e));
}
} // namespace

TEST(DataLink, ANewSourceResetsEveryDatabaseText)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    CVellixDoc doc;
    CElement *a = addDbText(doc, QStringLiteral("0"));
    CElement *b = addDbText(doc, QStringLiteral("1-0"));
    CElement *text = doc.addElement(createElement(ElementKind::Text, QPoint(0, 0), QPoint(50, 20)));
    text->m_text = QStringLiteral("keep");
    // Something has to be selected for the empty selection below to show that taking a source
    // clears it.
    doc.select(a);
    // The document had no table before, so there are no old column names to match and both texts
    // are reset, although the new table does have a Name column. The result is the number of
    // elements that lost their link.
    EXPECT_EQ(doc.takeDataSource(QStringLiteral("type=delimitedtext::file=x::delimiter=,::hascolnames=yes"),
                                 pictureTable(kPicture)),
              2);
    for (CElement *e : {a, b}) {
        EXPECT_EQ(e->m_text, QStringLiteral("<<TextFromDB>>"));
        EXPECT_TRUE(e->m_columnList.isEmpty());
    }
    EXPECT_EQ(text->m_text, QStringLiteral("keep"));
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_EQ(rec.texts(), QStringList{CVellixDoc::dbTextsResetMessage(2)});
    EXPECT_EQ(doc.dataRowCount(), 2);
    EXPECT_EQ(doc.descriptor(), QStringLiteral("type=delimitedtext::file=x::delimiter=,::hascolnames=yes"));
    EXPECT_TRUE(doc.isModified()); // the file names the new source

    // Without database texts there is nothing to tell.
    CVellixDoc plain;
    rec.clear();
    EXPECT_EQ(plain.takeDataSource(QString(), pictureTable(kPicture)), 0);
    EXPECT_TRUE(rec.entries().empty());
}

// Relinking an updated list (or the same file) must not lose the design's field placements:
// columns are kept by name wherever they now stand; only those whose columns are gone reset.
TEST(DataLink, ANewSourceKeepsTheColumnsItHasByName)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    // Builds a table from its column names, with one record that has "v" in every cell; only the
    // names matter here.
    auto table = [](QStringList names) {
        DataTable t;
        t.columnCount = int(names.size());
        t.rows = {names, QStringList(names.size(), QStringLiteral("v"))};
        return t;
    };
    CVellixDoc doc;
    // The old names have to be in place first: takeDataSource() turns each stored number into a
    // name through this table and looks that name up in the new one.
    doc.setDataSource(QString(), table({QStringLiteral("Name"), QStringLiteral("Street"), QStringLiteral("City")}));
    CElement *name = addDbText(doc, QStringLiteral("0"));
    // Columns 2 and 0 are City and Name. In the new source these stand at 0 and 1, so "2-0"
    // becomes "0-1" and the order within the text is kept.
    CElement *merged = addDbText(doc, QStringLiteral("2-0"));
    merged->m_text = QStringLiteral("<<City>>+<<Name>>");
    CElement *street = addDbText(doc, QStringLiteral("1"));
    ElementPtr made = createElement(ElementKind::Barcode, QPoint(0, 0), QPoint(200, 60));
    made->m_text = QStringLiteral("own");
    // Street and City. City is still there in the new source but Street isn't, and one missing
    // column is enough to drop the whole link.
    made->m_columnList = QStringLiteral("1-2");
    CElement *barcode = doc.addElement(std::move(made));

    // The two counted are the Street text and the barcode.
    EXPECT_EQ(
        doc.takeDataSource(QString(), table({QStringLiteral("City"), QStringLiteral("Name"), QStringLiteral("Zip")})),
        2);
    EXPECT_EQ(name->m_columnList, QStringLiteral("1"));
    EXPECT_EQ(name->m_text, QStringLiteral("<<Name>>"));
    EXPECT_EQ(merged->m_columnList, QStringLiteral("0-1"));
    EXPECT_EQ(merged->m_text, QStringLiteral("<<City>>+<<Name>>"));
    EXPECT_TRUE(street->m_columnList.isEmpty());
    EXPECT_EQ(street->m_text, QStringLiteral("<<TextFromDB>>"));
    EXPECT_TRUE(barcode->m_columnList.isEmpty()) << "one of its columns is gone";
    EXPECT_EQ(barcode->m_text, QStringLiteral("own"));
    EXPECT_EQ(rec.texts(), QStringList{CVellixDoc::dbTextsResetMessage(2)});
    EXPECT_TRUE(rec.texts()[0].startsWith(
        QStringLiteral("Database-linked elements whose columns the new data source lacks: 2.\n\nYour document")));

    // The same file again keeps every linked column; the text already unlinked still counts.
    rec.clear();
    // The Street text is counted again because a database text without columns still counts as one
    // that lacks them. The barcode, now without a link, is an ordinary barcode and no longer
    // counts.
    EXPECT_EQ(
        doc.takeDataSource(QString(), table({QStringLiteral("City"), QStringLiteral("Name"), QStringLiteral("Zip")})),
        1)
        << "only the database text already unlinked";
    EXPECT_EQ(merged->m_columnList, QStringLiteral("0-1"));
}

TEST(DataLink, ANewSourceUnlinksLinkedBarcodesAsItDoesDatabaseTexts)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    CVellixDoc doc;
    ElementPtr made = createElement(ElementKind::Barcode, QPoint(0, 0), QPoint(200, 60));
    made->m_text = QStringLiteral("PCL-1");
    made->m_columnList = QStringLiteral("1-0");
    CElement *linked = doc.addElement(std::move(made));
    // `made` gave its element away in the move above and is filled again here, so `linked` isn't
    // affected.
    made = createElement(ElementKind::Barcode, QPoint(0, 70), QPoint(200, 130));
    made->m_text = QStringLiteral("fixed");
    CElement *fixed = doc.addElement(std::move(made));
    doc.select(linked);
    // Only the barcode with a column list counts. As no table was set before, its "1-0" can't be
    // matched by name, even though the new table has two columns.
    EXPECT_EQ(doc.takeDataSource(QString(), pictureTable(kPicture)), 1);
    EXPECT_TRUE(linked->m_columnList.isEmpty());
    EXPECT_EQ(linked->m_text, QStringLiteral("PCL-1")) << "a barcode keeps its own data";
    EXPECT_EQ(fixed->m_text, QStringLiteral("fixed"));
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_EQ(rec.texts(), QStringList{CVellixDoc::dbTextsResetMessage(1)});

    // A barcode of its own data only is not linked: nothing to tell.
    rec.clear();
    // The first call emptied the column list, so the same barcode is not counted a second time.
    EXPECT_EQ(doc.takeDataSource(QString(), pictureTable(kPicture)), 0);
    EXPECT_TRUE(rec.entries().empty());
}

TEST(DataLink, ChosenColumnsBecomeStackedDatabaseTexts)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    CVellixDoc doc;
    // The height of 50 is chosen so that the stacked texts run out of the design.
    doc.setPageSize(300, 50);
    doc.setCurrentSide(2);
    DataTable t;
    t.columnCount = 4;
    t.rows = {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}};
    doc.setDataSource(QStringLiteral("d"), t);
    CElement *before = doc.addElement(createElement(ElementKind::Text, QPoint(0, 0), QPoint(50, 20)));
    // Selected so that the check below shows that adding the texts clears the selection.
    doc.select(before);

    const std::vector<CElement *> added = doc.addColumnTexts({0, 2, 3});
    ASSERT_EQ(added.size(), 3u);
    // Each text is 22 high and starts 25 below the one before, which leaves a gap of 3: 5 to 27,
    // 30 to 52, 55 to 77.
    const int tops[] = {5, 30, 55};
    const char *texts[] = {"<<A>>", "<<C>>", "<<D>>"};
    const char *lists[] = {"0", "2", "3"};
    for (size_t k = 0; k < 3; ++k) {
        const CElement &e = *added[k];
        EXPECT_STREQ(e.className(), "CDbText");
        EXPECT_EQ(e.GetBounds(), (DocRect{10, tops[k], 200, tops[k] + 22}));
        EXPECT_EQ(e.m_text, QString::fromUtf8(texts[k]));
        EXPECT_EQ(e.m_columnList, QString::fromUtf8(lists[k]));
        EXPECT_EQ(e.m_side, 2);
        EXPECT_EQ(e.m_shadowColor, doc.shadowColor());
        // Index 0 belongs to `before`, hence the + 1.
        EXPECT_EQ(doc.indexOf(&e), int(k) + 1); // at the end of the list
    }
    EXPECT_TRUE(doc.selection().empty());
    // The third lies below a 50-unit design: one message for all.
    ASSERT_EQ(rec.entries().size(), 1u);
    EXPECT_EQ(rec.entries()[0].text, CVellixDoc::kColumnsOutsideMessage);
    EXPECT_EQ(rec.entries()[0].icon, PromptIcon::Error);
    EXPECT_TRUE(doc.canUndo());
    // A single undo takes back all three texts, so they were added as one step.
    doc.undo();
    EXPECT_EQ(doc.elementCount(), 1);

    rec.clear();
    EXPECT_TRUE(doc.addColumnTexts({}).empty());
    EXPECT_TRUE(rec.entries().empty());
}

TEST(DataLink, ALinkedPictureFromFilesOrFromAColumn)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    CVellixDoc doc;
    doc.setPageSize(500, 400);
    doc.setDataSource(QStringLiteral("d"), pictureTable(kPicture));

    auto *listed = dynamic_cast<CDBImage *>(doc.insertLinkedPicture({false, QString(), {kPicture, kOtherPicture}}));
    ASSERT_TRUE(listed);
    EXPECT_FALSE(listed->isColumnMode());
    EXPECT_EQ(listed->m_files, (QStringList{kPicture, kOtherPicture}));
    EXPECT_EQ(listed->GetBounds().left, 10);
    EXPECT_GT(listed->m_pictureWidth, 0);
    EXPECT_EQ(listed->m_fillStyle, 1) << "the fill style pictures are written with";
    // A new picture becomes the only selected element and the tool goes back to the pointer, ready
    // for moving it.
    EXPECT_EQ(doc.selection(), std::vector<CElement *>{listed});
    EXPECT_EQ(doc.currentTool(), ElementKind::Pointer);

    // Column "1" is Photo. The picture shown comes from the first record, which is row 1 of the
    // table, below the names.
    auto *fromColumn = dynamic_cast<CDBImage *>(doc.insertLinkedPicture({true, QStringLiteral("1"), {}}));
    ASSERT_TRUE(fromColumn);
    EXPECT_TRUE(fromColumn->isColumnMode());
    EXPECT_EQ(fromColumn->m_column, QStringLiteral("1"));
    EXPECT_EQ(fromColumn->m_currentFileName, kPicture);
    EXPECT_TRUE(rec.entries().empty());

    // The first record's cell is no picture: the message, nothing added. An empty file list adds nothing.
    const int count = doc.elementCount();
    EXPECT_EQ(doc.insertLinkedPicture({true, QStringLiteral("0"), {}}), nullptr);
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Failed to load image from database file names.\nMake sure the "
                                                      "file name in database field points to a real image file.\n\n"
                                                      "Failed file:Ann")});
    rec.clear();
    // In files mode an empty list and a file that doesn't exist are both turned down without a
    // message, unlike the column above, which reports the file that failed.
    EXPECT_EQ(doc.insertLinkedPicture({false, QString(), {}}), nullptr);
    EXPECT_EQ(doc.insertLinkedPicture({false, QString(), {QStringLiteral("/no/such.png")}}), nullptr);
    EXPECT_TRUE(rec.entries().empty());
    EXPECT_EQ(doc.elementCount(), count);
}

TEST(DataLink, EditingALinkedPicture)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    CVellixDoc doc;
    // The table names kOtherPicture while the element starts with kPicture, so the file name
    // checked after the edit can only have come from the column.
    doc.setDataSource(QStringLiteral("d"), pictureTable(kOtherPicture));
    CElement *e = doc.insertLinkedPicture({false, QString(), {kPicture}});
    ASSERT_TRUE(e);
    auto *picture = static_cast<CDBImage *>(e);

    // The edit changes the element in place: `picture` is still used after each switch between
    // files and column.
    ASSERT_TRUE(doc.editLinkedPicture(e, {true, QStringLiteral("1"), {}}));
    EXPECT_TRUE(picture->isColumnMode());
    EXPECT_EQ(picture->m_currentFileName, kOtherPicture);
    ASSERT_TRUE(doc.editLinkedPicture(e, {false, QString(), {kOtherPicture, kPicture}}));
    EXPECT_FALSE(picture->isColumnMode());
    EXPECT_EQ(picture->m_files, (QStringList{kOtherPicture, kPicture}));

    // Files mode with no file left takes the picture out of the design, as an undoable step.
    ASSERT_TRUE(doc.editLinkedPicture(e, {false, QString(), {}}));
    EXPECT_EQ(doc.elementCount(), 0);
    EXPECT_TRUE(doc.selection().empty());
    doc.undo();
    EXPECT_EQ(doc.elementCount(), 1);
}

namespace {
// Saves a design with a database text linked to `descriptor`, opens it as the program does and
// checks that it opens without data and keeps its link, after a message holding `failure`.
void expectOpensWithoutData(const QString &descriptor, const QString &failure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linked.dsgf"));
    {
        // The inner block ends the saving document's life before the design is opened, so what is
        // checked below comes from the file alone.
        CVellixDoc doc;
        doc.setDescriptor(descriptor);
        addDbText(doc, QStringLiteral("Name"));
        ASSERT_TRUE(doc.onSaveDocument(path));
    }
    installDataSourceConnector();
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    CVellixDoc opened;
    const bool ok = opened.onOpenDocument(path);
    // The connector is shared by the whole program, so it is taken out before the ASSERT on `ok`.
    // Checking the result of onOpenDocument() directly would leave it installed for other tests
    // when opening fails.
    setDataSourceConnector({});
    ASSERT_TRUE(ok);
    EXPECT_EQ(opened.elements().size(), 1u);
    EXPECT_TRUE(opened.dataTable().empty());
    EXPECT_EQ(opened.descriptor(), descriptor) << "the link is kept";
    // Exactly two messages: first the reason the data couldn't be read, then the notice that the
    // design has no database. ASSERT protects the two indexed reads below.
    ASSERT_EQ(rec.texts().size(), 2);
    EXPECT_TRUE(rec.texts()[0].contains(failure)) << rec.texts()[0].toStdString();
    EXPECT_EQ(rec.texts()[1], CVellixDoc::kNoDatabaseMessage);
}
} // namespace

TEST(DataLink, AStoredQueryPastItsTimeLimitOpensTheDesignWithoutData)
{
    // A design received from someone else runs its own SELECT when it is opened.
    const QString query = QStringLiteral("SELECT a.Name FROM [Member List$] a, [Member List$] b, [Member List$] c, "
                                         "[Member List$] d, [Member List$] e, [Member List$] f ORDER BY random()");
    // The limit is shared by all queries, so the old value is put back at the end. A failed ASSERT
    // inside expectOpensWithoutData() returns only from that function, so the restoring line is
    // still reached.
    const int previous = QueryBounds::timeLimitMs();
    QueryBounds::setTimeLimitMs(300);
    expectOpensWithoutData(datatest::excelDescriptor(datatest::fixture("excel", "member_list_libreoffice.xlsx"), query),
                           QStringLiteral("Code = 80040e31"));
    QueryBounds::setTimeLimitMs(previous);
}

TEST(DataLink, ADatabaseWhoseReaderHangsOpensTheDesignWithoutData)
{
    // The database's reader runs in a child process; a file that sends it into an endless loop
    // costs the user the time limit and a message, never the program.
    QTemporaryDir dir;
    const QString database = isolationtest::hookFile(dir, QStringLiteral("members.mdb"), "read:hang");
    // Declared before the call so that it is in force while the design is opened, and kept in a
    // variable because a temporary would be gone at the end of its own line.
    const isolationtest::ScopedHelper helper(QStringLiteral(LABEL_READER_HOOKS));
    // The expected message names the database by its full path, so the user can tell which file
    // failed.
    expectOpensWithoutData(
        datatest::accessDescriptor(database, QStringLiteral("SELECT Name FROM T")),
        QStringLiteral("Description = The file '%1' is not an Access database or can't be read.").arg(database));
}
