/*
 * Queries Access files of several generations and checks the tables, table lists and error
 * messages that come back. Most tests build a descriptor and pass it to load(), which connects
 * through a DataSourceLoader and returns the table together with the prompts shown meanwhile. A
 * successful load is expected to show no message, and a failed one exactly one. The remaining
 * tests go below that path, to the loader's table list, the schema recordset and MdbReader itself.
 */
#include "DataTestSupport.h"
#include "data/sources/MdbReader.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace {
// One query and a sample of its result. Cells count rows from the column-name row, so the first
// record is row 1, while columns count from 0.
struct AccessCase {
    const char *file;
    const char *query;
    // May be shorter than the table is wide: fixedNumericTestV2000.mdb lists two names, yet its
    // cells reach column 5.
    std::vector<const char *> columns; // the first names
    int rowCount;                      // the column-name row included
    std::vector<Cell> cells;
    // The default lets cases without a password leave it out.
    const char *password = "";
};
} // namespace

TEST(AccessDatabases, EveryFixtureLoads)
{
    // The cells fix the text form of each type. A Double keeps its decimal point even when whole
    // ("0.") and otherwise shows up to 20 significant digits, so 444.555 reads
    // 444.55500000000000682. Integers have no point, Booleans are T or F, and years are padded to
    // four digits ("0632").
    const AccessCase cases[] = {
        {"testV1997.mdb",
         "SELECT * FROM Table1",
         {"A", "B", "C", "D", "E", "F", "G", "H", "I"},
         3,
         // Byte, Integer, Long, Double, DateTime, Currency, Boolean of a Jet 3 file
         {{1, 0, "a"},
          {1, 8, "F"},
          {1, 5, "0."},
          {2, 2, "2"},
          {2, 3, "222"},
          {2, 4, "333333333"},
          {2, 5, "444.55500000000000682"},
          {2, 6, "1974-09-21 00:00:00"},
          {2, 7, "3.5"},
          {2, 8, "T"}}},
        {"testV1997.mdb", "SELECT * FROM Table2", {"column1", "column2"}, 1, {}}, // 0 records: only the names
        {"DateTestDatabase.mdb",
         "select * from DateTest",
         {"IDCol", "DateTimeCol", "DateCol", "TimeCol"},
         7,
         {{2, 1, "9999-01-01 00:00:00"},
          {3, 1, "1898-01-01 00:00:00"},
          {3, 2, "1899-01-01 00:00:00"},
          {4, 1, "0632-01-01 00:00:00"},
          {5, 4, "Escaped new line \\r\\n in field"},
          {6, 4, "New line\r\nin field"}}},
        {"testUnicodeCompV2003.mdb",
         "SELECT * FROM [Table]",
         {"ID", "Unicode"},
         9,
         {{2, 1, "ääkkösiä"}, {3, 1, "Мир"}, {5, 1, "漢字仮名交じり文"}, {7, 1, "ümlaut"}}},
        {"fixedNumericTestV2000.mdb",
         "SELECT * FROM test",
         {"col1", "col2"},
         2,
         {{1, 0, "some data"}, {1, 1, "1."}, {1, 2, "0."}, {1, 4, "4."}, {1, 5, "-1."}}},
        {"V2003_with-password.mdb",
         "SELECT * FROM Table1",
         {"ID", "Data"},
         4,
         {{1, 1, "One"}, {3, 1, "Three"}},
         "password"},
        {"ASampleDatabase.accdb",
         "SELECT * FROM [Asset Items]",
         {"Asset No", "Asset Category", "Make"},
         66,
         {{1, 0, "30050"},
          {1, 7, "1997-09-02 00:00:00"},
          {1, 8, "1995.5"},
          {2, 8, "2450."},
          {1, 9, "12"},
          {1, 12, ""},
          {65, 0, "30118"},
          {65, 8, "3425.5"},
          {65, 10, ""}}},
        {"linkeeTest.accdb", "SELECT * FROM Table2", {"ID", "Field1"}, 2, {{1, 1, "buzz"}}},
        {"linkerTestV2007.accdb", "SELECT * FROM Table1", {"ID", "Field1"}, 2, {{1, 0, "1"}, {1, 1, "foo"}}},
        // Date/Time Extended, which mdbtools doesn't decode, is read from its stored text.
        {"extDateTestV2019.accdb",
         "SELECT * FROM Table1",
         {"ID", "Field1", "DateExt", "DateNormal"},
         10,
         {{1, 2, "2020-06-17 00:00:00"},
          {3, 2, "2021-06-14 12:45:00"},
          {5, 2, ""},
          {6, 2, "2021-06-14 22:45:12"},
          {7, 0, "9"},
          {7, 3, "1265-06-14 12:45:00"},
          {9, 2, "0100-06-14 12:45:00"},
          {9, 3, "0100-06-14 12:45:00"},
          {1, 5, "1899-12-30 00:00:00"}}},
    };
    for (const AccessCase &c : cases) {
        // Names the file and query in a failure. A failed ASSERT below ends the whole test, so the
        // cases after it are not tried.
        SCOPED_TRACE(std::string(c.file) + " / " + c.query);
        const Loaded r = load(
            accessDescriptor(fixture("access", c.file), QString::fromUtf8(c.query), QString::fromUtf8(c.password)));
        ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(r.messages.isEmpty());
        // Fatal, because the checks below read cells by index and need these rows to exist.
        ASSERT_EQ(r.table.rowCount(), c.rowCount);
        EXPECT_TRUE(rectangular(r.table));
        for (size_t i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(r.cell(0, int(i)), QString::fromUtf8(c.columns[i]));
        expectCells(r, c.cells);
    }
}

TEST(AccessDatabases, ListsOnlyItsOwnTables)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceLoader loader;
    const auto linker =
        loader.ListAccessTables(ConnectionString::forAccess(fixture("access", "linkerTestV2007.accdb"), {}));
    // The result can be empty-handed, so it is tested before it is dereferenced.
    ASSERT_TRUE(linker);
    EXPECT_EQ(*linker, QStringList{QStringLiteral("Table1")}); // no linked Table2, no system tables
    // The same loader lists a second file, so nothing of the first list may remain in the result.
    const auto old = loader.ListAccessTables(ConnectionString::forAccess(fixture("access", "testV1997.mdb"), {}));
    ASSERT_TRUE(old);
    EXPECT_EQ(*old, (QStringList{QStringLiteral("Table1"), QStringLiteral("Table2"), QStringLiteral("Table3"),
                                 QStringLiteral("Table4")}));
    EXPECT_TRUE(rec.entries().empty());
}

TEST(AccessDatabases, SchemaRowsNameEveryKindOfTable)
{
    CADODatabase db;
    // The recordset works on this connection by pointer, so db is declared before rs and destroyed
    // after it.
    ASSERT_TRUE(db.OpenConnection(ConnectionString::forAccess(fixture("access", "linkerTestV2007.accdb"), {})));
    CADORecordset rs(&db);
    ASSERT_TRUE(rs.OpenTableSchema());
    QStringList seen;
    // The end is tested before each read, so an empty schema would give an empty list. Each entry
    // joins name and type, such as "Table2=LINK".
    for (; !rs.AtEnd(); rs.StepNext())
        seen << rs.ReadFieldText(QStringLiteral("TABLE_NAME")) + QLatin1Char('=') +
                    rs.ReadFieldText(QStringLiteral("TABLE_TYPE"));
    // The same file gives the loader's list just Table1; here the linked and system tables appear
    // as well. Looking for single entries leaves room for further system tables.
    EXPECT_TRUE(seen.contains(QStringLiteral("Table1=TABLE")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Table2=LINK")));
    EXPECT_TRUE(seen.contains(QStringLiteral("MSysObjects=SYSTEM TABLE")));
}

TEST(AccessDatabases, ALinkedTableWhoseTargetIsMissingFailsWithTheQueryMessage)
{
    const QString query = QStringLiteral("SELECT * FROM Table2");
    const Loaded r = load(accessDescriptor(fixture("access", "linkerTestV2007.accdb"), query));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    // The text wraps the SQL engine's own error: the query comes first, then the code and its
    // meaning, and SQLite's wording ends up as the description.
    EXPECT_EQ(r.messages[0], QStringLiteral("Query = SELECT * FROM Table2\nCADORecordset Error\n\tCode = 80040e37\n\t"
                                            "Code meaning = IDispatch error #3127\n\tSource = SQLite\n\t"
                                            "Description = no such table: Table2\n"));
}

TEST(AccessDatabases, UnbracketedTableNameWithBlanksStillLoads)
{
    // The table list writes "SELECT * FROM " and the name as it is.
    const Loaded r =
        load(accessDescriptor(fixture("access", "ASampleDatabase.accdb"), QStringLiteral("SELECT * FROM Asset Items")));
    ASSERT_TRUE(r.ok);
    // The same count as for the bracketed [Asset Items]: 65 records and the row of names.
    EXPECT_EQ(r.table.rowCount(), 66);
}

TEST(AccessDatabases, MissingFileShowsTheConnectionError)
{
    // A password is given so that the check below can show that the message leaves it out,
    // although it was part of the connection string.
    const Loaded r = load(accessDescriptor(QStringLiteral("/no/where/db.mdb"), QStringLiteral("SELECT * FROM T"),
                                           QStringLiteral("hunter2")));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0],
              QStringLiteral("CADODataBase Error\n\tCode = 80004005\n\tCode meaning = Unspecified error\n\t"
                             "Source = Access database reader\n\tDescription = Could not find file "
                             "'/no/where/db.mdb'.\n"));
    EXPECT_FALSE(r.messages[0].contains(QStringLiteral("hunter2")));
    // A failed connection leaves no rows, not even the one with the column names.
    EXPECT_EQ(r.table.rowCount(), 0);
}

TEST(AccessDatabases, NotADatabaseIsAClearError)
{
    // A text file stands where the database should be. Only the start of the message is compared,
    // which leaves the description free to change.
    const Loaded r = load(accessDescriptor(fixture("text", "cp1252.csv"), QStringLiteral("SELECT * FROM T")));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].startsWith(QStringLiteral("CADODataBase Error\n\tCode = 80004005")));
}

TEST(AccessDatabases, DamagedTablesAreRefusedNotACrash)
{
    // Mutated Access files whose damage the reader followed into nothing when the rows were
    // fetched: a page map that points nowhere, a column block that can't be read (no column
    // list at all), and a row whose value offsets point far past its page.
    for (const char *name : {"damaged-usage-map.mdb", "damaged-column-block.mdb", "damaged-row-offsets.mdb"}) {
        SCOPED_TRACE(name);
        MdbReader reader;
        SourceError error;
        // Opening has to succeed: the damage comes to light when a table is read, and a refusal
        // here would leave that path untested.
        ASSERT_TRUE(reader.open(fixture("access", name), error));
        // Other tables of the files are damaged beyond reading their definition; at least one
        // is refused as damaged.
        QStringList damaged;
        // Reads every listed table, so a crash on one of them would bring the test down even if
        // another is properly refused.
        for (const SourceTableEntry &entry : reader.tables()) {
            SourceTable table;
            // The description is looked at only after a failed read, and it must name this very
            // table. Text left in error by an earlier table therefore can't be counted, and tables
            // that load or fail otherwise are passed over.
            if (!reader.readTable(entry.name, table, error) &&
                error.description == QStringLiteral("The table '%1' is damaged and can't be read.").arg(entry.name)) {
                damaged << entry.name;
                EXPECT_EQ(error.code, SourceErrorCode::Unspecified);
            }
        }
        EXPECT_FALSE(damaged.isEmpty());
    }
}
