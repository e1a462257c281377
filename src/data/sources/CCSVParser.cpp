#include "data/sources/CCSVParser.h"

#include <new>

int CCSVParser::SplitLine(QStringView line, const CsvParserOptions &o)
{
    m_chars.clear();
    m_starts.clear();
    const qsizetype n = line.size();
    if (n == 0)
        return 0;
    try {
        m_chars.reserve(size_t(n));
        m_starts.reserve(16);
    } catch (const std::bad_alloc &) {
        return 0; // no memory for this line: it gives no fields
    }

    qsizetype i = 0;
    bool quoted = false;
    if (line[0].unicode() == o.quote && n > 1) {
        quoted = true;
        i = 1;
    }
    m_starts.push_back(0);
    while (i < n) {
        const char16_t c = line[i].unicode();
        if (o.escape != 0 && c == o.escape && i + 1 < n) {
            m_chars.push_back(line[i + 1].unicode());
            i += 2;
            continue;
        }
        if (c == o.quote) {
            if (quoted && i + 1 < n && line[i + 1].unicode() == o.quote) {
                m_chars.push_back(c); // the second of the pair, as a literal quote
                quoted = false;
                i += 2;
                continue;
            }
            quoted = !quoted;
            if (o.keepQuotes)
                m_chars.push_back(c);
            ++i;
            continue;
        }
        if (c == o.delimiter && c != 0 && !quoted) {
            ++i;
            if (o.collapseDelimiters)
                while (i < n && line[i].unicode() == o.delimiter)
                    ++i;
            if (i < n || !o.dropTrailingEmptyField)
                m_starts.push_back(qsizetype(m_chars.size()));
            continue;
        }
        m_chars.push_back(c);
        ++i;
    }
    return int(m_starts.size());
}

QStringView CCSVParser::field(int index) const
{
    if (index < 0 || size_t(index) >= m_starts.size())
        return {};
    const qsizetype start = m_starts[size_t(index)];
    const qsizetype end = size_t(index) + 1 < m_starts.size() ? m_starts[size_t(index) + 1] : qsizetype(m_chars.size());
    return QStringView(m_chars.data() + start, end - start);
}

char16_t delimiterCharacter(const QString &delimiterText)
{
    if (delimiterText == QStringLiteral("tab"))
        return u'\t';
    return delimiterText.isEmpty() ? char16_t(0) : delimiterText.at(0).unicode();
}
