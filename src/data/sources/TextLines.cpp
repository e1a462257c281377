/*
 * Reads a text device in pieces and either measures its shape or splits it into lines. TextPieces
 * tells the encoding from the first bytes and serves both passes: scan() counts line ends both
 * ways, since only the end of the file settles which way holds, and next() splits in the way its
 * caller passes in. Pieces are cut anywhere, so state is carried over each cut: UTF-8 bytes still
 * due, half a surrogate pair, the last bytes seen, the search position. Each pass must start at
 * the beginning of the device, where the byte-order mark is.
 */
#include "data/sources/TextLines.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace {
constexpr qsizetype kPieceBytes = 64 * 1024;

// Checks bytes for UTF-8 a piece at a time (a character may span two pieces): the shortest
// form only, no surrogates, nothing beyond U+10FFFF.
class Utf8Check {
public:
    // The lead byte sets how many bytes must follow and the range of the first of them, which
    // rules out overlong forms and surrogates: E0 80 fails because E0 asks for A0 to BF. m_pending
    // outlives the call, so C3 at the end of one piece and A9 at the start of the next make one
    // valid character.
    void feed(const unsigned char *p, size_t n)
    {
        for (size_t i = 0; i < n && m_valid; ++i) {
            const unsigned char b = p[i];
            if (m_pending > 0) {
                if (b < m_low || b > m_high) {
                    m_valid = false;
                    return;
                }
                // Only the byte right after the lead has a narrowed range; later ones may be
                // anything from 80 to BF.
                m_low = 0x80;
                m_high = 0xBF;
                --m_pending;
                continue;
            }
            if (b < 0x80)
                continue;
            m_beyondAscii = true;
            if (b >= 0xC2 && b <= 0xDF)
                expect(1, 0x80, 0xBF);
            else if (b == 0xE0)
                expect(2, 0xA0, 0xBF);
            else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
                expect(2, 0x80, 0xBF);
            else if (b == 0xED)
                expect(2, 0x80, 0x9F);
            else if (b == 0xF0)
                expect(3, 0x90, 0xBF);
            else if (b >= 0xF1 && b <= 0xF3)
                expect(3, 0x80, 0xBF);
            else if (b == 0xF4)
                expect(3, 0x80, 0x8F);
            else
                m_valid = false;
        }
    }
    // Valid UTF-8 to its end that holds a character beyond ASCII.
    bool isUtf8Text() const { return m_valid && m_pending == 0 && m_beyondAscii; }

private:
    void expect(int pending, unsigned char low, unsigned char high)
    {
        m_pending = pending;
        m_low = low;
        m_high = high;
    }

    bool m_valid = true;
    bool m_beyondAscii = false;
    int m_pending = 0; // continuation bytes still due
    unsigned char m_low = 0x80, m_high = 0xBF;
};
} // namespace

TextPieces::TextPieces(QIODevice &device) : m_device(device)
{
    // The encoding is told by the first bytes.
    m_head = m_device.read(3);
    if (m_head.startsWith("\xEF\xBB\xBF")) {
        m_marked = true;
        m_head.clear();
    } else if (m_head.startsWith("\xFF\xFE") || m_head.startsWith("\xFE\xFF")) {
        m_marked = true;
        m_utf16 = std::make_unique<QStringDecoder>(m_head[0] == '\xFF' ? QStringConverter::Utf16LE
                                                                       : QStringConverter::Utf16BE);
        // The mark is dropped but a third byte, already read, is text and stays for the first
        // piece.
        m_head.remove(0, 2);
    } else if (m_head.size() >= 2 && (m_head[0] == 0) != (m_head[1] == 0)) {
        // Exactly one zero among the first two bytes tells the byte order: 41 00 is little-endian,
        // 00 41 big-endian. Nothing is removed, as both bytes are text.
        m_marked = true;
        m_utf16 =
            std::make_unique<QStringDecoder>(m_head[1] == 0 ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    }
}

TextPieces::~TextPieces() = default;

bool TextPieces::readInto(std::vector<char> &buffer)
{
    for (;;) {
        QByteArray piece = m_device.read(kPieceBytes);
        // The bytes read by the constructor go first. A file of three bytes or fewer may be held
        // in them entirely, so this comes before the test for the end.
        if (!m_head.isEmpty()) {
            piece.prepend(m_head);
            m_head.clear();
        }
        if (piece.isEmpty())
            return false;
        if (!m_utf16) {
            buffer.insert(buffer.end(), piece.begin(), piece.end());
            return true;
        }
        // The decoder keeps its state between calls, so a code unit cut in two is completed by the
        // next piece.
        QString text = m_pendingHalf + QString(m_utf16->decode(piece));
        m_pendingHalf.clear();
        // The first half of a pair waits for the second, which the next piece holds.
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            m_pendingHalf = text.back();
            text.chop(1);
        }
        if (text.isEmpty())
            continue; // an odd byte waits for its pair
        const QByteArray utf8 = text.toUtf8();
        buffer.insert(buffer.end(), utf8.begin(), utf8.end());
        return true;
    }
}

TextShape TextLines::scan(QIODevice &device)
{
    TextPieces pieces(device);
    Utf8Check check;
    // Feeds include those within pairs: "a\r\nb\nc" has 1 pair and 2 feeds.
    size_t pairs = 0, feeds = 0;
    std::optional<size_t> zeroAfterPairs, zeroAfterFeeds;
    char last = 0, beforeLast = 0;
    bool any = false;
    std::vector<char> buffer;
    while (pieces.readInto(buffer)) {
        const char *p = buffer.data();
        const size_t n = buffer.size();
        // Must run before the totals take in this piece, as it adds only the line ends ahead of
        // the zero byte to those of the earlier pieces.
        if (!zeroAfterPairs) {
            if (const void *zero = std::memchr(p, '\0', n)) {
                // Line ends before the zero byte, counted both ways.
                const char *z = static_cast<const char *>(zero);
                size_t pairsBefore = pairs + (last == '\r' && z > p && p[0] == '\n' ? 1 : 0);
                for (const char *q = p + 1; q < z; ++q)
                    pairsBefore += (q[-1] == '\r' && *q == '\n') ? 1 : 0;
                zeroAfterPairs = pairsBefore;
                zeroAfterFeeds = feeds + size_t(std::count(p, z, '\n'));
            }
        }
        if (n > 0) {
            // A pair split between two pieces is counted here; the loop below sees only pairs that
            // lie wholly in this one.
            pairs += (last == '\r' && p[0] == '\n') ? 1 : 0;
            for (const char *q = p; q + 1 < p + n;) {
                // The last byte is left out of the search so that q[1] stays inside the buffer; a
                // CR there is remembered in `last`.
                const void *cr = std::memchr(q, '\r', size_t(p + n - 1 - q));
                if (!cr)
                    break;
                q = static_cast<const char *>(cr);
                if (q[1] == '\n')
                    ++pairs;
                ++q;
            }
            feeds += size_t(std::count(p, p + n, '\n'));
            if (!pieces.markedUtf8())
                check.feed(reinterpret_cast<const unsigned char *>(p), n);
            // Set before `last` changes: for a piece of one byte, the byte before it is the last
            // one of the previous piece.
            beforeLast = n >= 2 ? p[n - 2] : last;
            last = p[n - 1];
            any = true;
        }
        // readInto() appends, so without this the same bytes would be counted again.
        buffer.clear();
    }
    TextShape shape;
    shape.crlf = pairs > 0;
    shape.utf8 = pieces.markedUtf8() || check.isUtf8Text();
    const bool endsWithLineEnd = shape.crlf ? (beforeLast == '\r' && last == '\n') : last == '\n';
    // Text after the last line end is one more line. With pairs, "a\r\nb\n" has 2 lines, since its
    // final lone LF belongs to the second.
    shape.lines = (shape.crlf ? pairs : feeds) + (any && !endsWithLineEnd ? 1 : 0);
    if (zeroAfterPairs)
        shape.zeroByteLine = (shape.crlf ? *zeroAfterPairs : *zeroAfterFeeds) + 1;
    return shape;
}

TextLines::TextLines(QIODevice &device, bool crlf) : m_pieces(device), m_crlf(crlf) {}

// Searches from m_scanned, not from m_start, so a long line that spans many pieces isn't searched
// again from its beginning. The view points into m_buffer, which the next call may shift or
// reallocate.
bool TextLines::next(QByteArrayView &line)
{
    if (m_finished)
        return false;
    for (;;) {
        const char *p = m_buffer.data();
        const qsizetype n = qsizetype(m_buffer.size());
        if (m_crlf) {
            for (qsizetype i = m_scanned; i + 1 < n;) {
                const void *cr = std::memchr(p + i, '\r', size_t(n - 1 - i));
                if (!cr)
                    break;
                i = static_cast<const char *>(cr) - p;
                if (p[i + 1] == '\n') {
                    line = QByteArrayView(p + m_start, i - m_start);
                    m_start = m_scanned = i + 2;
                    return true;
                }
                ++i;
            }
            // For "ab\r" the search resumes at index 2, the CR. The maximum keeps the position
            // from falling before m_start when all of the buffer has been given out.
            m_scanned = std::max(m_start, n - 1); // a CR at the end may pair with an LF still to come
        } else if (m_scanned < n) {
            if (const void *lf = std::memchr(p + m_scanned, '\n', size_t(n - m_scanned))) {
                const qsizetype i = static_cast<const char *>(lf) - p;
                line = QByteArrayView(p + m_start, i - m_start);
                m_start = m_scanned = i + 1;
                return true;
            }
            m_scanned = n;
        }
        if (!readPiece()) {
            // Set before the last line is returned, so the call after it ends at once.
            m_finished = true;
            // The text after the last line end is a line only when there is some.
            line = QByteArrayView(m_buffer.data() + m_start, qsizetype(m_buffer.size()) - m_start);
            return !line.isEmpty();
        }
    }
}

// Appends the next piece of the file after dropping the lines already given; false at the end.
bool TextLines::readPiece()
{
    // Called only when the buffer holds no further line end, so what is kept is the start of one
    // unfinished line. Both positions move with it: start 10 and scanned 14 become 0 and 4.
    if (m_start > 0) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + m_start);
        m_scanned -= m_start;
        m_start = 0;
    }
    return m_pieces.readInto(m_buffer);
}
