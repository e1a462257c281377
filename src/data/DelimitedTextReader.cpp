#include "data/DelimitedTextReader.h"

#include "platform/CodePage.h"
#include "platform/IPrompt.h"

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

bool isBlankLine(const char *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (!isBlank(p[i]))
            return false;
    return true;
}

// The file's lines as byte ranges, split at every CR LF; the text after the last pair
// is a further line even when empty.
struct LineRange {
    qsizetype start;
    qsizetype length;
};

std::vector<LineRange> splitLines(const QByteArray &text, qsizetype from)
{
    std::vector<LineRange> lines;
    lines.reserve(size_t(text.size() / 64 + 1));
    qsizetype start = from;
    const char *p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = from; i + 1 < n; ++i) {
        if (p[i] == '\r' && p[i + 1] == '\n') {
            lines.push_back({start, i - start});
            start = i + 2;
            ++i;
        }
    }
    lines.push_back({start, n - start});
    return lines;
}

void fillRow(QStringList &row, int columnCount, const CCSVParser &parser, int fields)
{
    row.reserve(columnCount);
    const int n = std::min(fields, columnCount);
    for (int k = 0; k < n; ++k) {
        const QStringView f = parser.field(k);
        row.append(f.left(kMaxCellLength).toString());
    }
    for (int k = n; k < columnCount; ++k)
        row.append(QString());
}
} // namespace

QString fileNotOpenedMessage(const QString &path)
{
    return QStringLiteral("The linked data source file: \n'") + path +
           QStringLiteral("' \ncould not be opened. \nIf it is opened by another application, please close it.");
}

bool LoadDelimitedFile(const QString &path, const QString &delimiterText, bool hasColumnNames,
                       CsvParserOptions &options, DataTable &table)
{
    options.delimiter = delimiterCharacter(delimiterText);

    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            prompt().message(fileNotOpenedMessage(path), PromptIcon::None);
            return false;
        }
        bytes = file.readAll();
    }
    // A zero byte ends the text.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    const auto decode = [&](const LineRange &r) {
        return utf8 ? QString::fromUtf8(bytes.constData() + r.start, r.length)
                    : CodePage::fromCp1252(bytes.constData() + r.start, r.length);
    };

    const std::vector<LineRange> lines = splitLines(bytes, utf8 ? 3 : 0);
    size_t firstText = 0;
    while (firstText < lines.size() && isBlankLine(bytes.constData() + lines[firstText].start, lines[firstText].length))
        ++firstText;
    if (firstText == lines.size()) {
        prompt().message(QStringLiteral("No data found in file: ") + path, PromptIcon::None);
        return false;
    }

    CCSVParser parser;
    const QString firstLine = decode(lines[firstText]);
    const int columnCount = parser.SplitLine(trimmed(firstLine), options);

    DataTable result;
    result.columnCount = columnCount;
    result.rows.reserve(lines.size() + (hasColumnNames ? 0 : 1));
    if (!hasColumnNames) {
        QStringList names;
        names.reserve(columnCount);
        for (int j = 1; j <= columnCount; ++j)
            names.append(QStringLiteral("Column %1").arg(j));
        result.rows.push_back(std::move(names));
    }
    for (size_t r = 0; r < lines.size(); ++r) {
        QString line = decode(lines[r]);
        QStringView text = r <= firstText ? trimmed(line) : QStringView(line);
        QString synthesised;
        if (r == 0 && hasColumnNames && text.isEmpty()) {
            // A blank header line: FIELD0, FIELD1 ... joined by the delimiter.
            synthesised = QStringLiteral("FIELD0");
            for (int j = 1; j < columnCount; ++j)
                synthesised += QChar(options.delimiter) + QStringLiteral("FIELD") + QString::number(j);
            text = synthesised;
        }
        const int fields = parser.SplitLine(text, options);
        QStringList row;
        fillRow(row, columnCount, parser, fields);
        result.rows.push_back(std::move(row));
    }
    table = std::move(result);
    return true;
}
