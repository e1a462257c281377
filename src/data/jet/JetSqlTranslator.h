#pragma once
// Stored and typed queries are written in the desktop database's SQL dialect; they run in
// SQLite. The translation works on tokens (never inside a literal or a [name]):
//   a & b                 jet_concat(a, b)        text joining, Null as empty text
//   a + b, a - b          jet_add / jet_sub       two texts join; dates move by days
//   a / b, a \ b, Mod, ^  jet_div / jet_idiv / jet_mod / jet_pow
//   x LIKE 'GEO*'         jet_like(x, 'GEO*')     * ? # [list] [!list], case-insensitive
//   #1999-01-01#          '1999-01-01 00:00:00'   the text form dates are kept in
//   "text"                'text'                  a literal, as the dialect reads it
//   True, False           -1, 0
//   [Name], Name          "Name"
//   TOP n [PERCENT]       LIMIT, ties of the last row included when there is an ORDER BY
//   IIf, Nz, IsNull       CASE / coalesce / IS NULL
//   UCase(x) ...          jet_ucase(x) ...        the functions of JetSqlFunctions
// An unaliased expression in the select list is named Expr1000, Expr1001 ... as the
// dialect names it. Functions the dialect shares with SQLite (Count, Sum, Avg, Min, Max,
// Abs) and unknown ones are left to SQLite, which refuses what it doesn't know.
#include <QString>

struct JetSqlTranslation {
    QString sql;   // the query in SQLite's dialect
    QString error; // why the query can't be translated (sql is empty then)
};

// A query that doesn't begin with SELECT is given back unchanged: only a SELECT is run,
// and the data layer refuses the rest with its own error.
JetSqlTranslation translateJetSql(const QString &query);
