#pragma once
// The linked data source held as text: row 0 the column names, rows 1..n the records,
// every row exactly columnCount cells. A document without a data source has no rows.
#include <QStringList>
#include <functional>
#include <vector>

struct DataTable {
    std::vector<QStringList> rows;
    int columnCount = 0;

    int rowCount() const { return int(rows.size()); } // the column-name row included
    bool empty() const { return rows.empty(); }
    void clear()
    {
        rows.clear();
        columnCount = 0;
    }
};

// Connects to the data source a descriptor names, without any dialog, and fills `table`.
// False when it can't (the data layer shows its own messages through prompt()).
using DataSourceConnector = std::function<bool(const QString &descriptor, DataTable &table)>;
void setDataSourceConnector(DataSourceConnector connector);
const DataSourceConnector &dataSourceConnector(); // empty until the data layer installs one
