#pragma once
// The byte stream of design files and of the clipboard: little-endian integers,
// length-prefixed Windows-1252 strings, counts with an escape, and class references
// that name a class the first time and refer to it by index afterwards.
//
// A storing archive appends to a byte buffer; a loading archive reads from bytes the
// caller keeps alive. Every read checks the bytes left first, so no length or count in
// a damaged file can make the reader allocate more than the file holds; a short or
// malformed stream throws CArchiveException.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        EndOfFile, // the stream ends inside a value
        BadClass,  // a class reference names no known class, or refers to an object
        BadSchema, // a class is stored with a schema other than the one expected
        BadIndex,  // a class or object index outside the table, or a null reference
    };
    CArchiveException(Cause cause, const char *what) : std::runtime_error(what), m_cause(cause) {}
    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

class CArchive {
public:
    static constexpr uint32_t kCurrentVersion = 201;

    // Storing into `out` (appended to).
    explicit CArchive(QByteArray &out);
    // Loading from `size` bytes at `data`; the bytes must outlive the archive.
    CArchive(const char *data, qsizetype size);
    CArchive(const CArchive &) = delete;
    CArchive &operator=(const CArchive &) = delete;

    bool IsStoring() const { return m_out != nullptr; }
    bool IsLoading() const { return m_out == nullptr; }

    // The format version of the stream: what the element records are read by.
    // The document sets it from the header it reads; storing always writes the current one.
    uint32_t version() const { return m_version; }
    void setVersion(uint32_t v) { m_version = v; }

    // --- storing ---
    void writeU8(uint8_t v) { m_out->append(char(v)); }
    void writeU16(uint16_t v) { putLE(v); }
    void writeU32(uint32_t v) { putLE(v); }
    void writeI32(int32_t v) { putLE(uint32_t(v)); }
    void writeF32(float v);
    void writeBytes(const char *data, qsizetype size) { m_out->append(data, size); }
    // Extends the output by `size` bytes and returns where they start, for bulk writers.
    char *extend(qsizetype size);
    void reserve(qsizetype extra) { m_out->reserve(m_out->size() + extra); }
    // A colour held as ARGB, stored as the colour value 0x00BBGGRR.
    void writeColor(uint32_t argb);
    // Windows-1252 text with its 1-, 3- or 7-byte length; text holding a character
    // Windows-1252 has not goes in the UTF-16 form the reader takes.
    void writeString(const QString &text);
    void writeStringBytes(const QByteArray &bytes);
    // uint16 below 0xFFFF, else 0xFFFF and a uint32.
    void writeCount(uint32_t count);
    // The class reference in front of an object record; the object takes the next index.
    void writeClassRef(const char *className);

    // --- loading ---
    uint8_t readU8() { return getLE<uint8_t>(); }
    uint16_t readU16() { return getLE<uint16_t>(); }
    uint32_t readU32() { return getLE<uint32_t>(); }
    int32_t readI32() { return int32_t(getLE<uint32_t>()); }
    float readF32();
    uint32_t readColor();
    QString readString();
    uint32_t readCount();
    // Returns a pointer to the next `size` bytes inside the stream and steps over them.
    const char *readBytes(quint64 size);
    // Reads a class reference and returns the class name; the object record that follows
    // takes the next index. A reference to an earlier object or the null reference throws
    // BadIndex/BadClass; a new class with a schema other than `schema` throws BadSchema.
    QByteArray readClassRef(uint16_t schema = 0);

    qsizetype bytesLeft() const { return m_end - m_pos; }

    // Asks the system to back a large buffer that is about to be filled with big pages,
    // which makes filling it several times faster than faulting it in 4 KB at a time.
    static void adviseLargeBuffer(void *data, qsizetype size);
    // Throws EndOfFile unless at least `size` bytes are left.
    void require(quint64 size) const
    {
        if (size > quint64(bytesLeft()))
            throwEndOfFile();
    }

    [[noreturn]] static void throwEndOfFile();

private:
    void writeStringLength(uint32_t length);
    quint64 readStringLength(bool &wide);

    template <typename T> void putLE(T v)
    {
        char bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = char((v >> (8 * i)) & 0xFF);
        m_out->append(bytes, sizeof(T));
    }
    template <typename T> T getLE()
    {
        require(sizeof(T));
        T v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= T(T(uint8_t(m_pos[i])) << (8 * i));
        m_pos += sizeof(T);
        return v;
    }

    QByteArray *m_out = nullptr;
    const char *m_pos = nullptr;
    const char *m_end = nullptr;
    uint32_t m_version = kCurrentVersion;

    // Index 0 is the null reference; classes and objects take the following ones in turn.
    uint32_t m_nextIndex = 1;
    // The classes met so far with their index; a design uses at most a few dozen.
    std::vector<std::pair<QByteArray, uint32_t>> m_classes;
};
