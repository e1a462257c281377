#pragma once
// The workbook stream of a .xls file. Excel 5.0 and later keep it in an OLE2 compound file
// ("Book" for BIFF5, "Workbook" for BIFF8), read here with libgsf; Excel 3.0 and 4.0
// worksheet files are the bare record stream.
#include <QByteArray>
#include <QString>

enum class XlsStreamResult { Ok, NotAWorkbook, Unreadable };

// Reads the workbook stream of `path` into `stream`.
XlsStreamResult readXlsStream(const QString &path, QByteArray &stream);
