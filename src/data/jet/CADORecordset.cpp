/*
 * Runs one query, or lists the source's tables, as a set of records read forwards. OpenQuery
 * translates the text, prepare compiles it and has missing tables copied in, and stepStatement
 * moves from row to row; the table list is served from memory through the same reading methods.
 * m_atEnd tells whether there is a current record, and m_count stays -1 until the records are
 * counted. A failing step closes the statement before the error is recorded, so later reads find
 * nothing open.
 */
#include "data/jet/CADORecordset.h"

#include "data/jet/CADODatabase.h"
#include "data/jet/JetSqlTranslator.h"
#include "data/table/TableBudget.h"
#include "data/table/ValueText.h"

#include <QRegularExpression>
#include <cstring>
#include <sqlite3.h>

namespace {
int authorize(void *, int action, const char *arg1, const char *arg2, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ: return SQLITE_OK;
    case SQLITE_FUNCTION: {
        // For a function, SQLite passes the name as the second string and null as the first.
        const char *name = arg2 ? arg2 : arg1;
        // printf and format repeat a character as often as asked inside one step, past any
        // time limit (the dialect has neither; its Format is jet_format).
        for (const char *refused :
             {"load_extension", "readfile", "writefile", "edit", "fts3_tokenizer", "printf", "format"})
            if (name && sqlite3_stricmp(name, refused) == 0)
                return SQLITE_DENY;
        return SQLITE_OK;
    }
    default: return SQLITE_DENY;
    }
}

// Nothing but blanks, semicolons and comments (-- to the end of the line, /* */) after the
// statement.
bool onlyTrailingNoise(const char *tail)
{
    while (tail && *tail) {
        if (std::isspace(static_cast<unsigned char>(*tail)) || *tail == ';') {
            ++tail;
        } else if (tail[0] == '-' && tail[1] == '-') {
            // strchr gives null for a comment without a line break, which ends the loop and counts
            // as noise. After "SELECT 1;" a tail of " -- done" passes, while " SELECT 2" stops at
            // the S.
            tail = std::strchr(tail, '\n');
        } else if (tail[0] == '/' && tail[1] == '*') {
            const char *end = std::strstr(tail + 2, "*/");
            if (!end)
                return true; // SQLite takes an unclosed comment to run to the end
            tail = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

// SQLite reports a missing table under its general error code, so the name has to be cut from the
// message: "no such table: main.Assets" gives "Assets". Other messages give an empty string.
QString noSuchTable(const QString &message)
{
    static const QString prefix = QStringLiteral("no such table: ");
    if (!message.startsWith(prefix))
        return {};
    QString name = message.mid(prefix.size());
    if (name.startsWith(QStringLiteral("main.")))
        name = name.mid(5);
    return name;
}

QString columnText(sqlite3_stmt *stmt, int i)
{
    // The text is fetched before its size, because sqlite3_column_bytes then counts the UTF-8 form
    // just made. The explicit size also keeps what follows a zero character.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, i));
}
} // namespace

CADORecordset::CADORecordset(CADODatabase *database) : m_database(database) {}

CADORecordset::~CADORecordset() { Close(); }

// Leaves m_query, m_failed and the last error alone, so the callers can close first and then
// record an error that still names its query.
void CADORecordset::Close()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_watch.reset();
    m_schema = false;
    m_schemaNames.clear();
    m_schemaRows.clear();
    m_atEnd = true;
    m_count = -1;
}

void CADORecordset::setError(unsigned long code, const QString &source, const QString &description)
{
    m_failed = true;
    m_lastErrorCode = code;
    m_lastErrorText = QStringLiteral("Query = ") + m_query + QLatin1Char('\n') +
                      wrapperErrorText("CADORecordset", code, source, description);
}

void CADORecordset::Fail(unsigned long code, const QString &source, const QString &description)
{
    Close();
    setError(code, source, description);
}

// A compile stops at the first missing table; that one is copied in and the compile repeated. A
// query on 3 tables not yet copied takes 4 rounds. With 64 rounds, at most 63 tables can be
// brought in by a query that still runs.
bool CADORecordset::prepare(const QString &query)
{
    SourceStore *store = m_database->store();
    sqlite3 *db = store->db();
    const QByteArray sql = query.toUtf8();
    // Every table the query names is copied in from the source on first use.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const char *tail = nullptr;
        // Set for this compile only and taken off right after, so that other work on the
        // connection, such as copying a table in, isn't held to the query's rules.
        sqlite3_set_authorizer(db, authorize, nullptr);
        const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), 0, &m_stmt, &tail);
        sqlite3_set_authorizer(db, nullptr, nullptr);
        if (rc == SQLITE_OK && m_stmt) {
            // SQLite compiles just the first statement and points `tail` behind it; without this
            // test a second one would be dropped silently.
            if (!onlyTrailingNoise(tail) || !sqlite3_stmt_readonly(m_stmt)) {
                Close();
                setError(SourceErrorCode::PermissionDenied, QStringLiteral("SQLite"),
                         QStringLiteral("Only a single SELECT statement can be run."));
                return false;
            }
            return true;
        }
        // The message belongs to the connection and changes with later calls, so it is copied
        // before Close().
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        Close();
        if (rc == SQLITE_OK) { // an empty query
            setError(SourceErrorCode::CommandError, QStringLiteral("SQLite"), QStringLiteral("The query is empty."));
            return false;
        }
        const QString missing = noSuchTable(message);
        const QString sourceName = missing.isEmpty() ? QString() : store->sourceTableName(missing);
        if (sourceName.isEmpty()) {
            // The message is tested besides the code, since a refused function is reported as "not
            // authorized to use function" under the general error code.
            const bool refused = rc == SQLITE_AUTH || message.startsWith(QStringLiteral("not authorized"));
            const unsigned long code = refused              ? SourceErrorCode::PermissionDenied
                                       : !missing.isEmpty() ? SourceErrorCode::NoSuchTable
                                                            : SourceErrorCode::CommandError;
            setError(code, QStringLiteral("SQLite"), message);
            return false;
        }
        SourceError error;
        if (!store->ensureTable(sourceName, error)) {
            setError(error.code, store->reader().name(), error.description);
            return false;
        }
    }
    setError(SourceErrorCode::CommandError, QStringLiteral("SQLite"),
             QStringLiteral("The query names too many tables."));
    return false;
}

bool CADORecordset::OpenQuery(const QString &query)
{
    Close();
    m_failed = false;
    m_query = query;
    if (!m_database || !m_database->store()) {
        setError(SourceErrorCode::Unspecified, QStringLiteral("Data access"),
                 QStringLiteral("The connection is closed."));
        return false;
    }
    // The query is written in the desktop database's dialect; it runs translated.
    const JetSqlTranslation sql = translateJetSql(query);
    if (!sql.error.isEmpty())
        setError(SourceErrorCode::CommandError, QStringLiteral("Query translation"), sql.error);
    if (!sql.error.isEmpty() || !prepare(sql.sql)) {
        // "SELECT * FROM Asset Items": a table name with blanks written without brackets.
        static const QRegularExpression whole(QStringLiteral(R"(^\s*SELECT\s+\*\s+FROM\s+(.+?)\s*;?\s*$)"),
                                              QRegularExpression::CaseInsensitiveOption);
        // Works on the query as written, not on its translation. "SELECT * FROM Asset Items;"
        // captures "Asset Items". With a WHERE clause the capture holds that too and normally
        // names no table, so the first error stands.
        const auto match = whole.match(query);
        const QString name = match.hasMatch() ? m_database->store()->sourceTableName(match.captured(1)) : QString();
        if (name.isEmpty() || !prepare(QStringLiteral("SELECT * FROM ") + quotedName(name)))
            return false;
    }
    // From here on the query runs, within its time limit; a failed first form (the fallback
    // above) is not a failure of the query.
    m_failed = false;
    // Must exist before the first step: a sort or a grouping can spend nearly all of the query's
    // time there.
    m_watch = std::make_unique<QueryBounds::Watch>(sqlite3_db_handle(m_stmt));
    stepStatement();
    // A failed first step has closed the statement, so this is false then. A query without records
    // still succeeds, with m_atEnd set.
    return m_stmt != nullptr;
}

void CADORecordset::stepStatement()
{
    const int rc = sqlite3_step(m_stmt);
    // Until the records are counted the watch stays on even at the end, because CountRecords may
    // rewind the statement and run it again.
    m_atEnd = rc != SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failStep(rc);
    else if (rc == SQLITE_DONE && m_count >= 0)
        m_watch.reset(); // counted and read to the end: the query is over
}

void CADORecordset::failStep(int rc)
{
    unsigned long code = SourceErrorCode::CommandError;
    // The message and the watch are both read before Close() drops them. A time-out and a
    // cancellation arrive as the same SQLITE_INTERRUPT, and only the watch can tell which it was.
    QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
    if (rc == SQLITE_INTERRUPT && m_watch && m_watch->timedOut()) {
        code = SourceErrorCode::ResourceLimit;
        message = QueryBounds::timedOutText();
    } else if (rc == SQLITE_INTERRUPT && m_watch && m_watch->cancelled()) {
        code = SourceErrorCode::Cancelled;
        message = QueryBounds::cancelledText();
    } else if (rc == SQLITE_NOMEM) {
        code = SourceErrorCode::OutOfMemory;
        message = QueryBounds::outOfMemoryText();
    }
    Close();
    setError(code, QStringLiteral("SQLite"), message);
}

bool CADORecordset::OpenTableSchema()
{
    Close();
    m_query.clear();
    if (!m_database || !m_database->store()) {
        setError(SourceErrorCode::Unspecified, QStringLiteral("Data access"),
                 QStringLiteral("The connection is closed."));
        return false;
    }
    m_schema = true;
    m_schemaNames = {QStringLiteral("TABLE_NAME"), QStringLiteral("TABLE_TYPE")};
    for (const SourceTableEntry &e : m_database->store()->reader().tables())
        m_schemaRows.push_back({e.name, e.type});
    m_schemaRow = 0;
    m_atEnd = m_schemaRows.empty();
    // The list is complete already, so the count is known at once and CountRecords has nothing to
    // step through.
    m_count = long(m_schemaRows.size());
    return true;
}

int CADORecordset::CountFields() const
{
    if (m_schema)
        return int(m_schemaNames.size());
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

// Runs the query to its end and then starts it again, so the current position is lost and reading
// resumes at the first record. The count is kept for later calls. A failure returns 0, as an empty
// result does; the error members tell them apart.
long CADORecordset::CountRecords()
{
    if (m_count >= 0 || !m_stmt)
        return m_count < 0 ? 0 : m_count;
    // Counted by stepping, then back to the first record.
    sqlite3_reset(m_stmt);
    long n = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW)
        ++n;
    if (rc != SQLITE_DONE) {
        failStep(rc);
        return 0;
    }
    // The data table holds a row of names and a slot for every value.
    if (!withinTableBudget(int64_t(n) + 1, CountFields())) {
        // Asked before Close(), after which CountFields() would give 0.
        const int fields = CountFields();
        Close();
        setError(SourceErrorCode::OutOfMemory, QStringLiteral("Data access"), tableTooLargeText(n, fields));
        return 0;
    }
    sqlite3_reset(m_stmt);
    // Set before the step, so that stepStatement can end the watch at once when there are no
    // records.
    m_count = n;
    stepStatement();
    // The step of the second run can fail as well; the statement is closed then and m_count is
    // back at -1.
    return m_failed ? 0 : n;
}

QString CADORecordset::ReadFieldName(int index) const
{
    if (m_schema)
        return m_schemaNames.value(index);
    if (!m_stmt || index < 0 || index >= sqlite3_column_count(m_stmt))
        return {};
    return QString::fromUtf8(sqlite3_column_name(m_stmt, index));
}

// `ok` tells an empty value from one without text: a null gives an empty string and true, while
// binary data, a bad index or no current record gives false. The table list leaves it true.
QString CADORecordset::ReadFieldText(int index, bool *ok) const
{
    if (ok)
        *ok = true;
    if (m_schema)
        return m_atEnd ? QString() : m_schemaRows[m_schemaRow].value(index);
    if (!m_stmt || m_atEnd || index < 0 || index >= sqlite3_column_count(m_stmt)) {
        if (ok)
            *ok = false;
        return {};
    }
    // The declared type chooses the form of the text, since SQLite's storage alone can't tell a
    // date from a number. An expression such as COUNT(*) has no declared type and falls through to
    // the switch on storage at the end.
    const char *decl = sqlite3_column_decltype(m_stmt, index);
    const QByteArray type = decl ? QByteArray(decl).toUpper() : QByteArray();
    // Read before any value is fetched, as the storage type is undefined once SQLite has converted
    // the value.
    const int storage = sqlite3_column_type(m_stmt, index);
    if (type == "BINARY" || (storage == SQLITE_BLOB && type.isEmpty())) {
        if (ok)
            *ok = false; // binary data, OLE objects, replication ids have no text
        return {};
    }
    if (storage == SQLITE_NULL)
        return {};
    if (storage == SQLITE_TEXT)
        return columnText(m_stmt, index); // text, and dates kept as text
    // Any number but 0 is true, so 1 and -1 both give "T".
    if (type == "BOOLEAN")
        return sqlite3_column_int64(m_stmt, index) != 0 ? QStringLiteral("T") : QStringLiteral("F");
    if (type == "TINYINT" || type == "SMALLINT" || type == "INTEGER")
        return QString::number(sqlite3_column_int64(m_stmt, index));
    if (type == "FLOAT")
        return ValueText::single(sqlite3_column_double(m_stmt, index));
    if (type == "DOUBLE" || type == "CURRENCY" || type == "DECIMAL")
        return ValueText::real(sqlite3_column_double(m_stmt, index));
    if (type == "DATETIME")
        return ValueText::oleDate(sqlite3_column_double(m_stmt, index));
    switch (storage) {
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(m_stmt, index));
    case SQLITE_FLOAT: return ValueText::real(sqlite3_column_double(m_stmt, index));
    default:
        if (ok)
            *ok = false; // binary data has no text
        return {};
    }
}

QString CADORecordset::ReadFieldText(const QString &name, bool *ok) const
{
    // The first match wins when names repeat or differ only in case. The columns are searched anew
    // on each call.
    for (int i = 0; i < CountFields(); ++i)
        if (ReadFieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return ReadFieldText(i, ok);
    if (ok)
        *ok = false;
    return {};
}

void CADORecordset::StepNext()
{
    // Without this test a step past the end would make SQLite run the statement again from its
    // first row.
    if (m_atEnd)
        return;
    if (m_schema) {
        ++m_schemaRow;
        m_atEnd = m_schemaRow >= m_schemaRows.size();
        return;
    }
    if (m_stmt)
        stepStatement();
}
