/*
 * Opens the file a connection string names and keeps it as a store for queries to run in.
 * OpenConnection drops the old store, then checks the file name, the kind of file, the reader, the
 * database header and the reader's own open, in that order. The new store is put in place only
 * after the last step, so IsOpen() is true only when all of them succeeded. Failures go through
 * setError, and the two text functions at the top build the reports for this class and for the
 * recordset.
 */
#include "data/jet/CADODatabase.h"

#include "data/sources/AccessHeader.h"
#include "data/table/ConnectionString.h"
#include "platform/RegularFile.h"

QString errorCodeMeaning(unsigned long code)
{
    switch (code) {
    case 0x80004005: return QStringLiteral("Unspecified error");
    case 0x8007000E: return QStringLiteral("Not enough storage is available to complete this operation.");
    default: break;
    }
    // Codes from 0x80040200 to 0x8004FFFF are shown by their distance from 0x200: 0x80040E14 gives
    // 3604 - 512, "IDispatch error #3092".
    if ((code & 0xFFFF0000ul) == 0x80040000ul && (code & 0xFFFF) >= 0x0200)
        return QStringLiteral("IDispatch error #%1").arg(int(code & 0xFFFF) - 0x200);
    return QString::asprintf("Unknown error 0x%0lX", code);
}

QString wrapperErrorText(const char *wrapper, unsigned long code, const QString &source, const QString &description)
{
    // The code is padded to eight digits here but not in the meaning: 5 gives "00000005" and
    // "Unknown error 0x5". Joining with + leaves a "%1" inside a description as it is.
    return QString::fromLatin1(wrapper) + QStringLiteral(" Error\n\tCode = ") + QString::asprintf("%08lx", code) +
           QStringLiteral("\n\tCode meaning = ") + errorCodeMeaning(code) + QStringLiteral("\n\tSource = ") + source +
           QStringLiteral("\n\tDescription = ") + description + QStringLiteral("\n");
}

namespace {
// What the database engine checks before it reads anything: the password, and whether the
// pages are encrypted in a way no reader here can undo.
bool checkAccessHeader(const QString &file, const QString &password, SourceError &error)
{
    const std::optional<AccessHeader> header = AccessHeader::read(file);
    if (!header)
        return true; // not a database file: the reader says why
    // Comes before the password test, since even the right password wouldn't make such a file
    // readable; the caller is told the real obstacle.
    if (header->version >= 2 && header->encrypted) {
        error = {SourceErrorCode::NotSupported,
                 QStringLiteral("The database '%1' is encrypted with a password and can't be read. Remove the "
                                "password in the database program, then connect again.")
                     .arg(file)};
        return false;
    }
    if (!header->accepts(password)) {
        error = {SourceErrorCode::AuthenticationFailed, QStringLiteral("Not a valid password.")};
        return false;
    }
    return true;
}
} // namespace

CADODatabase::CADODatabase() = default;
CADODatabase::~CADODatabase() { CloseConnection(); }

SourceFamily CADODatabase::familyOf(const QString &connection)
{
    return connection.contains(QStringLiteral("Excel Driver"), Qt::CaseInsensitive) ? SourceFamily::Workbook
                                                                                    : SourceFamily::Database;
}

// A later success doesn't clear these members, so they describe the latest failure and are worth
// reading only after a call has failed.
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
    // The old connection is gone from here on, even when the new one fails.
    CloseConnection();
    m_connection = connection;
    m_family = familyOf(connection);
    const QString file = ConnectionString::file(connection);
    if (file.isEmpty()) {
        setError({SourceErrorCode::Unspecified, QStringLiteral("The connection string names no file.")},
                 QStringLiteral("Data access"));
        return false;
    }
    // A pipe would block the readers' open() for ever, a device never end.
    if (const FileOpening opening = checkRegularFile(file); opening.notRegular()) {
        setError({SourceErrorCode::Unspecified,
                  QStringLiteral("The file '%1' can't be read. ").arg(file) + opening.notRegularText()},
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
    // open() isn't given the password and so can't refuse a wrong one; the check has to be made
    // here first. Workbooks skip it.
    if (m_family == SourceFamily::Database && !checkAccessHeader(file, ConnectionString::password(connection), error)) {
        setError(error, source);
        return false;
    }
    if (!reader->open(file, error)) {
        setError(error, source);
        return false;
    }
    // The store takes over the reader. It is held in a local first, so that m_store stays null
    // when the in-memory database can't be created.
    auto store = std::make_unique<SourceStore>(std::move(reader));
    if (!store->isOpen()) {
        setError({SourceErrorCode::OutOfMemory, QStringLiteral("The in-memory database can't be created.")},
                 QStringLiteral("SQLite"));
        return false;
    }
    m_store = std::move(store);
    return true;
}

// Destroys the store, so a pointer obtained from store() must not be used after this.
void CADODatabase::CloseConnection() { m_store.reset(); }
