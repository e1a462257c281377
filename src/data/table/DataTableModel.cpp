/*
 * Presents a table it only refers to as a flat grid. View row r is table row r + 1 and view column
 * c is table column c - 1, and the counts, cells and titles all rely on that shift. The table must
 * outlive the model, and changes to it have to be announced through refill or valueChanged.
 */
#include "data/table/DataTableModel.h"

DataTableModel::DataTableModel(const DataTable &table, QObject *parent) : QAbstractTableModel(parent), m_table(table) {}

int DataTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, which has no children here. The names row isn't a record, so 4
    // table rows give 3.
    return parent.isValid() || m_table.empty() ? 0 : m_table.rowCount() - 1;
}

int DataTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_table.empty() ? 0 : m_table.columnCount + 1;
}

QString DataTableModel::shownValue(const QString &value)
{
    if (!value.contains(QLatin1Char('\r')))
        return value;
    QString shown = value;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
}

QVariant DataTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    if (index.column() == 0)
        return QString::number(index.row() + 1);
    return shownValue(m_table.rows[size_t(index.row()) + 1].value(index.column() - 1));
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("SN");
    return m_table.empty() ? QVariant() : QVariant(m_table.rows.front().value(section - 1));
}

void DataTableModel::refill(const std::function<void()> &change)
{
    // The change must run between these two calls, so that views drop their old indexes and
    // counts.
    beginResetModel();
    change();
    endResetModel();
}

void DataTableModel::valueChanged(int record, int column)
{
    const QModelIndex at = index(record, column + 1);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
}
