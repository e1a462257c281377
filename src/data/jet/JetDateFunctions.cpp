// The dialect's date functions and Format, for JetSqlFunctions. Dates are kept as the text
// "YYYY-MM-DD HH:MM:SS"; a number is an OLE date (days since 1899-12-30). Names of months
// and days and the named formats are the US English ones.
#include "data/jet/JetValues.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

using namespace JetValues;

namespace {
// Day zero of the OLE dates. It also stands for "no date": dateFromText gives it to a time alone,
// Time returns it, and the general date format leaves it out when there is a time of day.
const QDate kOleEpoch(1899, 12, 30);
constexpr int kDaySeconds = 86400;

// Two-digit years split at 30: 29 becomes 2029, 30 becomes 1930, and a year from 100 on stays as
// it is.
int fullYear(int y) { return y < 30 ? 2000 + y : (y < 100 ? 1900 + y : y); }
} // namespace

// The time of day is added to the size of the number, not to its signed value. 06:00 on 1899-12-29
// has days = -1 and time = 0.25, which gives -1.25 and not -0.75; fromOleDate reads it back the
// same way.
double DateTime::oleDate() const
{
    const qint64 days = kOleEpoch.daysTo(date);
    const double time = double(seconds) / kDaySeconds;
    return days >= 0 ? double(days) + time : double(days) - time;
}

// The parts have a fixed width and run from the largest to the smallest, so for the years 100 to
// 9999 comparing two such texts also compares the moments.
QString DateTime::text() const
{
    return date.toString(QStringLiteral("yyyy-MM-dd ")) +
           QString::asprintf("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

DateTime DateTime::fromOleDate(double ole)
{
    // Past the years 100 to 9999 no date exists; the bound keeps the arithmetic defined.
    if (!std::isfinite(ole) || std::fabs(ole) > 1e8)
        return {QDate(), 0};
    // The whole part is the day, the fraction the time of day whatever the sign.
    qint64 days = qint64(std::trunc(ole));
    // For -1.25 the day is -1 and the fraction 0.25, so the time is 21600 seconds, 06:00 on
    // 1899-12-29.
    qint64 secs = std::llround(std::fabs(ole - double(days)) * kDaySeconds);
    // Rounding to the second can reach a full day: 1.999999 has 86399.9 seconds, rounded to 86400.
    // Without the carry the time of day would read 24:00:00; with it the result is day 2 at
    // midnight.
    if (secs >= kDaySeconds) {
        secs -= kDaySeconds;
        days += ole < 0 ? -1 : 1;
    }
    return {kOleEpoch.addDays(days), int(secs)};
}

// The day count is rounded down even for a negative total, so the seconds left over stay within 0
// to 86399. From 01:00 (3600), -7200 seconds give a total of -3600, hence -1 day and 82800
// seconds: 23:00 the day before.
DateTime DateTime::plusSeconds(qint64 s) const
{
    const qint64 total = qint64(seconds) + s;
    const qint64 days = total >= 0 ? total / kDaySeconds : -((-total + kDaySeconds - 1) / kDaySeconds);
    return {date.addDays(days), int(total - days * kDaySeconds)};
}

// Positive when `other` is the later one. It is plain calendar arithmetic with days of 86400
// seconds, without time zones or clock changes.
qint64 DateTime::secondsTo(const DateTime &other) const
{
    return date.daysTo(other.date) * kDaySeconds + (other.seconds - seconds);
}

std::optional<DateTime> JetValues::dateFromText(const QString &text)
{
    // 1999-01-31, 1999/1/31, 1/31/1999 (month first), each with an optional time
    // (13:05, 1:05:09 PM), or a time alone (on 1899-12-30).
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(?:(\d{1,4})([-/])(\d{1,2})\2(\d{1,4}))?\s*(?:[T ]?(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    // The groups are 1, 3 and 4 for the date's numbers, 5 to 7 for hour, minute and second, and 8
    // for AM or PM. Group 2 is the first separator and \2 demands the same one again, so 1999-1/31
    // does not match.
    const QRegularExpressionMatch m = form.match(text);
    // Both halves of the pattern are optional, so a blank text matches too; it has neither a first
    // number nor an hour and is refused here.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(5).isEmpty()))
        return std::nullopt;
    QDate date = kOleEpoch;
    if (!m.captured(1).isEmpty()) {
        // A first number of three or four digits is a year, so 1999-1-31 is read year first.
        // Otherwise the month comes first and the year last: 1/31/99 is January 31, 1999, by way
        // of fullYear.
        if (m.captured(1).size() > 2)
            date = QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        else
            date = QDate(m.captured(4).size() > 2 ? m.captured(4).toInt() : fullYear(m.captured(4).toInt()),
                         m.captured(1).toInt(), m.captured(3).toInt());
    }
    // A group that did not take part is empty and converts to 0, so a date without a time gets
    // midnight, and 13:05 gets 0 seconds.
    int hour = m.captured(5).toInt();
    const QString half = m.captured(8).toUpper();
    // With AM or PM the hour has to be on the twelve-hour clock: 13:05 PM and 0:30 AM are no
    // dates.
    if (!half.isEmpty() && (hour < 1 || hour > 12))
        return std::nullopt;
    // 1 PM becomes 13, while 12 PM is noon already and stays 12.
    if (half == QLatin1String("PM") && hour < 12)
        hour += 12;
    // 12:30 AM is half past midnight, hour 0.
    if (half == QLatin1String("AM") && hour == 12)
        hour = 0;
    const int minute = m.captured(6).toInt(), second = m.captured(7).toInt();
    // QDate is invalid for a day the calendar lacks, such as 2/30/1999. Such a text is refused,
    // not carried over into March as DateSerial would do.
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return DateTime{date, hour * 3600 + minute * 60 + second};
}

// Numbers count as OLE dates and texts go through dateFromText. A text of digits alone, such as
// "36526", has no separator and is therefore not a date here. Null and blobs give nothing, so a
// caller that treats Null apart has to test for it first.
std::optional<DateTime> JetValues::date(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const DateTime d = DateTime::fromOleDate(sqlite3_value_double(v));
        return d.date.isValid() ? std::optional<DateTime>(d) : std::nullopt;
    }
    case SQLITE_TEXT: return dateFromText(text(v));
    default: return std::nullopt;
    }
}

namespace {
// The date argument of a date function; false after a Null result or a reported error.
bool dateArg(sqlite3_context *ctx, sqlite3_value *v, DateTime &out)
{
    if (isNull(v)) {
        sqlite3_result_null(ctx);
        return false;
    }
    const std::optional<DateTime> d = date(v);
    if (!d) {
        sqlite3_result_error(ctx, kTypeMismatch, -1);
        return false;
    }
    out = *d;
    return true;
}

// The local clock is read once, so that date and time belong to the same moment even around
// midnight. Milliseconds are cut off, not rounded, which keeps the seconds below 86400.
DateTime now()
{
    const QDateTime n = QDateTime::currentDateTime();
    return {n.date(), n.time().msecsSinceStartOfDay() / 1000};
}

// Midnight is written out in full, so the result equals the text of a date kept without a time.
void today(sqlite3_context *ctx, int, sqlite3_value **) { resultText(ctx, DateTime{now().date, 0}.text()); }
void nowFn(sqlite3_context *ctx, int, sqlite3_value **) { resultText(ctx, now().text()); }
void timeFn(sqlite3_context *ctx, int, sqlite3_value **) { resultText(ctx, DateTime{kOleEpoch, now().seconds}.text()); }

// The part is a template argument, so each instance is a function of its own with the signature
// SQLite expects, and the registration needs no user data to tell them apart.
template <int (*Part)(const DateTime &)> void datePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    DateTime d;
    if (dateArg(ctx, argv[0], d))
        sqlite3_result_int(ctx, Part(d));
}

int yearOf(const DateTime &d) { return d.date.year(); }
int monthOf(const DateTime &d) { return d.date.month(); }
int dayOf(const DateTime &d) { return d.date.day(); }
int hourOf(const DateTime &d) { return d.seconds / 3600; }
int minuteOf(const DateTime &d) { return d.seconds / 60 % 60; }
int secondOf(const DateTime &d) { return d.seconds % 60; }
// Qt counts Monday as 1 to Sunday as 7. The remainder turns Sunday into 0, so Sunday gives 1,
// Monday 2 and Saturday 7.
int weekdayOf(const DateTime &d) { return d.date.dayOfWeek() % 7 + 1; } // Sunday is 1

// Reads `argc` arguments as whole numbers, halves going to the even neighbour (2.5 gives 2). `out`
// needs room for all of them and may be partly filled on failure. When false comes back, the
// context already holds Null or the error, so the caller just returns.
bool wholeNumbers(sqlite3_context *ctx, int argc, sqlite3_value **argv, qint64 *out)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return false;
    }
    for (int i = 0; i < argc; ++i) {
        const std::optional<double> n = number(argv[i]);
        if (!n) {
            sqlite3_result_error(ctx, kTypeMismatch, -1);
            return false;
        }
        // Beyond a few million years every date function fails anyway; the bound keeps
        // the arithmetic on seconds far from overflowing.
        const std::optional<qint64> whole = wholeNumber(*n);
        if (!whole || *whole > 1'000'000'000'000 || *whole < -1'000'000'000'000) {
            sqlite3_result_error(ctx, kOverflow, -1);
            return false;
        }
        out[i] = *whole;
    }
    return true;
}

// DateSerial(year, month, day): months and days beyond their range carry over.
void dateSerial(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 v[3];
    if (!wholeNumbers(ctx, 3, argv, v))
        return;
    // It starts at January 1 and moves by month - 1 and then by day - 1, months first because
    // their lengths differ. DateSerial(2024, 14, 0) goes 13 months on to 2025-02-01 and one day
    // back to 2025-01-31. Years 0 to 99 are completed by fullYear.
    const QDate d = QDate(int(v[0] >= 0 && v[0] < 100 ? fullYear(int(v[0])) : v[0]), 1, 1)
                        .addMonths(int(v[1] - 1))
                        .addDays(v[2] - 1);
    // The bounds keep the year within the four digits of the stored text, which dateFromText can
    // read back.
    if (!d.isValid() || d.year() < 100 || d.year() > 9999) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    resultText(ctx, DateTime{d, 0}.text());
}

// The interval names of DateAdd and DateDiff.
enum class Interval { Year, Quarter, Month, Day, Week, WeekOfYear, Hour, Minute, Second, Unknown };

// Case and outer blanks do not matter. "m" is the month and "n" the minute. An unknown name is
// left to the callers, which report it as an invalid call.
Interval intervalOf(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == u"yyyy")
        return Interval::Year;
    if (n == u"q")
        return Interval::Quarter;
    if (n == u"m")
        return Interval::Month;
    // Day of the year and day are the same step when dates are moved or subtracted.
    if (n == u"y" || n == u"d")
        return Interval::Day;
    if (n == u"w")
        return Interval::Week;
    if (n == u"ww")
        return Interval::WeekOfYear;
    if (n == u"h")
        return Interval::Hour;
    if (n == u"n")
        return Interval::Minute;
    if (n == u"s")
        return Interval::Second;
    return Interval::Unknown;
}

void dateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    DateTime d;
    qint64 n = 0;
    // dateArg is reached only when the first two arguments are not Null, and it sets its own
    // result when it fails. The inner test therefore sets Null just for the other two; setting it
    // regardless would replace the error of a bad date.
    if (isNull(argv[0]) || isNull(argv[1]) || !dateArg(ctx, argv[2], d)) {
        if (isNull(argv[0]) || isNull(argv[1]))
            sqlite3_result_null(ctx);
        return;
    }
    if (!wholeNumbers(ctx, 1, argv + 1, &n))
        return;
    // Starting from a copy keeps the time of day for the intervals that move the date alone.
    DateTime r = d;
    switch (intervalOf(text(argv[0]))) {
    case Interval::Year: r.date = d.date.addYears(int(n)); break;
    case Interval::Quarter: r.date = d.date.addMonths(int(3 * n)); break;
    // Qt shortens the day to the end of the month where needed: January 31 plus one month is
    // February 28, or 29 in a leap year.
    case Interval::Month: r.date = d.date.addMonths(int(n)); break;
    // "w" moves by single days just as "d" does; seven days at a time is "ww".
    case Interval::Day:
    case Interval::Week: r.date = d.date.addDays(n); break;
    case Interval::WeekOfYear: r.date = d.date.addDays(7 * n); break;
    // wholeNumbers limits n to 10^12, so the product stays at 3.6 * 10^15 or below, well within 64
    // bits.
    case Interval::Hour: r = d.plusSeconds(n * 3600); break;
    case Interval::Minute: r = d.plusSeconds(n * 60); break;
    case Interval::Second: r = d.plusSeconds(n); break;
    case Interval::Unknown: sqlite3_result_error(ctx, kInvalidCall, -1); return;
    }
    if (!r.date.isValid() || r.date.year() < 100 || r.date.year() > 9999) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    resultText(ctx, r.text());
}

// Division rounded down, for a positive b. The plain operator rounds toward zero and would put -1
// and 1 into the same group: floorDiv(-1, 7) is -1, while -1 / 7 is 0.
qint64 floorDiv(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// DateDiff(interval, from, to): the number of interval boundaries crossed.
void dateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    DateTime a, b;
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!dateArg(ctx, argv[1], a) || !dateArg(ctx, argv[2], b))
        return;
    const qint64 days = a.date.daysTo(b.date);
    // Both moments as seconds from the OLE day zero. They are negative for earlier dates, which is
    // why the hours and minutes below go through floorDiv.
    const qint64 sa = kOleEpoch.daysTo(a.date) * kDaySeconds + a.seconds;
    const qint64 sb = kOleEpoch.daysTo(b.date) * kDaySeconds + b.seconds;
    qint64 r = 0;
    switch (intervalOf(text(argv[0]))) {
    // Boundaries count, not elapsed time: from 1999-12-31 to 2000-01-01 is one year.
    case Interval::Year: r = b.date.year() - a.date.year(); break;
    case Interval::Quarter:
        // Quarters are numbered through across the years, year * 4 plus 0 to 3, so that the last
        // quarter of one year and the first of the next are one apart.
        r = (b.date.year() * 4 + (b.date.month() - 1) / 3) - (a.date.year() * 4 + (a.date.month() - 1) / 3);
        break;
    case Interval::Month: r = (b.date.year() * 12 + b.date.month()) - (a.date.year() * 12 + a.date.month()); break;
    case Interval::Day: r = days; break;
    // Full weeks elapsed, cut toward zero: 13 days give 1 and -13 give -1, whatever the weekdays.
    case Interval::Week: r = days / 7; break;
    case Interval::WeekOfYear: // Sundays crossed
        // Day zero is a Saturday. Adding 6 gives it 6 / 7 = 0 and the Sunday after it 7 / 7 = 1,
        // so the week number rises on Sundays. Saturday to the next day counts 1, Sunday to the
        // following Saturday 0.
        r = floorDiv(kOleEpoch.daysTo(b.date) + 6, 7) - floorDiv(kOleEpoch.daysTo(a.date) + 6, 7);
        break;
    // From 10:59:59 to 11:00:00 is one hour, from 10:00:00 to 10:59:59 none.
    case Interval::Hour: r = floorDiv(sb, 3600) - floorDiv(sa, 3600); break;
    case Interval::Minute: r = floorDiv(sb, 60) - floorDiv(sa, 60); break;
    case Interval::Second: r = sb - sa; break;
    case Interval::Unknown: sqlite3_result_error(ctx, kInvalidCall, -1); return;
    }
    sqlite3_result_int64(ctx, r);
}

// --- Format ---

// A custom date pattern: yyyy yy y q mmmm mmm mm m dddd ddd dd d ww w hh h nn n ss s
// AM/PM am/pm A/P a/p, "literal" and \x; m right after an hour means minutes.
QString formatDate(const DateTime &d, const QString &pattern)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // The marker usually stands after the hour it affects, so the pattern is searched before the
    // first token is written.
    const bool twelve = pattern.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                        pattern.contains(QLatin1String("A/P"), Qt::CaseInsensitive);
    const int hour = d.seconds / 3600;
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        qsizetype run = 1;
        // Counts equal letters regardless of case. The branches below cut `run` down to the
        // longest token they know, and `i` moves on by that much: six y are read as yyyy and then
        // yy.
        while (i + run < pattern.size() && pattern[i + run].toLower() == lc)
            ++run;
        const auto two = [](int v) { return QString::asprintf("%02d", v); };
        if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is not closed takes the rest of the pattern as literal text.
            out += pattern.mid(i + 1, (close < 0 ? pattern.size() : close) - i - 1);
            i = close < 0 ? pattern.size() : close + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        // This test and the one for A/P have to come before the single letters, or the m of AM/PM
        // would be written as the month. The case of the first letter decides the case of the
        // output.
        if (pattern.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const QString s = hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += c.isUpper() ? s : s.toLower();
            i += 5;
            continue;
        }
        if (pattern.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            const QString s = hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += c.isUpper() ? s : s.toLower();
            i += 3;
            continue;
        }
        bool hourToken = false;
        if (lc == QLatin1Char('y')) {
            run = std::min<qsizetype>(run, 4);
            // Three or four y give the full year, two its last two digits, and a single y the day
            // of the year, 32 for February 1.
            out += run >= 3   ? QString::number(d.date.year())
                   : run == 2 ? two(d.date.year() % 100)
                              : QString::number(d.date.dayOfYear());
        } else if (lc == QLatin1Char('q')) {
            run = 1;
            out += QString::number((d.date.month() - 1) / 3 + 1);
        } else if (lc == QLatin1Char('m') && afterHour && run <= 2) {
            // This branch stands before the month's. In h:mm the m are minutes, but three or more
            // m after an hour still give the month's name.
            out += run == 2 ? two(d.seconds / 60 % 60) : QString::number(d.seconds / 60 % 60);
        } else if (lc == QLatin1Char('m')) {
            run = std::min<qsizetype>(run, 4);
            out += run == 4   ? us.monthName(d.date.month())
                   : run == 3 ? us.monthName(d.date.month(), QLocale::ShortFormat)
                   : run == 2 ? two(d.date.month())
                              : QString::number(d.date.month());
        } else if (lc == QLatin1Char('d')) {
            run = std::min<qsizetype>(run, 4);
            out += run == 4   ? us.dayName(d.date.dayOfWeek())
                   : run == 3 ? us.dayName(d.date.dayOfWeek(), QLocale::ShortFormat)
                   : run == 2 ? two(d.date.day())
                              : QString::number(d.date.day());
        } else if (lc == QLatin1Char('w')) {
            run = std::min<qsizetype>(run, 2);
            // The weekday of January 1, with Sunday as 0, shifts the count so that weeks change on
            // Sundays. 2024 begins on a Monday (1): January 6 gives (6 + 1 - 1) / 7 + 1 = 1, and
            // Sunday, January 7, gives 7 / 7 + 1 = 2.
            out += run == 2
                       ? QString::number((d.date.dayOfYear() + QDate(d.date.year(), 1, 1).dayOfWeek() % 7 - 1) / 7 + 1)
                       : QString::number(d.date.dayOfWeek() % 7 + 1);
        } else if (lc == QLatin1Char('h')) {
            run = std::min<qsizetype>(run, 2);
            // On the twelve-hour clock 0 and 12 are both written 12, and 13 becomes 1.
            const int h = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += run == 2 ? two(h) : QString::number(h);
            hourToken = true;
        } else if (lc == QLatin1Char('n')) {
            run = std::min<qsizetype>(run, 2);
            out += run == 2 ? two(d.seconds / 60 % 60) : QString::number(d.seconds / 60 % 60);
        } else if (lc == QLatin1Char('s')) {
            run = std::min<qsizetype>(run, 2);
            out += run == 2 ? two(d.seconds % 60) : QString::number(d.seconds % 60);
        } else if (lc == QLatin1Char('c')) {
            run = 1;
            // The patterns passed on hold no c themselves, so the recursion ends after one level.
            out +=
                formatDate(d, d.seconds == 0 ? QStringLiteral("m/d/yyyy") : QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
        } else {
            out += QString(run, c);
        }
        // Minutes written "m" follow an hour with only separators between.
        if (hourToken)
            afterHour = true;
        else if (c.isLetter())
            afterHour = false;
        i += run;
    }
    return out;
}

// A number pattern's section: 0 and # digits, "." decimals, "," grouping, % hundredths,
// and literal text before and after the digits.
QString formatNumberSection(double v, const QString &section)
{
    // The first and last digit places outside quotes enclose the number's pattern; what lies
    // before and after them is literal text.
    qsizetype first = -1, last = -1;
    bool inQuote = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (section[i] == QLatin1Char('"'))
            inQuote = !inQuote;
        else if (!inQuote && (section[i] == QLatin1Char('0') || section[i] == QLatin1Char('#'))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Takes out the quotes and, outside them, the backslashes, keeping the character after a
    // backslash.
    const auto literal = [](QStringView s) {
        QString out;
        bool quoted = false;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && s[i] == QLatin1Char('\\') && i + 1 < s.size())
                out += s[++i];
            else
                out += s[i];
        }
        return out;
    };
    // The sign itself is written as part of the literal text: 0.125 in 0.00% becomes 12.5 here and
    // 12.50% at the end.
    if (section.contains(QLatin1Char('%')))
        v *= 100;
    // A section without digit places shows its text alone, and the value does not appear.
    if (first < 0)
        return literal(section);
    const QString digits = section.mid(first, last - first + 1);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // A 0 demands a digit and a # allows one, so zeros give the least number of digits and both
    // together the most decimals.
    const int minWhole = int(whole.count(QLatin1Char('0')));
    const int maxFraction = int(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));
    const int minFraction = int(fraction.count(QLatin1Char('0')));
    // The sign is left to formatNumber, which knows whether the section shows it in another way.
    QString number = QString::number(std::fabs(v), 'f', maxFraction);
    QString intPart = number.section(QLatin1Char('.'), 0, 0);
    QString fracPart = number.section(QLatin1Char('.'), 1, 1);
    // Drops the zeros that stand at optional places: 1.5 in 0.0## comes as 1.500 and leaves as
    // 1.5.
    while (fracPart.size() > minFraction && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    // Without a demanded whole digit the zero goes away: 0.5 in #.00 is .50.
    if (intPart == QLatin1String("0") && minWhole == 0)
        intPart.clear();
    while (intPart.size() < minWhole)
        intPart.prepend(QLatin1Char('0'));
    if (whole.contains(QLatin1Char(','))) {
        // Going from right to left keeps the remaining positions valid: 1234567 becomes 1234,567
        // and then 1,234,567. One comma anywhere among the whole digits is enough.
        for (qsizetype at = intPart.size() - 3; at > 0; at -= 3)
            intPart.insert(at, QLatin1Char(','));
    }
    // The point is written whenever the pattern has one, even with no decimals left: 2 in 0.#
    // gives "2.".
    return literal(QStringView(section).left(first)) + intPart +
           (point >= 0 ? QStringLiteral(".") + fracPart : QString()) + literal(QStringView(section).mid(last + 1));
}

QString formatNumber(double v, const QString &pattern)
{
    // Up to three sections count, parted by semicolons outside quotes: positive numbers, negative
    // numbers, zero. Those missing or empty fall back to the first.
    QStringList sections;
    QString current;
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    if (v == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return formatNumberSection(0, sections[2]);
    // The section gets the number without its sign, as it shows the sign its own way: -5 in the
    // currency pattern is ($5.00).
    if (v < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return formatNumberSection(-v, sections[1]);
    const QString s = formatNumberSection(std::fabs(v), sections[0]);
    // A minus is added if a digit other than zero is shown, so -0.001 in 0.00 reads 0.00 and not
    // -0.00.
    return v < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]"))) ? QLatin1Char('-') + s : s;
}

// Gives the custom pattern behind a named format, or an empty text when the name is unknown, and
// format then takes the text itself as the pattern. The date is needed for "general date", which
// leaves out a midnight time or the date of a time alone.
QString namedDatePattern(const QString &name, const DateTime &d)
{
    const QString n = name.toLower();
    if (n == u"general date")
        return d.seconds == 0        ? QStringLiteral("m/d/yyyy")
               : d.date == kOleEpoch ? QStringLiteral("h:nn:ss AM/PM")
                                     : QStringLiteral("m/d/yyyy h:nn:ss AM/PM");
    if (n == u"long date")
        return QStringLiteral("dddd, mmmm d, yyyy");
    if (n == u"medium date")
        return QStringLiteral("dd-mmm-yy");
    if (n == u"short date")
        return QStringLiteral("m/d/yyyy");
    if (n == u"long time")
        return QStringLiteral("h:nn:ss AM/PM");
    if (n == u"medium time")
        return QStringLiteral("hh:nn AM/PM");
    if (n == u"short time")
        return QStringLiteral("hh:nn");
    return {};
}

QString namedNumberPattern(const QString &name)
{
    const QString n = name.toLower();
    if (n == u"currency")
        return QStringLiteral("$#,##0.00;($#,##0.00)");
    if (n == u"fixed")
        return QStringLiteral("0.00");
    if (n == u"standard")
        return QStringLiteral("#,##0.00");
    if (n == u"percent")
        return QStringLiteral("0.00%");
    return {};
}

// Decides for a numeric value whether it is to be shown as a date. A digit place outside quotes
// settles it as a number pattern; otherwise one date letter is enough, and the named date formats
// each contain one.
bool isDatePattern(const QString &pattern)
{
    bool quoted = false;
    bool dateLetter = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('0') || c == QLatin1Char('#')))
            return false;
        else if (!quoted && QStringLiteral("ymdhnsqwcYMDHNSQWC").contains(c))
            dateLetter = true;
    }
    return dateLetter;
}

void format(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = argc > 1 ? text(argv[1]) : QString();
    // A text that reads as a number counts as one, so "12.5" takes the number patterns as well.
    const std::optional<double> n = number(argv[0]);
    const QString lower = pattern.toLower();
    if (pattern.isEmpty() || (n && lower == u"general number")) {
        resultText(ctx, text(argv[0]));
        return;
    }
    if (n) {
        const double v = *n;
        if (lower == u"yes/no" || lower == u"true/false" || lower == u"on/off") {
            const QStringList names = lower == u"yes/no"       ? QStringList{"No", "Yes"}
                                      : lower == u"true/false" ? QStringList{"False", "True"}
                                                               : QStringList{"Off", "On"};
            resultText(ctx, names[v != 0 ? 1 : 0]);
            return;
        }
        if (lower == u"scientific") {
            resultText(ctx, QString::number(v, 'E', 2));
            return;
        }
        const QString named = namedNumberPattern(pattern);
        // With a date pattern the number falls through and is read as an OLE date: 36526 in yyyy
        // gives 2000.
        if (!named.isEmpty() || !isDatePattern(pattern)) {
            resultText(ctx, formatNumber(v, named.isEmpty() ? pattern : named));
            return;
        }
    }
    const std::optional<DateTime> d = date(argv[0]);
    if (!d) { // a text that is neither number nor date stays as it is
        resultText(ctx, text(argv[0]));
        return;
    }
    const QString named = namedDatePattern(pattern, *d);
    resultText(ctx, formatDate(*d, named.isEmpty() ? pattern : named));
}

struct Registration {
    const char *name;
    int args;
    void (*function)(sqlite3_context *, int, sqlite3_value **);
    bool deterministic;
};

// The three clock functions are not marked deterministic, because SQLite may compute a
// deterministic call with constant arguments once and reuse the result. jet_format takes any
// number of arguments since its pattern is optional.
const Registration kRegistrations[] = {
    {"jet_date", 0, today, false},
    {"jet_now", 0, nowFn, false},
    {"jet_time", 0, timeFn, false},
    {"jet_year", 1, datePart<yearOf>, true},
    {"jet_month", 1, datePart<monthOf>, true},
    {"jet_day", 1, datePart<dayOf>, true},
    {"jet_hour", 1, datePart<hourOf>, true},
    {"jet_minute", 1, datePart<minuteOf>, true},
    {"jet_second", 1, datePart<secondOf>, true},
    {"jet_weekday", 1, datePart<weekdayOf>, true},
    {"jet_dateserial", 3, dateSerial, true},
    {"jet_dateadd", 3, dateAdd, true},
    {"jet_datediff", 3, dateDiff, true},
    {"jet_format", -1, format, true},
};
} // namespace

// Stops at the first failure; functions entered before it stay on the connection.
bool JetValues::registerDateFunctions(sqlite3 *db)
{
    for (const Registration &r : kRegistrations)
        if (sqlite3_create_function_v2(db, r.name, r.args, SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0),
                                       nullptr, r.function, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    return true;
}
