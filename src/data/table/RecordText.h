#pragma once
// The text a record gives an element linked to columns: the values of its column list, as
// the print job merges them into each cell and the design shows for the first record.
#include <QString>

struct DataTable;

namespace RecordText {
// The longest text a database text shows from a record.
constexpr int kMaxValueText = 255;

// Decimal text read as a number the way the stored indices and counter values always
// were: leading blanks, a sign and digits; anything unreadable is 0.
int readNumber(const QString &text);
// The value in `column` of record `record` (0 is the first record, after the names);
// empty where the table has none.
QString cell(const DataTable &table, int record, int column);
// The values of the columns a list names ("1-10-2"), in its order, joined by one blank;
// a value adds no blank while the text built so far is blank. Columns the table doesn't
// have give an empty value.
QString valueText(const QString &columnList, const DataTable &table, int record);
// The first `kMaxValueText` characters, never ending inside a surrogate pair.
QString cutValueText(const QString &text);
} // namespace RecordText
