// Select Data Source: the descriptors the dialog builds for each kind of source (parsed back
// and loaded), its OK checks, the table list's selection rules, and the dialog itself.
#include "DataTestSupport.h"

#include "data/DataSourceSelection.h"
#include "data/table/ConnectionString.h"
#include "data/ui/CBrowDataSource.h"
#include "platform/AppContext.h"
#include "platform/IFileChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace datatest;
using Type = DataSourceSelection::SourceType;

namespace {
// Written in binary mode, so the line ends stay exactly as the test gives them. The file is closed
// when f goes out of scope, which puts the bytes on disk before the caller reads the path.
QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// A selection of `type` whose Browse chose `file`.
void browseTo(DataSourceSelection &s, Type type, const QString &file)
{
    // The scripted chooser takes the place of the real one until this function returns, and the
    // answer has to be queued before browse() asks for it. A failing ASSERT leaves just this
    // helper; the calling test goes on.
    ScriptedFileChooser chooser;
    ScopedFileChooser scope(chooser);
    chooser.scriptAnswer(file);
    // The type comes first because browse() takes its file filter from it.
    s.setType(type);
    ASSERT_TRUE(s.browse());
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_EQ(chooser.requests()[0].filter, DataSourceSelection::browseFilter(type));
}
} // namespace

TEST(SelectDataSource, EachKindBuildsADescriptorThatParsesBackAndLoads)
{
    QTemporaryDir dir;
    // Tab separated, with no line break after the last record.
    const QString text = writeFile(dir, "people.txt", "Name\tCity\r\nAnn\tRome\r\nBob\tOslo");
    struct Case {
        Type type;
        QString file;
        int table; // entry of the table list to choose, -1: none
        int delimiter;
        QString expectedQuery;
        QStringList columns;
    };
    // The table numbers count from 0, so 1 picks Table2. A sheet name goes into the query in
    // brackets with its $ sign, which lets it hold blanks and an ampersand, while the Access table
    // name stands bare. Delimiter 1 is the tab and matters to the text case alone.
    const Case cases[] = {
        {Type::Access,
         fixture("access", "testV1997.mdb"),
         1,
         0,
         QStringLiteral("SELECT * FROM Table2"),
         {QStringLiteral("column1"), QStringLiteral("column2")}},
        {Type::Excel,
         fixture("excel", "member_list_libreoffice.xlsx"),
         0,
         0,
         QStringLiteral("SELECT * FROM [Member List$]"),
         {QStringLiteral("Name"), QStringLiteral("Street")}},
        {Type::Excel,
         fixture("ods", "kinds_libreoffice.ods"),
         1,
         0,
         QStringLiteral("SELECT * FROM [Merged & more$]"),
         {QStringLiteral("Name"), QStringLiteral("City")}},
        {Type::Text, text, -1, 1, QString(), {QStringLiteral("Name"), QStringLiteral("City")}},
        {Type::VCard,
         fixture("vcard", "evolution_30.vcf"),
         -1,
         0,
         QString(),
         {QStringLiteral("Full Name"), QStringLiteral("Given Name")}},
    };
    for (const Case &c : cases) {
        // Names the kind in the output of a failure, since all kinds run through the same checks.
        SCOPED_TRACE(int(c.type));
        RecordingPrompt rec;
        ScopedPrompt scope(rec);
        DataSourceSelection s;
        // An empty descriptor starts the selection on its defaults.
        s.open(QString());
        s.chooseDelimiter(c.delimiter);
        browseTo(s, c.type, c.file);
        // The table list is filled by the browse, so an entry can be chosen only after it.
        if (c.table >= 0)
            s.selectTable(c.table);
        // accept() builds the descriptor and loads the data as well. Any message it showed is
        // added to the failure text, as it tells why the load was refused.
        ASSERT_TRUE(s.accept()) << rec.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(rec.entries().empty());

        const auto d = DataSourceDescriptor::parse(s.builtDescriptor());
        ASSERT_TRUE(d);
        if (c.type == Type::Text) {
            // The descriptor holds the word tab and not the character itself.
            EXPECT_EQ(s.builtDescriptor(), QStringLiteral("type=delimitedtext::file=") + text +
                                               QStringLiteral("::delimiter=tab::hascolnames=yes"));
        } else if (c.type == Type::VCard) {
            EXPECT_EQ(s.builtDescriptor(), QStringLiteral("type=vcard::file=") + c.file);
        } else {
            EXPECT_EQ(d->kind, c.type == Type::Access ? DataSourceDescriptor::Kind::AccessDb
                                                      : DataSourceDescriptor::Kind::ExcelDb);
            EXPECT_EQ(d->query, c.expectedQuery);
            // The .ods case expects the same version text as the .xlsx one, with the blank at its
            // end, so the connection doesn't tell the two formats apart.
            EXPECT_EQ(d->connection, c.type == Type::Access
                                         ? ConnectionString::forAccess(c.file, QString())
                                         : ConnectionString::forExcel(c.file, QStringLiteral("Excel 2002/2003 ")));
        }
        // Takes the table that accept() loaded. Its first row holds the column names, of which the
        // first two are compared, as a source may have more.
        const DataTable table = s.takeTable();
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(table.rows.front().mid(0, 2), c.columns);
        // Browse starts in the working folder and leaves it at the file chosen.
        EXPECT_EQ(appContext().workingFolder, c.file);

        // Opened again on what it built, the dialog shows the same kind and file.
        DataSourceSelection again;
        // A second selection knows nothing but the descriptor, so kind and file must both be found
        // in that text.
        again.open(s.builtDescriptor());
        EXPECT_EQ(again.type(), c.type);
        EXPECT_EQ(again.fileName(), c.file);
        EXPECT_TRUE(rec.entries().empty());
    }
}

TEST(SelectDataSource, AnOpenDocumentSpreadsheetHasItsEntryInTheVersionList)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    const int ods = DataSourceSelection::kOpenDocumentVersion;
    // value() gives an empty string for an index outside the list, so a missing entry fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(DataSourceSelection::excelVersions().value(ods), QStringLiteral("OpenDocument Spreadsheet (.ods)"));
    const QString calc = fixture("ods", "member_list_libreoffice.ods");
    const QString excel = fixture("excel", "member_list_libreoffice.xlsx");

    // Browse offers the .ods files too, first when that entry is chosen; choosing a file sets the entry.
    DataSourceSelection s;
    s.open(QString());
    // The values are the version set before the browse, the file chosen, the filter expected to be
    // preselected, and the version expected afterwards. In the first pass, version 0 opens the
    // chooser on filter 0 and picking the .ods file moves the version to the OpenDocument entry;
    // the second goes the other way. One selection runs through all three passes, so each starts
    // from what the last one left.
    for (const auto &[version, file, filter, after] :
         {std::tuple{0, calc, 0, ods}, std::tuple{ods, excel, 1, 0}, std::tuple{ods, calc, 1, ods}}) {
        ScriptedFileChooser chooser;
        ScopedFileChooser chooserScope(chooser);
        chooser.scriptAnswer(file);
        s.setExcelVersion(version);
        ASSERT_TRUE(s.browse());
        EXPECT_TRUE(chooser.requests()[0].filter.contains(QStringLiteral("|*.ods|")));
        EXPECT_EQ(chooser.requests()[0].selectedFilter, filter);
        EXPECT_EQ(s.excelVersion(), after);
        // Both files hold a sheet of this name. A single entry in every pass shows that the list
        // is replaced and not added to.
        EXPECT_EQ(s.tables(), QStringList{QStringLiteral("Member List$")});
    }
    // The last pass chose the .ods file, so that is what gets linked and reopened below.
    ASSERT_TRUE(s.accept());

    // A design linked to one reopens the dialog on it.
    DataSourceSelection reopened;
    reopened.open(s.builtDescriptor());
    EXPECT_EQ(reopened.type(), Type::Excel);
    EXPECT_EQ(reopened.fileName(), calc);
    // The version text in the connection is the same for both formats, so this entry has to be set
    // from something else in the descriptor, such as the file.
    EXPECT_EQ(reopened.excelVersion(), ods);
    // No table was chosen in this test: the browse itself selected the first sheet and wrote its
    // query.
    EXPECT_EQ(reopened.query(), QStringLiteral("SELECT * FROM [Member List$]"));
    EXPECT_TRUE(rec.entries().empty());
}

TEST(SelectDataSource, OkChecksTheFileNameAndTheQuery)
{
    struct Case {
        const char *query;
        const char *message; // empty: accepted
    };
    // The check ignores case and leading blank lines but wants a blank after the word SELECT. So
    // SELECT*FROM is turned down, although SQL itself would take it.
    const Case cases[] = {
        {"select * from Table1", ""},                         // any case
        {"\n  \r\n SELECT * FROM Table1 \n", ""},             // blank lines before it
        {"SELECT*FROM Table1", "Please use a SELECT query."}, // no blank after SELECT
        {"DELETE FROM Table1", "Please use a SELECT query."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        RecordingPrompt rec;
        ScopedPrompt scope(rec);
        DataSourceSelection s;
        s.open(QString());
        // A database that can be read, so a refusal can come only from the query.
        browseTo(s, Type::Access, fixture("access", "testV1997.mdb"));
        s.setUseSql(true);
        // The query is set after the browse, because browsing fills in the query of the first
        // table by itself.
        s.setQuery(QString::fromUtf8(c.query));
        // An empty message marks a case to be accepted, so the first character being zero is the
        // expected result.
        EXPECT_EQ(s.accept(), *c.message == 0);
        EXPECT_EQ(rec.texts(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        // The second case is stored as SELECT * FROM Table1 without the line breaks around it, and
        // the first keeps its small letters. The query stands between {? and ?} at the very end of
        // the descriptor.
        if (*c.message == 0) { // stored trimmed
            EXPECT_TRUE(s.builtDescriptor().endsWith(QStringLiteral("::sqlstring={?") +
                                                     QString::fromUtf8(c.query).trimmed() + QStringLiteral("?}")));
        }
    }

    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceSelection empty;
    empty.open(QString());
    // With no file the name is asked for first, and that is the one message shown.
    EXPECT_FALSE(empty.accept());
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Please enter file name.")});
}

TEST(SelectDataSource, AFailedLoadKeepsTheDialogWithTheReadersMessage)
{
    QTemporaryDir dir;
    // The file exists and can be opened but holds only blanks and line breaks, so the refusal
    // comes from reading it and not from the checks before.
    const QString blank = writeFile(dir, "blank.csv", "  \r\n\r\n");
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceSelection s;
    s.open(QString());
    browseTo(s, Type::Text, blank);
    EXPECT_FALSE(s.accept());
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("No data found in file: ") + blank});
    // Nothing is built from a failed load, so a caller finds no descriptor to link.
    EXPECT_TRUE(s.builtDescriptor().isEmpty());
}

TEST(SelectDataSource, DelimiterListAndOtherDelimiter)
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, "a.txt", "a,b|c\r\nd,e|f");
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceSelection s;
    s.open(QString());
    EXPECT_EQ(s.delimiterText(), QStringLiteral(","));
    EXPECT_FALSE(s.delimiterEditable());
    s.chooseDelimiter(1);
    EXPECT_EQ(s.delimiterText(), QStringLiteral("tab"));
    s.setDelimiterText(QStringLiteral(";")); // not while a listed delimiter is chosen
    EXPECT_EQ(s.delimiterText(), QStringLiteral("tab"));
    // The entry for another delimiter starts empty; the word tab is not carried over as something
    // to edit.
    s.chooseDelimiter(DataSourceSelection::kOtherDelimiter);
    EXPECT_TRUE(s.delimiterEditable());
    EXPECT_EQ(s.delimiterText(), QString());

    // An empty delimiter reads every line as one field.
    browseTo(s, Type::Text, file);
    // Even without names in the file, row 0 is kept for column names, so the first line of the
    // file is found in rows[1]. It stays whole, comma and bar included, because nothing splits it.
    s.setFirstRowHasNames(false);
    ASSERT_TRUE(s.accept());
    // An empty delimiter still writes its key, with nothing between the equals sign and the next
    // separator.
    EXPECT_TRUE(s.builtDescriptor().endsWith(QStringLiteral("::delimiter=::hascolnames=no")));
    EXPECT_EQ(s.table().columnCount, 1);
    EXPECT_EQ(s.table().rows[1][0], QStringLiteral("a,b|c"));

    s.setDelimiterText(QStringLiteral("|x")); // one character at most
    EXPECT_EQ(s.delimiterText(), QStringLiteral("|"));
}

TEST(SelectDataSource, TheTableListSelectsTheKnownQueryAndFollowsTheChoice)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    const QString db = fixture("access", "testV1997.mdb");
    DataSourceSelection s;
    // Opened on a stored query in another case: the table is found whatever the case.
    s.open(accessDescriptor(db, QStringLiteral("select * from TABLE3")));
    EXPECT_EQ(s.type(), Type::Access);
    EXPECT_EQ(s.fileName(), db);
    // Table3 is the third entry, and the index counts from 0.
    EXPECT_EQ(s.tableIndex(), 2);
    EXPECT_EQ(s.query(), QStringLiteral("select * from TABLE3")); // the stored query as it was

    // Choosing an entry replaces the stored query by one built from the name as listed.
    s.selectTable(0);
    EXPECT_EQ(s.query(), QStringLiteral("SELECT * FROM Table1"));
    // From here on the query belongs to the user: choosing another table no longer rewrites it.
    s.setUseSql(true);
    s.setQuery(QStringLiteral("SELECT A FROM Table1"));
    s.selectTable(1); // a typed query stays
    EXPECT_EQ(s.query(), QStringLiteral("SELECT A FROM Table1"));
    EXPECT_TRUE(rec.entries().empty());

    // A workbook compares with the bracketed name as it is.
    const QString book = fixture("excel", "calamine_issues.xlsx");
    DataSourceSelection w;
    w.open(excelDescriptor(book, QStringLiteral("SELECT * FROM [issue2$]")));
    EXPECT_EQ(w.type(), Type::Excel);
    EXPECT_EQ(w.fileName(), book);
    // An index outside the list would give an empty string here and fail the comparison.
    EXPECT_EQ(w.tables().value(w.tableIndex()), QStringLiteral("issue2$"));
    DataSourceSelection other;
    // The sheet name is exact and only the keywords are in small letters, yet that is enough for a
    // workbook query not to match. An Access query is compared without regard to case, as above.
    other.open(excelDescriptor(book, QStringLiteral("select * from [issue2$]")));
    EXPECT_EQ(other.tableIndex(), 0); // not found: the first entry
    // The list falls back to its first entry, but the stored query is kept, so opening alone
    // doesn't change what is linked.
    EXPECT_EQ(other.query(), QStringLiteral("select * from [issue2$]"));
}

TEST(SelectDataSource, ATextSourceOpensWithItsOwnDelimiterAndHeaderFlag)
{
    // The dialog shows what the design is linked with, so OK on it changes nothing.
    QTemporaryDir dir;
    const QString file = writeFile(dir, "t.tab", "x\ty\r\n1\t2");
    // The first line looks like column names, but the descriptor says it isn't, and the descriptor
    // must win.
    const QString descriptor = DataSourceDescriptor::delimitedText(file, QStringLiteral("tab"), false).build();
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceSelection s;
    s.open(descriptor);
    EXPECT_EQ(s.type(), Type::Text);
    EXPECT_EQ(s.delimiterIndex(), 1);
    EXPECT_FALSE(s.firstRowHasNames());
    ASSERT_TRUE(s.accept());
    // The whole text is compared, so a changed order, spelling or default would show up here.
    EXPECT_EQ(s.builtDescriptor(), descriptor);

    DataSourceSelection odd;
    // A single t begins the word tab but is a delimiter of its own. It must not match the tab
    // entry, so it is shown under the entry for other delimiters.
    odd.open(DataSourceDescriptor::delimitedText(file, QStringLiteral("t"), true).build());
    EXPECT_EQ(odd.delimiterIndex(), DataSourceSelection::kOtherDelimiter);
    EXPECT_EQ(odd.delimiterText(), QStringLiteral("t"));
    EXPECT_TRUE(odd.delimiterEditable());
}

TEST(SelectDataSource, TheDialogShowsTheControlsOfEachKind)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    // The braces matter: with round brackets, C++ would read this line as the declaration of a
    // function.
    CBrowDataSource dialog{QString()};
    // The default is the first list entry, the one for workbooks.
    EXPECT_EQ(dialog.typeList()->currentIndex(), 0);
    EXPECT_TRUE(dialog.firstRowBox()->isChecked());
    EXPECT_EQ(dialog.delimiterBox()->text(), QStringLiteral(","));
    EXPECT_FALSE(dialog.delimiterBox()->isEnabled());
    EXPECT_FALSE(dialog.queryBox()->isEnabled());
    // The type is a position in the dialog's list and not a SourceType. The flags tell which
    // groups of controls must be shown for it.
    struct Case {
        int type;
        bool delimiters, tables, versions, password, query;
    };
    const Case cases[] = {{0, false, true, true, false, true},
                          {1, true, false, false, false, false},
                          {2, false, true, false, true, true},
                          {3, false, false, false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        dialog.typeList()->setCurrentIndex(c.type);
        // The dialog isn't shown in this test, so isVisible() would be false for every control.
        // isHidden() tells whether a control was hidden itself, which works without a window on
        // screen.
        EXPECT_EQ(!dialog.delimiterList()->isHidden(), c.delimiters);
        EXPECT_EQ(!dialog.firstRowBox()->isHidden(), c.delimiters);
        EXPECT_EQ(!dialog.tableList()->isHidden(), c.tables);
        EXPECT_EQ(!dialog.versionList()->isHidden(), c.versions);
        EXPECT_EQ(!dialog.passwordBox()->isHidden(), c.password);
        EXPECT_EQ(!dialog.queryBox()->isHidden(), c.query);
        EXPECT_EQ(!dialog.useSqlBox()->isHidden(), c.query);
    }
    // The loop ended on entry 3, where these controls are hidden; they must follow a change all
    // the same.
    dialog.delimiterList()->setCurrentIndex(DataSourceSelection::kOtherDelimiter);
    EXPECT_TRUE(dialog.delimiterBox()->isEnabled());
    EXPECT_EQ(dialog.delimiterBox()->text(), QString());
    dialog.useSqlBox()->setChecked(true);
    EXPECT_TRUE(dialog.queryBox()->isEnabled());

    // OK with no file stays open with the message.
    dialog.accept();
    // Rejected is also the result a QDialog starts with, so it shows that accept() didn't finish
    // the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Please enter file name.")});
}

TEST(SelectDataSource, TheDialogOpensOnALinkedWorkbook)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    const QString book = fixture("excel", "calamine_issues.xlsx");
    // Opening on a descriptor has to read the workbook at once, since the list below is checked
    // without any browse.
    CBrowDataSource dialog(excelDescriptor(book, QStringLiteral("SELECT * FROM [Sheet1$]")));
    EXPECT_EQ(dialog.typeList()->currentIndex(), 0);
    EXPECT_EQ(dialog.fileNameBox()->text(), book);
    EXPECT_EQ(dialog.tableList()->currentText(), QStringLiteral("Sheet1$"));
    EXPECT_EQ(dialog.queryBox()->toPlainText(), QStringLiteral("SELECT * FROM [Sheet1$]"));
    // The whole list of sheets is there to choose from, not just the linked one.
    EXPECT_GE(dialog.tableList()->count(), 3);
    EXPECT_TRUE(rec.entries().empty());
}

TEST(SelectDataSource, ATypedPathIsTheFileLinked)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    QTemporaryDir dir;
    const QString old = writeFile(dir, "old.csv", "Name\r\nAnn");
    const QString exported = writeFile(dir, "export.dat", "Id,Title\r\n1,Pen");
    // setText() alone doesn't emit editingFinished, so the signal is sent by hand to act as the
    // user leaving the box.
    auto typeInto = [](QLineEdit *box, const QString &path) {
        box->setText(path);
        Q_EMIT box->editingFinished();
    };

    // A text source opened on its old file: the typed one is read on OK.
    CBrowDataSource text(DataSourceDescriptor::delimitedText(old, QStringLiteral(","), true).build());
    ASSERT_FALSE(text.fileNameBox()->isReadOnly());
    // No editingFinished follows, so accept() has to read the box itself. The blanks around the
    // path must be gone from the descriptor.
    text.fileNameBox()->setText(QStringLiteral("  ") + exported + QStringLiteral(" "));
    text.accept(); // OK takes the box as it stands
    EXPECT_EQ(text.result(), QDialog::Accepted);
    EXPECT_TRUE(text.builtDescriptor().contains(QStringLiteral("file=") + exported + QStringLiteral("::")));
    // One row of names and one record. The comma and the header flag come from the descriptor of
    // the old file and are applied to the new one.
    ASSERT_EQ(text.selection().table().rows.size(), 2u);
    EXPECT_EQ(text.selection().table().rows[1], (QStringList{QStringLiteral("1"), QStringLiteral("Pen")}));

    // A workbook typed over a linked one is listed when the box is left, and linked on OK.
    const QString linked = fixture("excel", "calamine_issues.xlsx");
    const QString typed = fixture("ods", "member_list_libreoffice.ods");
    CBrowDataSource book(excelDescriptor(linked, QStringLiteral("SELECT * FROM [Sheet1$]")));
    // Leaving the box must read the new file at once: Sheet1$ isn't one of its sheets, so the list
    // and the query both move to the sheet it has.
    typeInto(book.fileNameBox(), typed);
    EXPECT_EQ(book.tableList()->currentText(), QStringLiteral("Member List$"));
    EXPECT_EQ(book.queryBox()->toPlainText(), QStringLiteral("SELECT * FROM [Member List$]"));
    book.accept();
    EXPECT_EQ(book.result(), QDialog::Accepted);
    const std::optional<DataSourceDescriptor> d = DataSourceDescriptor::parse(book.builtDescriptor());
    ASSERT_TRUE(d);
    EXPECT_EQ(ConnectionString::file(d->connection), typed);

    // Emptied, it asks for a name and keeps the dialog.
    CBrowDataSource emptied(DataSourceDescriptor::delimitedText(old, QStringLiteral(","), true).build());
    // A lone blank counts as an empty name.
    typeInto(emptied.fileNameBox(), QStringLiteral(" "));
    emptied.accept();
    EXPECT_EQ(emptied.result(), QDialog::Rejected);
    // One message for the whole test: the two dialogs accepted above showed none, and neither did
    // leaving the emptied box.
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Please enter file name.")});
}
