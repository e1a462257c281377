#pragma once
// How a database value becomes the text of a data-table cell.
#include <QString>

namespace ValueText {
// General number text with `digits` significant digits: fixed form while the decimal
// exponent lies in [-1, digits), else "d.ddde+XXX"; trailing zeros go, the decimal point
// stays ("3.", "0.10000000000000000555", "1.e+020").
QString generalNumber(double value, int digits);
inline QString single(double value) { return generalNumber(value, 10); }
inline QString real(double value) { return generalNumber(value, 20); }

// An OLE date (days since 1899-12-30; whole part the day, the fraction the time of day,
// taken positive also before 1899-12-30) formatted with strftime-like `pattern`
// (%Y %m %d %H %M %S %y %%). Outside the years 100..9999: "Invalid DateTime".
QString oleDate(double serial, const QString &pattern = QStringLiteral("%Y-%m-%d %H:%M:%S"));
// Whether an OLE date lies in the years 100 to 9999, the dates oleDate can write (others
// give "Invalid DateTime", as the platform's date type does).
bool isWritableOleDate(double serial);

// A spreadsheet date serial as an OLE date: the 1904 system counts from 1904-01-01; in the
// 1900 system serials below 61 count from 1900-01-01 = 1 (the spreadsheet's own reading,
// which has a 1900-02-29).
double spreadsheetSerialToOle(double serial, bool system1904);

// The date text of a cell whose source holds a date as text: "YYYY-MM-DD", "HH:MM:SS" or
// "YYYY-MM-DD HH:MM:SS" completed to the full form; other text is returned unchanged.
QString completeDateText(const QString &text);
} // namespace ValueText
