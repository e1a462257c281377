/*
 * Decides whether a number format shows a date, turns number cells into dates or reals by that
 * answer, and words the errors for workbooks that can't be read.
 */
#include "data/sources/SpreadsheetCell.h"

#include "data/table/ValueText.h"

namespace SpreadsheetCell {

// The listed ids are dates whatever the code says; otherwise the first date letter that counts
// decides. "yyyy-mm-dd" is a date at its first y, while 0.00" days" is not, its letters being
// quoted.
bool isDateFormat(int id, const QString &code)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    // Letters outside quoted text, escapes and [...] sections; [h], [mm], [ss] are elapsed times.
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // The character after one of these is a literal or a filler, not a date letter, so it
            // is passed over.
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = code.indexOf(QLatin1Char(']'), i);
            const QString inside = code.mid(i + 1, close < 0 ? -1 : close - i - 1).toLower();
            // One letter repeated: "[hh]" is a time, while "[Red]" is skipped to its bracket and
            // the search goes on.
            if (!inside.isEmpty() && inside.count(inside[0]) == inside.size() &&
                (inside[0] == QLatin1Char('h') || inside[0] == QLatin1Char('m') || inside[0] == QLatin1Char('s')))
                return true;
            if (close < 0)
                return false;
            i = close;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c)) {
            return true;
        }
    }
    return false;
}

SourceValue number(double value, bool dateFormat, bool date1904)
{
    // The converted value is used only for a date; a real keeps the number as stored.
    const double ole = ValueText::spreadsheetSerialToOle(value, date1904);
    // A number too large or too small for a date (the spreadsheet shows "####") stays a number.
    return dateFormat && ValueText::isWritableOleDate(ole) ? SourceValue::oleDate(ole) : SourceValue::real(value);
}

SourceError damagedWorkbookError(const QString &path)
{
    return {SourceErrorCode::Unspecified, QStringLiteral("The workbook '%1' is damaged and can't be read.").arg(path)};
}

SourceError protectedWorkbookError(const QString &path)
{
    return {SourceErrorCode::Unspecified,
            QStringLiteral("The workbook '%1' is protected by a password and can't be read.").arg(path)};
}
} // namespace SpreadsheetCell
