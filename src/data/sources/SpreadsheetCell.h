#pragma once
// What the workbook readers share: whether a number format shows a date, and how a
// number cell becomes a value (a date when its format shows one, else a real).
#include "data/table/SourceReader.h"

namespace SpreadsheetCell {
// True when a number format shows a date or a time. `numFmtId` is the workbook's format
// number (-1 when the format has no built-in number, as in the older .xls files).
bool isDateFormat(int numFmtId, const QString &formatCode);

// A number cell: a date keeps its whole stored value, time of day included, whatever part
// of it the format shows; a number beyond the dates (years 100 to 9999) is a real.
SourceValue number(double value, bool dateFormat, bool date1904);

// What a damaged workbook of any format fails with.
SourceError damagedWorkbookError(const QString &path);
// What a workbook that is encrypted under a password fails with.
SourceError protectedWorkbookError(const QString &path);
} // namespace SpreadsheetCell
