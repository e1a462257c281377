#pragma once
// Choose Data Columns: the data table's column names, several of which may be chosen; after
// OK the chosen columns' indices in ascending order.
#include <QDialog>
#include <vector>

class QListWidget;

class CDatafieldsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDatafieldsDlg(const QStringList &columnNames, QWidget *parent = nullptr);

    QListWidget *columnList() const { return m_list; }
    std::vector<int> chosenColumns() const;

private:
    QListWidget *m_list;
};
