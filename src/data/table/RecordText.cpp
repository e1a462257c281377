/*
 * Builds the text of linked elements from table cells and fills in counter tokens. valueText
 * splits a column list, turns each part into an index with readNumber and fetches it through cell,
 * which answers out-of-range positions with empty text. applyCounter uses the same readNumber for
 * the numbers inside a token, so both share its lenient parsing.
 */
#include "data/table/RecordText.h"

#include "data/table/DataTable.h"
#include "platform/TextCut.h"

namespace RecordText {
int readNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    long long value = 0;
    // Reading stops at the first other character, so "12ab" gives 12. The test below 128 keeps out
    // digits of other scripts, which isDigit accepts but the subtraction of '0' would misread.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        value = value * 10 + (t[i].unicode() - '0');
        // Checked after each digit, so the value can't overflow; larger numbers stop at the int
        // limits.
        if (value > 0x7FFFFFFFLL)
            return negative ? int(0x80000000u) : 0x7FFFFFFF;
    }
    return int(negative ? -value : value);
}

QString cell(const DataTable &table, int record, int column)
{
    const size_t row = size_t(record) + 1;
    if (record < 0 || row >= table.rows.size() || column < 0 || column >= table.rows[row].size())
        return {};
    return table.rows[row][column];
}

QString valueText(const QString &columnList, const DataTable &table, int record)
{
    QString text;
    for (const QString &index : columnList.split(QLatin1Char('-'))) {
        // Trimming on each round keeps empty values from doubling the blank: "A", "" and "B" give
        // "A B". Blanks at the end of the last value stay.
        text = text.trimmed();
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += cell(table, record, readNumber(index));
    }
    return text;
}

QString cutValueText(const QString &text) { return leftOnCharacter(text, kMaxValueText); }

namespace {
const QString kTokenStart = QStringLiteral("[#num");
const QString kTokenEnd = QStringLiteral("#]");

QString withoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }
} // namespace

bool hasCounterToken(const QString &text)
{
    const QString plain = withoutBlanks(text.toLower());
    return plain.contains(QStringLiteral("[#num#]")) || plain.contains(QStringLiteral("[#num,"));
}

QString applyCounter(const QString &text, int counter)
{
    const qsizetype start = text.indexOf(kTokenStart);
    if (start < 0)
        return text; // written in capitals: detected, but there is no token to replace
    // The end is looked for after the start, so a stray "#]" before the token can't cut
    // a token of negative length.
    const qsizetype end = text.indexOf(kTokenEnd, start);
    if (end < 0)
        return text;
    const QString token = text.mid(start, end + kTokenEnd.size() - start);
    const QString plain = withoutBlanks(token);

    int first = 1, step = 1;
    const qsizetype firstComma = plain.indexOf(QLatin1Char(','));
    const qsizetype lastComma = plain.lastIndexOf(QLatin1Char(','));
    // A single comma gives only the start: "[#num,7#]" starts at 7 with step 1.
    if (firstComma >= 0 && firstComma == lastComma) {
        const QString value = plain.mid(firstComma + 1).remove(kTokenEnd);
        if (!value.isEmpty())
            first = readNumber(value);
    } else if (firstComma >= 0) {
        // The start lies between the commas and the step after the last one. An empty part keeps
        // its default, so "[#num,,5#]" starts at 1 with step 5.
        const QString value = plain.mid(firstComma + 1, lastComma - firstComma - 1);
        if (!value.isEmpty())
            first = readNumber(value);
        const QString stepText = plain.mid(lastComma + 1).remove(kTokenEnd);
        if (!stepText.isEmpty())
            step = readNumber(stepText);
    }
    // Computed in long long because the product can exceed int. "[#num,100,5#]" with counter 2
    // gives 5 x 2 + 100 = 110.
    const long long number = (long long)step * counter + first;
    QString result = text;
    return result.replace(token, QString::number(number));
}
} // namespace RecordText
