#pragma once
// The messages a failed open or save shows, from the file error's cause: the file-error
// family with the file name for %1, else the general texts of opening and saving.
#include <QByteArray>
#include <QString>

namespace FileErrors {
inline const QString kUnexpectedFormat = QStringLiteral("Unexpected file format.");
inline const QString kFailedToOpen = QStringLiteral("Failed to open document.");
inline const QString kFailedToSave = QStringLiteral("Failed to save document.");

// The message for a file that cannot be opened or read (errno `error`, 0 when unknown).
QString readMessage(const QString &path, int error);
// The message for a file that cannot be created or written.
QString writeMessage(const QString &path, int error);
// errno for a path that cannot be opened, with "not found" told apart from a missing folder.
int openError(const QString &path, int error);
// Writes `bytes` as the file at `path`; a file already there is replaced only once the new
// one is written in full. Empty on success, else the message to show.
QString writeFile(const QString &path, const QByteArray &bytes);
} // namespace FileErrors
