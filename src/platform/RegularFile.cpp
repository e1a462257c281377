#include "platform/RegularFile.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
PathKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return PathKind::RegularFile;
    if (S_ISDIR(mode))
        return PathKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return PathKind::Device;
    if (S_ISFIFO(mode))
        return PathKind::Pipe;
    if (S_ISSOCK(mode))
        return PathKind::Socket;
    return PathKind::Other;
}
} // namespace

QString FileOpening::notRegularText() const
{
    switch (kind) {
    case PathKind::Missing:
    case PathKind::RegularFile: return {};
    case PathKind::Folder: return QStringLiteral("It is a folder, not a regular file.");
    case PathKind::Device: return QStringLiteral("It is a device, not a regular file.");
    case PathKind::Pipe: return QStringLiteral("It is a pipe, not a regular file.");
    case PathKind::Socket: return QStringLiteral("It is a socket, not a regular file.");
    case PathKind::Other: break;
    }
    return QStringLiteral("It is not a regular file.");
}

FileOpening openRegularFile(QFile &file, const QString &path, QIODeviceBase::OpenMode mode)
{
    FileOpening result;
    if (path.isEmpty())
        return result;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return result;
    result.kind = kindOf(info.st_mode);
    if (result.kind != PathKind::RegularFile)
        return result;
    // Without O_NONBLOCK a pipe put here after the look above would block open() until a
    // writer comes.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return result;
    if (::fstat(fd, &info) != 0 || (result.kind = kindOf(info.st_mode)) != PathKind::RegularFile) {
        ::close(fd);
        return result;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return result;
    }
    file.close();
    file.setFileName(path);
    if (!file.open(fd, mode | QIODeviceBase::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return result;
    }
    result.opened = true;
    return result;
}

FileOpening checkRegularFile(const QString &path)
{
    QFile file;
    return openRegularFile(file, path);
}
