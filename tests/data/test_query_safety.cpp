/*
 * Runs SQL on a workbook's sheet and checks which statements are refused, which are stopped on the
 * way, and what code and message result. Queries go in by two routes: queryError opens a recordset
 * directly and returns its error code, while load takes a whole descriptor and gives the outcome,
 * the table and the messages shown. Some tests load the sheet once more after a failure, to see
 * that it can still be read.
 */
#include "DataTestSupport.h"

#include "data/jet/QueryBounds.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace datatest;

namespace {
// The sheet has 20 records, so a full load gives 21 rows with the column names.
QString memberList() { return fixture("excel", "member_list_libreoffice.xlsx"); }

// Expects the query to fail when it is opened. Every call makes its own connection, so one refused
// statement can't affect the next; the recordset is declared after the connection it points to and
// so is destroyed before it.
unsigned long queryError(const QString &query, QString *text = nullptr)
{
    CADODatabase db;
    EXPECT_TRUE(db.OpenConnection(ConnectionString::forExcel(memberList(), QString())));
    CADORecordset rs(&db);
    EXPECT_FALSE(rs.OpenQuery(query)) << query.toStdString();
    if (text)
        *text = rs.LastErrorText();
    return rs.LastErrorCode();
}
} // namespace

TEST(QuerySafety, OnlyReadingIsAllowed)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside.db"));
    // PermissionDenied stands for SQL that is understood but not allowed, CommandError for SQL
    // that can't be prepared. readfile belongs to SQLite's command line shell and not to its
    // library, so it fails as an unknown function. The recursive query would go on counting
    // without end.
    const struct {
        QString query;
        unsigned long code;
    } cases[] = {
        {QStringLiteral("SELECT * FROM [Member List$]; DELETE FROM [Member List$]"), SourceErrorCode::PermissionDenied},
        {QStringLiteral("SELECT 1; SELECT 2"), SourceErrorCode::PermissionDenied},
        {QStringLiteral("ATTACH DATABASE '%1' AS x").arg(outside), SourceErrorCode::PermissionDenied},
        {QStringLiteral("SELECT * FROM pragma_database_list"), SourceErrorCode::PermissionDenied},
        {QStringLiteral("SELECT load_extension('/tmp/evil.so')"), SourceErrorCode::PermissionDenied},
        {QStringLiteral("SELECT readfile('/etc/passwd')"), SourceErrorCode::CommandError},
        {QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c"),
         SourceErrorCode::PermissionDenied},
        {QStringLiteral("SELECT * FROM [No such sheet$]"), SourceErrorCode::NoSuchTable},
        {QStringLiteral("SELECT FROM WHERE"), SourceErrorCode::CommandError},
    };
    for (const auto &c : cases)
        EXPECT_EQ(queryError(c.query), c.code) << c.query.toStdString();
    // SQLite creates a missing file when it attaches it, so its absence shows that the ATTACH had
    // no effect.
    EXPECT_FALSE(QFile::exists(outside));
}

TEST(QuerySafety, RefusedStatementsReachTheUserAsQueryErrors)
{
    const QString query = QStringLiteral("SELECT * FROM [Member List$]; DROP TABLE [Member List$]");
    const Loaded r = load(excelDescriptor(memberList(), query));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0], QStringLiteral("Query = ") + query +
                                 QStringLiteral("\nCADORecordset Error\n\tCode = 80040e09\n\tCode meaning = IDispatch "
                                                "error #3081\n\tSource = SQLite\n\tDescription = Only a single SELECT "
                                                "statement can be run.\n"));
    // The sheet is still whole afterwards.
    const Loaded again = load(excelDescriptor(memberList(), QStringLiteral("SELECT * FROM [Member List$]")));
    EXPECT_EQ(again.table.rowCount(), 21);
}

TEST(QuerySafety, ATrailingSemicolonIsStillOneStatement)
{
    // The blanks after the semicolon must not count as the start of a second statement.
    const Loaded r = load(excelDescriptor(memberList(), QStringLiteral("SELECT Name FROM [Member List$];  ")));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.table.rowCount(), 21);
}

TEST(QuerySafety, ErrorCodeMeanings)
{
    // From 0x80040200 up, the number is the code less that base: 0x80040E14 gives 0xC14, which is
    // 3092. One below the base, 0x800401FF is printed as it is.
    EXPECT_EQ(errorCodeMeaning(0x80004005), QStringLiteral("Unspecified error"));
    EXPECT_EQ(errorCodeMeaning(0x80040E14), QStringLiteral("IDispatch error #3092"));
    EXPECT_EQ(errorCodeMeaning(0x80040200), QStringLiteral("IDispatch error #0"));
    EXPECT_EQ(errorCodeMeaning(0x800401FF), QStringLiteral("Unknown error 0x800401FF"));
}

namespace {
// Six copies of the 20-record sheet joined: 64 million records to count.
const QString kRunaway = QStringLiteral("SELECT a.Name FROM [Member List$] a, [Member List$] b, [Member List$] c, "
                                        "[Member List$] d, [Member List$] e, [Member List$] f");

QString sqliteError(const QString &query, const char *code, const char *meaning, const QString &description)
{
    return recordsetErrorText(query, code, meaning, "SQLite", description);
}
} // namespace

TEST(QuerySafety, ARunawayQueryStopsAtTheTimeLimitAndLeavesNoData)
{
    // The limit is in milliseconds and the message gives it in seconds, 300 as 0.3. It holds to
    // the end of the test, so the last load has to finish within it too.
    const ScopedTimeLimit limit(300);
    // The plain join yields records from the start, so the stop comes with some already read, and
    // they must be dropped. With ORDER BY no record comes out before all are sorted, so the stop
    // must also work inside the first step.
    for (const QString &query : {kRunaway, kRunaway + QStringLiteral(" ORDER BY random()")}) {
        const Loaded r = load(excelDescriptor(memberList(), query));
        EXPECT_FALSE(r.ok) << query.toStdString();
        EXPECT_TRUE(r.table.empty());
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_EQ(r.messages[0], sqliteError(query, "80040e31", "IDispatch error #3121",
                                             QStringLiteral("The query was stopped after 0.3 seconds. Check the query "
                                                            "for joins that multiply rows.")));
    }
    // The connection is not left stopped: the next query runs.
    const Loaded again = load(excelDescriptor(memberList(), QStringLiteral("SELECT * FROM [Member List$]")));
    EXPECT_EQ(again.table.rowCount(), 21);
}

TEST(QuerySafety, TheMonitorsCancelStopsTheQuery)
{
    StopAtOnce monitor;
    QueryBounds::setMonitor(&monitor);
    const Loaded r = load(excelDescriptor(memberList(), kRunaway));
    // Cleared before the first ASSERT, which would leave the test at once and keep a pointer to a
    // monitor that no longer exists.
    QueryBounds::setMonitor(nullptr);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0],
              sqliteError(kRunaway, "80040e4e", "IDispatch error #3150", QStringLiteral("The query was cancelled.")));
    // The first answer already stops the query, so the monitor isn't asked again.
    EXPECT_EQ(monitor.asked, 1);
    EXPECT_EQ(monitor.ended, 1) << "the progress bar goes when the query ends";
}

TEST(QuerySafety, NoValueGrowsBeyondTheLengthLimit)
{
    // Once a gigabyte each; now a blob over the limit fails the query. printf would repeat
    // its character within one step, out of reach of the time limit: it is refused.
    const QString queries[] = {
        QStringLiteral("SELECT hex(randomblob(450000000)) AS v FROM [Member List$]"),
        QStringLiteral("SELECT zeroblob(40000000) AS v FROM [Member List$]"),
    };
    // The first query makes two hex digits of every byte, 900 million characters from 450 million
    // bytes; the second asks for 40 million bytes, which is over the limit as well.
    for (const QString &query : queries) {
        QString text;
        // The first record is read when the query opens.
        EXPECT_EQ(queryError(query, &text), SourceErrorCode::CommandError) << query.toStdString();
        // The description is SQLite's own wording for a value over its length limit.
        EXPECT_TRUE(text.endsWith(QStringLiteral("Description = string or blob too big\n"))) << text.toStdString();
    }
    EXPECT_EQ(queryError(QStringLiteral("SELECT printf('%.*c', 999999999, 'x') AS v FROM [Member List$]")),
              SourceErrorCode::PermissionDenied);
}

TEST(QuerySafety, ATrailingCommentIsAllowed)
{
    // The comment stands at the end, after the semicolon, in the middle before a CR LF, and as a
    // block. In the third the FROM on the next line must survive, or the sheet isn't read at all.
    for (const char *query :
         {"SELECT Name FROM [Member List$] -- the names", "SELECT Name FROM [Member List$]; -- names",
          "SELECT Name -- first the names\r\nFROM [Member List$]", "SELECT Name FROM [Member List$]; /* names */"}) {
        const Loaded r = load(excelDescriptor(memberList(), QString::fromUtf8(query)));
        EXPECT_TRUE(r.ok) << query << "\n" << r.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(r.table.rowCount(), 21) << query;
        EXPECT_EQ(r.table.columnCount, 1) << query;
    }
    // A comment hides no second statement, and text in quotes is no comment.
    EXPECT_EQ(queryError(QStringLiteral("SELECT 1; -- note\nDELETE FROM [Member List$]")),
              SourceErrorCode::PermissionDenied);
    // Taking the quoted dashes for a comment would cut the statement inside its string. No name
    // equals them, so all 20 records come back.
    const Loaded quoted =
        load(excelDescriptor(memberList(), QStringLiteral("SELECT Name FROM [Member List$] WHERE Name <> '--'")));
    EXPECT_EQ(quoted.table.rowCount(), 21);
}
