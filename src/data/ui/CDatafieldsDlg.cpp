/*
 * Asks the user which columns of a data table to use. The constructor fills a list with the given
 * names in their order, so a row's number is also its column index. chosenColumns turns the rows
 * selected at the time of the call into indices, however the dialog was closed, so the caller
 * checks the result of exec first.
 */
#include "data/ui/CDatafieldsDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

CDatafieldsDlg::CDatafieldsDlg(const QStringList &columnNames, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Choose Data Columns"));
    auto *heading = new QLabel(QStringLiteral("Database is successfully setup. What's next?"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->addItems(columnNames);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *box = new QVBoxLayout(this);
    box->addWidget(heading);
    box->addWidget(new QLabel(QStringLiteral("Your data has the following columns.\nSelect the columns that you want "
                                             "to put in your label/print work."),
                              this));
    box->addWidget(m_list, 1);
    box->addWidget(buttons);
    resize(380, 360);
}

std::vector<int> CDatafieldsDlg::chosenColumns() const
{
    std::vector<int> chosen;
    for (const QModelIndex &index : m_list->selectionModel()->selectedIndexes())
        chosen.push_back(index.row());
    // The selection model does not promise row order, so picking row 3 and then row 1 may give 3,
    // 1; sorting makes it 1, 3.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}
