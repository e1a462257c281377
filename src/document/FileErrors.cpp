/*
 * Turns an errno into the sentence the user sees. Reading and writing share one table of causes
 * and part ways only when it has no entry, as for error 0, where each falls back to its own
 * general text. writeFile refines its error through openError before choosing the message;
 * readMessage does not, so its caller must do that first to have a missing folder told apart.
 */
#include "document/FileErrors.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {
// The file-error family; empty when the cause has no message of its own.
QString causeMessage(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("%1 was not found.");
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return QStringLiteral("%1 contains an invalid path.");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return QStringLiteral("Access to %1 was denied.");
    case EMFILE:
    case ENFILE: return QStringLiteral("%1 could not be opened because there are too many open files.");
    case ETXTBSY:
    case EBUSY: return QStringLiteral("A sharing violation occurred while accessing %1.");
    case EIO: return QStringLiteral("A hardware I/O error was reported while accessing %1.");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Disk full while accessing %1.");
    case EFBIG: return QStringLiteral("An attempt was made to access %1 past its end.");
    default: return {};
    }
}
} // namespace

QString FileErrors::readMessage(const QString &path, int error)
{
    const QString text = causeMessage(error);
    return text.isEmpty() ? kFailedToOpen : text.arg(path);
}

QString FileErrors::writeMessage(const QString &path, int error)
{
    const QString text = causeMessage(error);
    return text.isEmpty() ? kFailedToSave : text.arg(path);
}

int FileErrors::openError(const QString &path, int error)
{
    // For a missing /a/b.txt, ENOENT stays if /a exists and reads "was not found"; without /a it
    // becomes ENOTDIR and reads "contains an invalid path".
    if (error == ENOENT && !QFileInfo(path).absoluteDir().exists())
        return ENOTDIR;
    return error;
}

QString FileErrors::writeFile(const QString &path, const QByteArray &bytes)
{
    const int error = SafeFile::writeAll(path, bytes);
    return error == 0 ? QString() : writeMessage(path, openError(path, error));
}
