/*
 * Keeps the choices made while picking a data source and turns them into a descriptor and a loaded
 * table. open() sets the defaults and passes an existing descriptor to the inherited
 * ConnectDescriptor(), which comes back through fillFromDescriptor(). A browsed or typed file goes
 * through takeFile(), which makes the connection and lists the tables, and the listing in turn
 * writes the query. accept() builds a descriptor from the fields and loads it through
 * ConnectDescriptor() again, this time outside dialog mode. The kind of source must be set before
 * a file is taken, because it decides which connection and listing are used.
 */
#include "data/DataSourceSelection.h"

#include "data/table/ConnectionString.h"
#include "platform/AppContext.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"

namespace {
const QString kNoFileName = QStringLiteral("Please enter file name.");
const QString kNotSelect = QStringLiteral("Please use a SELECT query.");
} // namespace

const QStringList &DataSourceSelection::typeNames()
{
    // The order follows the values of SourceType: index 2 is Access in both. A new kind needs its
    // entry at the matching place.
    static const QStringList names = {QStringLiteral("Microsoft Excel 3.0 - 2007(*.xls, *.xlsx)"),
                                      QStringLiteral("Text Files(*.txt,*.csv,*.tab,*.*)"),
                                      QStringLiteral("Microsoft Access DB(*.mdb, *.accdb)"),
                                      QStringLiteral("vCard Contacts")};
    return names;
}

const QStringList &DataSourceSelection::excelVersions()
{
    // The OpenDocument entry must stay at index 6, the value of kOpenDocumentVersion. These texts
    // are more than labels: takeFile() passes the chosen one to ConnectionString::forExcel(),
    // including the blank that ends the first.
    static const QStringList names = {QStringLiteral("Excel 2002/2003 "),
                                      QStringLiteral("Excel 2000"),
                                      QStringLiteral("Excel 97"),
                                      QStringLiteral("Excel 5.0/7.0"),
                                      QStringLiteral("Excel 3.0/4.0"),
                                      QStringLiteral("Excel 2007"),
                                      QStringLiteral("OpenDocument Spreadsheet (.ods)")};
    return names;
}

const QStringList &DataSourceSelection::delimiterNames()
{
    // The first ten entries run parallel to the texts in delimiterTextOf(), and "Other delimiter"
    // must stay at index 10, kOtherDelimiter.
    static const QStringList names = {
        QStringLiteral("Comma Separated"), QStringLiteral("Tab Separated"),  QStringLiteral("'|' Separated"),
        QStringLiteral("'^' Separated"),   QStringLiteral("'!' Separated"),  QStringLiteral("'*' Separated"),
        QStringLiteral("'~' Separated"),   QStringLiteral("';' Separated"),  QStringLiteral("':' Separated"),
        QStringLiteral("'?' Separated"),   QStringLiteral("Other delimiter")};
    return names;
}

QString DataSourceSelection::delimiterTextOf(int index)
{
    static const QStringList texts = {
        QStringLiteral(","), QStringLiteral("tab"), QStringLiteral("|"), QStringLiteral("^"), QStringLiteral("!"),
        QStringLiteral("*"), QStringLiteral("~"),   QStringLiteral(";"), QStringLiteral(":"), QStringLiteral("?")};
    // "Other delimiter" (10) lies just past the ten texts, so it gives an empty string, as does a
    // negative index.
    return index >= 0 && index < texts.size() ? texts[index] : QString();
}

int DataSourceSelection::delimiterIndexOf(const QString &text)
{
    // The text must match exactly: ";" gives 7 and "tab" gives 1, while a real tab character or an
    // empty text gives 10.
    for (int i = 0; i < kOtherDelimiter; ++i)
        if (delimiterTextOf(i) == text)
            return i;
    return kOtherDelimiter;
}

DataSourceSelection::Controls DataSourceSelection::controlsFor(SourceType type)
{
    // The values fill Controls in the order its fields are declared, so reordering those fields
    // changes what every line here means. For Access the versionLabel place holds the password
    // caption, while versionList is off and password is on.
    switch (type) {
    case SourceType::Excel:
        return {false, true, QStringLiteral("Sheet Source:"), QStringLiteral("Excel Version:"), true, false, true};
    case SourceType::Text: return {true, false, QString(), QString(), false, false, false};
    case SourceType::Access:
        return {false, true, QStringLiteral("Table Source:"), QStringLiteral("DB Password If Any:"), false, true, true};
    case SourceType::VCard: return {false, false, QString(), QString(), false, false, false};
    }
    return {};
}

QString DataSourceSelection::browseFilter(SourceType type)
{
    // Each entry is a label and its patterns, separated by "|". browse() picks an entry by its
    // position, so the OpenDocument one must stay second, at index 1.
    switch (type) {
    case SourceType::Excel:
        return QStringLiteral(
            "MS Excel Files 3.0 - 2007(.xls, .xlsx)|*.xls;*.xlsx|OpenDocument Spreadsheets(.ods)|*.ods|");
    case SourceType::Text:
        return QStringLiteral("Comma separated files(.csv)|*.csv; |Data Files(.dat)|*.dat; |Text files(.txt)|*.txt; "
                              "|All Files (*.*)|*.*|");
    case SourceType::Access: return QStringLiteral("MS Acccess DB(.mdb, .accdb)|*.mdb;*.accdb|");
    case SourceType::VCard: return QStringLiteral("vCard Contacts|*.vcf|");
    }
    return {};
}

void DataSourceSelection::open(const QString &descriptor)
{
    m_type = SourceType::Excel;
    chooseDelimiter(0);
    m_firstRowNames = true;
    // The result isn't used: a descriptor that can't be filled in leaves the fields set up to that
    // point, and any message has been shown by then.
    if (!descriptor.isEmpty())
        ConnectDescriptor(descriptor, true);
}

bool DataSourceSelection::fillFromDescriptor(const DataSourceDescriptor &d)
{
    switch (d.kind) {
    case DataSourceDescriptor::Kind::AccessDb:
    case DataSourceDescriptor::Kind::ExcelDb:
        // Set before the listing below, which looks at m_type to choose between tables and sheets
        // and to form their queries.
        m_type = d.kind == DataSourceDescriptor::Kind::AccessDb ? SourceType::Access : SourceType::Excel;
        m_connection = d.connection;
        m_fileName = ConnectionString::file(d.connection);
        if (m_type == SourceType::Excel)
            matchVersionToFile();
        listTables(m_connection, d.query);
        // Must follow listTables(), which overwrites m_query with the selected entry's query. With
        // "SELECT Name FROM [Sheet1$]" no entry matches, the first sheet is selected and its
        // "SELECT * FROM [...]" written; this line puts the linked query back.
        m_query = d.query;
        // A failed listing still counts as filled: its message has been shown, and the file and
        // query stay visible.
        return true;
    case DataSourceDescriptor::Kind::DelimitedText:
        m_type = SourceType::Text;
        m_fileName = d.path;
        // The dialog shows the delimiter and header flag the source was linked with, so OK
        // on an unchanged dialog reads the file as before.
        m_delimiterIndex = delimiterIndexOf(d.delimiter);
        // Set directly, since chooseDelimiter() would empty the box for "Other delimiter": a
        // source linked with "#" needs index 10 and the text "#".
        m_delimiter = d.delimiter;
        m_firstRowNames = d.hasColumnNames;
        return LoadDelimitedFile(d.path, d.delimiter, d.hasColumnNames);
    case DataSourceDescriptor::Kind::VCard:
        m_type = SourceType::VCard;
        m_fileName = d.path;
        return LoadVCardFile(d.path);
    }
    return false;
}

bool DataSourceSelection::browse()
{
    FileChoice request;
    request.mode = FileChoice::Mode::OpenOne;
    request.filter = browseFilter(m_type);
    // The OpenDocument entry of the version list shows the .ods files first.
    request.selectedFilter = m_type == SourceType::Excel && m_excelVersion == kOpenDocumentVersion ? 1 : 0;
    request.startFolder = appContext().workingFolder;
    const QStringList chosen = fileChooser().choose(request);
    // Cancelling changes neither the working folder nor the file.
    if (chosen.isEmpty())
        return false;
    appContext().workingFolder = chosen.front();
    takeFile(chosen.front());
    return true;
}

void DataSourceSelection::setFileName(const QString &typed)
{
    const QString path = typed.trimmed();
    // An unchanged path isn't taken again, so the chosen table and the query stay. browse() has no
    // such test: choosing the same file again lists it anew.
    if (path != m_fileName)
        takeFile(path);
}

void DataSourceSelection::takeFile(const QString &path)
{
    m_fileName = path;
    if (path.isEmpty())
        return; // OK asks for a name
    // The password or version goes into the connection here, so it has to be set before the file
    // is taken. Passing m_query to the listing keeps the selection when the new file has a table
    // of the same name.
    switch (m_type) {
    case SourceType::Access:
        m_connection = ConnectionString::forAccess(m_fileName, m_password);
        listTables(m_connection, m_query);
        break;
    case SourceType::Excel:
        // Comes before the connection is made, because the version it may change is part of it.
        matchVersionToFile();
        m_connection = ConnectionString::forExcel(m_fileName, excelVersions().value(m_excelVersion));
        listTables(m_connection, m_query);
        break;
    case SourceType::Text:
    case SourceType::VCard: break;
    }
}

void DataSourceSelection::matchVersionToFile()
{
    // "Book.ODS" selects entry 6. A following "Book.xlsx" goes back to entry 0, but had the
    // version been 2, it would stay 2.
    const bool openDocument = m_fileName.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive);
    if (openDocument)
        m_excelVersion = kOpenDocumentVersion;
    else if (m_excelVersion == kOpenDocumentVersion)
        m_excelVersion = 0;
}

QString DataSourceSelection::generatedQuery(const QString &table) const
{
    // Access "Orders" gives "SELECT * FROM Orders"; the sheet "Sheet1$" gives "SELECT * FROM
    // [Sheet1$]". matchesQuery() compares against exactly this text, so a change here also changes
    // which entry is found for a stored query.
    return m_type == SourceType::Access ? QStringLiteral("SELECT * FROM ") + table
                                        : QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']');
}

bool DataSourceSelection::matchesQuery(const QString &table, const QString &query) const
{
    // For Access "select * from orders" finds the table "Orders"; for a workbook the case must
    // agree.
    const Qt::CaseSensitivity cs = m_type == SourceType::Access ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return generatedQuery(table).compare(query, cs) == 0;
}

void DataSourceSelection::listTables(const QString &connection, const QString &currentQuery)
{
    const std::optional<QStringList> names =
        m_type == SourceType::Access ? ListAccessTables(connection) : ListExcelSheets(connection);
    if (!names)
        return;
    m_tables = *names;
    // The first entry is the fallback, and the loop moves the index to the first match. With an
    // empty list the index is -1 and m_query stays as it was.
    m_tableIndex = m_tables.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_tables.size(); ++i)
        if (matchesQuery(m_tables[i], currentQuery)) {
            m_tableIndex = i;
            break;
        }
    if (m_tableIndex >= 0)
        m_query = generatedQuery(m_tables[m_tableIndex]);
}

void DataSourceSelection::selectTable(int index)
{
    // Also ignores -1, so a list without a selection changes nothing.
    if (index < 0 || index >= m_tables.size())
        return;
    m_tableIndex = index;
    if (!m_useSql)
        m_query = generatedQuery(m_tables[index]);
}

void DataSourceSelection::chooseDelimiter(int index)
{
    m_delimiterIndex = index;
    m_delimiter = delimiterTextOf(index);
}

void DataSourceSelection::setDelimiterText(const QString &text)
{
    if (delimiterEditable())
        m_delimiter = text.left(1);
}

bool DataSourceSelection::accept()
{
    if (m_fileName.trimmed().isEmpty()) {
        prompt().message(kNoFileName, PromptIcon::None);
        return false;
    }
    QString descriptor;
    if (m_type == SourceType::Text) {
        descriptor = DataSourceDescriptor::delimitedText(m_fileName, m_delimiter, m_firstRowNames).build();
    } else if (m_type == SourceType::VCard) {
        descriptor = DataSourceDescriptor::vCard(m_fileName).build();
    } else {
        // The file shown is the one linked: a path typed after Browse, or before a change of
        // the kind of source, is connected now.
        if (ConnectionString::file(m_connection) != m_fileName)
            takeFile(m_fileName);
        // Read after the connection is settled, because takeFile() lists the tables and may have
        // replaced m_query.
        const QString query = m_query.trimmed();
        // ConnectDescriptor() would refuse such a query without a word, so the message is given
        // here.
        if (!isSelectQuery(query)) {
            prompt().message(kNotSelect, PromptIcon::None);
            return false;
        }
        descriptor = (m_type == SourceType::Access ? DataSourceDescriptor::accessDb(m_connection, query)
                                                   : DataSourceDescriptor::excelDb(m_connection, query))
                         .build();
    }
    if (!ConnectDescriptor(descriptor, false))
        return false;
    // Set only once the load has succeeded, so a failed OK keeps the descriptor built before.
    m_built = descriptor;
    return true;
}
