// Readers built on outside libraries run in a child process: the tables come back exactly
// as the in-process reader gives them, and a child that hangs, crashes, runs out of memory
// or answers garbage gives the reader's message for an unreadable file, nothing worse.
#include "DataTestSupport.h"
#include "IsolationTestSupport.h"

#include "data/sources/MdbReader.h"
#include "data/sources/SourceReaderFactory.h"
#include "data/sources/SpreadsheetCell.h"

#include <QDir>
#include <QProcess>
#include <cstring>
#include <gtest/gtest.h>

using namespace datatest;
using namespace isolationtest;

namespace {
// The helper program that the failure tests start in place of the real one, to get a child that
// misbehaves on request.
const QString kHooks = QStringLiteral(LABEL_READER_HOOKS);

// Compares columns first, then cells. The size checks are ASSERTs because the loops index b with
// a's bounds; a failed one leaves this function but not the calling test, which goes on with its
// next table.
void expectSameTable(const SourceTable &a, const SourceTable &b, const QString &what)
{
    ASSERT_EQ(a.columns.size(), b.columns.size()) << what.toStdString();
    for (size_t c = 0; c < a.columns.size(); ++c) {
        EXPECT_EQ(a.columns[c].name, b.columns[c].name) << what.toStdString();
        EXPECT_EQ(a.columns[c].type, b.columns[c].type) << what.toStdString();
    }
    ASSERT_EQ(a.rows.size(), b.rows.size()) << what.toStdString();
    for (size_t r = 0; r < a.rows.size(); ++r) {
        ASSERT_EQ(a.rows[r].size(), b.rows[r].size()) << what.toStdString() << " row " << r;
        for (size_t c = 0; c < a.rows[r].size(); ++c) {
            const SourceValue &x = a.rows[r][c], &y = b.rows[r][c];
            // The number is compared by its bytes, which is stricter than ==: for floating-point
            // values 0.0 and -0.0 differ, while a NaN with the same bits matches.
            EXPECT_TRUE(x.kind == y.kind && std::memcmp(&x.number, &y.number, sizeof x.number) == 0 && x.text == y.text)
                << what.toStdString() << " row " << r << " column " << c;
        }
    }
}

// Builds the isolated reader directly instead of through the factory, so that the helper and its
// limits can be set for this one reader before it is opened. MdbReader::unreadableError is passed
// as a function; it makes the error for a given path when the child fails.
std::unique_ptr<IsolatedSourceReader> hookReader(const IsolationLimits &limits = quickLimits())
{
    auto reader = std::make_unique<IsolatedSourceReader>(QStringLiteral("access"), QStringLiteral("Hook reader"),
                                                         MdbReader::unreadableError);
    reader->setHelperProgram(kHooks);
    reader->setLimits(limits);
    return reader;
}

// The reader still reads a sound file after `reader` failed.
void expectStillReads()
{
    // Goes through the factory with a new reader, so nothing of the failed one is used again.
    const std::unique_ptr<ISourceReader> fresh =
        createSourceReader(SourceFamily::Database, fixture("access", "testV1997.mdb"));
    SourceError error;
    ASSERT_TRUE(fresh->open(fixture("access", "testV1997.mdb"), error)) << error.description.toStdString();
    ASSERT_FALSE(fresh->tables().empty());
}
} // namespace

// Opens each fixture twice, once through a child and once in this process, and requires the same
// outcome at each step. Files that neither reader can open count too: their error code and
// description must match.
TEST(IsolatedReader, ReadsEveryFixtureExactlyAsInProcess)
{
    struct Case {
        SourceFamily family;
        const char *folder;
        const char *filter;
    };
    // "*.*db" takes in both .mdb and .accdb files.
    for (const Case &c :
         {Case{SourceFamily::Database, "access", "*.*db"}, Case{SourceFamily::Workbook, "excel", "*.xls"},
          Case{SourceFamily::Workbook, "excel", "*.xlsx"}}) {
        const QStringList files =
            QDir(fixture(c.folder, "")).entryList({QString::fromLatin1(c.filter)}, QDir::Files, QDir::Name);
        // With no files found the loop below would compare nothing and the test would pass.
        ASSERT_FALSE(files.isEmpty()) << c.folder;
        for (const QString &name : files) {
            const QString path = fixture(c.folder, "") + name;
            const auto child = createSourceReader(c.family, path, SourceIsolation::ChildProcess);
            const auto local = createSourceReader(c.family, path, SourceIsolation::InProcess);
            // These two casts prove that the readers really differ in kind; otherwise the test
            // could compare a reader with itself.
            ASSERT_TRUE(dynamic_cast<IsolatedSourceReader *>(child.get())) << name.toStdString();
            ASSERT_FALSE(dynamic_cast<IsolatedSourceReader *>(local.get())) << name.toStdString();
            EXPECT_EQ(child->name(), local->name());
            SourceError childError, localError;
            const bool childOpen = child->open(path, childError);
            // Once this holds, childOpen speaks for both readers, so one check below is enough to
            // skip a file that doesn't open.
            ASSERT_EQ(childOpen, local->open(path, localError)) << name.toStdString();
            EXPECT_EQ(childError.code, localError.code) << name.toStdString();
            EXPECT_EQ(childError.description, localError.description) << name.toStdString();
            if (!childOpen)
                continue;
            const std::vector<SourceTableEntry> tables = local->tables();
            // Must hold before the loop, which indexes the child's list with positions from the
            // local one.
            ASSERT_EQ(child->tables().size(), tables.size()) << name.toStdString();
            int read = 0;
            for (size_t i = 0; i < tables.size(); ++i) {
                EXPECT_EQ(child->tables()[i].name, tables[i].name);
                EXPECT_EQ(child->tables()[i].type, tables[i].type);
                // Entries of type LINK are compared by name and type, but their rows are not read.
                if (tables[i].type == QStringLiteral("LINK"))
                    continue;
                SourceTable a, b;
                SourceError ea, eb;
                const bool ok = local->readTable(tables[i].name, a, ea);
                // A table may fail to read as long as both readers fail with the same description.
                ASSERT_EQ(child->readTable(tables[i].name, b, eb), ok) << tables[i].name.toStdString();
                EXPECT_EQ(ea.description, eb.description);
                expectSameTable(a, b, name + QLatin1Char('/') + tables[i].name);
                // Adds 1 for a table that was read and 0 for one that failed.
                read += ok;
            }
            // Equal failures on all tables would satisfy the checks above, so at least one table
            // must have been read from each file that opened.
            EXPECT_GT(read, 0) << name.toStdString();
        }
    }
}

// An error the reader reports itself must arrive with its own code and text, not replaced by the
// general message for a failed child. After such an error the same reader must still answer.
TEST(IsolatedReader, TheReadersOwnErrorsComeThroughAndTheChildGoesOn)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.xls"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just some text, no workbook\r\n");
    f.close();
    // This file is never created, so opening it gives the message for a missing file.
    const QString missing = dir.filePath(QStringLiteral("gone.mdb"));
    struct Case {
        SourceFamily family;
        QString path;
        unsigned long code;
        QString description;
    } cases[] = {
        {SourceFamily::Database, missing, SourceErrorCode::Unspecified,
         QStringLiteral("Could not find file '%1'.").arg(missing)},
        {SourceFamily::Workbook, text, SourceErrorCode::NotSupported,
         QStringLiteral("The workbook '%1' can't be read: only Excel 3.0 to 2003 (.xls) and Excel 2007 (.xlsx) "
                        "workbooks are supported.")
             .arg(text)},
    };
    for (const Case &c : cases) {
        const auto reader = createSourceReader(c.family, c.path);
        SourceError error;
        EXPECT_FALSE(reader->open(c.path, error));
        EXPECT_EQ(error.code, c.code);
        EXPECT_EQ(error.description, c.description);
    }

    const QString book = fixture("excel", "member_list_libreoffice.xls");
    const auto reader = createSourceReader(SourceFamily::Workbook, book);
    SourceError error;
    ASSERT_TRUE(reader->open(book, error));
    SourceTable table;
    EXPECT_FALSE(reader->readTable(QStringLiteral("Nothing$"), table, error));
    EXPECT_EQ(error.code, SourceErrorCode::NoSuchTable);
    EXPECT_EQ(error.description, QStringLiteral("The sheet 'Nothing$' can't be read."));
    // The same reader, without opening the book again, now finds the sheet by its name in lower
    // case.
    ASSERT_TRUE(reader->readTable(QStringLiteral("member list$"), table, error));
    EXPECT_EQ(table.rows.size(), 20u);
}

TEST(IsolatedReader, AChildThatHangsOrCrashesGivesTheUnreadableMessage)
{
    QTemporaryDir dir;
    // The part before the colon names the step at which the child fails, the part after it the way
    // it fails. All of them must end in the same code and description.
    for (const char *behaviour :
         {"open:hang", "open:crash", "open:abort", "read:hang", "read:crash", "read:abort", "open:memory"}) {
        const QByteArray b(behaviour);
        if (b.endsWith("memory") && !IsolationLimits::addressSpaceLimitApplies())
            continue; // a sanitizer build sets no memory limit
        // The colon is replaced in the file name only: "open:hang" gives open-hang.mdb, while the
        // behaviour itself is passed on unchanged.
        const QString path = hookFile(dir, QStringLiteral("%1.mdb").arg(QString::fromLatin1(b).replace(':', '-')), b);
        const auto reader = hookReader();
        SourceError error;
        bool ok = reader->open(path, error);
        // A "read" behaviour lets the file open and list its one table T, then fails in readTable.
        // For an "open" behaviour ok is already false and this block is skipped.
        if (ok && b.startsWith("read")) {
            ASSERT_EQ(reader->tables().size(), 1u);
            SourceTable table;
            ok = reader->readTable(QStringLiteral("T"), table, error);
        }
        EXPECT_FALSE(ok) << behaviour;
        EXPECT_EQ(error.code, SourceErrorCode::Unspecified) << behaviour;
        EXPECT_EQ(error.description,
                  QStringLiteral("The file '%1' is not an Access database or can't be read.").arg(path))
            << behaviour;
        // The failed reader keeps failing the same way; the program reads on.
        SourceTable table;
        // A separate error object, so that the first description is still there to compare with.
        SourceError again;
        EXPECT_FALSE(reader->readTable(QStringLiteral("T"), table, again));
        EXPECT_EQ(again.description, error.description);
    }
    expectStillReads();
}

// The workbook is a sound fixture that another test reads, so the failure comes from the child's
// reply and not from the file.
TEST(IsolatedReader, AMalformedReplyGivesTheUnreadableMessage)
{
    const QString book = fixture("excel", "member_list_libreoffice.xls");
    for (const char *form : {"oversized", "truncated", "badkind", "trailing", "noise", "tablereply"}) {
        // The wanted form of reply travels in the reader's name, for example "reply-truncated".
        // The third argument makes the failure carry the workbook message instead of the database
        // one.
        IsolatedSourceReader reader(QStringLiteral("reply-") + QLatin1String(form), QStringLiteral("Workbook reader"),
                                    SpreadsheetCell::damagedWorkbookError);
        reader.setHelperProgram(kHooks);
        reader.setLimits(quickLimits());
        SourceError error;
        EXPECT_FALSE(reader.open(book, error)) << form;
        EXPECT_EQ(error.code, SourceErrorCode::Unspecified) << form;
        EXPECT_EQ(error.description, QStringLiteral("The workbook '%1' is damaged and can't be read.").arg(book))
            << form;
    }
    expectStillReads();
}

TEST(IsolatedReader, AHelperThatCantStartIsNamed)
{
    QTemporaryDir dir;
    // A path in a new, empty folder where nothing is created, so there is no program to start.
    const QString program = dir.filePath(QStringLiteral("label-read-source"));
    // Stands before createSourceReader, so that the reader made by the factory gets this helper.
    const ScopedHelper helper(program);
    const QString path = fixture("access", "testV1997.mdb");
    const auto reader = createSourceReader(SourceFamily::Database, path);
    SourceError error;
    EXPECT_FALSE(reader->open(path, error));
    EXPECT_EQ(error.code, SourceErrorCode::Unspecified);
    // The database is sound, so the message has to name the program and not the file.
    EXPECT_EQ(error.description,
              QStringLiteral("The program '%1' that reads this kind of file can't be started.").arg(program));
}

TEST(IsolatedReader, TheLoaderGivesTheMessageOfAFailedChild)
{
    QTemporaryDir dir;
    const ScopedHelper helper(kHooks);
    // With "read:crash" the file opens and the child dies later, when the query needs the rows of
    // T.
    const QString path = hookFile(dir, QStringLiteral("members.mdb"), "read:crash");
    const Loaded r = load(accessDescriptor(path, QStringLiteral("SELECT * FROM T")));
    EXPECT_FALSE(r.ok);
    // Nothing of a partly read table may stay behind.
    EXPECT_TRUE(r.table.empty());
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].contains(QStringLiteral("Code = 80004005"))) << r.messages[0].toStdString();
    // Looks for parts of the message, not the whole, since the loader puts its own lines around
    // the reader's description.
    EXPECT_TRUE(r.messages[0].contains(
        QStringLiteral("Description = The file '%1' is not an Access database or can't be read.").arg(path)))
        << r.messages[0].toStdString();
}

TEST(IsolatedReader, MutatedDatabasesThatHangTheLibraryOrAreDamagedFailWithTheMessage)
{
    // Files on which mdbtools loops for ever (each gets a second here), and one whose column
    // block can't be read, which crashed the reader in the child until the reader refused it.
    const ScopedHelper helper(QStringLiteral(LABEL_READ_SOURCE), {int64_t(1) << 30, 1000, 0});
    struct Case {
        // Also decides which message is expected: with "Table2" the error must name that table,
        // with an empty name it must be the one for the whole file.
        QString file;
        QString table; // the table refused as damaged; empty: the file is unreadable
    };
    const Case cases[] = {{QStringLiteral("hangs-testV1997-1.mdb"), {}},
                          {QStringLiteral("hangs-testV1997-2.mdb"), {}},
                          {QStringLiteral("damaged-columns-testV1997-1.mdb"), QStringLiteral("Table2")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString path = fixture("access", "mutants/") + c.file;
        const auto reader = createSourceReader(SourceFamily::Database, path);
        SourceError error;
        bool ok = reader->open(path, error);
        // When open failed, the loop runs over an empty list and ok stays false. The empty vector
        // is spelled out because both branches of the conditional need a common type.
        for (const SourceTableEntry &t : ok ? reader->tables() : std::vector<SourceTableEntry>{}) {
            SourceTable table;
            // After the first failure no further table is read, so error still holds the
            // description of the table that failed.
            ok = ok && reader->readTable(t.name, table, error);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(error.description, c.table.isEmpty()
                                         ? MdbReader::unreadableError(path).description
                                         : QStringLiteral("The table '%1' is damaged and can't be read.").arg(c.table));
    }
    expectStillReads();
}

// The program itself links no reader built on mdbtools, libgsf, libzip or libwmf: it reads those
// sources and draws metafiles through its helper, whatever the isolation asked for, and it
// does not load those libraries at start-up.
TEST(IsolatedReader, WithoutTheInProcessReadersEverySourceGoesToTheHelper)
{
    // Takes the in-process readers away, so that the request for InProcess below has to end at the
    // helper.
    setInProcessReaders(nullptr);
    const QString database = fixture("access", "testV1997.mdb");
    const auto reader = createSourceReader(SourceFamily::Database, database, SourceIsolation::InProcess);
    // Put back before the first ASSERT, which could leave the test early and let later tests run
    // without these readers.
    useInProcessSourceReaders();
    ASSERT_TRUE(dynamic_cast<IsolatedSourceReader *>(reader.get()));
    EXPECT_EQ(reader->name(), QStringLiteral("Access database reader"));
    SourceError error;
    ASSERT_TRUE(reader->open(database, error)) << error.description.toStdString();
    EXPECT_FALSE(reader->tables().empty());
}

TEST(IsolatedReader, TheProgramLinksNoReaderLibraryOfItsHelper)
{
    QProcess readelf;
    // The -d option prints the dynamic section, which names the libraries the program asks for
    // directly; those that come in through another library are not listed.
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(LABEL_EXECUTABLE)});
    // Without readelf, or if it fails or takes more than ten seconds, the test is skipped instead
    // of failed.
    if (!readelf.waitForFinished(10000) || readelf.exitCode() != 0)
        GTEST_SKIP() << "readelf is not at hand";
    const QString needed = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    // Shows that the listing is a real one: empty output would pass the loop below without proving
    // anything.
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core"))) << needed.toStdString();
    for (const char *library : {"libmdb", "libgsf", "libwmf", "libzip"})
        EXPECT_FALSE(needed.contains(QLatin1String(library))) << library;
}
