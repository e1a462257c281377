/*
 * Splits an XML document into start tags, end tags and text, read piece by piece from a device or
 * from a buffer held by the caller. next() drops the previous token, looks at the first bytes
 * after it and hands over to the scan method for that markup, while fill() brings in more input
 * and checks that it is UTF-8. The names, texts and attribute values handed out are views, good
 * only until the following call of next(). Offsets are counted from m_pos because fill() may move
 * the buffered bytes. Error and End are final: once reached, they are returned again by later
 * calls.
 */
#include "data/sources/XmlScanner.h"

#include <QIODevice>
#include <cstring>

namespace {
// A read from the stream; a token longer than this grows the buffer.
constexpr qsizetype kPiece = 64 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Letters, digits and the punctuation XML names allow; bytes of UTF-8 sequences pass.
bool isNameByte(uchar c)
{
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == ':';
}

// Splits a qualified name at its colon; false for a name that isn't one.
bool splitName(QByteArrayView name, QByteArrayView &prefix, QByteArrayView &local)
{
    // "a:b" gives the prefix a and the local name b, and "b" gives an empty prefix, while ":b",
    // "a:" and "a:b:c" are refused. Both results are views into `name`.
    if (name.isEmpty())
        return false;
    const uchar first = uchar(name[0]);
    if ((first >= '0' && first <= '9') || first == '-' || first == '.' || first == ':')
        return false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isNameByte(uchar(name[i])))
            return false;
        if (name[i] == ':') {
            if (colon >= 0)
                return false;
            colon = i;
        }
    }
    if (colon == name.size() - 1)
        return false;
    prefix = colon < 0 ? QByteArrayView() : name.first(colon);
    local = colon < 0 ? name : name.sliced(colon + 1);
    return true;
}

bool isXmlChar(uint32_t c)
{
    // The characters XML 1.0 allows. This matters for numeric entities, which could otherwise name
    // a NUL, a surrogate or a code past the end of Unicode.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void appendUtf8(QByteArray &out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The character an entity (what lies between '&' and ';') stands for; false for none.
bool entityChar(QByteArrayView name, uint32_t &c)
{
    if (name == "amp")
        c = '&';
    else if (name == "lt")
        c = '<';
    else if (name == "gt")
        c = '>';
    else if (name == "quot")
        c = '"';
    else if (name == "apos")
        c = '\'';
    else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const QByteArrayView number = name.sliced(hex ? 2 : 1);
        // Eight hex digits just fill 32 bits and eight decimal ones stay below 100,000,000, so `c`
        // can't wrap. As an example, "#x41" gives 4 * 16 + 1 = 65, the letter A.
        if (number.isEmpty() || number.size() > 8)
            return false;
        c = 0;
        for (const char d : number) {
            uint32_t v = 0;
            if (d >= '0' && d <= '9')
                v = uint32_t(d - '0');
            else if (hex && d >= 'a' && d <= 'f')
                v = uint32_t(d - 'a' + 10);
            else if (hex && d >= 'A' && d <= 'F')
                v = uint32_t(d - 'A' + 10);
            else
                return false;
            c = c * (hex ? 16 : 10) + v;
        }
        return isXmlChar(c);
    } else {
        return false;
    }
    return true;
}

// Whether raw text or an attribute value must be decoded (entities, line ends, blanks).
bool needsDecoding(QByteArrayView raw, bool attribute)
{
    // A '<' in an attribute value needs no decoding but is sent on to decodeInto, which refuses
    // it.
    for (const char c : raw)
        if (c == '&' || c == '\r' || (attribute && (c == '\t' || c == '\n' || c == '<')))
            return true;
    return false;
}
} // namespace

XmlScanner::XmlScanner(QIODevice &input, std::vector<QByteArray> namespaces)
    : m_input(&input), m_namespaces(std::move(namespaces))
{
    // Nothing is read yet; the first call of next() does that.
    m_buffer.resize(kPiece);
    m_data = m_buffer.constData();
}

XmlScanner::XmlScanner(QByteArrayView document, std::vector<QByteArray> namespaces)
    : m_data(document.data()), m_end(document.size()), m_atEof(true), m_namespaces(std::move(namespaces))
{
    // The whole document is checked at once, and a fault shows as Error on the first next(). The
    // bytes are not copied, so they must outlive the scanner.
    m_checked = checkEncoding(0, m_end) ? m_end : -1;
}

// UTF-8 without control characters from `from` up to an incomplete sequence at `to` (more
// bytes may complete it); m_checked is where checking stopped, false on a fault.
bool XmlScanner::checkEncoding(qsizetype from, qsizetype to)
{
    const auto *p = reinterpret_cast<const uchar *>(m_data);
    qsizetype i = from;
    while (i < to) {
        // Eight bytes at a time while they are all printable ASCII.
        uint64_t word;
        // Subtracting 0x20 sets the top bit of a byte below 0x20, and or-ing in the word itself
        // catches bytes from 0x80 up. A zero under the mask thus means eight bytes from 0x20 to
        // 0x7F. A borrow out of a low byte can't hide a fault, as that byte has already set its
        // own top bit. Tabs and line ends fail the test and are handled singly below.
        while (i + 8 <= to &&
               (std::memcpy(&word, p + i, 8), (((word - 0x2020202020202020ull) | word) & 0x8080808080808080ull) == 0))
            i += 8;
        if (i >= to)
            break;
        const uchar c = p[i];
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            ++i;
            continue;
        }
        int n = 0;
        // The second byte has a narrower range after some lead bytes: E0 and F0 would otherwise
        // allow overlong forms, ED surrogates, and F4 codes beyond U+10FFFF.
        uchar lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            n = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 2, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 3, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        else
            return false;
        // The bytes that are there are checked even if the sequence is cut off, so a wrong one is
        // found without waiting for more input.
        for (int k = 1; k <= n && i + k < to; ++k) {
            const uchar b = p[i + k];
            if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF))
                return false;
        }
        // With E2 82 as the last two bytes, n is 2 and the third byte is still to come: m_checked
        // stays on E2 and the next fill() checks from there. At the end of the input the same
        // state is a fault.
        if (i + n >= to) {
            m_checked = i;
            return !m_atEof;
        }
        i += n + 1;
    }
    m_checked = i;
    return true;
}

// Reads more of the stream after what is buffered; false at its end or on a fault (then
// m_checked is -1).
bool XmlScanner::fill()
{
    if (m_atEof || m_checked < 0)
        return false;
    // Drops what has been used, so that the buffer holds just the token in hand and what follows
    // it. Pointers into the buffer are worthless after this, while offsets from m_pos stay right.
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, size_t(m_end - m_pos));
        m_end -= m_pos;
        m_checked -= m_pos;
        m_pos = 0;
    }
    // Leaves room for at least one more piece, so a long token makes the buffer grow with each
    // read. Resizing may move the bytes, which is why m_data is set anew after it.
    if (m_buffer.size() - m_end < kPiece)
        m_buffer.resize(m_end + kPiece);
    m_data = m_buffer.constData();
    const qint64 got = m_input->read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got <= 0) {
        m_atEof = true;
        // At the end of the stream, unchecked bytes are a character cut off in the middle.
        if (got < 0 || m_checked != m_end)
            m_checked = -1;
        return false;
    }
    m_end += got;
    // Starts at m_checked and not at the new bytes, so that a character split between two reads is
    // seen whole.
    if (!checkEncoding(m_checked, m_end))
        m_checked = -1;
    return m_checked >= 0;
}

// The offset from m_pos of the next `c` at or after `from`, reading on as needed; -1 if none.
qsizetype XmlScanner::find(char c, qsizetype from)
{
    for (;;) {
        if (m_pos + from < m_end) {
            const void *hit = std::memchr(m_data + m_pos + from, c, size_t(m_end - m_pos - from));
            if (hit)
                return static_cast<const char *>(hit) - (m_data + m_pos);
            // What is buffered has been searched, so after the next read the search goes on with
            // the new bytes.
            from = m_end - m_pos;
        }
        if (!fill())
            return -1;
    }
}

qsizetype XmlScanner::findSequence(std::string_view s, qsizetype from)
{
    for (;;) {
        const qsizetype at = find(s[0], from);
        if (at < 0)
            return -1;
        // The rest of the sequence may not have been read yet.
        while (m_end - m_pos < at + qsizetype(s.size()))
            if (!fill())
                return -1;
        if (std::memcmp(m_data + m_pos + at, s.data(), s.size()) == 0)
            return at;
        // Goes on by a single byte because matches may overlap: in "--->" the search for "-->"
        // fails at 0 and succeeds at 1.
        from = at + 1;
    }
}

// The offset of the '>' that ends the tag starting at m_pos (outside quoted values); -1
// when the document ends first or a '<' comes before it.
qsizetype XmlScanner::findTagEnd(qsizetype from)
{
    // Holds the quote that opened the current value, or 0 outside one, so <a b=">"> ends at its
    // second '>'. Both `quote` and `i` carry over a fill(), and no byte is looked at twice.
    char quote = 0;
    qsizetype i = from;
    for (;;) {
        for (; m_pos + i < m_end; ++i) {
            const char c = m_data[m_pos + i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '>') {
                return i;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '<') {
                return -1;
            }
        }
        if (!fill())
            return -1;
    }
}

XmlScanner::Token XmlScanner::fail()
{
    // Clears the views so that nothing of the broken token can be read afterwards.
    m_attributes.clear();
    m_local = m_text = {};
    return m_token = Token::Error;
}

XmlScanner::Token XmlScanner::next()
{
    // Lets a helper such as skipElement stop at Error or End and its caller meet the same token
    // again.
    if (m_token == Token::Error || m_token == Token::End)
        return m_token;
    // The element that the last token closed is removed only now: m_local points into m_names,
    // which popElement cuts back.
    if (m_popPending) {
        m_popPending = false;
        popElement();
    }
    m_attributes.clear();
    m_text = {};
    // <a/> is reported as a start tag and then as this made-up end tag. It uses no input;
    // m_tokenLength still covers the tag, which is passed over on the call after this one.
    if (m_selfClosing) {
        m_selfClosing = false;
        const OpenElement &top = m_open.back();
        m_local = QByteArrayView(m_names.data() + top.localAt, qsizetype(top.nameAt + top.nameLength - top.localAt));
        m_namespace = top.ns;
        m_popPending = true;
        return m_token = Token::EndElement;
    }
    // The last token is given up only here, so its views stayed usable until this call.
    m_pos += m_tokenLength;
    m_tokenLength = 0;
    if (m_token == Token::None) {
        // A byte-order mark may open the document.
        while (m_end - m_pos < 3 && fill()) {
        }
        if (m_end - m_pos >= 3 && std::memcmp(m_data + m_pos, "\xEF\xBB\xBF", 3) == 0)
            m_pos += 3;
    }
    for (;;) {
        if (m_checked < 0)
            return fail();
        // The end of the input is a proper end only if a root element was seen and has been
        // closed.
        if (m_pos >= m_end && !fill()) {
            if (m_checked < 0 || !m_open.empty() || !m_seenRoot)
                return fail();
            return m_token = Token::End;
        }
        if (m_data[m_pos] != '<') {
            const qsizetype lt = find('<', 0);
            // find() gives -1 for a fault in the encoding as well as for the end of the input; the
            // fault has to be sorted out first.
            if (m_checked < 0)
                return fail();
            if (m_open.empty()) { // outside the root element only blanks
                const qsizetype length = lt < 0 ? m_end - m_pos : lt;
                for (qsizetype i = 0; i < length; ++i)
                    if (!isBlank(m_data[m_pos + i]))
                        return fail();
                m_pos += length;
                continue;
            }
            if (lt < 0)
                return fail(); // cut short inside an element
            return scanText(lt);
        }
        // Nine bytes are the length of "<![CDATA[", the longest opening compared below. Near the
        // end of the document there may be fewer, and startsWith then simply fails for the longer
        // ones.
        while (m_end - m_pos < 9 && fill()) {
        }
        const QByteArrayView head(m_data + m_pos, std::min<qsizetype>(9, m_end - m_pos));
        if (head.startsWith("</")) {
            const qsizetype end = find('>', 2);
            return end < 0 ? fail() : scanEndTag(end);
        }
        if (head.startsWith("<?")) {
            const qsizetype end = findSequence("?>", 2);
            if (end < 0 || !scanDeclaration(end))
                return fail();
            m_pos += end + 2;
            continue;
        }
        if (head.startsWith("<!--")) {
            const qsizetype end = findSequence("-->", 4);
            if (end < 0)
                return fail();
            m_pos += end + 3;
            continue;
        }
        if (head.startsWith("<![CDATA[")) {
            const qsizetype end = findSequence("]]>", 9);
            if (end < 0 || m_open.empty())
                return fail();
            const QByteArrayView raw(m_data + m_pos + 9, end - 9);
            m_textScratch.clear();
            // In CR LF the CR is dropped and the LF kept, and a lone CR becomes an LF. Entities
            // stay as written, since CDATA knows none.
            for (qsizetype i = 0; i < raw.size(); ++i) // line ends become line feeds
                if (raw[i] != '\r')
                    m_textScratch += raw[i];
                else if (i + 1 == raw.size() || raw[i + 1] != '\n')
                    m_textScratch += '\n';
            m_text = m_textScratch;
            m_tokenLength = end + 3;
            return m_token = Token::Text;
        }
        if (head.startsWith("<!"))
            return fail(); // a DOCTYPE, or no markup at all
        const qsizetype end = findTagEnd(1);
        return end < 0 ? fail() : scanStartTag(end);
    }
}

XmlScanner::Token XmlScanner::scanText(qsizetype length)
{
    const QByteArrayView raw(m_data + m_pos, length);
    m_tokenLength = length;
    // Plain text is handed out straight from the buffer; only text with entities or carriage
    // returns is copied.
    if (!needsDecoding(raw, false)) {
        m_text = raw;
    } else {
        if (!decodeInto(raw, false, m_textScratch))
            return fail();
        m_text = m_textScratch;
    }
    return m_token = Token::Text;
}

XmlScanner::Token XmlScanner::scanStartTag(qsizetype end)
{
    if (m_open.empty() && m_seenRoot)
        return fail(); // a second root element
    // Good for the whole method: the tag is complete in the buffer, so nothing below calls fill().
    const char *p = m_data + m_pos;
    const bool selfClosing = p[end - 1] == '/';
    const qsizetype stop = selfClosing ? end - 1 : end;
    qsizetype i = 1;
    while (i < stop && !isBlank(p[i]))
        ++i;
    const QByteArrayView qualified(p + 1, i - 1);
    QByteArrayView prefix, local;
    if (!splitName(qualified, prefix, local))
        return fail();
    // The level of this element, 1 for the root. Its namespace declarations carry it so that
    // popElement can find them.
    const size_t depth = m_open.size() + 1;
    bool declared = false;
    size_t decoded = 0;
    for (;;) {
        const qsizetype blanks = i;
        while (i < stop && isBlank(p[i]))
            ++i;
        if (i >= stop)
            break;
        if (i == blanks)
            return fail(); // attributes are set apart by blanks
        const qsizetype nameStart = i;
        while (i < stop && p[i] != '=' && !isBlank(p[i]))
            ++i;
        const QByteArrayView name(p + nameStart, i - nameStart);
        while (i < stop && isBlank(p[i]))
            ++i;
        if (i >= stop || p[i] != '=')
            return fail();
        ++i;
        while (i < stop && isBlank(p[i]))
            ++i;
        if (i >= stop || (p[i] != '"' && p[i] != '\''))
            return fail();
        const char quote = p[i++];
        const auto *close = static_cast<const char *>(std::memchr(p + i, quote, size_t(stop - i)));
        if (!close)
            return fail();
        Attribute a{{}, {}, QByteArrayView(p + i, close - (p + i)), -1};
        i = close - p + 1;
        if (!splitName(name, a.prefix, a.local))
            return fail();
        // The decoded strings are kept in slots reused from tag to tag. An attribute notes the
        // slot's number and not a pointer, because adding a slot may move the others.
        if (needsDecoding(a.raw, true)) {
            if (decoded == m_decoded.size())
                m_decoded.emplace_back();
            if (!decodeInto(a.raw, true, m_decoded[decoded]))
                return fail();
            a.decoded = qsizetype(decoded++);
        }
        for (const Attribute &other : m_attributes)
            if (other.local == a.local && other.prefix == a.prefix)
                return fail(); // an attribute given twice
        if (a.prefix.isEmpty() && a.local == "xmlns") {
            declared = true;
            if (!declare({}, decodedValue(a), depth))
                return fail();
        } else if (a.prefix == "xmlns") {
            declared = true;
            if (!declare(a.local, decodedValue(a), depth))
                return fail();
        }
        m_attributes.push_back(a);
    }
    // The element's own prefix is looked up only after all attributes are read, since the tag may
    // declare it itself, as in <x:a xmlns:x="...">.
    if (declared)
        rebuildBindings();
    bool bound = false;
    const int ns = resolve(prefix, bound);
    if (!bound && !prefix.isEmpty())
        return fail(); // a prefix nothing declares
    // The names of the open elements lie end to end in m_names and are kept as offsets, as
    // appending may move the string. For "x:row" the local name starts at nameAt + 2.
    const size_t nameAt = m_names.size();
    m_names.append(qualified.data(), size_t(qualified.size()));
    m_open.push_back({nameAt, size_t(qualified.size()), nameAt + size_t(local.data() - qualified.data()), ns});
    m_seenRoot = true;
    m_local = local;
    m_namespace = ns;
    m_selfClosing = selfClosing;
    m_tokenLength = end + 1;
    return m_token = Token::StartElement;
}

XmlScanner::Token XmlScanner::scanEndTag(qsizetype end)
{
    if (m_open.empty())
        return fail();
    qsizetype stop = end;
    // Blanks may stand between the name and the '>', as in "</a >".
    while (stop > 2 && isBlank(m_data[m_pos + stop - 1]))
        --stop;
    const OpenElement &top = m_open.back();
    const QByteArrayView name(m_data + m_pos + 2, stop - 2);
    // Compared as written, prefix included, with the name stored by scanStartTag.
    if (name != QByteArrayView(m_names.data() + top.nameAt, qsizetype(top.nameLength)))
        return fail(); // not the end of the open element
    m_local = QByteArrayView(m_names.data() + top.localAt, qsizetype(top.nameAt + top.nameLength - top.localAt));
    m_namespace = top.ns;
    m_popPending = true;
    m_tokenLength = end + 1;
    return m_token = Token::EndElement;
}

// A processing instruction between "<?" and "?>" (`end`): the XML declaration's encoding
// must be UTF-8; others are skipped.
bool XmlScanner::scanDeclaration(qsizetype end)
{
    const QByteArrayView body(m_data + m_pos + 2, end - 2);
    // An instruction such as "xml-stylesheet" is not the declaration; it only needs a name right
    // after the "<?".
    if (!body.startsWith("xml") || (body.size() > 3 && !isBlank(body[3])))
        return !body.isEmpty() && !isBlank(body[0]);
    const qsizetype at = body.indexOf("encoding");
    // Without an encoding the document counts as UTF-8, the default of XML.
    if (at < 0)
        return true;
    qsizetype i = at + 8;
    while (i < body.size() && (isBlank(body[i]) || body[i] == '='))
        ++i;
    if (i >= body.size() || (body[i] != '"' && body[i] != '\''))
        return false;
    const qsizetype close = body.indexOf(body[i], i + 1);
    // Testing `close > i` also covers -1, a value whose closing quote is missing.
    return close > i && body.sliced(i + 1, close - i - 1).compare("UTF-8", Qt::CaseInsensitive) == 0;
}

bool XmlScanner::decodeInto(QByteArrayView raw, bool attribute, QByteArray &out)
{
    out.clear();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '&') {
            const qsizetype semicolon = raw.indexOf(';', i + 1);
            uint32_t ch = 0;
            // The distance of 12 leaves room for 11 characters; the longest entity accepted, "#x"
            // with eight digits, has 10. The limit keeps a stray '&' from reaching for a distant
            // semicolon.
            if (semicolon < 0 || semicolon - i > 12 || !entityChar(raw.sliced(i + 1, semicolon - i - 1), ch))
                return false;
            appendUtf8(out, ch);
            i = semicolon;
        } else if (c == '\r') {
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
            out += attribute ? ' ' : '\n';
        } else if (attribute && (c == '\t' || c == '\n')) {
            // Tabs and line ends written as such become blanks in an attribute. One written as
            // "&#10;" takes the first branch and is kept.
            out += ' ';
        } else if (attribute && c == '<') {
            return false;
        } else {
            out += c;
        }
    }
    return true;
}

bool XmlScanner::declare(QByteArrayView prefix, QByteArrayView uri, size_t depth)
{
    // Only the default namespace may be taken back with an empty URI, and "xmlns" itself can't be
    // bound.
    if (!prefix.isEmpty() && (uri.isEmpty() || prefix == "xmlns"))
        return false;
    // A namespace is its index in the list given to the constructor, so callers compare numbers
    // and not URIs. Those not in the list share kOtherNamespace.
    int ns = uri.isEmpty() ? kNoNamespace : kOtherNamespace;
    for (size_t k = 0; k < m_namespaces.size(); ++k)
        if (m_namespaces[k] == uri)
            ns = int(k);
    m_bindings.push_back({std::string(prefix.data(), size_t(prefix.size())), ns, depth});
    return true;
}

void XmlScanner::rebuildBindings()
{
    m_inScope.clear();
    // The list runs from the outermost element inwards, so a later entry overwrites an earlier one
    // and the innermost declaration of a prefix wins.
    for (const Binding &b : m_bindings)
        m_inScope[std::string_view(b.prefix)] = b.ns;
}

int XmlScanner::resolve(QByteArrayView prefix, bool &bound) const
{
    bound = true;
    // The prefix "xml" is bound without a declaration.
    if (prefix == "xml")
        return kOtherNamespace;
    const auto it = m_inScope.find(std::string_view(prefix.data(), size_t(prefix.size())));
    if (it != m_inScope.end())
        return it->second;
    bound = false;
    // An element without a prefix and without a default namespace is in none, which is no fault;
    // scanStartTag refuses just the unbound prefix.
    return prefix.isEmpty() ? kNoNamespace : kOtherNamespace;
}

void XmlScanner::popElement()
{
    // nameAt is the length m_names had before this element was opened.
    m_names.resize(m_open.back().nameAt);
    m_open.pop_back();
    bool changed = false;
    // Closing an element at level 2 leaves one open, so the declarations of level 2 go and those
    // of the root stay.
    while (!m_bindings.empty() && m_bindings.back().depth > m_open.size()) {
        m_bindings.pop_back();
        changed = true;
    }
    if (changed)
        rebuildBindings();
}

QByteArrayView XmlScanner::decodedValue(const Attribute &a) const
{
    return a.decoded < 0 ? a.raw : QByteArrayView(m_decoded[size_t(a.decoded)]);
}

bool XmlScanner::attribute(int ns, QByteArrayView local, QByteArrayView &value) const
{
    for (const Attribute &a : m_attributes) {
        if (a.local != local)
            continue;
        bool bound = false;
        // A default namespace doesn't reach attributes, so one without a prefix is in no namespace
        // whatever the element declares.
        const int ans = a.prefix.isEmpty() ? kNoNamespace : resolve(a.prefix, bound);
        if (ans == ns) {
            value = decodedValue(a);
            return true;
        }
    }
    return false;
}

QByteArrayView XmlScanner::attributeOr(int ns, QByteArrayView local, QByteArrayView fallback) const
{
    QByteArrayView value;
    return attribute(ns, local, value) ? value : fallback;
}

void XmlScanner::skipElement()
{
    // Expects the scanner to be on the element's start tag, which is the 1. A self-closing element
    // ends with its made-up end tag.
    for (int depth = 1; depth > 0;) {
        const Token t = next();
        if (t == Token::StartElement)
            ++depth;
        else if (t == Token::EndElement)
            --depth;
        else if (t != Token::Text)
            return;
    }
}

bool XmlScanner::nextStartElement()
{
    // Goes to the next child and returns false once the end tag of the enclosing element has been
    // read, or at End or Error. The caller must read each child to its end before calling again,
    // or that child's end tag would be taken for the parent's.
    for (;;) {
        const Token t = next();
        if (t == Token::StartElement)
            return true;
        if (t != Token::Text)
            return false;
    }
}
