/*
 * Turns the bytes of a vCard file into cards of decoded properties. Physical lines are read with
 * one line of look-ahead, joined into logical lines, parsed into a property and added to the card
 * being filled; the BEGIN and END lines steer a depth count that decides what is kept and when a
 * card is done. Properties that aren't wanted are dropped while their lines are joined, before any
 * parsing. The device is read forward, so repeated calls of next() give the cards in file order.
 */
#include "data/sources/VCardParser.h"

#include "platform/CodePage.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace {
bool isFoldBlank(char c) { return c == ' ' || c == '\t'; }

// Gives -1 for anything but a hex digit, which lets decodeQuotedPrintable() test both digits
// before it combines them.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Where the value starts: the first colon outside a quoted parameter value; -1 for none.
qsizetype valueColon(QByteArrayView line)
{
    // In TEL;TYPE="x:y":123 the colon at 11 is inside quotes, so the result is 14. A quote that is
    // never closed hides the colons after it, and parseProperty() then drops the line.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

// The parts of the text before the value, split at the semicolons outside quotes.
std::vector<QByteArrayView> headerParts(QByteArrayView header)
{
    // The parts are views into the caller's line, which must stay unchanged while they are used.
    // There is at least one part, even for an empty header, so parseProperty() may take front()
    // unchecked.
    std::vector<QByteArrayView> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < header.size(); ++i) {
        if (header[i] == '"')
            quoted = !quoted;
        else if (header[i] == ';' && !quoted) {
            parts.push_back(header.sliced(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(header.sliced(start));
    return parts;
}

// The property name of a line, upper case, without its group: the text up to the first
// semicolon or colon, after the last dot.
QByteArray nameOf(QByteArrayView line)
{
    // Quotes need no attention here, as the name stands before any parameter:
    // "item1.adr;TYPE=home:" gives "ADR".
    qsizetype end = 0;
    while (end < line.size() && line[end] != ';' && line[end] != ':')
        ++end;
    QByteArrayView name = line.first(end);
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    return name.trimmed().toByteArray().toUpper();
}

// Whether the parameters of a line (the text before its value) make it quoted-printable.
bool isQuotedPrintable(QByteArrayView line)
{
    // A line folded before its colon has none yet and is searched whole. The key isn't looked at,
    // so "ENCODING=QUOTED-PRINTABLE" and the bare form of 2.1 both match.
    const qsizetype colon = valueColon(line);
    const QByteArrayView header = colon >= 0 ? line.first(colon) : line;
    for (QByteArrayView part : headerParts(header)) {
        const qsizetype equals = part.indexOf('=');
        const QByteArrayView value = equals >= 0 ? part.sliced(equals + 1) : part;
        if (value.trimmed().compare("QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isCardEnd(QByteArrayView line) { return line.trimmed().compare("END:VCARD", Qt::CaseInsensitive) == 0; }

// A parameter value without its quotes and with the caret escapes of 4.0 (^n ^^ ^').
QByteArray parameterValue(QByteArrayView raw)
{
    // The quotes go only as a pair; a single one at either end stays part of the value.
    raw = raw.trimmed();
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
        raw = raw.sliced(1, raw.size() - 2);
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '^' && i + 1 < raw.size()) {
            const char next = raw[i + 1];
            if (next == 'n' || next == 'N' || next == '^' || next == '\'') {
                out.append(next == '^' ? '^' : next == '\'' ? '"' : '\n');
                // Steps over the second character of the pair, so that "^^n" becomes "^n" and not
                // a caret and a line break.
                ++i;
                continue;
            }
        }
        // A caret before any other character, or at the very end, is kept as it is.
        out.append(raw[i]);
    }
    return out;
}

// What the parameters of one line say about its value. The label stays in raw bytes because
// CHARSET may come after LABEL; parseProperty() decodes it once both are known.
struct Parameters {
    QStringList types;
    int pref = 0;
    QByteArray label;
    QByteArray charset;
    bool quotedPrintable = false;
    bool base64 = false;
};

// An encoding it doesn't know leaves both flags unset, and the value is then read as plain text.
void addEncoding(Parameters &p, QByteArrayView encoding)
{
    if (encoding.compare("QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0)
        p.quotedPrintable = true;
    else if (encoding.compare("B", Qt::CaseInsensitive) == 0 || encoding.compare("BASE64", Qt::CaseInsensitive) == 0)
        p.base64 = true;
}

Parameters parameters(const std::vector<QByteArrayView> &parts)
{
    Parameters p;
    // Part 0 is the property name, so the parameters start at 1.
    for (size_t k = 1; k < parts.size(); ++k) {
        const QByteArrayView part = parts[k].trimmed();
        const qsizetype equals = part.indexOf('=');
        if (equals < 0) {
            // 2.1 names a type or an encoding bare: "ADR;HOME;PREF:", "NOTE;QUOTED-PRINTABLE:".
            if (part.compare("QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0 ||
                part.compare("BASE64", Qt::CaseInsensitive) == 0)
                addEncoding(p, part);
            else if (!part.isEmpty() && part.compare("7BIT", Qt::CaseInsensitive) != 0 &&
                     part.compare("8BIT", Qt::CaseInsensitive) != 0)
                p.types.append(QString::fromUtf8(part).toLower());
            continue;
        }
        const QByteArray key = part.first(equals).trimmed().toByteArray().toUpper();
        const QByteArray value = parameterValue(part.sliced(equals + 1));
        if (key == "TYPE") {
            // Split after the quotes are gone, so TYPE="home,work" gives two types just like
            // TYPE=home,work; a repeated TYPE adds to the same list.
            for (const QByteArray &type : value.split(','))
                if (!type.trimmed().isEmpty())
                    p.types.append(QString::fromUtf8(type.trimmed()).toLower());
        } else if (key == "PREF") {
            // A value that isn't a number, or is below 1, leaves pref as it was, 0 unless an
            // earlier PREF set it.
            bool ok = false;
            const int n = value.trimmed().toInt(&ok);
            if (ok && n > 0)
                p.pref = n;
        } else if (key == "ENCODING") {
            addEncoding(p, value.trimmed());
        } else if (key == "CHARSET") {
            p.charset = value.trimmed().toUpper();
        } else if (key == "LABEL") {
            p.label = value;
        }
    }
    return p;
}

// A logical line as a property; nothing for a line without a value, or a base64 one.
std::optional<VCardProperty> parseProperty(QByteArrayView line)
{
    // The name, the parameters and the value are all cut from the line at this one colon, so a
    // colon within a quoted parameter can't end the header early.
    const qsizetype colon = valueColon(line);
    if (colon < 0)
        return std::nullopt;
    const std::vector<QByteArrayView> parts = headerParts(line.first(colon));
    const Parameters p = parameters(parts);
    if (p.base64)
        return std::nullopt;
    VCardProperty property;
    QByteArrayView name = parts.front().trimmed();
    if (const qsizetype dot = name.indexOf('.'); dot >= 0) {
        property.group = QString::fromUtf8(name.first(dot));
        name = name.sliced(dot + 1);
    }
    property.name = QString::fromUtf8(name).toUpper();
    property.types = p.types;
    property.pref = p.pref;
    // Splitting and joining with the same semicolon leaves the text whole; only its escapes are
    // resolved.
    if (!p.label.isEmpty()) {
        // The label's line breaks may be written as in a value ("\n") too.
        property.label = VCardText::components(VCardText::decode(p.label, p.charset)).join(QLatin1Char(';'));
    }
    // Quoted-printable goes first because it yields bytes, not characters: "=C3=A9" becomes two
    // bytes that only together are one UTF-8 letter. Backslash escapes are resolved last, on the
    // decoded text.
    const QByteArrayView raw = line.sliced(colon + 1);
    const QString text = p.quotedPrintable ? VCardText::decode(VCardText::decodeQuotedPrintable(raw), p.charset)
                                           : VCardText::decode(raw, p.charset);
    property.components = VCardText::components(text);
    return property;
}
} // namespace

// The physical lines of the file without their line ends, each cut at kMaxLineBytes, with
// one line of look-ahead for the folding.
class VCardParser::Lines {
public:
    explicit Lines(QIODevice &device) : m_device(device)
    {
        // With the mark left in place the first line wouldn't be recognised as BEGIN, and the
        // first card would be lost.
        if (m_device.peek(3) == "\xEF\xBB\xBF")
            m_device.skip(3);
    }

    bool next(QByteArray &line)
    {
        if (!peek())
            return false;
        // The moved-from buffer may be used again, since read() clears it before filling it.
        line = std::move(m_ahead);
        m_hasAhead = false;
        return true;
    }

    // The line after the current one, still to be taken; nothing at the end of the file.
    const QByteArray *peek()
    {
        // The pointer given out refers to the one look-ahead buffer, so its text must be used
        // before the next line is read.
        if (!m_hasAhead)
            m_hasAhead = read(m_ahead);
        return m_hasAhead ? &m_ahead : nullptr;
    }

    // Takes the line last seen through peek() without copying it; the next peek() reads on.
    void skip() { m_hasAhead = false; }

private:
    bool read(QByteArray &line)
    {
        line.clear();
        // Tells an empty line, which gives true and no text, from the end of the file.
        bool any = false;
        char buffer[4096];
        for (;;) {
            // One call gives at most 4095 bytes, so a longer line arrives in several rounds until
            // one ends in a line feed.
            const qint64 n = m_device.readLine(buffer, sizeof buffer);
            if (n <= 0)
                break;
            any = true;
            // Past the limit the bytes are still read but not stored, so the next call starts at a
            // new line and not in the middle of this one.
            if (line.size() < kMaxLineBytes)
                line.append(buffer, std::min<qsizetype>(qsizetype(n), kMaxLineBytes - line.size()));
            if (buffer[n - 1] == '\n')
                break;
        }
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        return any;
    }

    QIODevice &m_device;
    QByteArray m_ahead;
    bool m_hasAhead = false;
};

// The device is kept by reference and must outlive the parser. A byte-order mark is skipped right
// here, so the device should already stand at the start of the text.
VCardParser::VCardParser(QIODevice &device, QStringList wanted)
    : m_lines(std::make_unique<Lines>(device)), m_wanted(std::move(wanted))
{
}

// Defined here because the unique_ptr needs the complete Lines class to delete it, and the header
// only declares that class.
VCardParser::~VCardParser() = default;

// Joins a line with its continuations. A property that isn't wanted still has all its lines taken,
// but comes back as an empty line, which next() passes over.
bool VCardParser::nextLogicalLine(QByteArray &line)
{
    if (!m_lines->next(line))
        return false;
    const QByteArray name = nameOf(line);
    // BEGIN and END are kept whether wanted or not, as next() can't find the cards without them.
    const bool kept = name == "BEGIN" || name == "END" || m_wanted.contains(QString::fromLatin1(name));
    // Only a quoted-printable value goes on after a "=" at the end of a line.
    const bool quotedPrintable = isQuotedPrintable(line);
    // Worked out before the line may be emptied below: a dropped property must still know that its
    // value goes on, or its next line would be taken for a new property.
    bool softBreak = quotedPrintable && line.endsWith('=');
    if (!kept)
        line.truncate(0);
    while (const QByteArray *after = m_lines->peek()) {
        QByteArrayView piece;
        // A value whose last line ends in "=" right before END:VCARD must not swallow that line,
        // or the card would run on into the next one. The "=" left behind is dropped by
        // decodeQuotedPrintable().
        if (softBreak && !isCardEnd(*after)) {
            if (kept)
                line.chop(1);
            piece = *after;
        } else if (!after->isEmpty() && isFoldBlank(after->front())) {
            // Only the first blank marks the fold; further ones belong to the value.
            piece = QByteArrayView(*after).sliced(1);
        } else {
            break;
        }
        // Judged by the newest piece and not by the joined line, which is empty for a dropped
        // property and may have been cut at the limit.
        softBreak = quotedPrintable && piece.endsWith('=');
        if (kept && line.size() < kMaxLineBytes)
            line.append(piece.first(std::min(piece.size(), kMaxLineBytes - line.size())));
        // Comes after the append, because the piece is a view into the look-ahead buffer.
        m_lines->skip();
    }
    return true;
}

bool VCardParser::next(VCard &card)
{
    // The caller may pass the same card again and again; nothing of the previous one remains.
    card.properties.clear();
    int depth = 0;
    QByteArray line;
    while (nextLogicalLine(line)) {
        if (line.isEmpty())
            continue;
        std::optional<VCardProperty> property = parseProperty(line);
        if (!property)
            continue;
        if (property->name == u"BEGIN" || property->name == u"END") {
            // BEGIN and END of other objects don't count towards the depth.
            if (property->text().trimmed().compare(QStringLiteral("VCARD"), Qt::CaseInsensitive) != 0)
                continue;
            if (property->name == u"BEGIN") {
                ++depth;
            } else if (depth > 0 && --depth == 0) {
                return true;
            }
            continue;
        }
        // Leaves out what stands between cards (depth 0) and inside a nested one (2 or more).
        // BEGIN, N, BEGIN, TEL, END, END gives one card with N alone.
        if (depth == 1)
            card.properties.push_back(std::move(*property));
    }
    // The file ended inside a card: what was read of it is still given, and the following call
    // returns false.
    return depth > 0;
}

QByteArray VCardText::decodeQuotedPrintable(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Needs two hex digits: "=41" gives the byte 65, "A", while "=4" at the end or "=ZZ" stays
        // as written.
        if (bytes[i] == '=' && i + 2 < bytes.size() && hexValue(bytes[i + 1]) >= 0 && hexValue(bytes[i + 2]) >= 0) {
            out.append(char(hexValue(bytes[i + 1]) * 16 + hexValue(bytes[i + 2])));
            i += 2;
        } else if (bytes[i] == '=' && i + 1 == bytes.size()) {
            break; // a soft break at the very end
        } else {
            out.append(bytes[i]);
        }
    }
    return out;
}

QString VCardText::decode(QByteArrayView bytes, const QByteArray &charset)
{
    // Text marked ISO-8859-1 is mostly Windows-1252, which agrees with it but for 0x80..0x9F.
    if (charset == "ISO-8859-1" || charset == "ISO8859-1" || charset == "LATIN1" || charset == "WINDOWS-1252" ||
        charset == "CP1252")
        return CodePage::fromCp1252(bytes.data(), bytes.size());
    if (!charset.isEmpty() && charset != "UTF-8" && charset != "UTF8" && charset != "US-ASCII") {
        // Stateless makes a sequence cut off at the end of the bytes an error, where the decoder
        // would otherwise wait for more input.
        QStringDecoder named(charset.constData(), QStringDecoder::Flag::Stateless);
        if (named.isValid()) {
            // hasError() tells something only after the conversion, which this assignment carries
            // out. An unknown name or a failed decoding goes on to UTF-8 below.
            QString text = named.decode(bytes);
            if (!named.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? CodePage::fromCp1252(bytes.data(), bytes.size()) : text;
}

QStringList VCardText::components(const QString &value)
{
    // The result has at least one component, as an empty value gives one empty string. "a\;b;c"
    // gives "a;b" and "c"; a backslash before any other character stays in the text.
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value[i + 1];
            if (next == u'n' || next == u'N') {
                current += u'\n';
                ++i;
                continue;
            }
            if (next == u',' || next == u';' || next == u'\\') {
                current += next;
                ++i;
                continue;
            }
        }
        if (c == u';') {
            parts.append(current);
            current.clear();
        } else if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n') {
            continue; // a quoted-printable line break (=0D=0A) is kept as a line feed
        } else {
            current += c;
        }
    }
    parts.append(current);
    return parts;
}
