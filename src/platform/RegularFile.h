#pragma once
// Opening a file the program reads because a design or a user named it: pictures (placed,
// linked, backgrounds, templates' pictures) and data files (delimited text, contacts,
// workbooks and databases, also those the helper process reads). Only a regular file is
// opened. A pipe would block open() until something writes to it, and a device such as
// /dev/zero never ends; both would hang the program or fill its memory before any limit of
// the readers applies. This is the one place that says what such a path gets.
#include <QIODeviceBase>
#include <QString>

class QFile;

// What is found at a path.
enum class PathKind { Missing, RegularFile, Folder, Device, Pipe, Socket, Other };

struct FileOpening {
    PathKind kind = PathKind::Missing;
    bool opened = false; // `kind` is RegularFile, and the file is open for reading

    explicit operator bool() const { return opened; }
    // Something is there that is no regular file: a folder, a device, a pipe...
    bool notRegular() const { return kind != PathKind::Missing && kind != PathKind::RegularFile; }
    // "It is a pipe, not a regular file." (empty unless notRegular()).
    QString notRegularText() const;
};

// Opens `path` (a symbolic link is followed) for reading into `file` if it is a regular file.
// The path is looked at before it is opened, opened without blocking, and the opened file is
// looked at again (so nothing can be put in its place between the two), then set back to
// blocking reads. Anything else leaves `file` closed; `kind` says what was found. A regular
// file that can't be opened (no permission) is RegularFile and not opened. `mode` may add
// QIODevice::Unbuffered to reading.
FileOpening openRegularFile(QFile &file, const QString &path, QIODeviceBase::OpenMode mode = QIODeviceBase::ReadOnly);

// As openRegularFile, closing the file again: whether `path` may be handed to a reader that
// opens it by name (the helper process, a C library).
FileOpening checkRegularFile(const QString &path);
