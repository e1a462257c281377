#include "platform/SafeFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Bytes gathered before they are written: writers such as QPdfWriter hand over many
// small pieces.
constexpr qsizetype kBufferBytes = 64 * 1024;

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// The folder and the name of a new file beside `target`, hidden from folder listings.
QString temporaryBeside(const QString &target)
{
    const QFileInfo info(target);
    const QString tag = QString::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 36);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + tag + QLatin1Char('~');
}
} // namespace

SafeFile::SafeFile(QString path) : m_path(std::move(path)) {}

SafeFile::~SafeFile() { discard(); }

void SafeFile::fail(int error)
{
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
}

bool SafeFile::open(OpenMode mode)
{
    if (isOpen())
        return true;
    m_error = 0;
    m_size = 0;
    if (mode & QIODevice::ReadOnly) {
        fail(EINVAL);
        return false;
    }
    if (m_path.isEmpty()) {
        fail(ENOENT);
        return false;
    }
    struct stat old {};
    const bool exists = ::stat(native(m_path).constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        fail(EISDIR);
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        // A device or a pipe: it cannot be renamed over, so it is written as it is.
        m_fd = ::open(native(m_path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0) {
            fail(errno);
            return false;
        }
        m_target = m_path;
        return QIODevice::open(QIODevice::WriteOnly);
    }
    // A link is followed: the file it names is replaced, the link stays.
    m_target = exists ? QFileInfo(m_path).canonicalFilePath() : QFileInfo(m_path).absoluteFilePath();
    if (exists && ::access(native(m_target).constData(), W_OK) != 0) {
        fail(errno); // a write-protected file is not replaced behind its owner's back
        return false;
    }
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = temporaryBeside(m_target);
        m_fd = ::open(native(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) {
            fail(errno);
            m_temporary.clear();
            return false;
        }
    }
    if (m_fd < 0) {
        fail(EEXIST);
        m_temporary.clear();
        return false;
    }
    if (exists)
        (void)::fchmod(m_fd, old.st_mode & 07777); // the replacement keeps the old file's permissions
    return QIODevice::open(QIODevice::WriteOnly);
}

bool SafeFile::writeOut()
{
    const char *data = m_buffer.constData();
    qsizetype left = m_buffer.size();
    while (left > 0 && m_error == 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(n < 0 ? errno : EIO);
            break;
        }
        data += n;
        left -= n;
    }
    m_buffer.clear();
    return m_error == 0;
}

qint64 SafeFile::writeData(const char *data, qint64 length)
{
    if (m_fd < 0 || m_error != 0)
        return -1;
    m_buffer.append(data, qsizetype(length));
    if (m_buffer.size() >= kBufferBytes && !writeOut())
        return -1;
    m_size = std::max(m_size, pos() + length);
    return length;
}

bool SafeFile::seek(qint64 pos)
{
    if (m_fd < 0 || !writeOut())
        return false;
    if (::lseek(m_fd, off_t(pos), SEEK_SET) < 0) {
        fail(errno);
        return false;
    }
    return QIODevice::seek(pos);
}

bool SafeFile::commit()
{
    if (m_fd < 0) {
        fail(EBADF);
        return false;
    }
    writeOut();
    const bool device = m_temporary.isEmpty();
    // A device that keeps nothing to sync says so; that is no failure.
    if (::fsync(m_fd) != 0 && !(device && (errno == EINVAL || errno == EROFS || errno == ENOTSUP)))
        fail(errno);
    if (::close(m_fd) != 0 && errno != EINTR)
        fail(errno);
    m_fd = -1;
    QIODevice::close();
    if (m_error != 0) {
        dropTemporary();
        return false;
    }
    if (device)
        return true;
    if (::rename(native(m_temporary).constData(), native(m_target).constData()) != 0) {
        fail(errno);
        dropTemporary();
        return false;
    }
    m_temporary.clear();
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(native(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

void SafeFile::dropTemporary()
{
    if (!m_temporary.isEmpty())
        ::unlink(native(m_temporary).constData());
    m_temporary.clear();
}

void SafeFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
    dropTemporary();
    if (isOpen())
        QIODevice::close();
}

bool SafeFile::isDevice(const QString &path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(native(path).constData(), &info) == 0 && !S_ISREG(info.st_mode) &&
           !S_ISDIR(info.st_mode);
}

int SafeFile::writeAll(const QString &path, const QByteArray &bytes)
{
    SafeFile file(path);
    if (file.open() && file.write(bytes) == bytes.size())
        file.commit();
    return file.error();
}
