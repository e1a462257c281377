/*
 * Splits query text into tokens in one left-to-right pass, choosing the kind of each token from
 * its first character. The index i is the shared cursor: each branch, and readQuoted through its
 * reference, leaves it just past what was consumed, so a new branch has to advance it or the loop
 * won't end. A failure empties the token list and sets the error; success appends an End token
 * that the parser relies on.
 */
#include "data/jet/JetSqlTokens.h"

namespace {
bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
// ASCII digits only, as QChar::isDigit would also accept digits of other scripts, which SQLite
// can't read as numbers.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The content up to the closing `quote`, a doubled quote standing for one; false when the
// text ends first.
bool readQuoted(const QString &q, qsizetype &i, QChar quote, QString &out)
{
    // On entry i is at the opening quote; on success it ends one past the closing one.
    for (++i; i < q.size(); ++i) {
        if (q[i] != quote) {
            out += q[i];
        } else if (i + 1 < q.size() && q[i + 1] == quote) {
            // Both quotes are consumed here, so 'it''s' gives it's and the second isn't taken as
            // the end.
            out += quote;
            ++i;
        } else {
            ++i;
            return true;
        }
    }
    return false;
}
} // namespace

JetTokens tokenizeJetSql(const QString &q)
{
    JetTokens out;
    const auto fail = [&](const QString &why) {
        out.error = why;
        out.tokens.clear();
        return out;
    };
    qsizetype i = 0;
    while (i < q.size()) {
        const QChar c = q[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Comments, as the database engine reads them: to the end of the line, or /* to */.
        if (c == QLatin1Char('-') && i + 1 < q.size() && q[i + 1] == QLatin1Char('-')) {
            // The newline itself stays for the white space branch; with none left the comment runs
            // to the end.
            const qsizetype end = q.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? q.size() : end;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < q.size() && q[i + 1] == QLatin1Char('*')) {
            const qsizetype end = q.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? q.size() : end + 2;
            continue;
        }
        JetToken t;
        t.position = i;
        if (isWordStart(c)) {
            t.kind = JetToken::Kind::Word;
            while (i < q.size() && isWordPart(q[i]))
                t.text += q[i++];
        } else if (isDigit(c) || (c == QLatin1Char('.') && i + 1 < q.size() && isDigit(q[i + 1]))) {
            t.kind = JetToken::Kind::Number;
            while (i < q.size() && (isDigit(q[i]) || q[i] == QLatin1Char('.')))
                t.text += q[i++];
            if (i < q.size() && (q[i] == QLatin1Char('e') || q[i] == QLatin1Char('E'))) {
                // j looks ahead: the exponent is taken only when a digit follows, as in 1e+5; in
                // 2e the e stays behind and the check below refuses it.
                qsizetype j = i + 1;
                if (j < q.size() && (q[j] == QLatin1Char('+') || q[j] == QLatin1Char('-')))
                    ++j;
                if (j < q.size() && isDigit(q[j])) {
                    t.text += q.mid(i, j - i);
                    for (i = j; i < q.size() && isDigit(q[i]); ++i)
                        t.text += q[i];
                }
            }
            // Refuses 1.2.3 and a number run into a word, such as 12abc.
            if (t.text.count(QLatin1Char('.')) > 1 || (i < q.size() && isWordStart(q[i])))
                return fail(QStringLiteral("Syntax error in number in query expression '%1'.").arg(q.mid(t.position)));
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            t.kind = JetToken::Kind::Text;
            if (!readQuoted(q, i, c, t.text))
                return fail(QStringLiteral("Syntax error in string in query expression '%1'.").arg(q.mid(t.position)));
        } else if (c == QLatin1Char('[')) {
            t.kind = JetToken::Kind::Name;
            // Bracketed content is taken raw to the first ], so a name can't contain one.
            const qsizetype close = q.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                return fail(QStringLiteral("Invalid bracketing of name '%1'.").arg(q.mid(i)));
            t.text = q.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == QLatin1Char('#')) {
            t.kind = JetToken::Kind::Date;
            const qsizetype close = q.indexOf(QLatin1Char('#'), i + 1);
            if (close < 0)
                return fail(QStringLiteral("Syntax error in date in query expression '%1'.").arg(q.mid(i)));
            t.text = q.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            t.kind = JetToken::Kind::Symbol;
            // Two characters are tried first, or <= would come out as < and =.
            const QString two = q.mid(i, 2);
            if (two == QLatin1String("<=") || two == QLatin1String(">=") || two == QLatin1String("<>") ||
                two == QLatin1String("!=")) {
                t.text = two;
                i += 2;
            } else {
                t.text = c;
                ++i;
            }
        }
        out.tokens.push_back(std::move(t));
    }
    JetToken end;
    end.position = q.size();
    out.tokens.push_back(end);
    return out;
}
