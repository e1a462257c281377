#pragma once
// The lines of a delimited text file, read a piece at a time so the whole file is never held.
//
// A first pass (`TextLines::scan`) looks through the whole file and tells how its lines end
// and how its characters are written; the second (`TextLines`) gives the lines.
// - Line ends: a file that holds a CR LF pair ends its lines only at CR LF pairs (a lone LF
//   is part of a value, as in files from Windows programs); a file without one ends them at
//   every LF (files from Linux tools). The empty text after the last line end is no line.
// - Characters: a UTF-8 byte-order mark marks UTF-8; UTF-16 (byte-order mark FF FE or FE FF,
//   or none but a zero byte beside the first character, as in the spreadsheets' "Unicode
//   Text") is turned into UTF-8 as it is read. Without either, bytes that are valid UTF-8 and
//   hold a character beyond ASCII are UTF-8; anything else is Windows-1252.
#include <QByteArrayView>
#include <QStringConverter>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

// What the first pass found.
struct TextShape {
    bool crlf = false; // lines end at CR LF pairs only; else at every LF
    bool utf8 = false; // the characters are UTF-8 (after any UTF-16 was turned into it)
    size_t lines = 0;  // in the way the lines end
    // The 1-based line of the first zero byte (a zero character in UTF-16), if there is one.
    std::optional<size_t> zeroByteLine;
};

// The file's bytes a piece at a time after its byte-order mark, UTF-16 turned into UTF-8.
class TextPieces {
public:
    explicit TextPieces(QIODevice &device);
    ~TextPieces();
    // Whether a byte-order mark or UTF-16 said the text is UTF-8.
    bool markedUtf8() const { return m_marked; }
    // Appends the next piece to `buffer`; false at the end of the file.
    bool readInto(std::vector<char> &buffer);

private:
    QIODevice &m_device;
    QByteArray m_head; // bytes read to tell the encoding that belong to the text
    std::unique_ptr<QStringDecoder> m_utf16;
    QString m_pendingHalf; // a high surrogate at the end of the last piece
    bool m_marked = false;
};

class TextLines {
public:
    // Reads the whole device from where it stands; the caller seeks back before reading lines.
    static TextShape scan(QIODevice &device);

    TextLines(QIODevice &device, bool crlf);

    // The next line without its line end, valid until the next call; false after the last.
    bool next(QByteArrayView &line);

private:
    bool readPiece();

    TextPieces m_pieces;
    bool m_crlf;
    std::vector<char> m_buffer; // the current line and what has been read after it
    qsizetype m_start = 0;      // where the current line begins
    qsizetype m_scanned = 0;    // searched up to here for a line end
    bool m_finished = false;
};
