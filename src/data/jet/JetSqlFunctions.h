#pragma once
// The desktop database's functions and operators, registered in a connection's in-memory
// SQLite database under the names the query translation (JetSqlTranslator) gives them:
// jet_ucase, jet_mid, jet_concat, jet_add, jet_like ... with the dialect's semantics
// (1-based positions, Null in gives Null out, text compared without regard to case).
// Also the collation JETTEXT that text columns are declared with, so =, ORDER BY and
// GROUP BY compare text without regard to case as the dialect does.
struct sqlite3;

// False when SQLite refuses a registration.
bool registerJetFunctions(sqlite3 *db);
