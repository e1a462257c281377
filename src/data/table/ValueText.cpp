/*
 * Turns numbers and dates from a data source into cell text. generalNumber lets snprintf do the
 * rounding and then lays out the digits itself, while oleDate splits a serial into a day and whole
 * seconds before filling its pattern. spreadsheetSerialToOle prepares workbook serials for that
 * same day count, and completeDateText handles dates that are already text.
 */
#include "data/table/ValueText.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ValueText {

QString generalNumber(double value, int digits)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // The exponent is taken after rounding because rounding can raise it: 9.99999999999 at 10
    // digits becomes 1.000000000e+01 and is written "10.". The buffers are fixed, so `digits` has
    // to stay small; single and real pass 10 and 20.
    char buf[64];
    // The digits and the exponent after rounding to `digits` significant digits.
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(value));
    char mantissa[64];
    int m = 0;
    const char *e = std::strchr(buf, 'e');
    for (const char *p = buf; p < e; ++p)
        if (*p != '.')
            mantissa[m++] = *p;
    const int exponent = value == 0 ? 0 : std::atoi(e + 1);
    char out[96];
    int n = 0;
    if (std::signbit(value) && value != 0)
        out[n++] = '-';
    // The mantissa's digits from `from` on, without its trailing zeros.
    const auto appendDigits = [&](int from, int to, bool stripZeros) {
        while (stripZeros && to > from && mantissa[to - 1] == '0')
            --to;
        for (int k = from; k < to; ++k)
            out[n++] = mantissa[k];
    };
    // With 10 digits, 0.05 has exponent -2 and becomes "5.e-002".
    if (exponent < -1 || exponent >= digits) {
        appendDigits(0, 1, false);
        out[n++] = '.';
        appendDigits(1, m, true);
        const int magnitude = std::abs(exponent);
        out[n++] = 'e';
        out[n++] = exponent < 0 ? '-' : '+';
        // The exponent has at least three digits; a fourth appears only when needed.
        if (magnitude >= 1000)
            out[n++] = char('0' + magnitude / 1000 % 10);
        out[n++] = char('0' + magnitude / 100 % 10);
        out[n++] = char('0' + magnitude / 10 % 10);
        out[n++] = char('0' + magnitude % 10);
    } else if (exponent == -1) {
        out[n++] = '0';
        out[n++] = '.';
        appendDigits(0, m, true);
    } else {
        // 123.5 has exponent 2, so three digits go before the point. Zeros are kept in this part,
        // or 100 would turn into "1.".
        const int whole = std::min(exponent + 1, m);
        appendDigits(0, whole, false);
        out[n++] = '.';
        appendDigits(whole, m, true);
    }
    return QString::fromLatin1(out, n);
}

// The upper bound is exclusive so that every time of day on 9999-12-31, serial 2958465, is still
// accepted.
bool isWritableOleDate(double serial) { return std::isfinite(serial) && serial >= -657434.0 && serial < 2958466.0; }

QString oleDate(double serial, const QString &pattern)
{
    if (!isWritableOleDate(serial))
        return QStringLiteral("Invalid DateTime");
    // Truncating toward zero keeps the time positive before the base date: -1.25 is 1899-12-29 at
    // 06:00.
    double whole = std::trunc(serial);
    long long seconds = std::llround(std::fabs(serial - whole) * 86400.0);
    // Rounding can reach a full day, which would print as hour 24. Serial 1.999999 rounds to 86400
    // seconds and so becomes 1900-01-01 00:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    const int hour = int(seconds / 3600), minute = int(seconds / 60 % 60), second = int(seconds % 60);
    // Each field as digits, zero-padded to `width` (the values are never negative here).
    QString out;
    out.reserve(pattern.size() + 8);
    // Digits are produced last first and written out in reverse. The width is a minimum, so year
    // 100 becomes "0100".
    const auto number = [&out](int value, int width) {
        char digits[12];
        int n = 0;
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0 && n < 11);
        for (int pad = n; pad < width; ++pad)
            out += QLatin1Char('0');
        while (n > 0)
            out += QLatin1Char(digits[--n]);
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A "%" at the very end has no field letter after it and is copied as it stands.
        if (pattern[i] != QLatin1Char('%') || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        const QChar f = pattern[++i];
        switch (f.unicode()) {
        case 'Y': number(date.year(), 4); break;
        case 'y': number(date.year() % 100, 2); break;
        case 'm': number(date.month(), 2); break;
        case 'd': number(date.day(), 2); break;
        case 'H': number(hour, 2); break;
        case 'M': number(minute, 2); break;
        case 'S': number(second, 2); break;
        case '%': out += QLatin1Char('%'); break;
        default:
            out += QLatin1Char('%');
            out += f;
            break;
        }
    }
    return out;
}

// Serial 1 becomes 2, which is 1900-01-01 counted from 1899-12-30. Serials 60 and 61 both give 61,
// 1900-03-01, since the day 1900-02-29 doesn't exist. A serial from 0 up to 1 is a time without a
// day and isn't shifted. In the 1904 system, 0 becomes 1462, which is 1904-01-01.
double spreadsheetSerialToOle(double serial, bool system1904)
{
    if (system1904)
        return serial + 1462.0;
    return serial < 61.0 && serial >= 0.0 ? (serial < 1.0 ? serial : serial + 1.0) : serial;
}

// Only the length and the separators are tested, not the digits. A time alone gets the day of OLE
// date 0, matching how oleDate writes a serial below 1.
QString completeDateText(const QString &text)
{
    if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-'))
        return text + QStringLiteral(" 00:00:00");
    if (text.size() == 8 && text[2] == QLatin1Char(':') && text[5] == QLatin1Char(':'))
        return QStringLiteral("1899-12-30 ") + text;
    return text;
}

} // namespace ValueText
