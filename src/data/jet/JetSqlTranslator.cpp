/*
 * Rewrites a SELECT in the desktop database's dialect as SQLite SQL by recursive descent,
 * producing text directly without a syntax tree. translateJetSql tokenizes the query and runs a
 * Translator over the tokens; its clause methods gather translated pieces in SelectParts, which
 * assemble joins in SQLite's order. The expression methods call one another from the loosest
 * operator to the tightest, each returning text that can stand as an operand. They share one
 * forward-moving token position, a nesting depth and a counter for generated column names. Errors
 * leave any depth as a TranslationError, which becomes the result's error text.
 */
#include "data/jet/JetSqlTranslator.h"

#include "data/jet/JetSqlTokens.h"
#include "data/jet/JetValues.h"
#include "data/jet/SourceStore.h"

#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace {
using Kind = JetToken::Kind;

// Thrown by Translator::fail and caught in translateJetSql, so the parsing methods need no error
// returns. It doesn't derive from std::exception, so only a handler naming it, or a catch-all,
// stops it.
struct TranslationError {
    QString message;
};

// Words that end an expression or belong to the statement around it.
constexpr const char *kClauseWords[] = {"SELECT",  "FROM", "WHERE", "GROUP", "HAVING",   "ORDER",       "UNION",
                                        "AS",      "ON",   "JOIN",  "INNER", "LEFT",     "RIGHT",       "OUTER",
                                        "ASC",     "DESC", "BY",    "TOP",   "DISTINCT", "DISTINCTROW", "ALL",
                                        "AND",     "OR",   "XOR",   "EQV",   "IMP",      "NOT",         "LIKE",
                                        "BETWEEN", "IS",   "IN",    "MOD",   "PERCENT",  "WITH",        "PARAMETERS"};

bool isReserved(const JetToken &t)
{
    // A bracketed token has kind Name, so [Order] can be a column while the bare word can't.
    if (t.kind != Kind::Word)
        return false;
    for (const char *w : kClauseWords)
        if (t.isWord(w))
            return true;
    return false;
}

// A condition as the dialect gives it: True is -1 (SQLite's is 1), False 0, or Null.
QString truth(const QString &condition) { return QStringLiteral("(-(") + condition + QStringLiteral("))"); }

// The index of the parenthesis that closes the one at `open` in translated text (literals and
// quoted names skipped), or -1.
qsizetype closingParen(const QString &sql, qsizetype open)
{
    int depth = 0;
    // Null outside quotes; otherwise the character that ends the quoted run, so the parenthesis in
    // 'a)' isn't counted.
    QChar quote;
    for (qsizetype i = open; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar(); // a doubled quote closes and opens again
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// Where only whether a condition holds matters (WHERE, HAVING, ON, and the operands of AND,
// OR and NOT), the dialect's True (-1) and SQLite's (1) are alike, so the sign change truth()
// adds is taken off again: a comparison under it can't use an index, and a join of two
// 100,000-record tables compared every pair. `grouped` keeps one pair of parentheses around
// what was unwrapped, for a condition that becomes an operand.
QString bareCondition(const QString &condition, bool grouped)
{
    QString core = condition;
    bool unwrapped = false;
    for (;;) {
        // The pair has to enclose everything: in (a = 1) OR (b = 2) the first parenthesis closes
        // early, and stripping the ends would leave broken SQL. A subquery keeps its parentheses,
        // since SQLite needs them around a SELECT used as a value.
        const qsizetype last = core.size() - 1;
        if (core.startsWith(QLatin1Char('(')) && closingParen(core, 0) == last &&
            !core.mid(1).startsWith(QLatin1String("SELECT "))) {
            core = core.mid(1, last - 1);
        } else if (core.startsWith(QLatin1String("-(")) && closingParen(core, 1) == last) {
            // Dropping the minus can't change whether the value is zero, nonzero or Null. So (-(a
            // = 1)) goes to -(a = 1), then (a = 1), then a = 1.
            core = core.mid(1);
        } else {
            break;
        }
        unwrapped = true;
    }
    // An operand gets its parentheses back because what was inside may bind more loosely than the
    // operator about to be added, as a = 1 OR b = 2 would under AND. Text that was never
    // unwrapped, such as a function call, is returned as it came.
    return grouped && unwrapped ? QLatin1Char('(') + core + QLatin1Char(')') : core;
}

QString textLiteral(const QString &text)
{
    // QString::replace changes the string in place, so it works on a copy; O'Brien becomes
    // 'O''Brien'.
    QString t = text;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The dialect's functions: how many arguments they take and what they become.
struct JetFunction {
    const char *name;
    int minArgs;
    int maxArgs;
    // Null also for IIf, Nz and IsNull, which call() writes out as SQL expressions instead.
    const char *sqlName; // nullptr: SQLite's function of the same name and meaning
};

// Argument limits are checked before SQLite sees the call. Holding Min and Max to one argument
// matters, since SQLite treats them with several as per-row functions and not as aggregates.
constexpr JetFunction kFunctions[] = {
    {"UCase", 1, 1, "jet_ucase"},
    {"LCase", 1, 1, "jet_lcase"},
    {"Trim", 1, 1, "jet_trim"},
    {"LTrim", 1, 1, "jet_ltrim"},
    {"RTrim", 1, 1, "jet_rtrim"},
    {"Left", 2, 2, "jet_left"},
    {"Right", 2, 2, "jet_right"},
    {"Mid", 2, 3, "jet_mid"},
    {"Len", 1, 1, "jet_len"},
    {"InStr", 2, 4, "jet_instr"},
    {"Replace", 3, 6, "jet_replace"},
    {"Val", 1, 1, "jet_val"},
    {"CStr", 1, 1, "jet_cstr"},
    {"CInt", 1, 1, "jet_cint"},
    {"CLng", 1, 1, "jet_clng"},
    {"CDbl", 1, 1, "jet_cdbl"},
    {"Int", 1, 1, "jet_int"},
    {"Fix", 1, 1, "jet_fix"},
    {"Round", 1, 2, "jet_round"},
    {"Format", 1, 2, "jet_format"},
    {"Date", 0, 0, "jet_date"},
    {"Now", 0, 0, "jet_now"},
    {"Time", 0, 0, "jet_time"},
    {"Year", 1, 1, "jet_year"},
    {"Month", 1, 1, "jet_month"},
    {"Day", 1, 1, "jet_day"},
    {"Hour", 1, 1, "jet_hour"},
    {"Minute", 1, 1, "jet_minute"},
    {"Second", 1, 1, "jet_second"},
    {"Weekday", 1, 1, "jet_weekday"},
    {"DateSerial", 3, 3, "jet_dateserial"},
    {"DateAdd", 3, 3, "jet_dateadd"},
    {"DateDiff", 3, 3, "jet_datediff"},
    {"IIf", 3, 3, nullptr},
    {"Nz", 1, 2, nullptr},
    {"IsNull", 1, 1, nullptr},
    {"Count", 1, 1, nullptr},
    {"Sum", 1, 1, nullptr},
    {"Avg", 1, 1, nullptr},
    {"Min", 1, 1, nullptr},
    {"Max", 1, 1, nullptr},
    {"Abs", 1, 1, nullptr},
};

// Null for a name not in the table; call() then passes the name through, and primary() uses the
// lookup to let a reserved word start a call.
const JetFunction *findFunction(const QString &name)
{
    for (const JetFunction &f : kFunctions)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// One SELECT's clauses, translated, kept apart until TOP is known.
struct SelectParts {
    bool distinct = false;
    QString top; // the row count, empty without TOP
    bool percent = false;
    QString list, from, where, groupBy, having, orderBy, compound;
};

class Translator {
public:
    // Keeps references to both arguments, so they have to outlive the object. The token list must
    // not be empty, as peek and take compute size() - 1.
    explicit Translator(const std::vector<JetToken> &tokens, const QString &query) : m_t(tokens), m_query(query) {}

    QString run()
    {
        // translateJetSql has already matched SELECT at the start, so the word is skipped
        // unchecked.
        take(); // SELECT
        QString sql = select();
        if (peek().isSymbol(";")) {
            take();
            if (peek().kind != Kind::End) // a second statement: left for the data layer to refuse
                sql += QStringLiteral("; ") + m_query.mid(peek().position);
            return sql;
        }
        if (peek().kind != Kind::End)
            unexpected();
        return sql;
    }

private:
    // Looking past the end gives the End token again, so lookahead needs no bounds checks.
    const JetToken &peek(size_t ahead = 0) const { return m_t[std::min(m_pos + ahead, m_t.size() - 1)]; }
    const JetToken &take()
    {
        // The reference is into the token vector, which doesn't change, so it stays good after
        // later takes. End is never stepped over.
        const JetToken &t = peek();
        if (m_pos < m_t.size() - 1)
            ++m_pos;
        return t;
    }
    bool takeWord(const char *w)
    {
        if (!peek().isWord(w))
            return false;
        take();
        return true;
    }
    bool takeSymbol(const char *s)
    {
        if (!peek().isSymbol(s))
            return false;
        take();
        return true;
    }
    void expectSymbol(const char *s)
    {
        if (!takeSymbol(s))
            unexpected();
    }
    [[noreturn]] void fail(const QString &message) { throw TranslationError{message}; }
    [[noreturn]] void unexpected()
    {
        const JetToken &t = peek();
        if (t.kind == Kind::End)
            fail(QStringLiteral("Syntax error in query. Incomplete query clause."));
        fail(QStringLiteral("Syntax error (missing operator) in query expression '%1'.").arg(m_query.mid(t.position)));
    }

    bool atClauseEnd() const
    {
        const JetToken &t = peek();
        return t.kind == Kind::End || t.isSymbol(";") || t.isSymbol(")");
    }

    // A name: Word or [Name], with its qualifiers (T.Name, [T]![Name]).
    QString name()
    {
        const JetToken &t = take();
        if ((t.kind != Kind::Word && t.kind != Kind::Name) || isReserved(t))
            unexpected();
        QString out = quotedName(t.text);
        while ((peek().isSymbol(".") || peek().isSymbol("!")) &&
               (peek(1).kind == Kind::Name || (peek(1).kind == Kind::Word && !isReserved(peek(1))))) {
            take();
            out += QLatin1Char('.') + quotedName(take().text);
        }
        return out;
    }

    // Translates from just after SELECT, which the caller has taken, and stops at the first token
    // it can't use. A subquery's closing parenthesis is therefore left for the caller.
    QString select()
    {
        // select, expression and notLevel share this count, so a mix of them is bounded too. The
        // statement takes one level and its outermost expression another, so 198 nested
        // parentheses around a value pass and one more fails.
        if (++m_depth > 200)
            fail(QStringLiteral("Query is too complex."));
        SelectParts s;
        for (;;) {
            if (takeWord("DISTINCT")) {
                s.distinct = true;
            } else if (takeWord("DISTINCTROW") || takeWord("ALL")) {
            } else if (takeWord("TOP")) {
                const JetToken &n = take();
                bool ok = false;
                const double count = n.text.toDouble(&ok);
                if (n.kind != Kind::Number || !ok || count < 0)
                    fail(QStringLiteral("The SELECT statement includes a reserved word or an argument name that is "
                                        "misspelled or missing, or the punctuation is incorrect."));
                s.top = n.text;
                s.percent = takeWord("PERCENT");
                // A fraction makes sense only as a percentage: TOP 2.5 PERCENT passes, TOP 2.5
                // doesn't.
                if (!s.percent && n.text.contains(QLatin1Char('.')))
                    unexpected();
            } else {
                break;
            }
        }
        s.list = selectList();
        if (takeWord("FROM"))
            s.from = fromClause();
        if (takeWord("WHERE"))
            s.where = bareCondition(expression(), false);
        if (takeWord("GROUP")) {
            if (!takeWord("BY"))
                unexpected();
            s.groupBy = expressionList(false);
        }
        if (takeWord("HAVING"))
            s.having = bareCondition(expression(), false);
        if (takeWord("ORDER")) {
            if (!takeWord("BY"))
                unexpected();
            s.orderBy = expressionList(true);
        }
        if (takeWord("UNION")) {
            s.compound = takeWord("ALL") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
            if (!takeWord("SELECT"))
                unexpected();
            // The recursion takes the rest of the UNION as one string, so an ORDER BY written
            // after the last SELECT ends up at the very end, where SQLite applies it to the whole
            // result.
            s.compound += select();
        }
        --m_depth;
        return assemble(s);
    }

    QString selectList()
    {
        QStringList items;
        do {
            if (takeSymbol("*")) {
                items << QStringLiteral("*");
                // continue in a do-while jumps to its condition, so the comma after the star is
                // still consumed.
                continue;
            }
            if ((peek().kind == Kind::Word || peek().kind == Kind::Name) && peek(1).isSymbol(".") &&
                peek(2).isSymbol("*")) {
                items << quotedName(take().text) + QStringLiteral(".*");
                take();
                take();
                continue;
            }
            const size_t start = m_pos;
            QString item = expression();
            if (takeWord("AS")) {
                const JetToken &alias = take();
                if (alias.kind != Kind::Word && alias.kind != Kind::Name)
                    unexpected();
                item += QStringLiteral(" AS ") + quotedName(alias.text);
            } else if (!isPlainName(start, m_pos)) {
                // The expression is translated first, so a subquery inside it takes the lower
                // number: for SELECT (SELECT a + 1 FROM t) the inner column is Expr1000 and the
                // outer Expr1001.
                item += QStringLiteral(" AS ") + quotedName(QStringLiteral("Expr%1").arg(m_nextExpr++));
            }
            items << item;
        } while (takeSymbol(","));
        return items.join(QStringLiteral(", "));
    }

    // Whether tokens [from, to) are a (qualified) column name.
    bool isPlainName(size_t from, size_t to) const
    {
        // Names sit at even offsets and separators at odd ones, so T.Name is three tokens and the
        // count has to be odd. A name in parentheses fails at its first token and gets a generated
        // name.
        for (size_t i = from; i < to; ++i) {
            const bool namePlace = (i - from) % 2 == 0;
            const JetToken &t = m_t[i];
            if (namePlace ? (t.kind != Kind::Word && t.kind != Kind::Name) : !(t.isSymbol(".") || t.isSymbol("!")))
                return false;
        }
        return to > from && (to - from) % 2 == 1;
    }

    // Copies joins through token by token without checking their grammar, which is left to SQLite.
    // Only names, subqueries and ON conditions are translated.
    QString fromClause()
    {
        QString out;
        // Counts parentheses that group joins. A closing one at depth 0 belongs to whoever called
        // select(), as in FROM T) at the end of an IN subquery.
        int depth = 0;
        const auto add = [&out](const QString &piece) {
            if (!out.isEmpty() && !out.endsWith(QLatin1Char('(')) && piece != QLatin1String(")") &&
                piece != QLatin1String(","))
                out += QLatin1Char(' ');
            out += piece;
        };
        for (;;) {
            const JetToken &t = peek();
            if (t.kind == Kind::End || t.isSymbol(";") || t.isWord("WHERE") || t.isWord("GROUP") ||
                t.isWord("HAVING") || t.isWord("ORDER") || t.isWord("UNION"))
                return out;
            if (t.isSymbol(")")) {
                if (depth == 0)
                    return out;
                --depth;
                add(take().text);
            } else if (t.isSymbol("(")) {
                take();
                if (takeWord("SELECT")) {
                    add(QLatin1Char('(') + select() + QLatin1Char(')'));
                    expectSymbol(")");
                } else {
                    ++depth;
                    add(QStringLiteral("("));
                }
            } else if (t.isSymbol(",")) {
                add(take().text);
            } else if (t.isWord("ON")) {
                take();
                add(QStringLiteral("ON ") + bareCondition(expression(), false));
            } else if (t.isWord("IN")) {
                fail(QStringLiteral("Tables of another database (IN) can't be read."));
            } else if (t.isWord("INNER") || t.isWord("LEFT") || t.isWord("RIGHT") || t.isWord("OUTER") ||
                       t.isWord("JOIN") || t.isWord("AS")) {
                add(take().text.toUpper());
            } else if (t.kind == Kind::Word || t.kind == Kind::Name) {
                add(name());
            } else {
                unexpected();
            }
        }
    }

    QString expressionList(bool ordering)
    {
        QStringList items;
        do {
            QString item = expression();
            if (ordering) {
                if (takeWord("DESC"))
                    item += QStringLiteral(" DESC");
                else if (takeWord("ASC"))
                    item += QStringLiteral(" ASC");
            }
            items << item;
        } while (takeSymbol(","));
        return items.join(QStringLiteral(", "));
    }

    QString assemble(const SelectParts &s)
    {
        QString body;
        if (!s.from.isEmpty())
            body += QStringLiteral(" FROM ") + s.from;
        if (!s.where.isEmpty())
            body += QStringLiteral(" WHERE ") + s.where;
        if (!s.groupBy.isEmpty())
            body += QStringLiteral(" GROUP BY ") + s.groupBy;
        if (!s.having.isEmpty())
            body += QStringLiteral(" HAVING ") + s.having;
        const QString core =
            QStringLiteral("SELECT ") + (s.distinct ? QStringLiteral("DISTINCT ") : QString()) + s.list + body;
        const QString order = s.orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + s.orderBy;
        if (s.top.isEmpty())
            return core + s.compound + order;
        if (!s.compound.isEmpty())
            fail(QStringLiteral("TOP can't be used in a UNION query."));
        // The rows TOP keeps before ties: n, or n percent of the rows rounded up.
        QString count = s.top;
        // Rounds up by adding 1 when truncation lost something: 25 percent of 10 rows gives c =
        // 2.5, so 2 + 1 = 3. Dividing by 100.0 keeps the fraction that integer division would
        // drop.
        if (s.percent)
            count = QStringLiteral("(SELECT CAST(c AS INTEGER) + (c > CAST(c AS INTEGER)) FROM (SELECT count(*) * ") +
                    s.top + QStringLiteral(" / 100.0 AS c FROM (") + core + QStringLiteral(")))");
        if (order.isEmpty())
            return core + QStringLiteral(" LIMIT ") + count;
        // With an ORDER BY the rows that tie with the last one kept are kept too.
        const QString ranks = QStringLiteral("SELECT RANK() OVER (ORDER BY ") + s.orderBy +
                              QStringLiteral(") AS jet_rank") +
                              (s.distinct ? QStringLiteral(" FROM (") + core + QLatin1Char(')') : body);
        // RANK gives ties the same number and counts past them: TOP 2 over the values 1, 2, 2, 3
        // has ranks 1, 2, 2, 4, so three are at most 2 and the limit becomes 3. With DISTINCT the
        // ranks are taken over the reduced rows, or duplicates would raise the limit.
        return core + order + QStringLiteral(" LIMIT (SELECT count(*) FROM (") + ranks +
               QStringLiteral(") WHERE jet_rank <= ") + count + QLatin1Char(')');
    }

    // --- expressions, from the loosest operator to the tightest ---

    QString expression()
    {
        // Each nesting level takes stack; a query nested this deep is no one's label data.
        if (++m_depth > 200)
            fail(QStringLiteral("Query is too complex."));
        QString left = andLevel();
        // Chains group to the left. bareCondition strips the sign from both sides, so a = 1 OR b =
        // 2 becomes (-((a = 1) OR (b = 2))), and a WHERE around it strips the outer layer as well.
        while (takeWord("OR"))
            left = truth(bareCondition(left, true) + QStringLiteral(" OR ") + bareCondition(andLevel(), true));
        if (peek().isWord("XOR") || peek().isWord("EQV") || peek().isWord("IMP"))
            fail(QStringLiteral("The operator %1 is not supported in queries.").arg(peek().text.toUpper()));
        --m_depth;
        return left;
    }

    QString andLevel()
    {
        QString left = notLevel();
        while (takeWord("AND"))
            left = truth(bareCondition(left, true) + QStringLiteral(" AND ") + bareCondition(notLevel(), true));
        return left;
    }

    QString notLevel()
    {
        if (takeWord("NOT")) {
            // NOT recurses into itself without passing through expression(), so it has to count
            // depth on its own.
            if (++m_depth > 200)
                fail(QStringLiteral("Query is too complex."));
            QString inner = notLevel();
            --m_depth;
            return truth(QStringLiteral("NOT ") + bareCondition(inner, true));
        }
        return comparison();
    }

    QString comparison()
    {
        // Each comparison's result becomes the left side of the next, so a = b = c compares the -1
        // or 0 of a = b with c. Without truth() on the first one, c would meet SQLite's 1.
        QString left = concatenation();
        for (;;) {
            const JetToken &t = peek();
            if (t.kind == Kind::Symbol &&
                (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("<") ||
                 t.text == QLatin1String(">") || t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
                const QString op = take().text;
                left = truth(left + QLatin1Char(' ') + op + QLatin1Char(' ') + concatenation());
                continue;
            }
            if (t.isWord("IS")) {
                take();
                const bool negated = takeWord("NOT");
                if (!takeWord("NULL"))
                    unexpected();
                left = truth(left + (negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")));
                continue;
            }
            // NOT is looked at together with the next word and taken only before LIKE, BETWEEN or
            // IN; otherwise the comparison ends in front of it.
            const bool negated =
                t.isWord("NOT") && (peek(1).isWord("LIKE") || peek(1).isWord("BETWEEN") || peek(1).isWord("IN"));
            if (negated)
                take();
            const QString no = negated ? QStringLiteral("NOT ") : QString();
            if (takeWord("LIKE")) {
                const QString like =
                    QStringLiteral("jet_like(") + left + QStringLiteral(", ") + concatenation() + QLatin1Char(')');
                // jet_like's result is used as it stands, but SQLite's NOT gives 1 or 0, so the
                // negated form goes through truth().
                left = negated ? truth(QStringLiteral("NOT ") + like) : like;
            } else if (takeWord("BETWEEN")) {
                // The bounds are read below the level of AND, or the AND between them would be
                // taken for the logical operator.
                const QString low = concatenation();
                if (!takeWord("AND"))
                    unexpected();
                left = truth(left + QLatin1Char(' ') + no + QStringLiteral("BETWEEN ") + low + QStringLiteral(" AND ") +
                             concatenation());
            } else if (takeWord("IN")) {
                expectSymbol("(");
                QString list;
                if (takeWord("SELECT")) {
                    list = select();
                } else {
                    QStringList items;
                    do
                        items << expression();
                    while (takeSymbol(","));
                    list = items.join(QStringLiteral(", "));
                }
                expectSymbol(")");
                left = truth(left + QLatin1Char(' ') + no + QStringLiteral("IN (") + list + QLatin1Char(')'));
            } else {
                return left;
            }
        }
    }

    // Binds looser than + and -: 1 & 2 + 3 gives jet_concat(1, jet_add(2, 3)).
    QString concatenation()
    {
        QString left = additive();
        while (takeSymbol("&"))
            left = QStringLiteral("jet_concat(") + left + QStringLiteral(", ") + additive() + QLatin1Char(')');
        return left;
    }

    QString additive()
    {
        QString left = modulo();
        for (;;) {
            if (takeSymbol("+"))
                left = QStringLiteral("jet_add(") + left + QStringLiteral(", ") + modulo() + QLatin1Char(')');
            else if (takeSymbol("-"))
                left = QStringLiteral("jet_sub(") + left + QStringLiteral(", ") + modulo() + QLatin1Char(')');
            else
                return left;
        }
    }

    QString modulo()
    {
        QString left = integerDivision();
        while (takeWord("MOD"))
            left = QStringLiteral("jet_mod(") + left + QStringLiteral(", ") + integerDivision() + QLatin1Char(')');
        return left;
    }

    QString integerDivision()
    {
        QString left = multiplicative();
        while (takeSymbol("\\"))
            left = QStringLiteral("jet_idiv(") + left + QStringLiteral(", ") + multiplicative() + QLatin1Char(')');
        return left;
    }

    QString multiplicative()
    {
        QString left = unary();
        for (;;) {
            if (takeSymbol("*"))
                left = QLatin1Char('(') + left + QStringLiteral(" * ") + unary() + QLatin1Char(')');
            else if (takeSymbol("/"))
                left = QStringLiteral("jet_div(") + left + QStringLiteral(", ") + unary() + QLatin1Char(')');
            else
                return left;
        }
    }

    QString unary()
    {
        // Signs are counted in a loop, not by recursion, and pairs cancel: two minus signs leave
        // the operand alone.
        int signs = 0;
        bool negative = false;
        for (; peek().isSymbol("-") || peek().isSymbol("+"); ++signs)
            negative ^= take().isSymbol("-");
        if (signs > 200)
            fail(QStringLiteral("Query is too complex."));
        const QString operand = power();
        // The space after the minus matters: -True gives (- -1), and without it SQLite would read
        // -- as the start of a comment.
        return negative ? QStringLiteral("(- ") + operand + QLatin1Char(')') : operand;
    }

    // Binds tighter than a sign on its left, so -2 ^ 2 gives (- jet_pow(2, 2)), and groups to the
    // left: 2 ^ 3 ^ 2 gives jet_pow(jet_pow(2, 3), 2).
    QString power()
    {
        QString left = primary();
        while (takeSymbol("^")) {
            // A sign after ^ needs unary(), as primary() refuses it; 2 ^ -1 gives jet_pow(2, (-
            // 1)).
            const QString right = peek().isSymbol("-") || peek().isSymbol("+") ? unary() : primary();
            left = QStringLiteral("jet_pow(") + left + QStringLiteral(", ") + right + QLatin1Char(')');
        }
        return left;
    }

    QString primary()
    {
        const JetToken &t = peek();
        switch (t.kind) {
        case Kind::Number: return take().text;
        case Kind::Text: return textLiteral(take().text);
        case Kind::Date: {
            // The literal is turned into JetValues' text form and reaches SQLite as quoted text,
            // since SQLite has no date type. The token is taken only once it has been read
            // successfully.
            const std::optional<JetValues::DateTime> date = JetValues::dateFromText(t.text);
            if (!date)
                fail(QStringLiteral("Syntax error in date in query expression '#%1#'.").arg(t.text));
            take();
            return textLiteral(date->text());
        }
        case Kind::Name: return name();
        case Kind::Symbol:
            if (takeSymbol("(")) {
                QString inner = takeWord("SELECT") ? select() : expression();
                expectSymbol(")");
                return QLatin1Char('(') + inner + QLatin1Char(')');
            }
            unexpected();
        case Kind::End: unexpected();
        case Kind::Word: break;
        }
        // Null, True and False are tested before the fall-through to name() because none of them
        // is in kClauseWords, and name() would quote them as columns.
        if (takeWord("NULL"))
            return QStringLiteral("NULL");
        if (takeWord("TRUE"))
            return QStringLiteral("-1");
        if (takeWord("FALSE"))
            return QStringLiteral("0");
        if (t.isWord("EXISTS")) {
            take();
            expectSymbol("(");
            if (!takeWord("SELECT"))
                unexpected();
            QString inner = select();
            expectSymbol(")");
            return truth(QStringLiteral("EXISTS (") + inner + QLatin1Char(')'));
        }
        if (peek(1).isSymbol("(") && (!isReserved(t) || findFunction(t.text))) // Left( and Right( are calls
            return call();
        return name();
    }

    QString call()
    {
        const QString fname = take().text;
        take(); // (
        QStringList args;
        if (!takeSymbol(")")) {
            do {
                // The star is an argument only directly before the closing parenthesis, as in
                // Count(*), and counts as one towards the limits.
                if (peek().isSymbol("*") && peek(1).isSymbol(")")) {
                    take();
                    args << QStringLiteral("*");
                } else {
                    args << expression();
                }
            } while (takeSymbol(","));
            expectSymbol(")");
        }
        const JetFunction *f = findFunction(fname);
        if (!f) // not one of the dialect's: SQLite's, or refused by it
            return fname + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (args.size() < f->minArgs || args.size() > f->maxArgs)
            fail(QStringLiteral("Wrong number of arguments used with function in query expression '%1'.")
                     .arg(fname + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')')));
        const QString name = QLatin1String(f->name);
        // A Null condition isn't true for CASE, so it gives the ELSE value.
        if (name == QLatin1String("IIf"))
            return QStringLiteral("(CASE WHEN ") + args[0] + QStringLiteral(" THEN ") + args[1] +
                   QStringLiteral(" ELSE ") + args[2] + QStringLiteral(" END)");
        // SQLite's coalesce needs at least two arguments, so the one-argument form has to be given
        // a second.
        if (name == QLatin1String("Nz"))
            return QStringLiteral("coalesce(") + args[0] + QStringLiteral(", ") +
                   (args.size() > 1 ? args[1] : QStringLiteral("''")) + QLatin1Char(')');
        if (name == QLatin1String("IsNull"))
            return QStringLiteral("(CASE WHEN ") + args[0] + QStringLiteral(" IS NULL THEN -1 ELSE 0 END)");
        return QLatin1String(f->sqlName ? f->sqlName : f->name) + QLatin1Char('(') + args.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    }

    const std::vector<JetToken> &m_t;
    const QString &m_query;
    size_t m_pos = 0;
    // Not reset between SELECTs, so generated names differ from one another across a query and its
    // subqueries.
    int m_nextExpr = 1000;
    int m_depth = 0;
};
} // namespace

// Text that doesn't begin with SELECT, leading white space aside, comes back unchanged with no
// error, so an empty error doesn't mean the query was translated.
JetSqlTranslation translateJetSql(const QString &query)
{
    static const QRegularExpression select(QStringLiteral(R"(^\s*SELECT\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!select.match(query).hasMatch())
        return {query, {}};
    const JetTokens tokens = tokenizeJetSql(query);
    if (!tokens.error.isEmpty())
        return {{}, tokens.error};
    try {
        Translator t(tokens.tokens, query);
        return {t.run(), {}};
    } catch (const TranslationError &e) {
        return {{}, e.message};
    }
}
