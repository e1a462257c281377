// Queries written in the desktop database's dialect, run on a real database: each query and
// the table it must give (the expected rows read from mdb-export of the same file).
#include "DataTestSupport.h"

#include "data/jet/JetSqlTranslator.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace datatest;

namespace {
using Rows = std::vector<QStringList>;

QString assets() { return fixture("access", "ASampleDatabase.accdb"); }

// Row 0 of the expected rows holds the column names, and the whole table is compared in order. A
// query without ORDER BY therefore also fixes the order in which the records come out.
struct QueryCase {
    const char *query;
    Rows expected; // row 0: the column names
};

// Takes one column out of a loaded table, heading included, since row 0 holds the names.
// QStringList::value gives an empty string for a row that is too short, so a missing cell shows up
// as a mismatch and not as a crash.
QStringList column(const Loaded &r, int c)
{
    QStringList out;
    for (const QStringList &row : r.table.rows)
        out << row.value(c);
    return out;
}
} // namespace

// Each query goes the whole way: descriptor, translation, run on the real file, and formatting of
// the values as text. A change in any of these steps can make a case fail.
TEST(JetSql, DialectQueriesGiveTheDialectsRows)
{
    // Some of the expected values follow rules that are easy to break. TOP 3 gives four records
    // because the third and fourth both cost 5433. CInt rounds a half to the even number, so 2.5
    // gives 2 and 3.5 gives 4. Mid and InStr count from 1: in 220ZX, Mid(Model, 2, 3) is 20Z and
    // 'z' is found at 4, without regard to case. DateSerial(1997, 14, 0) carries month 14 over to
    // February 1998, and its day 0 is the day before the first, January 31.
    const QueryCase cases[] = {
        // & joins text; a Null joins as empty text.
        {"SELECT Make & ' ' & Model AS Lbl, Comments & 'x' AS J FROM [Asset Items] WHERE [Asset No] = '30050'",
         {{"Lbl", "J"}, {"GEO Rocket 220ZX", "x"}}},
        // + joins two texts; & inside a literal is text.
        {"SELECT Make + '/' + Model AS P FROM [Asset Items] WHERE Owner = \"Admin & Accounts\" AND Cost > 5500",
         {{"P"}, {"GEO Blast/Laptop VVZ"}}},
        // * in LIKE, text compared without regard to case.
        {"SELECT [Asset No] FROM [Asset Items] WHERE Make LIKE 'geo*'",
         {{"Asset No"},
          {"30050"},
          {"30051"},
          {"30054"},
          {"30055"},
          {"30066"},
          {"30067"},
          {"30089"},
          {"30090"},
          {"30102"},
          {"30104"},
          {"30105"},
          {"30110"}}},
        {"SELECT DISTINCT Make, Model FROM [Asset Items] WHERE Make LIKE '[FG]*' AND Model LIKE '*#' ORDER BY Make",
         {{"Make", "Model"}, {"FurnTown", "WideSpan 6"}, {"GEO Blast", "Surger 350"}}},
        {"SELECT DISTINCT Make FROM [Asset Items] WHERE Make LIKE '[!A-F]?O*' ORDER BY Make",
         {{"Make"}, {"GEO Blast"}, {"GEO Rocket"}}},
        {"SELECT Count(*) AS N FROM [Asset Items] WHERE Make = 'geo rocket'", {{"N"}, {"6"}}},
        // TOP keeps the rows that tie with the last one.
        {"SELECT TOP 3 [Asset No], Cost FROM [Asset Items] ORDER BY Cost DESC",
         {{"Asset No", "Cost"}, {"30071", "6799."}, {"30110", "5999."}, {"30055", "5433."}, {"30090", "5433."}}},
        {"SELECT TOP 2 [Asset No] FROM [Asset Items]", {{"Asset No"}, {"30050"}, {"30051"}}},
        // 10 percent of 65 rows, rounded up.
        {"SELECT TOP 10 PERCENT [Asset No] FROM [Asset Items] ORDER BY [Asset No]",
         {{"Asset No"}, {"30050"}, {"30051"}, {"30052"}, {"30053"}, {"30054"}, {"30055"}, {"30056"}}},
        // #date# literals, month first when the year is last.
        {"SELECT [Asset No] FROM [Asset Items] WHERE Acquired < #1997-12-31#",
         {{"Asset No"}, {"30050"}, {"30051"}, {"30052"}, {"30053"}}},
        {"SELECT [Asset No] FROM [Asset Items] WHERE Acquired = #12/13/98# AND Cost > 500",
         {{"Asset No"}, {"30057"}, {"30058"}}},
        // Functions, unaliased expressions named as the dialect names them.
        {"SELECT UCase(Make), LCase(Model), Mid(Model, 2, 3), InStr(Model, 'z'), Len(Make), Left(Make, 3), "
         "Right(Model, 2) FROM [Asset Items] WHERE [Asset No] = '30050'",
         {{"Expr1000", "Expr1001", "Expr1002", "Expr1003", "Expr1004", "Expr1005", "Expr1006"},
          {"GEO ROCKET", "220zx", "20Z", "4", "10", "GEO", "ZX"}}},
        {"SELECT Nz(Comments, 'none') AS C, IIf(Cost > 2000, 'High', 'Low') AS B, IsNull(Comments) AS N, "
         "Left(Comments, 2) AS L, Trim('  a b  ') & '|' AS T, Replace(Model, 'zx', '-') AS R "
         "FROM [Asset Items] WHERE [Asset No] = '30066'",
         {{"C", "B", "N", "L", "T", "R"}, {"none", "Low", "-1", "", "a b|", "220-"}}},
        {"SELECT Val('12.5 kg') AS V, CStr(Cost) AS S, CInt(2.5) AS I2, CInt(3.5) AS I3, CLng(Cost) AS L, "
         "CDbl('2.25') AS D, 7 \\ 2 AS Q, 7 Mod 3 AS M, 7 / 2 AS H, 2 ^ 10 AS P "
         "FROM [Asset Items] WHERE [Asset No] = '30050'",
         {{"V", "S", "I2", "I3", "L", "D", "Q", "M", "H", "P"},
          {"12.5", "1995.5", "2", "4", "1996", "2.25", "3", "1", "3.5", "1024."}}},
        {"SELECT Year(Acquired) AS Y, Month(Acquired) AS M, Day(Acquired) AS D, Format(Acquired, 'dd/mm/yyyy') AS F, "
         "Format(Acquired, 'mmmm d, yyyy') AS L, DateAdd('m', 1, Acquired) AS N, "
         "DateDiff('d', #1997-08-31#, Acquired) AS DD, DateSerial(1997, 14, 0) AS DS, Acquired + 1 AS P "
         "FROM [Asset Items] WHERE [Asset No] = '30050'",
         {{"Y", "M", "D", "F", "L", "N", "DD", "DS", "P"},
          {"1997", "9", "2", "02/09/1997", "September 2, 1997", "1997-10-02 00:00:00", "2", "1998-01-31 00:00:00",
           "1997-09-03 00:00:00"}}},
        {"SELECT Format(Cost, '#,##0.00') AS A, Format(Cost, 'Currency') AS B, Format(0.256, '0.0%') AS C "
         "FROM [Asset Items] WHERE [Asset No] = '30071'",
         {{"A", "B", "C"}, {"6,799.00", "$6,799.00", "25.6%"}}},
        // Conditions are -1 or 0, as True and False are.
        {"SELECT [Asset No] FROM [Asset Items] WHERE (Cost > 6000) = True AND (NOT Make = 'x') = True",
         {{"Asset No"}, {"30071"}}},
        {"SELECT [Asset No] FROM [Asset Items] WHERE Cost BETWEEN 5000 AND 6000 AND Owner IN ('Sales', 'Admin')",
         {{"Asset No"}, {"30090"}}},
    };
    for (const QueryCase &c : cases) {
        // The cases share the assertions below, so the trace is what tells which query failed.
        SCOPED_TRACE(c.query);
        const Loaded r = load(accessDescriptor(assets(), QString::fromUtf8(c.query)));
        // A failed load has no rows worth comparing, so the test stops here and prints the
        // loader's messages.
        ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
        // The values are compared as text, so the format counts too: a whole real number keeps its
        // point, as in 1024., while an integer such as 1996 has none.
        EXPECT_EQ(r.table.rows, c.expected);
    }
}

// A Boolean column holds the dialect's True, -1.
TEST(JetSql, BooleanColumnsCompareWithTrue)
{
    const Loaded r = load(accessDescriptor(fixture("access", "testV1997.mdb"),
                                           QStringLiteral("SELECT A FROM Table1 WHERE I = True OR I = -1")));
    ASSERT_TRUE(r.ok);
    // The list starts with the heading "A", the name of the selected column; a single record
    // follows it.
    EXPECT_EQ(column(r, 0), (QStringList{"A", "abcdefg"}));
}

// What the translation doesn't understand, and what the dialect refuses while a query runs,
// fails with the data layer's error instead of giving other rows.
TEST(JetSql, WhatCantBeTranslatedOrRunFails)
{
    // Some descriptions end early, with a space, where the real message goes on to quote part of
    // the query. The errors arise at different stages: an unclosed text or bracket stops the
    // translation, the "no such column" and "no such function" texts are SQLite's own, and a start
    // of 0 for Mid is refused because its positions count from 1.
    const struct {
        const char *query;
        const char *description;
    } cases[] = {
        {"SELECT Make FROM [Asset Items] WHERE Make LIKE", "Syntax error in query. Incomplete query clause."},
        {"SELECT Make FROM [Asset Items] WHERE Acquired > #13/45/1999#",
         "Syntax error in date in query expression '#13/45/1999#'."},
        {"SELECT Make FROM [Asset Items] WHERE Make = 'GEO", "Syntax error in string in query expression "},
        {"SELECT Make FROM [Asset Items WHERE Make = 'GEO'", "Invalid bracketing of name "},
        {"SELECT Mid(Make) FROM [Asset Items]", "Wrong number of arguments used with function in query expression"},
        {"SELECT Mid(Make, 0) FROM [Asset Items]", "Invalid procedure call or argument."},
        {"SELECT CInt(Make) FROM [Asset Items]", "Data type mismatch in criteria expression."},
        {"SELECT Make - 1 FROM [Asset Items]", "Data type mismatch in criteria expression."},
        {"SELECT Cost / 0 FROM [Asset Items]", "Division by zero"},
        {"SELECT Make FROM [Asset Items] WHERE Make LIKE '[GEO*'", "Invalid pattern string."},
        {"SELECT StrConv(Make, 1) FROM [Asset Items]", "no such function: StrConv"},
        {"SELECT Mkae FROM [Asset Items]", "no such column: Mkae"},
        {"SELECT Make FROM [Asset Items] WHERE Make XOR Model", "The operator XOR is not supported in queries."},
        {"SELECT TOP 2 Make FROM [Asset Items] UNION SELECT Model FROM [Asset Items]",
         "TOP can't be used in a UNION query."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        const Loaded r = load(accessDescriptor(assets(), QString::fromUtf8(c.query)));
        EXPECT_FALSE(r.ok);
        // Exactly one message is wanted, and the assertion also guards the index 0 used below.
        ASSERT_EQ(r.messages.size(), 1);
        // The message must quote the query as the user wrote it, not the SQL it was translated to,
        // so the text can be compared with c.query directly.
        EXPECT_TRUE(r.messages[0].startsWith(QStringLiteral("Query = ") + QString::fromUtf8(c.query) +
                                             QStringLiteral("\nCADORecordset Error\n\tCode = 80040e14")))
            << r.messages[0].toStdString();
        // Only a part is searched for, because the message holds more around the description than
        // the case lists.
        EXPECT_TRUE(r.messages[0].contains(QStringLiteral("Description = ") + QString::fromUtf8(c.description)))
            << r.messages[0].toStdString();
    }
}

// Literals and [names] are copied, never translated inside.
TEST(JetSql, LiteralsAndNamesAreNotTranslatedInside)
{
    // Unnamed expressions are numbered from Expr1000 by their own count, not by their place: in
    // the first case the literal is the second column but takes Expr1000, because [A & B] keeps
    // its own name. A text in double quotes comes out in single quotes with its apostrophe
    // doubled. The power binds tighter than the minus sign, so -2 ^ 2 means -(2 ^ 2), or -4. The
    // DELETE statement comes back unchanged, without even quotes around its table name.
    const struct {
        const char *jet;
        const char *sqlite;
    } cases[] = {
        {"SELECT [A & B], 'x & y', \"it's * #1#\" FROM [T]",
         "SELECT \"A & B\", 'x & y' AS \"Expr1000\", 'it''s * #1#' AS \"Expr1001\" FROM \"T\""},
        {"SELECT [T]![a b].c FROM T AS [x y]", "SELECT \"T\".\"a b\".\"c\" FROM \"T\" AS \"x y\""},
        {"select * from t where a like 'x''*'", "SELECT * FROM \"t\" WHERE jet_like(\"a\", 'x''*')"},
        {"DELETE FROM T", "DELETE FROM T"},
        {"SELECT - -2, -2 ^ 2", "SELECT 2 AS \"Expr1000\", (- jet_pow(2, 2)) AS \"Expr1001\""},
    };
    for (const auto &c : cases) {
        const JetSqlTranslation t = translateJetSql(QString::fromUtf8(c.jet));
        EXPECT_EQ(t.error, QString()) << c.jet;
        // The SQL is compared letter by letter, so a change in spacing, quoting or brackets fails
        // here even when the meaning stays the same. No database is involved.
        EXPECT_EQ(t.sql, QString::fromUtf8(c.sqlite)) << c.jet;
    }
    // Nesting deep enough to exhaust the stack is refused, not followed.
    const QString deep = QStringLiteral("SELECT ") + QString(100000, QLatin1Char('(')) + QLatin1Char('1') +
                         QString(100000, QLatin1Char(')'));
    EXPECT_EQ(translateJetSql(deep).error, QStringLiteral("Query is too complex."));
}

// A condition keeps its comparisons bare, so SQLite can search an index (or build one for a
// join) instead of comparing every pair of records; a comparison used as a value is still the
// dialect's True, -1.
TEST(JetSql, ConditionsCanUseIndexes)
{
    // This is a bare SQLite connection on which the test registers no jet_ functions. The queries
    // below must therefore translate to what SQLite has built in, or they fail to prepare.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Both records have y = 2 and differ in x and z, so a condition on y keeps both and one on x
    // picks one. Only x has an index: a search on Tx proves that the comparison with x reached
    // SQLite bare.
    sqlite3_exec(db, "CREATE TABLE T (x, y, z); CREATE INDEX Tx ON T (x); INSERT INTO T VALUES (1, 2, 3), (5, 2, 4)",
                 nullptr, nullptr, nullptr);
    // Translates and runs one query and joins the first column of its rows with '|'. With plan set
    // it returns the steps of SQLite's query plan instead. It uses EXPECT throughout, because
    // googletest's ASSERT macros can't be used in a function that returns a value.
    const auto run = [&](const char *jet, bool plan) {
        const JetSqlTranslation t = translateJetSql(QString::fromUtf8(jet));
        EXPECT_EQ(t.error, QString()) << jet;
        // The prefix is SQLite's own syntax, so it is added after the translation and never passes
        // through it.
        const QByteArray sql = ((plan ? QStringLiteral("EXPLAIN QUERY PLAN ") : QString()) + t.sql).toUtf8();
        sqlite3_stmt *stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), SQLITE_OK) << sql.constData();
        QStringList out;
        // A failed prepare leaves stmt null. The loop is then skipped, and finalizing a null
        // statement does nothing. In a query plan the readable step is column 3.
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, plan ? 3 : 0)));
        // Every statement must be finalized before the connection closes, since sqlite3_close
        // refuses while one is still open.
        sqlite3_finalize(stmt);
        return out.join(QLatin1Char('|'));
    };
    // If x = 5 were wrapped to yield -1, SQLite would see an expression and scan the whole table.
    // The cases check that the bare form survives AND, brackets, an OR beside it, an ON clause and
    // HAVING. The joins are on z and y, which have no index, so SQLite must build an automatic
    // one.
    const struct {
        const char *jet;
        const char *plan; // a step the plan must hold
    } searches[] = {
        {"SELECT y FROM T WHERE x = 5", "SEARCH T USING INDEX Tx (x=?)"},
        {"SELECT y FROM T WHERE x = 5 AND (y = 2 OR NOT z = 3)", "SEARCH T USING INDEX Tx (x=?)"},
        {"SELECT y FROM T WHERE (x > 1) AND z <> 7", "SEARCH T USING INDEX Tx (x>?)"},
        {"SELECT a.y FROM T a INNER JOIN T b ON a.z = b.z", "SEARCH b USING AUTOMATIC"},
        {"SELECT a.y FROM T a INNER JOIN T b ON (a.z = b.z AND a.y = b.y)", "SEARCH b USING AUTOMATIC"},
        {"SELECT x, Count(*) FROM T GROUP BY x HAVING x = 1", "USING COVERING INDEX Tx (x=?)"},
    };
    for (const auto &c : searches)
        EXPECT_TRUE(run(c.jet, true).contains(QString::fromUtf8(c.plan)))
            << c.jet << ": " << run(c.jet, true).toStdString();

    // Expected rows for x = 1 and x = 5, in that order. In the second query the first record fails
    // both parts and gives 0; the second has x = 5 and z = 4, so it gives -1. In the fourth, -1 <
    // -2 is false and -5 < -2 is true, which leaves 5. The last one has brackets inside literals,
    // which must not count as nesting.
    const struct {
        const char *jet;
        const char *rows;
    } values[] = {
        {"SELECT x = 5 FROM T ORDER BY x", "0|-1"},
        {"SELECT (x = 5 OR y = 9) AND NOT z = 3 FROM T ORDER BY x", "0|-1"},
        {"SELECT x FROM T WHERE (y = 2) = True AND NOT (x = 5) ORDER BY x", "1"},
        {"SELECT x FROM T WHERE (SELECT Count(*) FROM T) = 2 AND -x < -2", "5"},
        {"SELECT x FROM T WHERE ')' <> '(' AND [x] = 1", "1"},
    };
    for (const auto &c : values)
        EXPECT_EQ(run(c.jet, false), QString::fromUtf8(c.rows)) << c.jet;
    sqlite3_close(db);
}
