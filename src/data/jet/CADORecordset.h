#pragma once
// A query's result on a CADODatabase, read row by row. The query, written in the desktop
// database's dialect, is translated (JetSqlTranslator) and runs in the connection's
// in-memory database only: exactly one statement, and an authorizer lets it read and
// nothing else (no ATTACH, PRAGMA, writes, schema changes, extension loading, file
// functions, recursive queries), within the bounds of QueryBounds.
#include "data/jet/QueryBounds.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CADODatabase;
struct sqlite3_stmt;

class CADORecordset {
public:
    explicit CADORecordset(CADODatabase *database);
    ~CADORecordset();
    CADORecordset(const CADORecordset &) = delete;
    CADORecordset &operator=(const CADORecordset &) = delete;

    bool OpenQuery(const QString &query);
    // The provider's table list: the columns "TABLE_NAME" and "TABLE_TYPE".
    bool OpenTableSchema();
    void Close();

    int CountFields() const;
    // The number of records; the reading position goes back to the first record. A query
    // stopped by its bounds, or a result beyond the table budget, fails (Failed(), 0 records).
    long CountRecords();
    QString ReadFieldName(int index) const;
    // The value as text; empty text and `ok` false for a value of a type without a text form.
    QString ReadFieldText(int index, bool *ok = nullptr) const;
    QString ReadFieldText(const QString &name, bool *ok = nullptr) const;
    void StepNext();
    bool AtEnd() const { return m_atEnd; }

    // Ends the reading as a failure with this error, as when the query breaks a bound (the
    // reader of the values keeps the bound on what it copies out).
    void Fail(unsigned long code, const QString &source, const QString &description);

    // True when the last open, count or step failed; the reading is at its end then.
    bool Failed() const { return m_failed; }
    QString LastErrorText() const { return m_lastErrorText; }
    unsigned long LastErrorCode() const { return m_lastErrorCode; }

private:
    bool prepare(const QString &query);
    void setError(unsigned long code, const QString &source, const QString &description);
    void stepStatement();
    void failStep(int rc);

    CADODatabase *m_database;
    sqlite3_stmt *m_stmt = nullptr;
    std::unique_ptr<QueryBounds::Watch> m_watch; // while a query runs
    // The table schema is answered from memory.
    QStringList m_schemaNames;
    std::vector<QStringList> m_schemaRows;
    size_t m_schemaRow = 0;
    bool m_schema = false;

    bool m_atEnd = true;
    long m_count = -1;
    QString m_query;
    QString m_lastErrorText;
    unsigned long m_lastErrorCode = 0;
    bool m_failed = false;
};
