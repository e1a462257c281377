#include "data/DataExport.h"

#include "platform/AppContext.h"
#include "platform/CodePage.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"
#include "platform/SafeFile.h"

#include <QFileInfo>

namespace DataExport {

QString fileName(const QString &given, int filter)
{
    static const char *const kExtensions[] = {".dat", ".csv", ".txt"};
    return filter >= 0 && filter < 3 ? given + QLatin1String(kExtensions[filter]) : given;
}

QChar delimiter(const QString &boxText, const QString &fileName)
{
    if (QFileInfo(fileName).suffix().toLower() == QStringLiteral("csv"))
        return QLatin1Char(',');
    const QString box = boxText.trimmed();
    if (box.isEmpty())
        return QLatin1Char('|');
    if (box == QStringLiteral("t"))
        return QLatin1Char('\t');
    return box.front();
}

namespace {
// The reader's white space, which it trims off the ends of the first line.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r')); }
} // namespace

QString encodeValue(const QString &value, QChar delimiter, ValuePlace place)
{
    QString v = value;
    v.replace(QStringLiteral("\r\n"), QStringLiteral("``"));
    const QChar quote = QLatin1Char('"');
    bool needsQuotes = v.contains(delimiter) || v.contains(quote);
    // Delimiters in a run count as one, and a trailing one adds no field: an empty value
    // needs its quotes unless it ends a record (the names' row sets the column count).
    if (v.isEmpty())
        needsQuotes = !place.last || place.namesRow;
    // The names' row is trimmed before it is split.
    if (place.namesRow && !v.isEmpty() && ((place.first && isBlank(v.front())) || (place.last && isBlank(v.back()))))
        needsQuotes = true;
    if (!needsQuotes)
        return v;
    // Inside quotes the reader takes a doubled quote as one quote and leaves the quoted
    // section, so a third quote opens it again.
    v.replace(quote, QStringLiteral("\"\"\""));
    return quote + v + quote;
}

QString text(const DataTable &table, QChar delimiter)
{
    QString out;
    for (size_t r = 0; r < table.rows.size(); ++r) {
        if (r > 0)
            out += QStringLiteral("\r\n");
        const QStringList &row = table.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += delimiter;
            out += encodeValue(row[c], delimiter, {r == 0, c == 0, c + 1 == row.size()});
        }
    }
    return out;
}

bool write(const DataTable &table, const QString &path, QChar delimiter)
{
    const QString content = text(table, delimiter);
    QByteArray bytes = CodePage::toCp1252(content);
    if (CodePage::fromCp1252(bytes) != content)
        bytes = QByteArray("\xEF\xBB\xBF") + content.toUtf8();
    // Written beside the target and put in its place only when whole.
    if (SafeFile::writeAll(path, bytes) != 0) {
        prompt().message(kCannotCreate, PromptIcon::None);
        return false;
    }
    return true;
}

bool run(const DataTable &table, const QString &boxText)
{
    FileChoice request;
    request.mode = FileChoice::Mode::Save;
    request.filter = kFilter;
    request.startFolder = appContext().workingFolder;
    request.overwritePrompt = true;
    int chosenFilter = 0;
    request.chosenFilter = &chosenFilter;
    const QStringList chosen = fileChooser().choose(request);
    if (chosen.isEmpty())
        return false;
    appContext().workingFolder = chosen.front();
    const QString path = fileName(chosen.front(), chosenFilter);
    return write(table, path, delimiter(boxText, path));
}
} // namespace DataExport
