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
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        value = value * 10 + (t[i].unicode() - '0');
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
        text = text.trimmed();
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += cell(table, record, readNumber(index));
    }
    return text;
}

QString cutValueText(const QString &text) { return leftOnCharacter(text, kMaxValueText); }
} // namespace RecordText
