// Shows one of the data dialogs on a workbook, for a look under Xvfb:
//   label_datadialogs WORKBOOK.xlsx select|columns|view|images [SHEET]
// The dialog opens as Set Database, View Data and Add Images open it for a design linked to
// the workbook's first sheet (or SHEET).
#include "data/DataSourceLoader.h"
#include "data/table/ConnectionString.h"
#include "data/table/DataSourceDescriptor.h"
#include "data/ui/CBrowDataSource.h"
#include "data/ui/CDataEntryDlg.h"
#include "data/ui/CDatafieldsDlg.h"
#include "data/ui/CLinkedImageDlg.h"
#include "platform/ui/GuiPrompt.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: label_datadialogs WORKBOOK select|columns|view|images [SHEET]\n");
        return 2;
    }
    GuiPrompt prompts;
    setPrompt(&prompts);
    const QString book = QString::fromLocal8Bit(argv[1]);
    const QString which = QString::fromLocal8Bit(argv[2]);
    const QString connection = ConnectionString::forExcel(book, QStringLiteral("Excel 2002/2003 "));
    DataSourceLoader loader;
    QString sheet = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (sheet.isEmpty())
        sheet = loader.ListExcelSheets(connection).value_or(QStringList()).value(0);
    const QString descriptor =
        DataSourceDescriptor::excelDb(connection, QStringLiteral("SELECT * FROM [") + sheet + QStringLiteral("]"))
            .build();
    if (!loader.ConnectDescriptor(descriptor, false))
        return 1;
    const DataTable table = loader.takeTable();
    const QStringList names = table.rows.empty() ? QStringList() : table.rows.front();
    if (which == QStringLiteral("select"))
        return CBrowDataSource(descriptor).exec() == QDialog::Accepted ? 0 : 1;
    if (which == QStringLiteral("columns"))
        return CDatafieldsDlg(names).exec() == QDialog::Accepted ? 0 : 1;
    if (which == QStringLiteral("view"))
        return CDataEntryDlg(table).exec() == QDialog::Accepted ? 0 : 1;
    if (which == QStringLiteral("images"))
        return CLinkedImageDlg({true, QStringLiteral("0"), {}}, names).exec() == QDialog::Accepted ? 0 : 1;
    return 2;
}
