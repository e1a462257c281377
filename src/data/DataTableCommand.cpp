/*
 * Loads one data source without a window and prints its table to standard output as a single line
 * of JSON. run() takes one argument, descriptorForArgument() turns a file name into a descriptor
 * where needed, and a DataSourceLoader loads it. Problems are reported through prompt() or as a
 * usage error, and nothing is printed as JSON unless the load succeeded.
 */
#include "data/DataTableCommand.h"

#include "data/DataSourceLoader.h"
#include "data/sources/VCardReader.h"
#include "data/table/ConnectionString.h"
#include "platform/IPrompt.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

std::optional<QString> DataTableCommand::descriptorForArgument(const QString &argument)
{
    // Passed on unchanged; whether it is well formed shows only when the loader parses it.
    if (argument.startsWith(QStringLiteral("type=")))
        return argument;
    // Made absolute so that the descriptor doesn't depend on the current folder.
    const QString path = QFileInfo(argument).absoluteFilePath();
    const QString suffix = QFileInfo(argument).suffix().toLower();
    // Tried before the text suffixes, so a .txt file that looksLikeVCard() accepts is read as
    // contacts, not as delimited text.
    if (suffix == u"vcf" || suffix == u"vcard" || looksLikeVCard(path))
        return DataSourceDescriptor::vCard(path).build();
    // A plain file name implies a comma and a first row of column names. Anything else has to be
    // given as a full descriptor.
    if (suffix == u"csv" || suffix == u"txt" || suffix == u"dat")
        return DataSourceDescriptor::delimitedText(path, QStringLiteral(","), true).build();
    if (suffix == u"tab")
        return DataSourceDescriptor::delimitedText(path, QStringLiteral("tab"), true).build();
    const bool workbook = suffix == u"xls" || suffix == u"xlsx" || suffix == u"xlsm" || suffix == u"ods";
    if (!workbook && suffix != u"mdb" && suffix != u"accdb") {
        prompt().message(QStringLiteral("Not a data source file: ") + argument, PromptIcon::None);
        return std::nullopt;
    }
    // Used only to list the names; run() loads through a loader of its own.
    DataSourceLoader loader;
    // The version text is the first entry of DataSourceSelection::excelVersions(), its final blank
    // included.
    const QString connection = workbook ? ConnectionString::forExcel(path, QStringLiteral("Excel 2002/2003 "))
                                        : ConnectionString::forAccess(path, QString());
    const std::optional<QStringList> names =
        workbook ? loader.ListExcelSheets(connection) : loader.ListAccessTables(connection);
    if (!names)
        return std::nullopt;
    // Only the first name listed is used below; another table has to be asked for with a
    // descriptor.
    if (names->isEmpty()) {
        prompt().message(QStringLiteral("No tables found in file: ") + path, PromptIcon::None);
        return std::nullopt;
    }
    // Brackets, so that names with blanks stay one name.
    const QString query = QStringLiteral("SELECT * FROM [") + names->first() + QStringLiteral("]");
    return (workbook ? DataSourceDescriptor::excelDb(connection, query)
                     : DataSourceDescriptor::accessDb(connection, query))
        .build();
}

int DataTableCommand::run(const QStringList &args)
{
    const CommandLine::ParsedArgs parsed = CommandLine::parse(args, {});
    if (!parsed.error.isEmpty())
        return CommandLine::usageError(parsed.error);
    if (parsed.positional.size() != 1)
        return CommandLine::usageError(QStringLiteral("--data-table takes one descriptor or file"));
    const std::optional<QString> descriptor = descriptorForArgument(parsed.positional.first());
    if (!descriptor)
        return CommandLine::Failure;
    DataSourceLoader loader;
    if (!loader.ConnectDescriptor(*descriptor, false)) {
        // The loader fails without a word on a malformed descriptor; the command says why it stops.
        const auto d = DataSourceDescriptor::parse(*descriptor);
        // Repeats the conditions under which DataSourceLoader::connect() returns false without a
        // message, so the two must change together. In the other cases the loader has spoken, and
        // a second message would be noise.
        const bool silent = !d || (d->namesFile() ? d->path.isEmpty() : !isSelectQuery(d->query));
        if (silent)
            prompt().message(QStringLiteral("Not a valid data source descriptor: ") + parsed.positional.first(),
                             PromptIcon::None);
        return CommandLine::Failure;
    }
    const DataTable &table = loader.table();
    QJsonArray columns, rows;
    for (size_t r = 0; r < table.rows.size(); ++r) {
        QJsonArray row;
        for (const QString &cell : table.rows[r])
            row.append(cell);
        // Row 0 holds the column names. A table without rows prints both arrays empty, and each
        // cell is written as a JSON string, numbers included.
        if (r == 0)
            columns = row;
        else
            rows.append(row);
    }
    const QByteArray json =
        QJsonDocument(QJsonObject{{QStringLiteral("columns"), columns}, {QStringLiteral("rows"), rows}})
            .toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fputc('\n', stdout);
    return CommandLine::Success;
}

std::vector<CommandLine::HeadlessCommand> DataTableCommand::headlessCommands()
{
    return {{QStringLiteral("--data-table"), QStringLiteral("--data-table DESCRIPTOR-OR-FILE"),
             QStringLiteral("print the data table a data source loads into, as JSON"), &run}};
}
