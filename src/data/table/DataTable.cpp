/*
 * Holds the one connector that the setter and getter share, built on first use and empty until
 * set.
 */
#include "data/table/DataTable.h"

namespace {
DataSourceConnector &connectorSlot()
{
    static DataSourceConnector connector;
    return connector;
}
} // namespace

void setDataSourceConnector(DataSourceConnector connector) { connectorSlot() = std::move(connector); }

const DataSourceConnector &dataSourceConnector() { return connectorSlot(); }
