#pragma once
// The messages between a source reader running in its own process and the program: the
// table list, a table, an error, and the request for a table; and a decoded metafile. Each message is one frame:
// a little-endian u32 length, then that many bytes (a kind byte and its payload).
//
//   string  u32 count of UTF-16 units, the units
//   Tables  u32 n, n x (string name, string type)
//   Table   u32 columns, columns x (string name, u8 SourceType),
//           u32 rows, rows x (u32 values, values x value)
//   value   u8 SourceValue::Kind; Boolean/Integer/Real: f64; Date: f64, string; Text: string
//   Error   u32 code, string description
//   ReadTable string table name
//   Picture u32 width, u32 height, width x height little-endian u32 ARGB pixels (rows top
//           down; 0 x 0: the picture couldn't be decoded)
//
// The decoder trusts nothing: every count is checked against the bytes left before
// anything is allocated for it, and a frame must be used up exactly.
#include "data/table/SourceReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <cstdint>

namespace SourceFrames {
enum class Kind : uint8_t { Tables = 1, Table = 2, Error = 3, ReadTable = 4, Picture = 5 };

// The largest frame either side accepts: far above any table the cell budget lets through.
constexpr uint32_t kMaxFrameBytes = 1u << 30;
constexpr qsizetype kLengthBytes = 4;

QByteArray encodeTables(const std::vector<SourceTableEntry> &tables);
QByteArray encodeTable(const SourceTable &table);
QByteArray encodeError(const SourceError &error);
QByteArray encodeReadTable(const QString &table);
// A picture as 32-bit ARGB; a null one as 0 x 0. One too large for a frame is sent as 0 x 0.
QByteArray encodePicture(const QImage &picture);

enum class FrameStatus { Incomplete, Complete, Malformed };
// Looks at the start of `buffer`: whether a whole frame is there, and its body (kind byte
// and payload, a view into `buffer`). A length of 0 or above kMaxFrameBytes is malformed.
FrameStatus peekFrame(QByteArrayView buffer, QByteArrayView &body);
// The body's length announced by a frame's first four bytes.
uint32_t frameLength(QByteArrayView buffer);

struct Message {
    Kind kind = Kind::Error;
    std::vector<SourceTableEntry> tables;
    SourceTable table;
    SourceError error;
    QString tableName;
    QImage picture; // Format_ARGB32
};
// False when the body is not exactly one well-formed message.
bool decode(QByteArrayView body, Message &out);
} // namespace SourceFrames
