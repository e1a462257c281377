#pragma once
// The connection of the data-access layer: opens the file a stored connection string names
// with the reader of its kind and gives the queries an in-memory database to run in.
// Nothing of the file is written; nothing stays open on the file but the reader.
#include "data/jet/SourceStore.h"
#include "data/sources/SourceReaderFactory.h"

#include <QString>
#include <memory>

class CADODatabase {
public:
    CADODatabase();
    ~CADODatabase();
    CADODatabase(const CADODatabase &) = delete;
    CADODatabase &operator=(const CADODatabase &) = delete;

    // `user` and `password` are accepted for the calling convention; an Access password
    // travels inside the connection string and is checked against the database's header
    // (mdbtools itself reads such files without it).
    bool OpenConnection(const QString &connection, const QString &user = {}, const QString &password = {});
    void CloseConnection();
    bool IsOpen() const { return m_store != nullptr; }

    QString LastErrorText() const { return m_lastErrorText; }
    QString LastErrorDescription() const { return m_lastErrorDescription; }
    unsigned long LastErrorCode() const { return m_lastErrorCode; }

    SourceStore *store() const { return m_store.get(); }
    SourceFamily family() const { return m_family; }

    // Workbook connection strings name the spreadsheet driver; every other one is a database.
    static SourceFamily familyOf(const QString &connection);

private:
    void setError(const SourceError &error, const QString &source);

    std::unique_ptr<SourceStore> m_store;
    SourceFamily m_family = SourceFamily::Database;
    QString m_connection;
    QString m_lastErrorText;
    QString m_lastErrorDescription;
    unsigned long m_lastErrorCode = 0;
};

// The wrapper's error report: "%1 Error\n\tCode = %08lx\n\tCode meaning = ..." for `wrapper`
// "CADODataBase" or "CADORecordset".
QString wrapperErrorText(const char *wrapper, unsigned long code, const QString &source, const QString &description);
// The platform's text for an error code, or the dispatch / unknown-error form.
QString errorCodeMeaning(unsigned long code);
