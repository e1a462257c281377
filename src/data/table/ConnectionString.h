#pragma once
// The connection strings stored inside database descriptors, built and read back exactly
// in the forms documents carry:
//   Access .accdb: Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=FILE
//   Access other:  Provider=Microsoft.Jet.OLEDB.4.0;Data Source=FILE;Jet OLEDB:Database Password=PASSWORD;
//   Excel .xlsx, OpenDocument .ods:
//                  Driver={Microsoft Excel Driver (*.xls, *.xlsx, *.xlsm, *.xlsb)};READONLY=TRUE;;Dbq=FILE;DefaultDir=DIR;
//   Excel other:   Driver={Microsoft Excel Driver (*.xls)};READONLY=TRUE;DriverId=N;Dbq=FILE;DefaultDir=DIR;
#include <QString>

namespace ConnectionString {
QString forAccess(const QString &file, const QString &password);
// `excelVersion` is the entry of the Excel version list ("Excel 2002/2003 ", "Excel 5.0/7.0" ...).
QString forExcel(const QString &file, const QString &excelVersion);
// "DriverId=790", "DriverId=22" or "DriverId=278" for an Excel version entry.
QString excelDriverId(const QString &excelVersion);

// The file a connection string names: its "Data Source=", "DBQ=" or "Dbq=" entry (keys
// compared without regard to case). Empty when there is none.
QString file(const QString &connection);
// The value of the "Jet OLEDB:Database Password=" entry, up to the next ";".
QString password(const QString &connection);
// The value of the entry `key` (without its "="), or nothing when absent.
QString entry(const QString &connection, const QString &key, bool *found = nullptr);

// The same connection string with the password value replaced by `replacement`
// (positions as in password()); unchanged when it carries no password entry.
QString withPassword(const QString &connection, const QString &replacement);
} // namespace ConnectionString
