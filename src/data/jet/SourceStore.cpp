/*
 * Copies tables of a source into a private in-memory SQLite database, where queries can then run
 * on them. The constructor opens the connection, restricts it and registers the dialect's
 * functions; if a step it checks fails, m_db stays null. A name is matched to the reader's own
 * spelling, and ensureTable then reads that table, settles a type for each column, creates the
 * table and fills it in one transaction. m_loaded holds the lower-case names of the tables already
 * copied, so each is copied once.
 */
#include "data/jet/SourceStore.h"

#include "data/jet/JetSqlFunctions.h"
#include "data/jet/QueryBounds.h"
#include "data/table/ValueText.h"

#include <sqlite3.h>

namespace {
// The type a workbook column takes from its values.
SourceType agreedType(const SourceTable &table, size_t column)
{
    bool seen = false;
    SourceValue::Kind kind = SourceValue::Kind::Null;
    for (const auto &row : table.rows) {
        const SourceValue::Kind cell = column < row.size() ? row[column].kind : SourceValue::Kind::Null;
        // Whole numbers count as Real here, so a column with 1 and 2.5 agrees on Double instead of
        // ending up mixed.
        const SourceValue::Kind k = cell == SourceValue::Kind::Integer ? SourceValue::Kind::Real : cell;
        if (k == SourceValue::Kind::Null)
            continue;
        // One disagreement settles it: a number and a text in the same column give Variant,
        // whatever follows.
        if (seen && k != kind)
            return SourceType::Variant;
        seen = true;
        kind = k;
    }
    switch (kind) {
    case SourceValue::Kind::Boolean: return SourceType::Boolean;
    case SourceValue::Kind::Real: return SourceType::Double;
    case SourceValue::Kind::Date: return SourceType::Date;
    // Also reached when there are no rows or only Nulls, as kind then still has its starting
    // value.
    default: return SourceType::Text;
    }
}

QString dateText(const SourceValue &v) { return v.text.isEmpty() ? ValueText::oleDate(v.number) : v.text; }

void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    // The bytes die when this function returns, so SQLITE_TRANSIENT is needed to make SQLite take
    // its own copy.
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bindValue(sqlite3_stmt *stmt, int index, const SourceValue &v, SourceType type)
{
    switch (v.kind) {
    case SourceValue::Kind::Null: sqlite3_bind_null(stmt, index); break;
    case SourceValue::Kind::Boolean:
        // A mixed column keeps a Boolean as the text T or F; as -1 or 0 it could not be told from
        // a number beside it.
        if (type == SourceType::Variant)
            bindText(stmt, index, v.number != 0 ? QStringLiteral("T") : QStringLiteral("F"));
        else
            sqlite3_bind_int(stmt, index, v.number != 0 ? -1 : 0); // the dialect's True is -1
        break;
    case SourceValue::Kind::Integer: sqlite3_bind_int64(stmt, index, sqlite3_int64(v.number)); break;
    case SourceValue::Kind::Real: sqlite3_bind_double(stmt, index, v.number); break;
    case SourceValue::Kind::Date: bindText(stmt, index, dateText(v)); break;
    case SourceValue::Kind::Text: bindText(stmt, index, v.text); break;
    }
}
} // namespace

// Doubles the quotes inside a name, so a"b becomes "a""b"; a single quote would end the name early
// and break the statement.
QString quotedName(const QString &name)
{
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

SourceStore::SourceStore(std::unique_ptr<ISourceReader> reader) : m_reader(std::move(reader))
{
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed as
        // well.
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // Nothing the user's query does may reach outside this database.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // With no attached database allowed, ATTACH fails and a query can't open a file with it.
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, 0);
    QueryBounds::limitConnection(m_db);
    // "Name" is a name, never a text: a misspelt column fails instead of reading as text.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (!registerJetFunctions(m_db)) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

SourceStore::~SourceStore()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

// SQLite derives a column's affinity from this word: the text "5" stored under DOUBLE becomes 5.0.
// Variant gives no word, so each value keeps the type it was bound with.
QString SourceStore::declaredType(SourceType type)
{
    switch (type) {
    case SourceType::Boolean: return QStringLiteral("BOOLEAN");
    case SourceType::Byte: return QStringLiteral("TINYINT");
    case SourceType::Int16: return QStringLiteral("SMALLINT");
    case SourceType::Int32: return QStringLiteral("INTEGER");
    case SourceType::Single: return QStringLiteral("FLOAT");
    case SourceType::Double: return QStringLiteral("DOUBLE");
    case SourceType::Currency: return QStringLiteral("CURRENCY");
    case SourceType::Decimal: return QStringLiteral("DECIMAL");
    case SourceType::Date: return QStringLiteral("DATETIME");
    case SourceType::Text: return QStringLiteral("TEXT");
    case SourceType::Other: return QStringLiteral("BINARY");
    case SourceType::Variant: return {};
    }
    return {};
}

QString SourceStore::sourceTableName(const QString &name)
{
    // Ignores case and passes over LINK entries; the first match wins, and an empty result means
    // there is none.
    for (const SourceTableEntry &e : m_reader->tables())
        if (e.type != QStringLiteral("LINK") && e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.name;
    return {};
}

bool SourceStore::ensureTable(const QString &sourceName, SourceError &error)
{
    if (m_loaded.contains(sourceName.toLower()))
        return true;
    SourceTable table;
    if (!m_reader->readTable(sourceName, table, error))
        return false;

    std::vector<SourceType> types;
    QString create = QStringLiteral("CREATE TABLE ") + quotedName(sourceName) + QStringLiteral(" (");
    QString insert = QStringLiteral("INSERT INTO ") + quotedName(sourceName) + QStringLiteral(" VALUES (");
    QSet<QString> names;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        SourceType type = table.columns[c].type;
        if (type == SourceType::Variant)
            type = agreedType(table, c);
        types.push_back(type);
        QString name = table.columns[c].name;
        // SQLite refuses two columns whose names differ only in case. The number is added to the
        // original name, so A, A, A become A, A1, A2.
        for (int n = 1; names.contains(name.toLower()); ++n)
            name = table.columns[c].name + QString::number(n);
        names.insert(name.toLower());
        create += (c ? QStringLiteral(", ") : QString()) + quotedName(name) + QLatin1Char(' ') + declaredType(type);
        // JETTEXT isn't built into SQLite: it must be registered on this connection before this,
        // or CREATE TABLE fails.
        if (type == SourceType::Text)
            create += QStringLiteral(" COLLATE JETTEXT"); // text compares without regard to case
        insert += c ? QStringLiteral(", ?") : QStringLiteral("?");
    }
    if (table.columns.empty())
        create += QStringLiteral("\"F1\" TEXT"); // a sheet without cells still answers queries
    create += QLatin1Char(')');
    insert += QLatin1Char(')');

    const auto fail = [&](const char *what) {
        error = {SourceErrorCode::Unspecified, QString::fromUtf8(what)};
        return false;
    };
    if (sqlite3_exec(m_db, create.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(m_db));
    // Without columns the insert would read VALUES (), which SQLite rejects, so the table just
    // stays empty.
    if (!table.columns.empty()) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, insert.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return fail(sqlite3_errmsg(m_db));
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        // Starting from SQLITE_DONE lets a table without rows pass as a success.
        int rc = SQLITE_DONE;
        for (auto row = table.rows.begin(); row != table.rows.end() && rc == SQLITE_DONE; ++row) {
            for (size_t c = 0; c < types.size(); ++c) {
                // A row may be shorter than the column list. The missing cells need an explicit
                // Null, because sqlite3_reset keeps the bindings and the previous row's value
                // would be stored again.
                if (c < row->size())
                    bindValue(stmt, int(c) + 1, (*row)[c], types[c]);
                else
                    sqlite3_bind_null(stmt, int(c) + 1);
            }
            rc = sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            // Out of memory, or a value over the length limit: the table is not half there.
            const QString message =
                rc == SQLITE_NOMEM ? QueryBounds::outOfMemoryText() : QString::fromUtf8(sqlite3_errstr(rc));
            // The table was created before BEGIN, so the rollback removes only its rows. It has to
            // be dropped too, or a later attempt would fail because the name exists.
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_exec(m_db, ("DROP TABLE " + quotedName(sourceName)).toUtf8().constData(), nullptr, nullptr,
                         nullptr);
            error = {rc == SQLITE_NOMEM ? SourceErrorCode::OutOfMemory : SourceErrorCode::Unspecified, message};
            return false;
        }
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Noted only after everything succeeded, so a failed table is read again at the next call.
    m_loaded.insert(sourceName.toLower());
    return true;
}
