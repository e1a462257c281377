#pragma once
// The in-memory SQL database a connection's queries run in. Tables of the source are copied
// in when a query first names them, with the source's column types as declared types
// (BOOLEAN, TINYINT, SMALLINT, INTEGER, FLOAT, DOUBLE, CURRENCY, DECIMAL, DATETIME, TEXT,
// BINARY; a workbook column whose cells disagree has none). Dates are kept as the text
// "YYYY-MM-DD HH:MM:SS", so they sort and compare as text.
#include "data/table/SourceReader.h"

#include <QSet>

struct sqlite3;

class SourceStore {
public:
    explicit SourceStore(std::unique_ptr<ISourceReader> reader);
    ~SourceStore();
    SourceStore(const SourceStore &) = delete;
    SourceStore &operator=(const SourceStore &) = delete;

    bool isOpen() const { return m_db != nullptr; }
    sqlite3 *db() const { return m_db; }
    ISourceReader &reader() { return *m_reader; }

    // The source's name for `name` (compared without regard to case), or empty.
    QString sourceTableName(const QString &name);
    // Copies the source table into the database unless it is there already.
    bool ensureTable(const QString &sourceName, SourceError &error);

    static QString declaredType(SourceType type);

private:
    std::unique_ptr<ISourceReader> m_reader;
    sqlite3 *m_db = nullptr;
    QSet<QString> m_loaded; // lower-case names
};

// Double quotes around an SQL name.
QString quotedName(const QString &name);
