#pragma once
// The record list of View Data as an item model over a data table: column 0 "SN" with the
// record number, then one column per data column titled with its name; a value shows each
// CR LF pair as "/". Nothing is copied: a view asks only for the cells it shows, so a table
// of any length opens at once.
#include "data/table/DataTable.h"

#include <QAbstractTableModel>
#include <functional>

class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataTableModel(const DataTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Changes the table's shape (records added or removed); the views start again.
    void refill(const std::function<void()> &change);
    // One value of a record changed.
    void valueChanged(int record, int column);

    // The text shown for a value.
    static QString shownValue(const QString &value);

private:
    const DataTable &m_table;
};
