/*
 * Gives the data-source tests their fixture paths, ready-made descriptors and a load() that runs
 * one descriptor through DataSourceLoader. Success flag, table and prompts come back together in a
 * Loaded value, which rectangular() and expectCells() help to check.
 */
#pragma once
// Shared helpers of the data-source tests: fixture paths, descriptors for them, loading.
#include "data/ConnectionString.h"
#include "data/DataSourceDescriptor.h"
#include "data/DataSourceLoader.h"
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
