// View Data: the record list's model, editing on a copy, adding and deleting records, and
// Export Data with its file name, delimiter and the way values are written.
#include "DataTestSupport.h"

#include "data/DataEntryEditor.h"
#include "data/DataExport.h"
#include "data/sources/DelimitedTextReader.h"
#include "data/ui/CDataEntryDlg.h"
#include "platform/IFileChooser.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

using namespace datatest;

namespace {
// Row 0 holds the column names and sets the width; the rows below it are the records. Later rows
// aren't checked against that width, so pass rows of equal length.
DataTable makeTable(std::vector<QStringList> rows)
{
    DataTable t;
    // Read before the move on the next line, since a moved-from vector may no longer have a first
    // row. The empty check is needed because front() on an empty vector is undefined.
    t.columnCount = rows.empty() ? 0 : int(rows.front().size());
    t.rows = std::move(rows);
    return t;
}

// Three records below the row of names. Bob's city carries a CR LF so that a test can tell the
// stored value from the form the list shows.
DataTable people()
{
    return makeTable({{QStringLiteral("Name"), QStringLiteral("City")},
                      {QStringLiteral("Ann"), QStringLiteral("Rome")},
                      {QStringLiteral("Bob"), QStringLiteral("Oslo\r\nNorth")},
                      {QStringLiteral("Cid"), QStringLiteral("Lima")}});
}

// Starts at row 1 to leave out the names, so column 0 of people() gives Ann, Bob, Cid. Each record
// must reach column c.
QStringList column(const DataTable &t, int c)
{
    QStringList values;
    for (size_t r = 1; r < t.rows.size(); ++r)
        values << t.rows[r][c];
    return values;
}

// Opened without the Text flag, so CR LF pairs reach the comparison unchanged. A file that can't
// be opened gives the same empty array as an empty one, so compare the result with bytes that
// aren't empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(DataEntry, TheListShowsNumbersNamesAndValuesWithLineBreaksAsSlashes)
{
    DataEntryEditor editor(people());
    DataTableModel &m = editor.model();
    // Four table rows give three list rows because the names become the header. The extra column
    // is the record number, placed before the two data columns.
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("SN"));
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("City"));
    // Model row 1 is table row 2, and model column 2 is table column 1. The number shown is the
    // model row plus one.
    EXPECT_EQ(m.data(m.index(1, 0)).toString(), QStringLiteral("2"));
    // The CR LF pair turns into a single slash, not one for each character.
    EXPECT_EQ(m.data(m.index(1, 2)).toString(), QStringLiteral("Oslo/North"));
    EXPECT_EQ(editor.title(), QStringLiteral("Data Edit:"));
}

TEST(DataEntry, ClickSaveNextAndPrevEditOneRecord)
{
    DataEntryEditor editor(people());
    EXPECT_FALSE(editor.saveEnabled());
    // The argument counts records from 0, so 1 means Bob, who sits in rows[2] of the table.
    editor.clickRecord(1);
    EXPECT_EQ(editor.title(), QStringLiteral("Edit Data: Name"));
    EXPECT_EQ(editor.currentValue(), QStringLiteral("Bob"));
    // A click enables all three buttons, Prev included, although the first column is current. An
    // end is noticed when a step finds no column to move to.
    EXPECT_TRUE(editor.prevEnabled() && editor.saveEnabled() && editor.nextEnabled());

    editor.next(QStringLiteral("Bobby")); // saves, then the next column
    EXPECT_EQ(editor.table().rows[2][0], QStringLiteral("Bobby"));
    EXPECT_EQ(editor.title(), QStringLiteral("Edit Data: City"));
    EXPECT_EQ(editor.currentValue(), QStringLiteral("Oslo\r\nNorth"));
    // The value is still saved when there is nowhere to go: the column stays at City and Next
    // becomes disabled.
    editor.next(QStringLiteral("Bergen")); // no column after it
    EXPECT_FALSE(editor.nextEnabled());
    EXPECT_EQ(editor.table().rows[2][1], QStringLiteral("Bergen"));
    // Moving back from City to Name enables Next again. Prev stays enabled until the second step
    // back, from Name, finds no column before it.
    editor.prev(QStringLiteral("Bergen"));
    EXPECT_TRUE(editor.nextEnabled());
    EXPECT_EQ(editor.currentColumn(), 0);
    editor.prev(QStringLiteral("Bob"));
    EXPECT_FALSE(editor.prevEnabled());
    EXPECT_EQ(editor.table().rows[2][0], QStringLiteral("Bob"));

    editor.clickRecord(-1); // beside the rows
    EXPECT_FALSE(editor.prevEnabled() || editor.saveEnabled() || editor.nextEnabled());
}

TEST(DataEntry, AddingAndDeletingRecords)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataEntryEditor editor(people());
    // The new record starts as a copy of row 0, so its first cell reads "Name"; the column check
    // after the delete below relies on that.
    editor.addRecord();
    EXPECT_EQ(editor.recordCount(), 4);
    EXPECT_EQ(editor.table().rows.back(), editor.table().rows.front()); // a copy of the names
    EXPECT_EQ(editor.model().rowCount(), 4);

    // With no selection the call shows one message, removes nothing and returns -1.
    EXPECT_EQ(editor.deleteRecord(-1), -1);
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("No record is selected.")});
    EXPECT_EQ(editor.recordCount(), 4);

    // The result is the row to select next. Of Ann, Bob, Cid and Name, record 1 is Bob; once he is
    // gone, index 1 is Cid.
    EXPECT_EQ(editor.deleteRecord(1), 1); // the next record moves into its place
    EXPECT_EQ(column(editor.table(), 0),
              (QStringList{QStringLiteral("Ann"), QStringLiteral("Cid"), QStringLiteral("Name")}));
    // Three records are left, so index 2 is the last. After the delete it would point past the
    // end, hence -1, and this time without a message.
    EXPECT_EQ(editor.deleteRecord(2), -1); // the last one: nothing selected beyond the end
    EXPECT_EQ(editor.recordCount(), 2);
    EXPECT_EQ(editor.model().rowCount(), 2);

    // The names row and the width survive. The table's rowCount() counts the names row and gives
    // 1, while the model's counts records and gives 0.
    editor.deleteAll();
    EXPECT_EQ(editor.table().rowCount(), 1);
    EXPECT_EQ(editor.model().rowCount(), 0);
    EXPECT_EQ(editor.table().columnCount, 2);
}

TEST(DataEntry, TheDialogEditsItsCopyAndDeletesTheSelectedRow)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    // Kept to the end of the test to show that the dialog's edits, adds and deletes never reach
    // the table it was given.
    const DataTable original = people();
    CDataEntryDlg dialog(original);
    EXPECT_EQ(dialog.exportDelimiterBox()->text(), QStringLiteral("|"));
    EXPECT_FALSE(dialog.saveButton()->isEnabled());

    // Selecting a row is enough to load it into the edit area, without a mouse click.
    dialog.recordList()->selectRow(2);
    EXPECT_EQ(dialog.editGroup()->title(), QStringLiteral("Edit Data: Name"));
    EXPECT_EQ(dialog.valueBox()->toPlainText(), QStringLiteral("Cid"));
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    dialog.valueBox()->setPlainText(QStringLiteral("Cyd"));
    dialog.saveButton()->click();
    // Column 1 here is the Name column, as the list puts the record number in column 0.
    EXPECT_EQ(dialog.recordList()->model()->index(2, 1).data().toString(), QStringLiteral("Cyd"));

    // Deleting the last row: one row fewer, nothing selected, the edit area emptied.
    dialog.deleteButton()->click();
    EXPECT_EQ(dialog.recordList()->model()->rowCount(), 2);
    EXPECT_TRUE(dialog.recordList()->selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(dialog.valueBox()->toPlainText().isEmpty());
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    // Nothing is selected after the last row was deleted, so this click only shows the message.
    // Finding exactly one text also proves that the first delete showed none.
    dialog.deleteButton()->click();
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("No record is selected.")});

    // A middle row: the one after it takes its place and is selected.
    dialog.addButton()->click();
    // The list now holds Ann, Bob and the added copy of the names. Deleting row 0 moves Bob up to
    // row 0, where he must be selected.
    dialog.recordList()->selectRow(0);
    dialog.deleteButton()->click();
    // Stops the test here if the selection is empty, because front() on the next line needs an
    // entry.
    ASSERT_EQ(dialog.recordList()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(dialog.recordList()->selectionModel()->selectedRows().front().row(), 0);
    EXPECT_EQ(column(dialog.editor().table(), 0), (QStringList{QStringLiteral("Bob"), QStringLiteral("Name")}));
    EXPECT_EQ(column(original, 0).size(), 3); // the table handed in is untouched
}

TEST(DataExport, FileNameAndDelimiterRules)
{
    // The filter counts from 0: 0, 1 and 2 append .dat, .csv and .txt, and 3 leaves the name as
    // given.
    struct NameCase {
        const char *given;
        int filter;
        const char *file;
    };
    const NameCase names[] = {{"/d/data", 0, "/d/data.dat"},
                              {"/d/data.csv", 1, "/d/data.csv.csv"}, // appended even when it has one
                              {"/d/data.txt", 2, "/d/data.txt.txt"},
                              {"/d/data.txt", 3, "/d/data.txt"}};
    for (const NameCase &c : names)
        EXPECT_EQ(DataExport::fileName(QString::fromUtf8(c.given), c.filter), QString::fromUtf8(c.file)) << c.given;

    struct DelimiterCase {
        const char *box;
        const char *file;
        char16_t delimiter;
    };
    // A blank box means "|", spaces around the character are ignored, and "t" means a tab. A file
    // name ending in .csv, in either case, overrides the box with a comma. The word "tab" isn't
    // special here: its first letter is taken, giving "t".
    const DelimiterCase delimiters[] = {{"", "a.dat", u'|'},    {"  ", "a.dat", u'|'}, {"t", "a.txt", u'\t'},
                                        {" ; ", "a.txt", u';'}, {"t", "a.CSV", u','},  {";", "a.csv.csv", u','},
                                        {"tab", "a.dat", u't'}};
    for (const DelimiterCase &c : delimiters)
        EXPECT_EQ(DataExport::delimiter(QString::fromUtf8(c.box), QString::fromUtf8(c.file)), QChar(c.delimiter))
            << c.box << " " << c.file;
}

TEST(DataExport, TwoColumnsOneRecordWithCommas)
{
    const DataTable t =
        makeTable({{QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("1"), QStringLiteral("2")}});
    // CR LF stands between rows only; none follows the last one, so the text ends right after the
    // 2.
    EXPECT_EQ(DataExport::text(t, QLatin1Char(',')), QStringLiteral("A,B\r\n1,2"));
}

TEST(DataExport, WhatIsWrittenReadsBackToTheSameTable)
{
    // Values the reader would otherwise split, join or lose are quoted the way it reads quotes.
    const DataTable t = makeTable({
        {QStringLiteral(" Name"), QStringLiteral("Note"), QStringLiteral("Extra ")},
        {QStringLiteral("Ann"), QStringLiteral("a|b"), QStringLiteral("x")},
        {QStringLiteral("\"Bo\""), QStringLiteral("say \"\"hi\" now"), QStringLiteral("\"")},
        {QStringLiteral("Cid"), QString(), QString()}, // empty between two values and at the end
        {QString(), QString(), QStringLiteral("z")},
        {QStringLiteral("Dee"), QStringLiteral("tab\there"), QStringLiteral("lone\nfeed")},
        {QStringLiteral("Édith €"), QStringLiteral("||"), QString()},
    });
    QTemporaryDir dir;
    for (QChar delimiter : {QLatin1Char('|'), QLatin1Char('\t'), QLatin1Char(','), QLatin1Char(';')}) {
        SCOPED_TRACE(int(delimiter.unicode()));
        const QString path = dir.filePath(QStringLiteral("out.dat"));
        RecordingPrompt rec;
        ScopedPrompt scope(rec);
        ASSERT_TRUE(DataExport::write(t, path, delimiter));
        // Export takes the tab as a character, but a descriptor names it with the word "tab"; a
        // "t" there would split at the letter.
        const QString delimiterText = delimiter == QLatin1Char('\t') ? QStringLiteral("tab") : QString(delimiter);
        const Loaded back = load(DataSourceDescriptor::delimitedText(path, delimiterText, true).build());
        ASSERT_TRUE(back.ok) << back.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(back.table.columnCount, 3);
        // Qt treats null and empty strings as equal, so this check doesn't tell a null cell from
        // an empty one.
        EXPECT_EQ(back.table.rows, t.rows);
    }
    // Plain values stay as they are, and a line break becomes two backquotes.
    const DataTable plain =
        makeTable({{QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("x\r\ny"), QStringLiteral("z")}});
    // The backquotes aren't turned back into a line break by this check; it is made on the text
    // because such a value differs from the original once written.
    EXPECT_EQ(DataExport::text(plain, QLatin1Char('|')), QStringLiteral("A|B\r\nx``y|z"));
    // A delimiter inside a value puts quotes around the whole value, which keeps the reader from
    // splitting it.
    EXPECT_EQ(DataExport::encodeValue(QStringLiteral("a|b"), QLatin1Char('|'), {}), QStringLiteral("\"a|b\""));
}

TEST(DataExport, TextOutsideTheCodePageIsWrittenAsUtf8WithAMark)
{
    QTemporaryDir dir;
    const QString western = dir.filePath(QStringLiteral("w.txt"));
    const QString other = dir.filePath(QStringLiteral("o.txt"));
    ASSERT_TRUE(DataExport::write(makeTable({{QStringLiteral("café")}}), western, QLatin1Char('|')));
    ASSERT_TRUE(DataExport::write(makeTable({{QStringLiteral("Мир")}}), other, QLatin1Char('|')));
    // é exists in Windows-1252 as the single byte E9, so the file stays in the code page and gets
    // no mark.
    EXPECT_EQ(readAll(western), QByteArray("caf\xE9"));
    // Cyrillic letters have no place in that code page, so the whole file switches to UTF-8, with
    // EF BB BF in front to tell a reader so.
    EXPECT_EQ(readAll(other), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Мир").toUtf8());
}

TEST(DataExport, TheSaveDialogChoosesFileAndDelimiter)
{
    QTemporaryDir dir;
    const DataTable t = people();
    ScriptedFileChooser chooser;
    ScopedFileChooser scope(chooser);
    RecordingPrompt rec;
    ScopedPrompt prompts(rec);

    // Filter 1 appends .csv to a name that already has it, and the resulting name forces a comma
    // although ";" is passed in.
    chooser.scriptAnswer(dir.filePath(QStringLiteral("data.csv")));
    chooser.scriptFilter(1);
    ASSERT_TRUE(DataExport::run(t, QStringLiteral(";")));
    EXPECT_EQ(chooser.requests().back().filter, DataExport::kFilter);
    EXPECT_EQ(chooser.requests().back().mode, FileChoice::Mode::Save);
    EXPECT_TRUE(chooser.requests().back().overwritePrompt);
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("data.csv.csv"))).startsWith("Name,City\r\nAnn,Rome\r\n"));

    chooser.scriptAnswer(dir.filePath(QStringLiteral("data.txt")));
    // Filter 3 keeps the name as typed, so the .txt file takes the tab asked for with "t".
    chooser.scriptFilter(3);
    ASSERT_TRUE(DataExport::run(t, QStringLiteral("t")));
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("data.txt"))).startsWith("Name\tCity\r\n"));

    // Both earlier answers are used up, so the chooser has none to give. Cancelling returns false
    // and must stay silent.
    EXPECT_FALSE(DataExport::run(t, QString())); // cancelled
    EXPECT_TRUE(rec.entries().empty());

    // The folder doesn't exist, so opening the file fails. Unlike cancelling, this gives a
    // message, and it is the first one recorded in this test.
    chooser.scriptAnswer(dir.filePath(QStringLiteral("no/such/folder/x")));
    chooser.scriptFilter(3);
    EXPECT_FALSE(DataExport::run(t, QString()));
    EXPECT_EQ(rec.texts(),
              QStringList{QStringLiteral(
                  "File could not be opened. \nIf it is opened by another application, please close it.")});
}
