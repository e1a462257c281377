#pragma once
// One part of a zip package read as a stream, inflated piece by piece and never held whole.
// A part may inflate to no more than a limit that grows with its compressed size: a real
// workbook part compresses perhaps twenty to one, a zip bomb a thousand to one.
#include <QIODevice>

struct zip;
struct zip_file;

class ZipPartStream : public QIODevice {
public:
    // Opens `name` (case ignored); isOpen() is false when the package has no such part.
    ZipPartStream(zip *archive, const QString &name);
    ~ZipPartStream() override;

    bool isSequential() const override { return true; }
    // True once the part gave more than its limit or could not be inflated: what was read
    // is not the whole part.
    bool failed() const { return m_failed; }
    // Reads the whole part into memory (for the small parts); false when it failed.
    bool readAllBounded(QByteArray &out);

    static qint64 limitFor(quint64 compressedSize);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file *m_file = nullptr;
    qint64 m_limit = 0;
    qint64 m_given = 0;
    bool m_failed = false;
};
