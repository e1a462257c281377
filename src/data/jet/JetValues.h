#pragma once
// Values of the desktop database's expressions as SQLite hands them to a function: the
// conversions the dialect's functions share, and its date-time form.
#include <QDate>
#include <QString>
#include <optional>
#include <sqlite3.h>

namespace JetValues {
constexpr const char *kTypeMismatch = "Data type mismatch in criteria expression.";
constexpr const char *kInvalidCall = "Invalid procedure call or argument.";
constexpr const char *kInvalidNull = "Invalid use of Null";
constexpr const char *kOverflow = "Overflow";
constexpr const char *kDivisionByZero = "Division by zero";

inline bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }
bool anyNull(int argc, sqlite3_value **argv);

// A number as the dialect writes it when it becomes text: 3, 2.5, 1E+16.
QString numberText(double v);
// The text form of any value (a number as numberText); Null gives empty text.
QString text(sqlite3_value *v);
// The number a value stands for: numbers, and text that reads as a number.
std::optional<double> number(sqlite3_value *v);
// A whole number rounded the dialect's way (halves to even).
double roundHalfEven(double v);
// `v` rounded halves to even as a whole number; nothing when it is not finite or beyond
// what a double holds exactly (2^53), which the dialect reports as an overflow.
std::optional<qint64> wholeNumber(double v);

void resultText(sqlite3_context *ctx, const QString &text);

// A date and time of day to the second.
struct DateTime {
    QDate date;
    int seconds = 0; // since midnight
    double oleDate() const;
    QString text() const; // "YYYY-MM-DD HH:MM:SS", the form dates are kept in
    DateTime plusSeconds(qint64 s) const;
    qint64 secondsTo(const DateTime &other) const;
    static DateTime fromOleDate(double ole);
};
// A date from a date text or a number (an OLE date).
std::optional<DateTime> date(sqlite3_value *v);
// 1999-01-31, 1999/1/31 or 1/31/1999 (month first), each with an optional time (13:05,
// 1:05:09 PM), or a time alone (on 1899-12-30): the forms of #date# and of date texts.
std::optional<DateTime> dateFromText(const QString &text);

bool registerDateFunctions(sqlite3 *db);
} // namespace JetValues
