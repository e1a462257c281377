/*
 * Corrects typed text in two stages: a filter that drops stray characters, then a tolerant number
 * reader whose result is checked against a range. Positions, sizes, rotations and line bounds pass
 * through both stages, while font sizes go straight to the reader. The functions share no state
 * and depend only on their arguments.
 */
#include "properties/FieldRules.h"

namespace FieldRules {

QString keepDigitsAndMinus(const QString &typed)
{
    QString kept;
    kept.reserve(typed.size());
    // A minus is kept wherever it stands, and digits around a dropped character join up: "12.5"
    // becomes "125", while "1-2" stays and later reads as 1.
    for (QChar c : typed)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
            kept += c;
    return kept;
}

long long leadingNumber(const QString &text)
{
    constexpr long long kHuge = 1'000'000'000'000LL;
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    // Capping at every step keeps the product within range: value is at most 10^12 before it is
    // multiplied by ten, however many digits follow.
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min(kHuge, value * 10 + (text[i].unicode() - '0'));
    return negative ? -value : value;
}

namespace {
bool emptyOrMinus(const QString &s) { return s.isEmpty() || s == QLatin1String("-"); }

QString ranged(const QString &typed, long long low, long long high, const QString &replacement)
{
    const QString kept = keepDigitsAndMinus(typed);
    if (emptyOrMinus(kept))
        return QStringLiteral("0");
    const long long v = leadingNumber(kept);
    return v < low || v > high ? replacement : QString::number(v);
}
} // namespace

QString position(const QString &typed) { return ranged(typed, -100, 2000, QStringLiteral("0")); }

QString size(const QString &typed, const QString &replacement)
{
    // Empty text or a lone minus reads as 0, which is below 2, so it needs no test of its own
    // here.
    const long long v = leadingNumber(keepDigitsAndMinus(typed));
    return v < 2 || v > 2000 ? replacement : QString::number(v);
}

QString rotation(const QString &typed)
{
    const QString kept = keepDigitsAndMinus(typed);
    if (emptyOrMinus(kept))
        return QStringLiteral("0");
    const long long v = leadingNumber(kept);
    // The remainder keeps the sign: 725 gives 5 and -725 gives -5, while exactly 360 stays 360.
    return QString::number(v < -360 || v > 360 ? v % 360 : v);
}

QString lineBound(const QString &typed) { return ranged(typed, -100, 2000, QStringLiteral("2")); }

QString fontSize(const QString &typed)
{
    // Unfiltered, so reading stops at the first character that is not a digit: "12.5" gives 12,
    // and empty text gives 0 and so "5".
    const long long v = leadingNumber(typed);
    return v > 100 ? QStringLiteral("48") : v < 2 ? QStringLiteral("5") : QString::number(v);
}

} // namespace FieldRules
