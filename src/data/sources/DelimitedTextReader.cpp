#include "data/sources/DelimitedTextReader.h"

#include "data/sources/TextLines.h"
#include "data/table/CellTextBlocks.h"
#include "data/table/TableBudget.h"
#include "platform/CodePage.h"
#include "platform/IPrompt.h"
#include "platform/RegularFile.h"
#include "platform/TextCut.h"

#include <QFile>

namespace {
constexpr int kMaxCellLength = 255;

// The white space a line is trimmed of: the C locale's set.
inline bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
inline bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

QStringView trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b].unicode()))
        ++b;
    while (e > b && isBlank(s[e - 1].unicode()))
        --e;
    return s.sliced(b, e - b);
}

bool isBlankLine(QByteArrayView line)
{
    for (char c : line)
        if (!isBlank(c))
            return false;
    return true;
}

// Builds the table one line at a time; the cells of a row are cut at 255 characters,
// missing ones are empty and extra ones dropped.
class RowBuilder {
public:
    RowBuilder(const CsvParserOptions &options, int columnCount, DataTable &table)
        : m_options(options), m_columnCount(columnCount), m_table(table)
    {
    }

    void addRow(QStringView line)
    {
        const int fields = m_parser.SplitLine(line, m_options);
        const QStringList *previous = m_table.rows.empty() ? nullptr : &m_table.rows.back();
        QStringList row;
        row.reserve(m_columnCount);
        const int n = std::min(fields, m_columnCount);
        for (int k = 0; k < n; ++k) {
            const QStringView f = leftOnCharacter(m_parser.field(k), kMaxCellLength);
            // A value repeating the one above it shares that cell's text.
            if (!f.isEmpty() && previous && previous->at(k) == f)
                row.append(previous->at(k));
            else
                row.append(m_text.make(f));
        }
        for (int k = n; k < m_columnCount; ++k)
            row.append(QString());
        m_table.rows.push_back(std::move(row));
    }

private:
    const CsvParserOptions &m_options;
    int m_columnCount;
    DataTable &m_table;
    CCSVParser m_parser;
    CellTextBlocks m_text;
};

} // namespace

QString fileNotOpenedMessage(const QString &path, const FileOpening &opening)
{
    return QStringLiteral("The linked data source file: \n'") + path + QStringLiteral("' \ncould not be opened. \n") +
           (opening.notRegular() ? opening.notRegularText()
                                 : QStringLiteral("If it is opened by another application, please close it."));
}

QString tableTooLargeMessage(const QString &path, int64_t rows, int64_t columns)
{
    return QStringLiteral("The linked data source file: \n'") + path + QStringLiteral("' \ncould not be loaded. \n") +
           tableTooLargeText(rows, columns);
}

QString zeroByteMessage(const QString &path, size_t line)
{
    return QStringLiteral("The linked data source file: \n'") + path + QStringLiteral("' \ncould not be loaded. \n") +
           QStringLiteral("Line %1 holds a zero byte: it is not a text file.").arg(line);
}

bool LoadDelimitedFile(const QString &path, const QString &delimiterText, bool hasColumnNames,
                       CsvParserOptions &options, DataTable &table)
{
    options.delimiter = delimiterCharacter(delimiterText);

    QFile file;
    const FileOpening opening = openRegularFile(file, path, QIODevice::Unbuffered);
    if (!opening) {
        prompt().message(fileNotOpenedMessage(path, opening), PromptIcon::None);
        return false;
    }
    // The file is read twice: a first pass tells how its lines end, how its characters are
    // written and how many lines it holds, so the rows are allocated once.
    const TextShape shape = TextLines::scan(file);
    if (!file.seek(0)) {
        prompt().message(fileNotOpenedMessage(path, opening), PromptIcon::None);
        return false;
    }
    if (shape.zeroByteLine) {
        prompt().message(zeroByteMessage(path, *shape.zeroByteLine), PromptIcon::None);
        return false;
    }
    const size_t lineCount = shape.lines;
    TextLines lines(file, shape.crlf);
    const bool utf8 = shape.utf8;
    const auto decode = [utf8](QByteArrayView line) {
        return utf8 ? QString::fromUtf8(line) : CodePage::fromCp1252(line.data(), line.size());
    };

    // The blank lines before the first line with text become records too, once the
    // column count is known.
    size_t leadingBlankLines = 0;
    QByteArrayView line;
    bool found = false;
    while (lines.next(line)) {
        if (!isBlankLine(line)) {
            found = true;
            break;
        }
        ++leadingBlankLines;
    }
    if (!found) {
        prompt().message(QStringLiteral("No data found in file: ") + path, PromptIcon::None);
        return false;
    }

    const QString firstLine = decode(line);
    const int columnCount = CCSVParser().SplitLine(trimmed(firstLine), options);
    // Every record gets the first line's width, so the table's size is known before it is
    // built; a file that can't be counted is checked as it grows.
    const size_t rowCount = std::max(lineCount, leadingBlankLines + 1) + (hasColumnNames ? 0 : 1);
    const auto tooLarge = [&](size_t rows) {
        if (withinTableBudget(int64_t(rows), columnCount))
            return false;
        prompt().message(tableTooLargeMessage(path, int64_t(rows), columnCount), PromptIcon::None);
        return true;
    };
    if (tooLarge(rowCount))
        return false;
    DataTable result;
    result.columnCount = columnCount;
    result.rows.reserve(rowCount);
    RowBuilder rows(options, columnCount, result);
    if (!hasColumnNames) {
        QStringList names;
        names.reserve(columnCount);
        for (int j = 1; j <= columnCount; ++j)
            names.append(QStringLiteral("Column %1").arg(j));
        result.rows.push_back(std::move(names));
    }
    for (size_t r = 0; r < leadingBlankLines; ++r) {
        if (r == 0 && hasColumnNames) {
            // A blank header line: FIELD0, FIELD1 ... joined by the delimiter.
            QString synthesised = QStringLiteral("FIELD0");
            for (int j = 1; j < columnCount; ++j)
                synthesised += QChar(options.delimiter) + QStringLiteral("FIELD") + QString::number(j);
            rows.addRow(synthesised);
        } else {
            rows.addRow(QStringView());
        }
    }
    rows.addRow(trimmed(firstLine));
    while (lines.next(line)) {
        if (tooLarge(result.rows.size() + 1))
            return false;
        rows.addRow(decode(line));
    }
    table = std::move(result);
    return true;
}
