#pragma once
// Export Data of View Data: the table written as a delimited text file that the program's
// own delimited reader reads back to the same table.
#include "data/table/DataTable.h"

#include <QString>

namespace DataExport {
inline const QString kFilter = QStringLiteral(
    "Data Files(*.dat)|*.dat |Comma separated files(*.csv)|*.csv |Text files(*.txt)|*.txt |All files(*.*)|*.*|");
inline const QString kCannotCreate =
    QStringLiteral("File could not be opened. \nIf it is opened by another application, please close it.");

// The file written for the name given and the filter chosen (0 .dat, 1 .csv, 2 .txt,
// 3 all files): the filter's extension is appended even when the name has one.
QString fileName(const QString &given, int filter);
// The export box's text, trimmed: empty is "|", "t" the tab; a ".csv" file always uses ",".
QChar delimiter(const QString &boxText, const QString &fileName);

// Where a value stands: in the column names' row, first or last of its row.
struct ValuePlace {
    bool namesRow = false;
    bool first = false;
    bool last = false;
};
// One value as written: CR LF pairs become "``". A value the reader would not read back
// as it is (holding the delimiter or a quote, empty where a run of delimiters would
// swallow it, blank at an end of the trimmed names' row) is quoted the way the reader
// reads quotes.
QString encodeValue(const QString &value, QChar delimiter, ValuePlace place);
// The rows, column names first, separated by CR LF, nothing after the last.
QString text(const DataTable &table, QChar delimiter);

// Writes the file: Windows-1252 when every character fits, else UTF-8 with a byte-order
// mark (which the reader recognises). False after the message when it can't be written.
bool write(const DataTable &table, const QString &path, QChar delimiter);

// The whole Export Data step: the save dialog (through fileChooser()), then the file.
// False when cancelled or failed.
bool run(const DataTable &table, const QString &boxText);
} // namespace DataExport
