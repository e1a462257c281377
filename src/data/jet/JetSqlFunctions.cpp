/*
 * Carries out the desktop dialect's text, conversion, arithmetic and LIKE operations as SQL
 * functions on an SQLite connection, and adds the collation JETTEXT, which ignores case. Each
 * callback reads its arguments through the JetValues conversions, text() and number(), and leaves
 * a value, Null or an error on the context. Helpers that return false have set that result
 * already, so their callers just return. No state is kept between calls, which is what lets all
 * the functions here be marked deterministic. registerJetFunctions enters everything, the date
 * functions last; they share the conversions defined here.
 */
#include "data/jet/JetSqlFunctions.h"

#include "data/jet/JetValues.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace JetValues;

bool JetValues::anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

// Whole numbers below 10^15 are written without point or exponent, and the bound also keeps the
// cast in range. Others get 15 significant digits, which hides binary noise: 0.1 + 0.2 gives 0.3.
// The exponent has a capital E, as in 1E+20.
QString JetValues::numberText(double v)
{
    if (std::floor(v) == v && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    QString s = QString::number(v, 'g', 15);
    return s.replace(QLatin1Char('e'), QLatin1Char('E'));
}

// Null becomes empty text here, so a function that has to tell the two apart tests isNull first.
QString JetValues::text(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return numberText(sqlite3_value_double(v));
    default: return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

// The whole text has to be a number, outer blanks aside, with a point for decimals whatever the
// system's language: "12 kg" gives nothing, unlike in Val. Null and blobs give nothing as well.
std::optional<double> JetValues::number(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT: {
        bool ok = false;
        const double d = text(v).trimmed().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

double JetValues::roundHalfEven(double v)
{
    const double r = std::round(v);
    // std::round takes halves away from zero, so they are handled apart: 2.5 / 2 = 1.25 rounds to
    // 1 and gives 2, while 3.5 / 2 = 1.75 rounds to 2 and gives 4.
    return std::fabs(v - std::trunc(v)) == 0.5 ? 2.0 * std::round(v / 2.0) : r;
}

std::optional<qint64> JetValues::wholeNumber(double v)
{
    const double r = roundHalfEven(v);
    // The limit is 2^53, up to which a double holds every whole number exactly. Infinity and NaN
    // are refused too, so the cast is defined.
    if (!std::isfinite(r) || std::fabs(r) > 9007199254740992.0)
        return std::nullopt;
    return qint64(r);
}

void JetValues::resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` is gone when
    // this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

namespace {
// Text, or Null out for a Null in.
#define JET_TEXT_ARG(i)                                                                                                \
    if (isNull(argv[i])) {                                                                                             \
        sqlite3_result_null(ctx);                                                                                      \
        return;                                                                                                        \
    }

// Here Null is an error, whereas numbers() turns it into a Null result. Fractions are rounded with
// halves to even, so a count of 2.5 is taken as 2.
bool wholeArg(sqlite3_context *ctx, sqlite3_value *v, qint64 &out)
{
    if (isNull(v)) {
        sqlite3_result_error(ctx, kInvalidNull, -1);
        return false;
    }
    const std::optional<double> n = number(v);
    if (!n) {
        sqlite3_result_error(ctx, kTypeMismatch, -1);
        return false;
    }
    const std::optional<qint64> whole = wholeNumber(*n);
    if (!whole) {
        sqlite3_result_error(ctx, kOverflow, -1);
        return false;
    }
    out = *whole;
    return true;
}

// Comparisons that follow the dialect's default: without regard to case, unless 0 (binary).
Qt::CaseSensitivity compareMode(sqlite3_value *v)
{
    // A missing argument, a Null and a text that is no number all count as 1 and ignore case; just
    // a value of 0 makes the comparison exact.
    return v && number(v).value_or(1) == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void ucase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The macro returns from the function it stands in after setting Null, so the code below it
    // has a value to work with.
    JET_TEXT_ARG(0);
    resultText(ctx, text(argv[0]).toUpper());
}

void lcase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    JET_TEXT_ARG(0);
    resultText(ctx, text(argv[0]).toLower());
}

// Trims blanks only, not tabs or line ends.
void trimSides(sqlite3_context *ctx, sqlite3_value *v, bool left, bool right)
{
    const QString s = text(v);
    // `b` and `e` close in on each other but do not cross, so a text of blanks alone ends up
    // empty.
    qsizetype b = 0, e = s.size();
    while (left && b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (right && e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    resultText(ctx, s.mid(b, e - b));
}

void trim(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    JET_TEXT_ARG(0);
    trimSides(ctx, argv[0], true, true);
}

void ltrim(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    JET_TEXT_ARG(0);
    trimSides(ctx, argv[0], true, false);
}

void rtrim(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    JET_TEXT_ARG(0);
    trimSides(ctx, argv[0], false, true);
}

void leftOrRight(sqlite3_context *ctx, sqlite3_value **argv, bool left)
{
    // The text is tested before the count, so a Null text gives Null even when the count would be
    // an error.
    JET_TEXT_ARG(0);
    qint64 n = 0;
    if (!wholeArg(ctx, argv[1], n))
        return;
    // QString would return the whole text for a negative count, so that case is refused first. A
    // count beyond the length does give the whole text.
    if (n < 0) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    const QString s = text(argv[0]);
    resultText(ctx, left ? s.left(n) : s.right(n));
}

void left(sqlite3_context *ctx, int, sqlite3_value **argv) { leftOrRight(ctx, argv, true); }
void right(sqlite3_context *ctx, int, sqlite3_value **argv) { leftOrRight(ctx, argv, false); }

// Mid(text, start[, length]) with a 1-based start.
void mid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    JET_TEXT_ARG(0);
    // A length of -1 stands for "to the end", which is also what QString::mid takes it to mean; a
    // length given by the query may not be negative.
    qint64 start = 0, length = -1;
    if (!wholeArg(ctx, argv[1], start) || (argc > 2 && !wholeArg(ctx, argv[2], length)))
        return;
    if (start < 1 || (argc > 2 && length < 0)) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    const QString s = text(argv[0]);
    // QString counts from 0, so Mid("abcdef", 3, 2) takes two characters from position 2: "cd". A
    // start past the end gives empty text, not an error.
    resultText(ctx, start > s.size() ? QString() : s.mid(start - 1, argc > 2 ? length : -1));
}

// Counts the UTF-16 units of the value's text form, so a number counts as it would be written:
// Len(120) is 3.
void len(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    JET_TEXT_ARG(0);
    sqlite3_result_int64(ctx, text(argv[0]).size());
}

// InStr([start, ]text, sought[, compare]): the 1-based position, 0 when not found.
void instr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    qint64 start = 1;
    int at = 0;
    // With three or more arguments the first is the start and the two texts move up by one place.
    // A Null start is an error, while a Null text gives Null.
    if (argc > 2) {
        if (!wholeArg(ctx, argv[0], start))
            return;
        at = 1;
    }
    if (isNull(argv[at]) || isNull(argv[at + 1])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (start < 1) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    const QString s = text(argv[at]);
    const QString sought = text(argv[at + 1]);
    // This also covers an empty text, where the answer is 0 whatever is sought.
    if (start > s.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // The search begins at start - 1 because QString counts from 0: InStr(4, "abcabc", "B") finds
    // index 4 and returns 5. A miss is -1 and so becomes 0. An empty sought text is found at the
    // start itself.
    const qsizetype found = s.indexOf(sought, start - 1, compareMode(argc > 3 ? argv[3] : nullptr));
    sqlite3_result_int64(ctx, found + 1);
}

// Replace(text, find, with[, start[, count[, compare]]]): the text from `start` on, with
// `count` (all for -1) occurrences replaced.
void replace(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < 3; ++i)
        JET_TEXT_ARG(i);
    qint64 start = 1, count = -1;
    if ((argc > 3 && !wholeArg(ctx, argv[3], start)) || (argc > 4 && !wholeArg(ctx, argv[4], count)))
        return;
    if (start < 1 || count < -1) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    // What stands before the start is missing from the result: Replace("banana", "a", "o", 3)
    // works on "nana" and gives "nono".
    const QString s = text(argv[0]).mid(start - 1);
    const QString find = text(argv[1]);
    const QString with = text(argv[2]);
    // An empty text is found everywhere without moving `from` on, so the loop below would not end
    // for a count of -1.
    if (find.isEmpty() || count == 0) {
        resultText(ctx, s);
        return;
    }
    const Qt::CaseSensitivity cs = compareMode(argc > 5 ? argv[5] : nullptr);
    QString out;
    qsizetype from = 0;
    for (qint64 done = 0; count < 0 || done < count; ++done) {
        const qsizetype at = s.indexOf(find, from, cs);
        if (at < 0)
            break;
        out += QStringView(s).mid(from, at - from);
        out += with;
        // The search goes on behind the match in the source, so inserted text is not searched
        // again: replacing "a" by "aa" in "aa" gives "aaaa" and stops.
        from = at + find.size();
    }
    out += QStringView(s).mid(from);
    resultText(ctx, out);
}

// Val: the number at the start of a text, blanks anywhere ignored; 0 when there is none.
void val(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    JET_TEXT_ARG(0);
    QString s = text(argv[0]);
    // Blanks go first, also those between digits, so "1 2 3" is read as 123.
    s.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // &H begins a hexadecimal and &O an octal number: "&HFF" gives 255. Reading stops at the first
    // character that is no digit of that base.
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        s.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const bool hex = s[1].toUpper() == QLatin1Char('H');
        const QString digits = hex ? QStringLiteral("0123456789abcdefABCDEF") : QStringLiteral("01234567");
        qsizetype e = 2;
        while (e < s.size() && digits.contains(s[e]))
            ++e;
        sqlite3_result_double(ctx, double(s.mid(2, e - 2).toLongLong(nullptr, hex ? 16 : 8)));
        return;
    }
    // From here `e` moves over the longest start of the text that is a number: sign, digits,
    // point, digits, exponent.
    qsizetype e = 0;
    if (e < s.size() && (s[e] == QLatin1Char('-') || s[e] == QLatin1Char('+')))
        ++e;
    while (e < s.size() && s[e].isDigit())
        ++e;
    if (e < s.size() && s[e] == QLatin1Char('.'))
        for (++e; e < s.size() && s[e].isDigit(); ++e) {
        }
    if (e < s.size() && (s[e].toUpper() == QLatin1Char('E') || s[e].toUpper() == QLatin1Char('D'))) {
        qsizetype x = e + 1;
        if (x < s.size() && (s[x] == QLatin1Char('-') || s[x] == QLatin1Char('+')))
            ++x;
        if (x < s.size() && s[x].isDigit()) {
            while (x < s.size() && s[x].isDigit())
                ++x;
            s[e] = QLatin1Char('E');
            e = x;
        }
    }
    sqlite3_result_double(ctx, s.left(e).toDouble());
}

void cstr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The conversion functions report Null as an error, where the text functions above pass it on.
    if (isNull(argv[0])) {
        sqlite3_result_error(ctx, kInvalidNull, -1);
        return;
    }
    resultText(ctx, text(argv[0]));
}

void convertWhole(sqlite3_context *ctx, sqlite3_value *v, double low, double high)
{
    qint64 n = 0;
    if (!wholeArg(ctx, v, n))
        return;
    // The range is tested after rounding: for CInt, 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and overflows.
    if (double(n) < low || double(n) > high) {
        sqlite3_result_error(ctx, kOverflow, -1);
        return;
    }
    sqlite3_result_int64(ctx, n);
}

void cint(sqlite3_context *ctx, int, sqlite3_value **argv) { convertWhole(ctx, argv[0], -32768, 32767); }
void clng(sqlite3_context *ctx, int, sqlite3_value **argv) { convertWhole(ctx, argv[0], -2147483648.0, 2147483647.0); }

void cdbl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_error(ctx, kInvalidNull, -1);
        return;
    }
    const std::optional<double> n = number(argv[0]);
    if (!n)
        sqlite3_result_error(ctx, kTypeMismatch, -1);
    else
        sqlite3_result_double(ctx, *n);
}

// The numbers of a numeric function's arguments; false after a reported error or a Null.
bool numbers(sqlite3_context *ctx, int argc, sqlite3_value **argv, double *out)
{
    // Null is looked for in all arguments before one is converted, so Null together with a text
    // that is no number gives Null and not an error.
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
        out[i] = *n;
    }
    return true;
}

// A whole number when every operand is one (and the result fits), as the dialect types it;
// a real otherwise.
void resultLike(sqlite3_context *ctx, sqlite3_value **argv, int operands, double v)
{
    // Below 9 * 10^15 a double still holds whole numbers exactly and the cast is in range.
    // `operands` says how many leading arguments decide the type; a numeric text among them makes
    // the result real.
    bool whole = std::fabs(v) < 9e15;
    for (int i = 0; i < operands; ++i)
        whole = whole && sqlite3_value_type(argv[i]) == SQLITE_INTEGER;
    if (whole)
        sqlite3_result_int64(ctx, sqlite3_int64(v));
    else
        sqlite3_result_double(ctx, v);
}

// Int rounds down and Fix, below, toward zero: -2.5 gives -3 here and -2 there.
void intFloor(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double v[1];
    if (numbers(ctx, 1, argv, v))
        resultLike(ctx, argv, 1, std::floor(v[0]));
}

void fix(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double v[1];
    if (numbers(ctx, 1, argv, v))
        resultLike(ctx, argv, 1, std::trunc(v[0]));
}

void round(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // The zeros stand in for a missing second argument, which means no decimals.
    double v[2] = {0, 0};
    if (!numbers(ctx, argc, argv, v))
        return;
    if (v[1] < 0) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    const double scale = std::pow(10.0, std::trunc(v[1]));
    // Halves go to the even digit: Round(0.125, 2) scales to 12.5, rounds to 12 and gives 0.12.
    // Just the first argument decides the type, so a whole number stays whole whatever the number
    // of decimals.
    resultLike(ctx, argv, 1, roundHalfEven(v[0] * scale) / scale);
}

// a & b: text joining, a Null joining as empty text; Null only when both are.
void concat(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) && isNull(argv[1]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, text(argv[0]) + text(argv[1]));
}

bool isText(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_TEXT; }

// a + b: two texts join; a date and a number move the date by days; otherwise numbers add.
void add(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Two texts join even when both look like numbers: "1" + "2" is "12".
    if (isText(argv[0]) && isText(argv[1])) {
        resultText(ctx, text(argv[0]) + text(argv[1]));
        return;
    }
    // At most one side is a text now. The loop looks for one that is not a number and takes the
    // other side, 1 - d, as the days, so the order of the operands does not matter.
    for (int d = 0; d < 2; ++d) {
        if (!isText(argv[d]) || number(argv[d]))
            continue;
        const std::optional<DateTime> date = JetValues::date(argv[d]);
        const std::optional<double> days = number(argv[1 - d]);
        if (!date || !days) {
            sqlite3_result_error(ctx, kTypeMismatch, -1);
            return;
        }
        // Written as a negation so that NaN, for which each comparison is false, is refused too.
        // The bound keeps the seconds within what llround can return.
        if (!(std::fabs(*days) < 1e8)) {
            sqlite3_result_error(ctx, kOverflow, -1);
            return;
        }
        // Days become whole seconds: 2024-01-31 plus 1.5 moves by 129600 seconds to 2024-02-01
        // 12:00:00.
        resultText(ctx, date->plusSeconds(std::llround(*days * 86400)).text());
        return;
    }
    double v[2];
    if (numbers(ctx, 2, argv, v))
        resultLike(ctx, argv, 2, v[0] + v[1]);
}

// a - b: a date less a number is a date, less a date the days between; otherwise numbers.
void sub(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // A text that reads as a number is left to the numeric part below, so "5" - "2" is 3, whereas
    // + would join the two.
    if (isText(argv[0]) && !number(argv[0])) {
        const std::optional<DateTime> date = JetValues::date(argv[0]);
        if (!date) {
            sqlite3_result_error(ctx, kTypeMismatch, -1);
            return;
        }
        if (const std::optional<double> days = number(argv[1])) {
            if (!(std::fabs(*days) < 1e8)) {
                sqlite3_result_error(ctx, kOverflow, -1);
                return;
            }
            resultText(ctx, date->plusSeconds(-std::llround(*days * 86400)).text());
            return;
        }
        const std::optional<DateTime> other = JetValues::date(argv[1]);
        if (!other) {
            sqlite3_result_error(ctx, kTypeMismatch, -1);
            return;
        }
        // Counted from the second date to the first, so the result is positive when the first is
        // later: 2024-01-02 12:00 less 2024-01-01 is 1.5.
        sqlite3_result_double(ctx, double(other->secondsTo(*date)) / 86400.0);
        return;
    }
    double v[2];
    if (numbers(ctx, 2, argv, v))
        resultLike(ctx, argv, 2, v[0] - v[1]);
}

void divide(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double v[2];
    if (!numbers(ctx, 2, argv, v))
        return;
    // Floating-point division by zero would give infinity or NaN, not an error. The quotient is
    // real even when it is whole.
    if (v[1] == 0)
        sqlite3_result_error(ctx, kDivisionByZero, -1);
    else
        sqlite3_result_double(ctx, v[0] / v[1]);
}

// \ and Mod round both sides to whole numbers first.
void wholeDivision(sqlite3_context *ctx, sqlite3_value **argv, bool remainder)
{
    double v[2];
    if (!numbers(ctx, 2, argv, v))
        return;
    const std::optional<qint64> a = wholeNumber(v[0]), b = wholeNumber(v[1]);
    if (!a || !b)
        sqlite3_result_error(ctx, kOverflow, -1);
    else if (*b == 0)
        sqlite3_result_error(ctx, kDivisionByZero, -1);
    else
        sqlite3_result_int64(ctx, remainder ? *a % *b : *a / *b);
}

void idiv(sqlite3_context *ctx, int, sqlite3_value **argv) { wholeDivision(ctx, argv, false); }
void mod(sqlite3_context *ctx, int, sqlite3_value **argv) { wholeDivision(ctx, argv, true); }

void power(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double v[2];
    if (numbers(ctx, 2, argv, v))
        sqlite3_result_double(ctx, std::pow(v[0], v[1]));
}

// One element of a LIKE pattern.
struct PatternItem {
    // Apart from Run, an item uses up exactly one character of the value; the matching in like()
    // depends on that.
    enum Kind { Run, One, Digit, Set, Literal } kind;
    QString chars;  // Set: single characters; Literal: the character
    QString ranges; // Set: pairs of first and last character
    bool negated = false;
};

// * or % any run, ? or _ one character, # a digit, [abc] [a-z] [!abc] a set; false when a
// set is not closed.
bool parsePattern(const QString &p, std::vector<PatternItem> &out)
{
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('*') || c == QLatin1Char('%')) {
            out.push_back({PatternItem::Run, {}, {}});
        } else if (c == QLatin1Char('?') || c == QLatin1Char('_')) {
            out.push_back({PatternItem::One, {}, {}});
        } else if (c == QLatin1Char('#')) {
            out.push_back({PatternItem::Digit, {}, {}});
        } else if (c == QLatin1Char('[')) {
            // The first ] closes the set, so a set cannot contain one. Inside the brackets
            // wildcards lose their meaning, which makes [*] the way to match a star.
            const qsizetype close = p.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                return false;
            PatternItem set{PatternItem::Set, {}, {}};
            qsizetype j = i + 1;
            // The ! negates if something follows it; "[!]" is a set holding just the exclamation
            // mark.
            if (j < close && p[j] == QLatin1Char('!') && close > j + 1) {
                set.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                // A hyphen makes a range if it has a character on both sides within the set; in
                // "[a-]" it stands for itself. "[a-cx]" gives the range a to c and the single
                // character x.
                if (j + 2 < close && p[j + 1] == QLatin1Char('-')) {
                    set.ranges += p[j].toCaseFolded();
                    set.ranges += p[j + 2].toCaseFolded();
                    j += 2;
                } else {
                    set.chars += p[j].toCaseFolded();
                }
            }
            if (close > i + 1) // "[]" matches nothing at all: no item
                out.push_back(set);
            i = close;
        } else {
            out.push_back({PatternItem::Literal, QString(c.toCaseFolded()), {}});
        }
    }
    return true;
}

// `c` has to be case-folded already, as the characters and ranges of the items are.
bool itemMatches(const PatternItem &item, QChar c)
{
    switch (item.kind) {
    case PatternItem::One: return true;
    case PatternItem::Digit: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case PatternItem::Literal: return item.chars[0] == c;
    case PatternItem::Set: {
        bool in = item.chars.contains(c);
        for (qsizetype r = 0; !in && r + 1 < item.ranges.size(); r += 2)
            in = c >= item.ranges[r] && c <= item.ranges[r + 1];
        return in != item.negated;
    }
    case PatternItem::Run: return true;
    }
    return false;
}

// value LIKE pattern, without regard to case; -1 (True) or 0.
void like(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::vector<PatternItem> items;
    if (!parsePattern(text(argv[1]), items)) {
        sqlite3_result_error(ctx, "Invalid pattern string.", -1);
        return;
    }
    // Folded once here to match the folded items of parsePattern.
    const QString s = text(argv[0]).toCaseFolded();
    // matched[j]: the characters so far match the first j items.
    const size_t m = items.size();
    // Two rows are enough, since a step needs only the row before it. The work grows with text
    // length times items, however many runs the pattern has, because no position is tried again.
    std::vector<char> matched(m + 1, 0), next(m + 1, 0);
    matched[0] = 1;
    // Before the first character only leading runs can match, so an empty text is LIKE "*" but not
    // LIKE "?".
    for (size_t j = 1; j <= m; ++j)
        matched[j] = matched[j - 1] && items[j - 1].kind == PatternItem::Run;
    for (QChar c : s) {
        // Once a character has been read, zero items no longer match the text so far.
        next[0] = 0;
        for (size_t j = 1; j <= m; ++j) {
            const PatternItem &item = items[j - 1];
            if (item.kind == PatternItem::Run)
                next[j] = next[j - 1] || matched[j]; // the run ends before c, or takes c too
            else
                next[j] = matched[j - 1] && itemMatches(item, c);
        }
        // `next` holds old values after the swap, but the next round writes all its entries before
        // reading them.
        matched.swap(next);
    }
    // The last entry tells whether all items together match the whole text. For "ab" LIKE "a*" the
    // rows are 1 0 0, then 0 1 1 after a, then 0 0 1 after b, so the result is -1.
    sqlite3_result_int(ctx, matched[items.size()] ? -1 : 0);
}

// The lengths are in bytes and SQLite does not promise a closing zero, so both are passed on.
// Texts that differ only in case are equal under this collation, also for grouping and DISTINCT.
int compareText(void *, int n1, const void *s1, int n2, const void *s2)
{
    const QString a = QString::fromUtf8(static_cast<const char *>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char *>(s2), n2);
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

struct Registration {
    const char *name;
    int args; // -1: any number, checked by the translation
    void (*function)(sqlite3_context *, int, sqlite3_value **);
};

const Registration kRegistrations[] = {
    {"jet_ucase", 1, ucase},  {"jet_lcase", 1, lcase},  {"jet_trim", 1, trim},        {"jet_ltrim", 1, ltrim},
    {"jet_rtrim", 1, rtrim},  {"jet_left", 2, left},    {"jet_right", 2, right},      {"jet_mid", -1, mid},
    {"jet_len", 1, len},      {"jet_instr", -1, instr}, {"jet_replace", -1, replace}, {"jet_val", 1, val},
    {"jet_cstr", 1, cstr},    {"jet_cint", 1, cint},    {"jet_clng", 1, clng},        {"jet_cdbl", 1, cdbl},
    {"jet_int", 1, intFloor}, {"jet_fix", 1, fix},      {"jet_round", -1, round},     {"jet_concat", 2, concat},
    {"jet_add", 2, add},      {"jet_sub", 2, sub},      {"jet_div", 2, divide},       {"jet_idiv", 2, idiv},
    {"jet_mod", 2, mod},      {"jet_pow", 2, power},    {"jet_like", 2, like},
};
} // namespace

// Has to run before a statement that uses these names is prepared, because SQLite looks functions
// and collations up at that point. On false, what was entered before the failure stays on the
// connection.
bool registerJetFunctions(sqlite3 *db)
{
    for (const Registration &r : kRegistrations)
        if (sqlite3_create_function_v2(db, r.name, r.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, r.function,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    if (sqlite3_create_collation_v2(db, "JETTEXT", SQLITE_UTF8, nullptr, compareText, nullptr) != SQLITE_OK)
        return false;
    return registerDateFunctions(db);
}
