// The data commands end to end, with their dialogs driven offscreen: Set Database with Choose
// Data Columns, View Data, and Add Images for linked pictures.
#include "../data/DataTestSupport.h"
#include "../data/ModalDialog.h"

#include "data/ui/CBrowDataSource.h"
#include "data/ui/CDataEntryDlg.h"
#include "data/ui/CDatafieldsDlg.h"
#include "data/ui/CLinkedImageDlg.h"
#include "document/CVellixDoc.h"
#include "document/ui/DataCommands.h"
#include "elements/CDBImage.h"
#include "elements/ElementRegistry.h"
#include "platform/AppContext.h"
#include "platform/IFileChooser.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace datatest;
using modaltest::whenShown;

namespace {
// LABEL_FIXTURES has to be a string literal, because the compiler joins it to the path that
// follows inside QStringLiteral.
const QString kPicture = QStringLiteral(LABEL_FIXTURES "/pictures/pillow_hopper.bmp");
const QString kOtherPicture = QStringLiteral(LABEL_FIXTURES "/pictures/pillow_flower.jpg");

// Writes the bytes exactly as given, so each test decides its own line ends. The file is closed
// when `f` goes out of scope, so the content is complete on disk before the path is returned. A
// failed open is recorded but the path still comes back, as an ASSERT can't be used in a function
// that returns a value.
QString writeText(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Serves both to link a document and as the expected text after a dialog has run, so the dialog
// has to build the very same descriptor for a comma-separated file.
QString textDescriptor(const QString &path)
{
    return DataSourceDescriptor::delimitedText(path, QStringLiteral(","), true).build();
}

// A document linked to `path`, loaded as the reconnection does it.
void link(CVellixDoc &doc, const QString &path)
{
    // A failed ASSERT here leaves only this helper; the calling test goes on with a document that
    // has no data.
    const Loaded l = load(textDescriptor(path));
    ASSERT_TRUE(l.ok);
    // Setting the source this way does not mark the document as modified, which the cancel test
    // relies on when it checks isModified() at its end.
    doc.setDataSource(textDescriptor(path), l.table);
}

// The order of the members matters. They are built from top to bottom and destroyed in reverse:
// the folder has to exist before the files are written into it, and the recorder and the chooser
// have to outlive the scoped objects that refer to them.
struct Fixture {
    QTemporaryDir dir;
    QString first = writeText(dir, "first.csv", "Name,City\r\nAnn,Rome");
    // One header row and two records with three columns, so it can't be mistaken for `first`,
    // which has two columns and one record.
    QString second = writeText(dir, "second.csv", "Id,Title,Price\r\n1,Pen,2\r\n2,Ink,3");
    RecordingPrompt rec;
    ScopedPrompt prompts{rec};
    ScriptedFileChooser chooser;
    ScopedFileChooser files{chooser};
};
} // namespace

TEST(DataCommands, CancelAfterBrowseChangesNothing)
{
    Fixture f;
    CVellixDoc doc;
    link(doc, f.first);
    // A copy, not a reference, so that it still holds the old rows if the command changes the
    // document's table.
    const DataTable before = doc.dataTable();
    f.chooser.scriptAnswer(f.second);
    // The handler is set up before the command is called, because the command returns only after
    // its dialog has been closed.
    whenShown<CBrowDataSource>([](CBrowDataSource &d) {
        // Entry 1 is the type for delimited text: accepting the dialog with it gives the
        // textDescriptor() of the chosen file in the next test.
        d.typeList()->setCurrentIndex(1);
        d.browseButton()->click();
        d.reject();
    });
    EXPECT_FALSE(DataCommands::setDatabase(doc, nullptr, false));
    // One request proves that Browse really reached the chooser. Without this check the test would
    // also pass if no file had been picked before the cancel.
    EXPECT_EQ(f.chooser.requests().size(), 1u);
    EXPECT_EQ(doc.descriptor(), textDescriptor(f.first));
    EXPECT_EQ(doc.dataTable().rows, before.rows);
    EXPECT_FALSE(doc.isModified());
}

TEST(DataCommands, SetDatabaseThenChosenColumnsBecomeTexts)
{
    Fixture f;
    CVellixDoc doc;
    f.chooser.scriptAnswer(f.second);
    whenShown<CBrowDataSource>([](CBrowDataSource &d) {
        d.typeList()->setCurrentIndex(1);
        d.browseButton()->click();
        d.accept();
    });
    QStringList offered;
    whenShown<CDatafieldsDlg>([&](CDatafieldsDlg &d) {
        for (int i = 0; i < d.columnList()->count(); ++i)
            offered << d.columnList()->item(i)->text();
        // Selected in the order 2, 0, yet the texts are expected as Id, then Price: the elements
        // follow the order of the columns, not of the clicks. The list also has to allow several
        // selections, or the second would replace the first.
        d.columnList()->item(2)->setSelected(true);
        d.columnList()->item(0)->setSelected(true);
        d.accept();
    });
    EXPECT_TRUE(DataCommands::setDatabase(doc, nullptr, false));
    EXPECT_EQ(doc.descriptor(), textDescriptor(f.second));
    // The header row counts too: one row of names and two records make 3.
    EXPECT_EQ(doc.dataRowCount(), 3);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Id"), QStringLiteral("Title"), QStringLiteral("Price")}));
    ASSERT_EQ(doc.elementCount(), 2);
    EXPECT_EQ(doc.elementAt(0)->m_text, QStringLiteral("<<Id>>"));
    EXPECT_EQ(doc.elementAt(1)->m_text, QStringLiteral("<<Price>>"));
    EXPECT_TRUE(f.rec.entries().empty());
}

TEST(DataCommands, AFailedLoadKeepsTheDialogOpen)
{
    Fixture f;
    CVellixDoc doc;
    // A space and a line end: the file exists and isn't empty, but holds no data.
    const QString blank = writeText(f.dir, "blank.csv", " \r\n");
    f.chooser.scriptAnswer(blank);
    bool stayed = false;
    whenShown<CBrowDataSource>([&](CBrowDataSource &d) {
        d.typeList()->setCurrentIndex(1);
        d.browseButton()->click();
        d.accept();
        // Read between accept() and reject(), as this is the only moment that tells a refused
        // accept from a closed dialog. The reject() is then needed to let the command return.
        stayed = d.isVisible();
        d.reject();
    });
    EXPECT_FALSE(DataCommands::setDatabase(doc, nullptr, false));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(f.rec.texts(), QStringList{QStringLiteral("No data found in file: ") + blank});
    // With no table the count is -1, so the failed load has left nothing behind.
    EXPECT_EQ(doc.dataRowCount(), -1);
}

TEST(DataCommands, TheButtonsAskBeforeDatabaseTextsLoseTheirColumns)
{
    Fixture f;
    CVellixDoc doc;
    link(doc, f.first);
    // The element counts as a database text by its kind; this test gives it no columns.
    doc.addElement(createElement(ElementKind::DbText, QPoint(0, 0), QPoint(100, 30)));
    f.rec.scriptAnswer(PromptAnswer::No);
    // With `true` as the last argument the command asks first when there are database texts. No
    // dialog handler is set up here, because the answer No has to end the command before the
    // dialog opens.
    EXPECT_FALSE(DataCommands::setDatabase(doc, nullptr, true));
    ASSERT_EQ(f.rec.entries().size(), 1u);
    EXPECT_EQ(
        f.rec.entries()[0].text,
        QStringLiteral("Your document has one or more database-linked text elements.\nIf you change your database "
                       "setting, you need to change all \nexisting database-linked elements to the correct "
                       "column names.\n\nDo you want to continue?"));
    EXPECT_EQ(f.rec.entries()[0].buttons, PromptButtons::YesNo);

    // The menu command asks nothing.
    f.rec.clear();
    whenShown<CBrowDataSource>([](CBrowDataSource &d) { d.reject(); });
    // The result is false here as well, since the dialog is rejected. Only the empty list of
    // prompts shows that no question was asked.
    EXPECT_FALSE(DataCommands::setDatabase(doc, nullptr, false));
    EXPECT_TRUE(f.rec.entries().empty());
}

TEST(DataCommands, ViewDataWithoutASourceOffersOne)
{
    Fixture f;
    CVellixDoc doc;
    // With No the command returns without opening a dialog, so none is scripted.
    f.rec.scriptAnswer(PromptAnswer::No);
    DataCommands::viewData(doc, nullptr);
    ASSERT_EQ(f.rec.entries().size(), 1u);
    EXPECT_EQ(f.rec.entries()[0].text,
              QStringLiteral("Data Source needed!!\nYou need to set a datasourse and then you can view the data. \n\n"
                             "Do you want to set your datasourse now?"));
    EXPECT_EQ(f.rec.entries()[0].icon, PromptIcon::Information);
}

TEST(DataCommands, ViewDataCancelKeepsTheTableAndOkTakesTheEdits)
{
    Fixture f;
    CVellixDoc doc;
    link(doc, f.second);
    const DataTable before = doc.dataTable();
    // Adds a record and saves a changed value inside the dialog, then cancels. Save must not reach
    // the document by itself; only accept() hands the edits over.
    whenShown<CDataEntryDlg>([](CDataEntryDlg &d) {
        d.addButton()->click();
        d.recordList()->selectRow(0);
        d.valueBox()->setPlainText(QStringLiteral("changed"));
        d.saveButton()->click();
        d.reject();
    });
    DataCommands::viewData(doc, nullptr);
    EXPECT_EQ(doc.dataTable().rows, before.rows);

    whenShown<CDataEntryDlg>([](CDataEntryDlg &d) {
        // The list shows records without the header row, so its row 1 is the table's row 2, Ink.
        // Deleting it leaves the header and Pen, which is why rows[1][1] is checked below.
        d.recordList()->selectRow(1);
        d.deleteButton()->click();
        d.accept();
    });
    DataCommands::viewData(doc, nullptr);
    EXPECT_EQ(doc.dataRowCount(), 2);
    EXPECT_EQ(doc.dataTable().rows[1][1], QStringLiteral("Pen"));
    EXPECT_FALSE(doc.isModified()); // the table is not part of the design file
    EXPECT_TRUE(f.rec.entries().empty());
}

TEST(DataCommands, AddImagesPutsEachChosenFileOnTopAndTheNextAddStartsBesideThem)
{
    Fixture f;
    CVellixDoc doc;
    doc.setPageSize(500, 400);
    // The folder belongs to the whole program, so it is kept here and put back after the dialog.
    const QString graphics = appContext().graphicsFolder;
    appContext().graphicsFolder = f.dir.path();
    // The scripted answers are used up in order, one for each click on Add.
    f.chooser.scriptAnswer(QStringList{kPicture, kOtherPicture});
    f.chooser.scriptAnswer(QStringList{}); // the second Add is cancelled
    QStringList shown;
    whenShown<CLinkedImageDlg>([&](CLinkedImageDlg &d) {
        EXPECT_TRUE(d.filesButton()->isChecked());
        EXPECT_FALSE(d.columnList()->isEnabled());
        d.addButton()->click();
        d.addButton()->click();
        for (int i = 0; i < d.fileList()->topLevelItemCount(); ++i)
            shown << d.fileList()->topLevelItem(i)->text(0);
        d.accept();
    });
    auto *e = dynamic_cast<CDBImage *>(DataCommands::insertLinkedPicture(doc, nullptr));
    // Read before the old value is restored. The restoring in turn comes before ASSERT_TRUE, which
    // would leave the test on failure and pass the temporary folder on to later tests.
    const QString startedLast = appContext().graphicsFolder;
    appContext().graphicsFolder = graphics;
    ASSERT_TRUE(e);
    // The files were chosen as kPicture, kOtherPicture. Each goes in at the top, so the last one
    // ends up first, and the element takes over the order shown.
    EXPECT_EQ(shown, (QStringList{kOtherPicture, kPicture}));
    EXPECT_EQ(e->m_files, shown);
    ASSERT_EQ(f.chooser.requests().size(), 2u);
    EXPECT_EQ(f.chooser.requests()[0].mode, FileChoice::Mode::OpenMany);
    EXPECT_EQ(f.chooser.requests()[0].startFolder, f.dir.path());
    // Where the user last took a picture, not the program's Graphics folder; a cancel keeps it.
    EXPECT_EQ(f.chooser.requests()[1].startFolder, kOtherPicture);
    EXPECT_EQ(startedLast, kOtherPicture);
}

TEST(DataCommands, AddImagesChecksBeforeClosing)
{
    Fixture f;
    CVellixDoc doc;                        // no data table: the column list is empty
    f.rec.scriptAnswer(PromptAnswer::No);  // "No images are added": stay
    f.rec.scriptAnswer(PromptAnswer::No);  // Clear All: keep
    f.rec.scriptAnswer(PromptAnswer::Yes); // Clear All: empty
    // Starts at -1 so that the 0 expected below can only come from a dialog that was really shown.
    int columns = -1;
    whenShown<CLinkedImageDlg>([&](CLinkedImageDlg &d) {
        columns = d.columnList()->count();
        d.columnButton()->setChecked(true);
        EXPECT_TRUE(d.columnList()->isEnabled());
        EXPECT_FALSE(d.addButton()->isEnabled());
        // This message, like the one for Clear without a selected record, takes no scripted
        // answer. The three answers therefore go to the missing files and to the two clicks on
        // Clear All, and five messages are recorded.
        d.accept(); // no column chosen
        d.filesButton()->setChecked(true);
        d.accept(); // no files, answered No
        d.clearButton()->click();
        // Clear All asks even though the list is empty, so both answers are used.
        d.clearAllButton()->click();
        d.clearAllButton()->click();
        d.reject();
    });
    EXPECT_EQ(DataCommands::insertLinkedPicture(doc, nullptr), nullptr);
    EXPECT_EQ(columns, 0);
    EXPECT_EQ(f.rec.texts(),
              (QStringList{QStringLiteral("Please select a database field from the dropdown.\n\nNote: If dropdown is "
                                          "empty, click \"Cancel\" and  go to \"File ->Database Settings\" menu\nto "
                                          "select a database. Then add linked image again."),
                           QStringLiteral("No images are added.\nDo you want to continue?"),
                           QStringLiteral("No record is selected."),
                           QStringLiteral("All file names will be deleted. Are you sure?"),
                           QStringLiteral("All file names will be deleted. Are you sure?")}));
    EXPECT_EQ(doc.elementCount(), 0);
}

TEST(DataCommands, EditImageListOpensOnTheElementsChoice)
{
    Fixture f;
    CVellixDoc doc;
    link(doc, f.first);
    // The braces hold, in this order, whether a column is used, the column, and the list of files.
    CElement *e = doc.insertLinkedPicture({false, QString(), {kPicture, kOtherPicture}});
    ASSERT_TRUE(e);
    QStringList shown;
    whenShown<CLinkedImageDlg>([&](CLinkedImageDlg &d) {
        for (int i = 0; i < d.fileList()->topLevelItemCount(); ++i)
            shown << d.fileList()->topLevelItem(i)->text(0);
        EXPECT_EQ(d.columnList()->count(), 2);
        // Clear works on the current record, so one has to be made current first. Removing the
        // first leaves just kOtherPicture.
        d.fileList()->setCurrentItem(d.fileList()->topLevelItem(0));
        d.clearButton()->click();
        d.accept();
    });
    ASSERT_TRUE(DataCommands::editLinkedPicture(doc, e, nullptr));
    EXPECT_EQ(shown, (QStringList{kPicture, kOtherPicture}));
    EXPECT_EQ(static_cast<CDBImage *>(e)->m_files, QStringList{kOtherPicture});
}
