#pragma once
// Every file the program writes goes through SafeFile: the bytes go into a temporary file
// beside the target, and only commit() — after the last byte is written, flushed to the
// disk and the file closed without error — renames it over the target. Whatever fails
// (a full disk, a quota, a folder that cannot be written) leaves the old file as it was,
// and error() tells the cause as an errno value.
//
// A target that already exists and is not a regular file (a device such as /dev/full, a
// pipe) cannot be replaced: it is written straight, and its write errors still count.
//
//     SafeFile file(path);
//     if (!file.open() || file.write(bytes) != bytes.size() || !file.commit())
//         report(file.error());
//
// The file is a QIODevice, so a QPdfWriter or a QImageWriter can write into it. An
// uncommitted file is discarded when it is destroyed or closed.
#include <QByteArray>
#include <QIODevice>
#include <QString>

class SafeFile : public QIODevice {
public:
    explicit SafeFile(QString path);
    ~SafeFile() override;
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Creates the temporary file (or opens the device). False, with error(), when it cannot.
    // Only writing is offered (a read mode fails with EINVAL); a writer that opens the
    // device itself (QPdfWriter, QImageWriter) opens it through this too.
    bool open(OpenMode mode = QIODevice::WriteOnly) override;
    // Writes out what is buffered, syncs, closes and puts the file in the target's place.
    // False when anything of that, or any write before it, failed; the target is then as it was.
    bool commit();
    // Drops the temporary file; the target stays as it was.
    void discard();

    // The errno of the first failure, 0 while there is none.
    int error() const { return m_error; }
    bool failed() const { return m_error != 0; }
    const QString &path() const { return m_path; }

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override { return m_size; }
    void close() override { discard(); }

    // Whether `path` names something that exists and is neither a regular file nor a folder
    // (a device, a pipe): it is written as named, never replaced.
    static bool isDevice(const QString &path);
    // Writes `bytes` as the file at `path`: 0 on success, else the errno of the failure.
    static int writeAll(const QString &path, const QByteArray &bytes);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    bool writeOut();
    void fail(int error);
    void dropTemporary();

    QString m_path;      // as given
    QString m_target;    // the file replaced (a link's target)
    QString m_temporary; // empty when writing straight to a device
    int m_fd = -1;
    int m_error = 0;
    qint64 m_size = 0;
    QByteArray m_buffer;
};
