/*
 * Prints stock rows as JSON and resolves a name from the command line to one row. The option is
 * registered through headlessCommands(), whose handler writes out what listing() collects, and
 * listing() formats each row with jsonLine(). find() is independent of that path: it searches a
 * catalogue given by the caller and returns a pointer into it, so the catalogue must outlive the
 * result.
 */
#include "setup/StockCommand.h"

#include "setup/StockCatalogue.h"
#include "setup/StockLibrary.h"

#include <cstdio>

namespace StockCommand {

namespace {

// Quotes matter here because many stock names contain an inch sign, which would otherwise end the
// JSON string early.
QString jsonString(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// A column's text as a JSON number (".14" is 0.14; an empty column is 0).
QString jsonNumber(const QString &text) { return QString::number(text.trimmed().toDouble(), 'g', 12); }

// The kinds whose stock is printed on sheets with a layout Print Options can take.
constexpr int kSheetKinds[] = {0, 1, 2, 3};

int runListStock(const QStringList &args)
{
    if (!args.isEmpty())
        return CommandLine::usageError(QStringLiteral("--list-stock takes no arguments"));
    QByteArray out;
    for (const QString &line : listing())
        out += line.toUtf8() + '\n';
    // The length is passed explicitly and the bytes are already UTF-8, so the output does not
    // depend on the console's or locale's text encoding.
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    return CommandLine::Success;
}

} // namespace

// Built from the text columns alone, so a product's exact grids, shape and paper do not appear in
// its line. Blank row and column counts print as 0, although geometry() treats them as 1.
QString jsonLine(int kind, const StockItem &item)
{
    return QStringLiteral("{\"kind\": %1, \"name\": %2, \"width\": %3, \"height\": %4, \"rows\": %5, \"columns\": %6, "
                          "\"rowGap\": %7, \"columnGap\": %8, \"top\": %9, \"left\": %10}")
        .arg(QString::number(kind), jsonString(item.name), jsonNumber(item.width), jsonNumber(item.height),
             jsonNumber(item.rows), jsonNumber(item.columns), jsonNumber(item.rowGap), jsonNumber(item.columnGap),
             jsonNumber(item.top))
        .arg(jsonNumber(item.left));
}

QStringList listing()
{
    QStringList lines;
    const StockCatalogue builtIn = StockCatalogue::builtIn();
    for (int kind = 0; kind <= 4; ++kind)
        for (const StockItem &item : builtIn.forKind(kind))
            lines << jsonLine(kind, item);
    // Products are listed in the order installed() gives them, not grouped by kind as shared()
    // stores them, so a reader must use the kind field of each line.
    for (const StockLibrary::Product &p : StockLibrary::installed())
        lines << jsonLine(p.kind, p.item);
    return lines;
}

Match find(const StockCatalogue &catalogue, const QString &name)
{
    // Exact names are tried across all the kinds before any partial match, so a full name still
    // resolves when it is also part of a longer one. If two rows share the name, the first in kind
    // order is taken.
    for (int kind : kSheetKinds)
        for (const StockItem &item : catalogue.forKind(kind))
            if (item.name == name)
                return {kind, &item, {}};
    Match found;
    QStringList names;
    // Every string contains the empty string, so without this test an empty name would match the
    // whole stock.
    if (!name.isEmpty()) {
        for (int kind : kSheetKinds) {
            for (const StockItem &item : catalogue.forKind(kind)) {
                if (!item.name.contains(name, Qt::CaseInsensitive))
                    continue;
                if (names.isEmpty())
                    found = {kind, &item, {}};
                // Each matching row is counted, even under a repeated name. In the built-in tables
                // "avery 5161" hits one row and resolves, while "avery 6873" hits three and
                // returns their names as the error.
                names << item.name;
            }
        }
    }
    if (names.size() == 1)
        return found;
    if (names.isEmpty())
        return {-1, nullptr, QStringLiteral("no stock is named \"%1\" (label --list-stock lists them)").arg(name)};
    return {-1, nullptr,
            QStringLiteral("\"%1\" matches %2 stock names:\n  %3")
                .arg(name)
                .arg(names.size())
                .arg(names.join(QStringLiteral("\n  ")))};
}

std::vector<CommandLine::HeadlessCommand> headlessCommands()
{
    return {{QStringLiteral("--list-stock"), QStringLiteral("--list-stock"),
             QStringLiteral("print the stock catalogue, one JSON object per line"), &runListStock}};
}

} // namespace StockCommand
