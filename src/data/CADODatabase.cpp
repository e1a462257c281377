/*
 * Opens the file named in a connection string as a data source and keeps the last failure as code,
 * description and ready-made text. OpenConnection picks the source family, has a matching reader
 * open the file and hands that reader to a SourceStore. m_store is set only once every step has
 * succeeded, so a failed open leaves no store behind. The failures in OpenConnection are recorded
 * through setError.
 */
#include "data/CADODatabase.h"

#include "data/ConnectionString.h"

QString errorCodeMeaning(unsigned long code)
{
    switch (code) {
    case 0x80004005: return QStringLiteral("Unspecified error");
    case 0x8007000E: return QStringLiteral("Not enough storage is available to complete this operation.");
    default: break;
    }
    // Codes from 0x80040200 up are numbered from there: 0x80040E14 has the low part 3604, less 512
    // gives "IDispatch error #3092". Lower ones, such as 0x80040154, fall through to the unknown
    // text.
    if ((code & 0xFFFF0000ul) == 0x80040000ul && (code & 0xFFFF) >= 0x0200)
        return QStringLiteral("IDispatch error #%1").arg(int(code & 0xFFFF) - 0x200);
    return QString::asprintf("Unknown error 0x%0lX", code);
}

QString wrapperErrorText(const char *wrapper, unsigned long code, const QString &source, const QString &description)
{
    return QString::fromLatin1(wrapper) + QStringLiteral(" Error\n\tCode = ") + QString::asprintf("%08lx", code) +
           QStringLiteral("\n\tCode meaning = ") + errorCodeMeaning(code) + QStringLiteral("\n\tSource = ") + source +
           QStringLiteral("\n\tDescription = ") + description + QStringLiteral("\n");
}

CADODatabase::CADODatabase() = default;
CADODatabase::~CADODatabase() { CloseConnection(); }

// Anything that doesn't mention the Excel driver counts as a database, an empty string included.
SourceFamily CADODatabase::familyOf(const QString &connection)
{
    return connection.contains(QStringLiteral("Excel Driver"), Qt::CaseInsensitive) ? SourceFamily::Workbook
                                                                                    : SourceFamily::Database;
}

void CADODatabase::setError(const SourceError &error, const QString &source)
{
    m_lastErrorCode = error.code;
    m_lastErrorDescription = error.description;
    m_lastErrorText = wrapperErrorText("CADODataBase", error.code, source, error.description);
}

bool CADODatabase::OpenConnection(const QString &connection, const QString &user, const QString &password)
{
    (void)user;
    (void)password;
    // The former connection goes first, so it is lost even when the new one fails. m_connection
    // and m_family then describe the latest attempt, successful or not.
    CloseConnection();
    m_connection = connection;
    m_family = familyOf(connection);
    const QString file = ConnectionString::file(connection);
    if (file.isEmpty()) {
        setError({SourceErrorCode::Unspecified, QStringLiteral("The connection string names no file.")},
                 QStringLiteral("Data access"));
        return false;
    }
    std::unique_ptr<ISourceReader> reader = createSourceReader(m_family, file);
    if (!reader) {
        setError({SourceErrorCode::NotSupported, QStringLiteral("No reader handles the file '%1'.").arg(file)},
                 QStringLiteral("Data access"));
        return false;
    }
    SourceError error;
    const QString source = reader->name();
    if (!reader->open(file, error)) {
        setError(error, source);
        return false;
    }
    // The store takes over the reader, which must not be used here afterwards.
    auto store = std::make_unique<SourceStore>(std::move(reader));
    if (!store->isOpen()) {
        setError({SourceErrorCode::OutOfMemory, QStringLiteral("The in-memory database can't be created.")},
                 QStringLiteral("SQLite"));
        return false;
    }
    m_store = std::move(store);
    return true;
}

// Does nothing when no store is held, so OpenConnection and the destructor call it without asking.
// The connection string and family are kept.
void CADODatabase::CloseConnection() { m_store.reset(); }
