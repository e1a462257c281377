#include "data/DelimitedTextReader.h"

#include "data/CellTextBlocks.h"
#include "data/TableBudget.h"
#include "platform/CodePage.h"
#include "platform/IPrompt.h"
#include "platform/TextCut.h"

#include <QFile>
#include <QStringDecoder>
#include <cstring>
#include <optional>

namespace {
constexpr int kMaxCellLength = 255;
constexpr qsizetype kPieceBytes = 64 * 1024;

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

// The lines of a file, read a piece at a time so the whole file is never held: split at
// every CR LF, the text after the last pair being a further line even when empty. A zero
// byte ends the text. A leading UTF-8 byte-order mark marks the file as UTF-8 and is not
// part of the first line. UTF-16 ("Unicode Text" of the spreadsheets: a byte-order mark
// FF FE or FE FF, or none but a zero byte beside the first character) is turned into
// UTF-8 as it is read, so the lines are split and decoded the same way.
class CrLfLines {
public:
    explicit CrLfLines(QIODevice &device) : m_device(device)
    {
        // The encoding is told by the first bytes, before a zero byte can end the text.
        QByteArray head = m_device.read(3);
        if (head.startsWith("\xEF\xBB\xBF")) {
            m_utf8 = true;
            head.clear();
        } else if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
            startUtf16(head[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
            head.remove(0, 2);
        } else if (head.size() >= 2 && (head[0] == 0) != (head[1] == 0)) {
            startUtf16(head[1] == 0 ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        }
        if (!head.isEmpty())
            append(head.constData(), head.size());
        else if (m_device.atEnd())
            m_atEnd = true;
    }

    bool isUtf8() const { return m_utf8; }

    // The next line without its CR LF, valid until the next call; false after the last.
    bool next(QByteArrayView &line)
    {
        if (m_finished)
            return false;
        for (;;) {
            const char *p = m_buffer.data();
            const qsizetype n = qsizetype(m_buffer.size());
            for (qsizetype i = m_scanned; i + 1 < n;) {
                const void *cr = std::memchr(p + i, '\r', size_t(n - 1 - i));
                if (!cr)
                    break;
                i = static_cast<const char *>(cr) - p;
                if (p[i + 1] == '\n') {
                    line = QByteArrayView(p + m_start, i - m_start);
                    m_start = m_scanned = i + 2;
                    return true;
                }
                ++i;
            }
            m_scanned = std::max(m_start, n - 1); // a CR at the end may pair with an LF still to come
            if (!readPiece()) {
                line = QByteArrayView(m_buffer.data() + m_start, qsizetype(m_buffer.size()) - m_start);
                m_finished = true;
                return true;
            }
        }
    }

private:
    void startUtf16(QStringConverter::Encoding encoding)
    {
        m_utf8 = true;
        m_utf16.emplace(encoding);
    }

    // Appends text to the buffer, through the UTF-16 decoder when there is one; a zero byte
    // ends the text. False when nothing was added.
    bool append(const char *data, qsizetype size)
    {
        const size_t old = m_buffer.size();
        if (m_utf16) {
            QString text = m_pendingHalf + QString(m_utf16->decode(QByteArrayView(data, size)));
            m_pendingHalf.clear();
            // The first half of a pair waits for the second, which the next piece holds.
            if (!text.isEmpty() && text.back().isHighSurrogate()) {
                m_pendingHalf = text.back();
                text.chop(1);
            }
            const QByteArray utf8 = text.toUtf8();
            m_buffer.insert(m_buffer.end(), utf8.begin(), utf8.end());
        } else {
            m_buffer.insert(m_buffer.end(), data, data + size);
        }
        cutAtZero(old);
        return m_buffer.size() > old;
    }

    void cutAtZero(size_t from)
    {
        if (from >= m_buffer.size())
            return;
        if (const void *zero = std::memchr(m_buffer.data() + from, '\0', m_buffer.size() - from)) {
            m_buffer.resize(size_t(static_cast<const char *>(zero) - m_buffer.data()));
            m_atEnd = true;
        }
    }

    // Appends the next piece of the file after dropping the lines already given; false
    // at the end of the text.
    bool readPiece()
    {
        if (m_start > 0) {
            m_buffer.erase(m_buffer.begin(), m_buffer.begin() + m_start);
            m_scanned -= m_start;
            m_start = 0;
        }
        while (!m_atEnd) {
            if (m_utf16) {
                const QByteArray piece = m_device.read(kPieceBytes);
                if (piece.isEmpty()) {
                    m_atEnd = true;
                    return false;
                }
                if (append(piece.constData(), piece.size()))
                    return true;
                continue; // an odd byte waits for its pair
            }
            const size_t old = m_buffer.size();
            m_buffer.resize(old + size_t(kPieceBytes));
            const qint64 got = m_device.read(m_buffer.data() + old, kPieceBytes);
            m_buffer.resize(old + size_t(std::max<qint64>(got, 0)));
            if (got <= 0) {
                m_atEnd = true;
                return false;
            }
            cutAtZero(old);
            return true;
        }
        return false;
    }

    QIODevice &m_device;
    std::vector<char> m_buffer; // the current line and what has been read after it
    qsizetype m_start = 0;      // where the current line begins
    qsizetype m_scanned = 0;    // searched up to here for a CR LF
    std::optional<QStringDecoder> m_utf16;
    QString m_pendingHalf; // a high surrogate at the end of the last piece
    bool m_utf8 = false;
    bool m_atEnd = false;    // nothing more to read
    bool m_finished = false; // the last line has been given
};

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

// The number of lines the file holds; 0 when it can't be read twice.
size_t countLines(QFile &file)
{
    if (file.isSequential())
        return 0;
    size_t count = 0;
    {
        CrLfLines lines(file);
        QByteArrayView line;
        while (lines.next(line))
            ++count;
    }
    return file.seek(0) ? count : 0;
}
} // namespace

QString fileNotOpenedMessage(const QString &path)
{
    return QStringLiteral("The linked data source file: \n'") + path +
           QStringLiteral("' \ncould not be opened. \nIf it is opened by another application, please close it.");
}

QString tableTooLargeMessage(const QString &path, int64_t rows, int64_t columns)
{
    return QStringLiteral("The linked data source file: \n'") + path + QStringLiteral("' \ncould not be loaded. \n") +
           tableTooLargeText(rows, columns);
}

bool LoadDelimitedFile(const QString &path, const QString &delimiterText, bool hasColumnNames,
                       CsvParserOptions &options, DataTable &table)
{
    options.delimiter = delimiterCharacter(delimiterText);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        prompt().message(fileNotOpenedMessage(path), PromptIcon::None);
        return false;
    }
    // A first pass counts the lines so the rows are allocated once.
    const size_t lineCount = countLines(file);
    CrLfLines lines(file);
    const bool utf8 = lines.isUtf8();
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
