#pragma once
// The text a record gives an element linked to columns: the values of its column list, as
// the print job merges them into each cell and the design shows for the first record; and
// the counter token a design's own text may hold.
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

// Whether a text carries a counter token: "[#num#]" or "[#num," in its lower-case,
// blank-free form.
bool hasCounterToken(const QString &text);
// Replaces every occurrence of the first token ("[#num" to the next "#]") by
// step x counter + start; start and step come from the token ("[#num,100,5#]").
QString applyCounter(const QString &text, int counter);
} // namespace RecordText
