/*
 * Turns a data source descriptor into a filled DataTable. ConnectDescriptor() parses the text and
 * sends it to a file reader, to LoadFromDatabase(), or in dialog mode to the virtual
 * fillFromDescriptor(). The table listing opens a database the same way but gives back names and
 * leaves m_table alone. Both database paths share m_database and m_recordset and replace them on
 * each call, so one loader holds one open source at a time. Loaded rows end in m_table, and
 * takeTable() moves them out.
 */
#include "data/DataSourceLoader.h"

#include "platform/Logging.h"

#include "data/sources/DelimitedTextReader.h"
#include "data/sources/VCardReader.h"
#include "data/table/DescriptorProtection.h"
#include "platform/IPrompt.h"

#include <exception>

QString unexpectedErrorMessage()
{
    return QStringLiteral("Unexpected Error occurred... \nPlease close and re-open the application and try again!");
}

DataSourceLoader::DataSourceLoader() = default;

DataSourceLoader::~DataSourceLoader()
{
    m_recordset.reset();
    m_database.reset();
}

bool DataSourceLoader::fillFromDescriptor(const DataSourceDescriptor &) { return false; }

bool DataSourceLoader::ConnectDescriptor(const QString &descriptor, bool dialogMode)
{
    try {
        // fillFromDescriptor() runs inside connect(), so an exception from an override ends in
        // this catch too, as a logged message and false.
        return connect(descriptor, dialogMode);
    } catch (...) {
        Logging::logCurrentException(lcData, "reading the data source", QtInfoMsg);
        prompt().message(unexpectedErrorMessage(), PromptIcon::Error);
        return false;
    }
}

bool DataSourceLoader::connect(const QString &text, bool dialogMode)
{
    // A descriptor handed over straight from a design file may still carry its password protected.
    const std::optional<DataSourceDescriptor> d = DataSourceDescriptor::parse(unprotectDescriptor(text));
    if (!d)
        return false;
    // The kinds split in two here: those that name a file need a path, the others need a
    // connection and a query.
    if (d->namesFile()) {
        if (d->path.isEmpty())
            return false;
        if (dialogMode)
            return fillFromDescriptor(*d);
        return d->kind == DataSourceDescriptor::Kind::VCard
                   ? LoadVCardFile(d->path)
                   : LoadDelimitedFile(d->path, d->delimiter, d->hasColumnNames);
    }
    // Checked ahead of dialog mode, so a descriptor whose query isn't a SELECT never reaches
    // fillFromDescriptor().
    if (!isSelectQuery(d->query))
        return false;
    if (dialogMode)
        return fillFromDescriptor(*d);
    return LoadFromDatabase(d->connection, d->query);
}

bool DataSourceLoader::LoadDelimitedFile(const QString &path, const QString &delimiterText, bool hasColumnNames)
{
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function.
    return ::LoadDelimitedFile(path, delimiterText, hasColumnNames, m_parserOptions, m_table);
}

bool DataSourceLoader::LoadVCardFile(const QString &path) { return ::LoadVCardFile(path, m_table); }

bool DataSourceLoader::LoadFromDatabase(const QString &connection, const QString &query)
{
    try {
        // The old recordset holds a plain pointer to the old database, which the next line
        // destroys, so the recordset has to go first.
        m_recordset.reset();
        m_database = std::make_unique<CADODatabase>();
        if (!m_database->OpenConnection(connection, {}, {})) {
            prompt().message(m_database->LastErrorText(), PromptIcon::None);
            return false;
        }
        m_recordset = std::make_unique<CADORecordset>(m_database.get());
        if (!m_recordset->OpenQuery(query)) {
            prompt().message(m_recordset->LastErrorText(), PromptIcon::None);
            return false;
        }
        const int columns = m_recordset->CountFields();
        const long records = m_recordset->CountRecords();
        // A query stopped by its bounds, or a result too large to hold, leaves no data.
        const auto failed = [this] {
            prompt().message(m_recordset->LastErrorText(), PromptIcon::None);
            m_recordset.reset();
            return false;
        };
        // Asked after counting and before the counts size the table, so a query that failed by
        // then builds nothing.
        if (m_recordset->Failed())
            return failed();
        // Filled as a local and moved into m_table at the end. A failure halfway leaves the table
        // loaded earlier as it was.
        DataTable table;
        table.columnCount = columns;
        // One more than the records, for the names' row: 3 records make 4 rows.
        table.rows.reserve(size_t(records) + 1);
        QStringList names;
        for (int c = 0; c < columns; ++c)
            names.append(m_recordset->ReadFieldName(c));
        table.rows.push_back(std::move(names));
        // Reading stops after the counted records even if the source had more. The values
        // are bounded as they are copied: each may be long, and all together are counted.
        qint64 characters = 0;
        for (long r = 0; r < records; ++r) {
            QStringList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                // A source that ends before its count gives empty cells: with 5 counted and 3
                // present, the last two rows are blank but still have every column.
                row.append(m_recordset->AtEnd() ? QString() : m_recordset->ReadFieldText(c));
                characters += row.back().size();
                // Checked after each value, so the table passes the bound by one value at most. A
                // total equal to the bound is accepted, and the column names aren't counted.
                if (characters > QueryBounds::kMaxResultCharacters) {
                    // failed() takes its message from the recordset, so the error is set there
                    // before the call.
                    m_recordset->Fail(SourceErrorCode::OutOfMemory, QStringLiteral("Data access"),
                                      QueryBounds::resultTooLargeText());
                    return failed();
                }
            }
            table.rows.push_back(std::move(row));
            m_recordset->StepNext();
            if (m_recordset->Failed())
                return failed();
        }
        m_table = std::move(table);
        return true;
    } catch (...) {
        Logging::logCurrentException(lcData, "reading the data source", QtInfoMsg);
        prompt().message(unexpectedErrorMessage(), PromptIcon::Error);
        return false;
    }
}

// An empty list and nullopt differ: the first means the schema opened but held no matching entry,
// the second a failure whose message has been shown.
std::optional<QStringList> DataSourceLoader::listTables(const QString &connection, bool onlyTables)
{
    try {
        m_recordset.reset();
        m_database = std::make_unique<CADODatabase>();
        if (!m_database->OpenConnection(connection, {}, {})) {
            prompt().message(m_database->LastErrorText(), PromptIcon::None);
            return std::nullopt;
        }
        m_recordset = std::make_unique<CADORecordset>(m_database.get());
        if (!m_recordset->OpenTableSchema()) {
            prompt().message(m_recordset->LastErrorText(), PromptIcon::None);
            return std::nullopt;
        }
        QStringList names;
        while (!m_recordset->AtEnd()) {
            const QString name = m_recordset->ReadFieldText(QStringLiteral("TABLE_NAME"));
            const QString type = m_recordset->ReadFieldText(QStringLiteral("TABLE_TYPE"));
            // The type must equal "TABLE" exactly, so an entry of any other type is dropped for a
            // database. For a workbook the type isn't looked at.
            if (!onlyTables || type == QStringLiteral("TABLE"))
                names.append(name);
            m_recordset->StepNext();
        }
        return names;
    } catch (...) {
        Logging::logCurrentException(lcData, "reading the data source", QtInfoMsg);
        prompt().message(unexpectedErrorMessage(), PromptIcon::Error);
        return std::nullopt;
    }
}

std::optional<QStringList> DataSourceLoader::ListAccessTables(const QString &connection)
{
    return listTables(connection, true);
}

std::optional<QStringList> DataSourceLoader::ListExcelSheets(const QString &connection)
{
    return listTables(connection, false);
}

void installDataSourceConnector()
{
    // Each reconnection gets its own loader, closed on return. The caller's table is assigned only
    // after a successful load, so a failure leaves it unchanged.
    setDataSourceConnector([](const QString &descriptor, DataTable &table) {
        DataSourceLoader loader;
        if (!loader.ConnectDescriptor(descriptor, false))
            return false;
        table = loader.takeTable();
        return true;
    });
}
