#pragma once
// Splits one line of delimited text into fields. The quoting rules are the program's own
// (not RFC 4180): quotes anywhere only switch quoted mode, a doubled quote inside a quoted
// section gives one quote and ends the section, runs of delimiters count as one, and a
// delimiter at the very end adds no empty field.
#include <QString>
#include <QStringView>
#include <vector>

struct CsvParserOptions {
    char16_t delimiter = u' ';
    char16_t quote = u'"';
    char16_t escape = 0; // none
    bool collapseDelimiters = true;
    bool dropTrailingEmptyField = true;
    bool keepQuotes = false;
};

class CCSVParser {
public:
    // The field count; the fields stay readable until the next split. An empty line gives 0.
    int SplitLine(QStringView line, const CsvParserOptions &options);
    int fieldCount() const { return int(m_starts.size()); }
    QStringView field(int index) const;

private:
    // All fields of the last line one after another; m_starts[i] is where field i begins,
    // the next start (or the end) where it ends. Kept between lines so a file needs
    // no allocation per line once the longest line has been seen.
    std::vector<char16_t> m_chars;
    std::vector<qsizetype> m_starts;
};

// The delimiter character a descriptor's delimiter text names: "tab" is the tab character,
// an empty text none (0: every line is one field), anything else its first character.
char16_t delimiterCharacter(const QString &delimiterText);
