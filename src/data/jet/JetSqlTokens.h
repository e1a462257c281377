#pragma once
// The tokens of a query written in the desktop database's SQL dialect: words, numbers,
// 'text' and "text" literals, [bracketed names], #date# literals and symbols. White space
// is dropped; a token keeps where it started so errors can quote the query.
#include <QString>
#include <vector>

struct JetToken {
    enum class Kind { Word, Number, Text, Name, Date, Symbol, End };
    Kind kind = Kind::End;
    QString text; // Text, Name, Date: the content without delimiters, doubled quotes undone
    qsizetype position = 0;

    bool isWord(const char *word) const
    {
        return kind == Kind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *symbol) const { return kind == Kind::Symbol && text == QLatin1String(symbol); }
};

struct JetTokens {
    std::vector<JetToken> tokens; // ends with an End token
    QString error;                // set when the text can't be split into tokens
};

JetTokens tokenizeJetSql(const QString &query);
