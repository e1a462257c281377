#pragma once
// The record layer of an Excel binary (BIFF) stream: a record is a 16-bit type, a 16-bit
// length and that many bytes. Everything here checks each read against what is left, so a
// damaged stream ends in a failed read, never in a read outside the buffer.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace biff {

// Record types this reader looks at.
enum : uint16_t {
    kBof2 = 0x0009,
    kBof3 = 0x0209,
    kBof4 = 0x0409,
    kBof = 0x0809, // BIFF5 and BIFF8
    kEof = 0x000A,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kFormat23 = 0x001E,
    kFormat = 0x041E,
    kXf3 = 0x0243,
    kXf4 = 0x0443,
    kXf = 0x00E0,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kNumber = 0x0203,
    kRk = 0x027E,
    kMulRk = 0x00BD,
    kLabel = 0x0204,
    kRString = 0x00D6,
    kLabelSst = 0x00FD,
    kBoolErr = 0x0205,
    kFormula = 0x0006,
    kFormula3 = 0x0206,
    kFormula4 = 0x0406,
    kString = 0x0207,
    kShrFmla = 0x04BC,
    kArray = 0x0221,
    kTable = 0x0236,
};

// A little-endian reader over bytes that may be split into pieces: one record and the
// CONTINUE records after it. Plain reads run on across a piece boundary; character data
// is read piece by piece by the string reader (BiffStrings).
class ByteCursor {
public:
    ByteCursor() = default;
    ByteCursor(const uint8_t *data, size_t size) { m_pieces.push_back({data, size}); }
    void addPiece(const uint8_t *data, size_t size) { m_pieces.push_back({data, size}); }

    bool u8(uint8_t &v);
    bool u16(uint16_t &v);
    bool u32(uint32_t &v);
    bool f64(double &v);
    bool bytes(void *out, size_t n);
    bool skip(size_t n);

    // Bytes left in the current piece and in all pieces.
    size_t leftInPiece() const;
    size_t left() const;
    // Moves to the start of the next piece when the current one is used up; false at the end.
    bool nextPiece();
    bool atPieceEnd() const { return leftInPiece() == 0; }
    // Takes up to `n` bytes of the current piece without crossing into the next.
    const uint8_t *takeInPiece(size_t n);

private:
    struct Piece {
        const uint8_t *data;
        size_t size;
    };
    std::vector<Piece> m_pieces;
    size_t m_piece = 0;
    size_t m_offset = 0;
};

struct Record {
    uint16_t type = 0;
    size_t offset = 0; // of the record header in the stream
    const uint8_t *data = nullptr;
    size_t size = 0;
    ByteCursor cursor() const { return ByteCursor(data, size); }
};

// Walks the records of a stream from a start offset. next() fails at the end of the stream
// and on a record whose length runs past it (damaged() tells the two apart).
class RecordWalker {
public:
    RecordWalker(const QByteArray &stream, size_t start);
    bool next(Record &record);
    bool damaged() const { return m_damaged; }
    // The type of the record next() would give, or 0 when there is none.
    uint16_t peekType() const;
    // next() and then every CONTINUE record after it, as one cursor.
    bool nextContinued(Record &record, ByteCursor &cursor);

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos;
    bool m_damaged = false;
};

} // namespace biff
