#pragma once
// Shared helpers of the data-source tests: fixture paths, descriptors for them, loading.
#include "data/DataSourceLoader.h"
#include "data/jet/QueryBounds.h"
#include "data/table/ConnectionString.h"
#include "data/table/DataSourceDescriptor.h"
#include "platform/IPrompt.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <vector>

namespace datatest {
inline QString fixture(const char *kind, const char *name)
{
    // LABEL_FIXTURES must be a string literal macro, since it is joined to "/" at compile time.
    return QStringLiteral(LABEL_FIXTURES "/") + QLatin1String(kind) + QLatin1Char('/') + QString::fromUtf8(name);
}

inline QString accessDescriptor(const QString &file, const QString &query, const QString &password = {})
{
    return DataSourceDescriptor::accessDb(ConnectionString::forAccess(file, password), query).build();
}

inline QString excelDescriptor(const QString &file, const QString &query)
{
    return DataSourceDescriptor::excelDb(ConnectionString::forExcel(file, QStringLiteral("Excel 2002/2003 ")), query)
        .build();
}

// One expected cell of a loaded table (row 0 holds the column names).
struct Cell {
    int row;
    int column;
    const char *text;
};

struct Loaded {
    bool ok = false;
    DataTable table;
    QStringList messages;
    // The row and column must exist in the table; row 0 is the column names, so data starts at row
    // 1.
    QString cell(int row, int column) const { return table.rows.at(size_t(row)).at(column); }
};

inline Loaded load(const QString &descriptor)
{
    // Installed before the loader runs, so that messages from connecting are recorded. A failed
    // load still returns normally, with ok false and its messages to examine.
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceLoader loader;
    Loaded r;
    r.ok = loader.ConnectDescriptor(descriptor, false);
    r.table = loader.takeTable();
    r.messages = rec.texts();
    return r;
}

// A shorter (or longer) query time limit for the length of a test.
struct ScopedTimeLimit {
    explicit ScopedTimeLimit(int ms) : previous(QueryBounds::timeLimitMs()) { QueryBounds::setTimeLimitMs(ms); }
    ~ScopedTimeLimit() { QueryBounds::setTimeLimitMs(previous); }
    int previous;
};

// A user who presses Cancel as soon as the query's progress bar could show.
struct StopAtOnce : QueryBounds::IQueryMonitor {
    bool stopRequested(qint64) override
    {
        ++asked;
        return true;
    }
    void queryEnded() override { ++ended; }
    int asked = 0, ended = 0;
};

// The message of a failed query as the loader shows it.
inline QString recordsetErrorText(const QString &query, const char *code, const char *meaning, const char *source,
                                  const QString &description)
{
    return QStringLiteral("Query = ") + query + QStringLiteral("\nCADORecordset Error\n\tCode = ") +
           QLatin1String(code) + QStringLiteral("\n\tCode meaning = ") + QLatin1String(meaning) +
           QStringLiteral("\n\tSource = ") + QLatin1String(source) + QStringLiteral("\n\tDescription = ") +
           description + QLatin1Char('\n');
}

// Every row exactly as wide as the table says.
inline bool rectangular(const DataTable &t)
{
    for (const QStringList &row : t.rows)
        if (row.size() != t.columnCount)
            return false;
    return true;
}
inline void expectCells(const Loaded &r, const std::vector<Cell> &cells)
{
    for (const Cell &cell : cells)
        EXPECT_EQ(r.cell(cell.row, cell.column), QString::fromUtf8(cell.text)) << cell.row << "," << cell.column;
}
} // namespace datatest
