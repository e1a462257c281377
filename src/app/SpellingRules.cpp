/*
 * Cuts a text into words and decides by their spelling alone which need no lookup. The functions
 * work in sequence: splitWords() leaves punctuation on the pieces, cleanWord() strips it from the
 * ends, and skipFilter() tests what remains, since an address with a comma still attached would
 * not match its ending. A single space stands for a word that has dropped out, so the caller gets
 * a result for each piece.
 */
#include "app/SpellingRules.h"

#include <algorithm>

namespace SpellingRules {

namespace {

const QString kSpace = QStringLiteral(" ");
const QChar kTypographicApostrophe(0x2019); // byte 0x92 of Windows-1252

bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isAsciiLetterOrDigit(QChar c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

// An ending counts only where its first occurrence in the word is at the word's end.
bool endsWithAddressEnding(const QString &lower)
{
    static const QStringList endings = {QStringLiteral(".com"),  QStringLiteral(".net"), QStringLiteral(".org"),
                                        QStringLiteral(".gov"),  QStringLiteral(".edu"), QStringLiteral(".biz"),
                                        QStringLiteral(".info"), QStringLiteral(".ca"),  QStringLiteral(".us")};
    for (const QString &ending : endings) {
        const qsizetype at = lower.indexOf(ending);
        if (at >= 0 && at + ending.size() == lower.size())
            return true;
    }
    const qsizetype co = lower.indexOf(QStringLiteral(".co."));
    // Accepts ".co." followed by exactly two characters: in "shop.co.uk" it is found at 4, and 4 +
    // 4 + 2 equals the length, 10.
    return co >= 0 && co + 4 + 2 == lower.size();
}

bool isOrdinal(const QString &lower)
{
    const QString tail = lower.right(2);
    if (tail != u"st" && tail != u"nd" && tail != u"rd" && tail != u"th")
        return false;
    // "21st" loses "st" and then its digits, leaving nothing, so it is an ordinal; "first" leaves
    // "fir" and is not.
    QString rest = lower;
    rest.remove(tail);
    for (QChar d = u'0'; d <= u'9'; d = QChar(d.unicode() + 1))
        rest.remove(d);
    return rest.trimmed().isEmpty();
}

// Needs at least seven characters and two or more before the first dot: "orvanite.com" has twelve,
// with its dot at index 8.
bool isEmailAddress(const QString &word, const QString &lower)
{
    // A word without "@" passes the "@" test too: "orvanite.com" is not looked up either.
    return word.size() > 6 && word.indexOf(u'@') != 0 && word.indexOf(u'.') > 1 && endsWithAddressEnding(lower);
}

bool isWebAddress(const QString &lower)
{
    static const QStringList starts = {QStringLiteral("www."), QStringLiteral("ftp://"), QStringLiteral("http://"),
                                       QStringLiteral("https://")};
    for (const QString &s : starts) {
        if (lower.startsWith(s))
            return endsWithAddressEnding(lower);
    }
    return false;
}

} // namespace

QStringList splitWords(const QString &text)
{
    QString copy = text;
    copy.replace(QStringLiteral("\r\n"), kSpace);
    copy.replace(u'\t', u' ');
    copy.replace(u'\r', u' ');
    copy.replace(u'\n', u' ');
    // Skipping empty parts keeps a run of spaces or breaks from producing blank words; an empty
    // text gives an empty list.
    return copy.split(u' ', Qt::SkipEmptyParts);
}

QString cleanWord(const QString &word)
{
    // This test also bounds the two loops below: with a letter present, both stop inside the word.
    if (std::none_of(word.begin(), word.end(), isAsciiLetter))
        return kSpace;
    qsizetype first = 0;
    while (!isAsciiLetterOrDigit(word[first]))
        ++first;
    qsizetype last = word.size() - 1;
    while (!isAsciiLetterOrDigit(word[last]))
        --last;
    QString cleaned = word.mid(first, last - first + 1);
    const QString tail = cleaned.right(2).toLower();
    // "(Label's)," has been cut to "Label's" by now and becomes "Label" here.
    if (tail == u"'s" || tail == QString(kTypographicApostrophe) + u's')
        cleaned.chop(2);
    return cleaned;
}

QString skipFilter(const QString &word)
{
    // The lower-case copy serves the tests only; a word that is kept goes back in its own case.
    const QString lower = word.toLower();
    if (isOrdinal(lower) || isEmailAddress(word, lower) || isWebAddress(lower))
        return kSpace;
    return word;
}

} // namespace SpellingRules
