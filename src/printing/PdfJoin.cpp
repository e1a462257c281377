/*
 * Joins PDF files into one by copying their objects under new numbers, without decoding a stream.
 * Each input is mapped into memory and parsed: the pointer at its end leads to the cross-reference
 * table, the table to the objects, and those to the catalog and the page list. The joiner then
 * numbers the objects in one common range, writes a flat page tree, copies the objects with their
 * references rewritten, and closes with a table of the offsets noted on the way. Parsing must
 * succeed first, because the copying stage indexes by object number without checks.
 */
#include "printing/PdfJoin.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QIODevice>
#include <memory>
#include <optional>
#include <sys/mman.h>
#include <vector>

namespace {
// NUL counts as white space in PDF. peek() also answers NUL at the end of the data, so loops over
// white space need their own bound, as skipSpace has.
bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool isDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
           c == '%';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A read-only cursor over a part's bytes.
struct Cursor {
    const char *data;
    qint64 size;
    qint64 at;

    bool atEnd() const { return at >= size; }
    char peek() const { return at < size ? data[at] : '\0'; }
    void skipSpace()
    {
        while (at < size && isSpace(data[at]))
            ++at;
    }
    // Reads unsigned digits after any white space. More than 12 digits are refused, so the value
    // and sums of two such values fit a qint64. A failed read may still have moved the cursor,
    // which is why callers that may need to back out work on a copy.
    std::optional<qint64> number()
    {
        skipSpace();
        qint64 value = 0;
        const qint64 start = at;
        while (at < size && isDigit(data[at]) && at - start < 12)
            value = value * 10 + (data[at++] - '0');
        if (at == start || (at < size && isDigit(data[at])))
            return std::nullopt;
        return value;
    }
    // Matches a whole word only: "R" is found in "R/Next" or "R>>" but not in "RG". On a mismatch
    // nothing but white space has been skipped, so the caller can try something else at the same
    // place.
    bool keyword(QByteArrayView word)
    {
        skipSpace();
        if (size - at < word.size() || QByteArrayView(data + at, word.size()) != word)
            return false;
        const qint64 end = at + word.size();
        if (end < size && !isSpace(data[end]) && !isDelimiter(data[end]))
            return false;
        at = end;
        return true;
    }
};

// One object of a part: its body (after "obj", up to "endobj" or "stream") and, for a
// stream, its data with the end of line before it and "endstream" after it.
struct Object {
    // Positions are byte offsets into the mapped file, and -1 means not set.
    qint64 bodyBegin = -1, bodyEnd = -1;
    qint64 streamBegin = -1, streamEnd = -1; // "stream" ... "endobj" copied as it is
    qint64 length = -1;                      // the stream's length, once known
    qint64 lengthRef = -1;                   // an indirect /Length: the object holding it
};

// Walks a body outside its strings and comments: `onRef` for each "N G R", `onWord` for each
// bare word ("stream", "endobj"), which may stop the walk by answering true.
template <typename OnRef, typename OnWord>
bool walk(Cursor c, qint64 end, OnRef onRef, OnWord onWord, qint64 *stoppedAt = nullptr)
{
    while (c.at < end) {
        const char ch = c.data[c.at];
        if (ch == '(') {
            // Parentheses nest inside a string and a backslash hides the character after it. In
            // "(a(b)\))" the depth goes 1, 2, 1, the escaped one is skipped, and the last brings
            // it to 0.
            int depth = 0;
            for (; c.at < end; ++c.at) {
                const char s = c.data[c.at];
                if (s == '\\')
                    ++c.at;
                else if (s == '(')
                    ++depth;
                else if (s == ')' && --depth == 0)
                    break;
            }
            if (c.at >= end)
                return false;
            ++c.at;
        } else if (ch == '<' && c.at + 1 < end && c.data[c.at + 1] == '<') {
            // A dictionary's opening is stepped over, not skipped as a hex string would be, so the
            // references inside it are still seen.
            c.at += 2;
        } else if (ch == '<') {
            while (c.at < end && c.data[c.at] != '>')
                ++c.at;
            ++c.at;
        } else if (ch == '%') {
            while (c.at < end && c.data[c.at] != '\n' && c.data[c.at] != '\r')
                ++c.at;
        } else if (ch == '/') {
            // A name is passed over whole, so the 1 in "/F1 12 0 R" is not taken for an object
            // number.
            ++c.at;
            while (c.at < end && !isSpace(c.data[c.at]) && !isDelimiter(c.data[c.at]))
                ++c.at;
        } else if (isDigit(ch)) {
            const qint64 start = c.at;
            Cursor probe = c;
            const auto number = probe.number();
            const qint64 afterNumber = probe.at;
            const auto generation = number ? probe.number() : std::nullopt;
            if (generation && probe.keyword("R")) {
                if (!onRef(start, afterNumber, *number))
                    return false;
                c.at = probe.at;
            } else {
                // Without an R, only the first number is consumed, as the second may begin a
                // reference itself: in "3 12 0 R" the try at 3 fails and the one at 12 succeeds.
                // The loop below also passes the decimals of a number such as 0.5.
                c.at = afterNumber > start ? afterNumber : start + 1;
                while (c.at < end && (isDigit(c.data[c.at]) || c.data[c.at] == '.'))
                    ++c.at;
            }
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
            const qint64 start = c.at;
            while (c.at < end && !isSpace(c.data[c.at]) && !isDelimiter(c.data[c.at]))
                ++c.at;
            if (onWord(QByteArrayView(c.data + start, c.at - start))) {
                // The position given back is the start of the word, so a body that ends there
                // excludes "stream" or "endobj".
                if (stoppedAt)
                    *stoppedAt = start;
                return true;
            }
        } else {
            ++c.at;
        }
    }
    // Reaching the end is success for a caller that only wants the references, but failure for one
    // that asked where a word stopped the walk.
    return stoppedAt == nullptr;
}

// The number N of the first "KEY N G R" in `view`.
std::optional<qint64> refAfter(QByteArrayView view, QByteArrayView key)
{
    for (qsizetype from = 0;;) {
        const qsizetype found = view.indexOf(key, from);
        if (found < 0)
            return std::nullopt;
        Cursor c{view.data(), view.size(), found + key.size()};
        // A hit may be the start of a longer name or have no reference after it; the search then
        // goes on one byte further. "/Root 5 0 R" gives 5.
        from = found + 1;
        if (!c.atEnd() && !isSpace(c.peek()))
            continue;
        const auto number = c.number();
        if (number && c.number() && c.keyword("R"))
            return number;
    }
}

class Part {
public:
    // A part owns its file and with it the mapping, so offsets and views taken from it are good
    // only while the part lives. The public fields are complete once parse() has returned true.
    explicit Part(const QString &path) : m_file(path) {}

    // Reads the cross-reference table, the trailer, the catalog and the page tree; false with
    // `why` when anything is not as Qt's writer makes it.
    bool parse(QString &why);

    const char *data() const { return m_data; }
    // Gives back the pages of the file read so far (they stay in the page cache), so that
    // joining keeps no more than a slice of a part in memory however long the job.
    void release() const
    {
        // The mapping itself stays valid: a dropped page is read from the file again when next
        // touched. Mapping from offset 0 gives the page-aligned address madvise needs.
        if (m_data)
            ::madvise(const_cast<char *>(m_data), size_t(m_size), MADV_DONTNEED);
    }
    qint64 firstObjectOffset() const { return m_firstObject; }
    std::vector<Object> objects; // by number; bodyBegin -1 for a free entry
    // A part may do without an information dictionary, so info can stay -1 after a successful
    // parse; root and pages can't.
    qint64 root = -1, info = -1, pages = -1;
    std::vector<qint64> kids;

private:
    bool readXref(qint64 offset, std::vector<qint64> &offsets);
    bool readObject(qint64 number, qint64 offset);
    // Does no checking of its own: a number that comes from the file must pass known() first.
    QByteArrayView body(qint64 number) const
    {
        const Object &o = objects[size_t(number)];
        return QByteArrayView(m_data + o.bodyBegin, o.bodyEnd - o.bodyBegin);
    }
    bool known(qint64 number) const
    {
        return number > 0 && number < qint64(objects.size()) && objects[size_t(number)].bodyBegin >= 0;
    }

    QFile m_file;
    const char *m_data = nullptr;
    qint64 m_size = 0;
    qint64 m_firstObject = 0;
    qint64 m_trailer = -1;
};

// Reads sections of a "first count" line followed by that many entries. A section "0 3" with
// entries f, n, n leaves offsets as -1 and the two positions given.
bool Part::readXref(qint64 offset, std::vector<qint64> &offsets)
{
    Cursor c{m_data, m_size, offset};
    if (!c.keyword("xref"))
        return false;
    // A failed match leaves the cursor on the next section's first number. At the end of the data
    // the number is missing, so a table without a trailer ends the loop with false.
    while (!c.keyword("trailer")) {
        const auto first = c.number(), count = c.number();
        // The limit keeps a damaged count from asking for a huge resize.
        if (!first || !count || *first + *count > 10'000'000)
            return false;
        offsets.resize(size_t(std::max<qint64>(qint64(offsets.size()), *first + *count)), -1);
        for (qint64 i = 0; i < *count; ++i) {
            const auto at = c.number(), generation = c.number();
            c.skipSpace();
            const char type = c.peek();
            ++c.at;
            if (!at || !generation || (type != 'n' && type != 'f'))
                return false;
            if (type == 'n')
                offsets[size_t(*first + i)] = *at;
        }
    }
    m_trailer = c.at;
    return true;
}

bool Part::readObject(qint64 number, qint64 offset)
{
    Cursor c{m_data, m_size, offset};
    const auto n = c.number(), generation = c.number();
    // An empty optional differs from any number, so this also refuses an offset where no number
    // stands.
    if (n != number || !generation || !c.keyword("obj"))
        return false;
    Object &o = objects[size_t(number)];
    o.bodyBegin = c.at;
    QByteArrayView word;
    qint64 stopped = -1;
    // The object's end is not known yet, so the walk may run to the end of the file. References
    // are let through here because the objects they name may not have been read; parse() checks
    // them at the end.
    const bool ended = walk(
        c, m_size, [](qint64, qint64, qint64) { return true; },
        [&](QByteArrayView w) {
            word = w;
            return w == "stream" || w == "endobj";
        },
        &stopped);
    if (!ended)
        return false;
    // Must be set before body() is called below, which measures the dictionary by it.
    o.bodyEnd = stopped;
    if (word == "stream") {
        o.streamBegin = stopped;
        const QByteArrayView dict = body(number);
        qsizetype key = -1;
        for (qsizetype from = 0; (key = dict.indexOf("/Length", from)) >= 0; from = key + 1)
            if (key + 7 < dict.size() && (isSpace(dict[key + 7]) || isDelimiter(dict[key + 7])))
                break; // not /Length1
        if (key < 0)
            return false;
        Cursor l{dict.data(), dict.size(), key + 7};
        const auto length = l.number();
        if (!length)
            return false;
        // "/Length 532" is the length itself, while "/Length 15 0 R" names object 15. That object
        // may come later in the table, so its value is fetched only after the objects are read.
        Cursor ref = l;
        if (ref.number() && ref.keyword("R"))
            o.lengthRef = *length;
        else
            o.length = *length;
    }
    return true;
}

// The steps depend on each other: the table gives the objects, the objects give the indirect
// stream lengths, and known() and body() work for the catalog and the pages only when the objects
// are filled in.
bool Part::parse(QString &why)
{
    auto fail = [&](const QString &what) {
        why = m_file.fileName() + QStringLiteral(": ") + what;
        return false;
    };
    if (!m_file.open(QIODevice::ReadOnly))
        return fail(m_file.errorString());
    m_size = m_file.size();
    // An empty file is not mapped and is reported as not a PDF.
    m_data = m_size > 0 ? reinterpret_cast<const char *>(m_file.map(0, m_size)) : nullptr;
    if (!m_data || !QByteArrayView(m_data, std::min<qint64>(m_size, 5)).startsWith("%PDF-"))
        return fail(QStringLiteral("not a PDF"));
    // "startxref", the offset and the end mark are looked for in the last 64 bytes, or in the
    // whole file if it is shorter.
    const qint64 tail = std::max<qint64>(0, m_size - 64);
    const qsizetype start = QByteArrayView(m_data + tail, m_size - tail).lastIndexOf("startxref");
    if (start < 0)
        return fail(QStringLiteral("no cross-reference table"));
    Cursor c{m_data, m_size, tail + start + 9};
    const auto xref = c.number();
    std::vector<qint64> offsets;
    if (!xref || *xref >= m_size || !readXref(*xref, offsets))
        return fail(QStringLiteral("no cross-reference table"));
    const QByteArrayView trailer(m_data + m_trailer, m_size - m_trailer);
    // /Prev points to an older table whose objects this one need not list, and encrypted strings
    // and streams could not be copied under new numbers as they are.
    if (trailer.contains("/Prev") || trailer.contains("/Encrypt"))
        return fail(QStringLiteral("updated or encrypted"));
    objects.resize(offsets.size());
    m_firstObject = m_size;
    // Entry 0 heads the list of free objects and never names a real one.
    for (size_t n = 1; n < offsets.size(); ++n) {
        if (offsets[n] < 0)
            continue;
        if (offsets[n] >= m_size || !readObject(qint64(n), offsets[n]))
            return fail(QStringLiteral("object %1 can't be read").arg(n));
        m_firstObject = std::min(m_firstObject, offsets[n]);
    }
    // The streams' ends, now that every indirect length can be read.
    for (Object &o : objects) {
        if (o.streamBegin < 0)
            continue;
        if (o.lengthRef >= 0) {
            if (!known(o.lengthRef))
                return fail(QStringLiteral("a stream's length is missing"));
            const QByteArrayView held = body(o.lengthRef);
            Cursor l{held.data(), held.size(), 0};
            const auto length = l.number();
            if (!length)
                return fail(QStringLiteral("a stream's length is missing"));
            o.length = *length;
        }
        Cursor s{m_data, m_size, o.streamBegin + 6};
        if (s.peek() == '\r')
            ++s.at;
        if (s.peek() != '\n')
            return fail(QStringLiteral("a stream does not start a line"));
        // The data starts after the line feed. With "stream" at 100 and the line feed at 106, a
        // length of 20 puts the end at 127.
        const qint64 dataEnd = s.at + 1 + o.length;
        if (o.length > m_size || dataEnd > m_size)
            return fail(QStringLiteral("a stream runs past the end"));
        s.at = dataEnd;
        // Finding both words right after the data proves the length. The end is set behind
        // "endobj", so join() copies the data and both words in one run.
        if (!s.keyword("endstream") || !s.keyword("endobj"))
            return fail(QStringLiteral("a stream's length is wrong"));
        o.streamEnd = s.at;
    }
    const auto rootRef = refAfter(trailer, "/Root");
    if (!rootRef || !known(*rootRef))
        return fail(QStringLiteral("no catalog"));
    root = *rootRef;
    if (const auto infoRef = refAfter(trailer, "/Info"); infoRef && known(*infoRef))
        info = *infoRef;
    const auto pagesRef = refAfter(body(root), "/Pages");
    if (!pagesRef || !known(*pagesRef))
        return fail(QStringLiteral("no page tree"));
    pages = *pagesRef;
    const QByteArrayView tree = body(pages);
    const qsizetype kidsAt = tree.indexOf("/Kids");
    const qsizetype kidsEnd = kidsAt < 0 ? -1 : tree.indexOf(']', kidsAt);
    if (kidsEnd < 0 || tree.contains("/Parent"))
        return fail(QStringLiteral("not a single page tree"));
    bool pagesOnly = true;
    walk(
        Cursor{tree.data(), kidsEnd, kidsAt + 5}, kidsEnd,
        [&](qint64, qint64, qint64 kid) {
            // known() has to come before body(). A kid that is itself a page tree node is refused,
            // because join() lists the kids in one flat tree and counts each as one page.
            pagesOnly = pagesOnly && known(kid) && kid != pages && !body(kid).contains("/Type /Pages");
            kids.push_back(kid);
            return true;
        },
        [](QByteArrayView) { return false; });
    if (!pagesOnly || kids.empty())
        return fail(QStringLiteral("not a single page tree"));
    // Every reference must name an object of the part.
    for (size_t n = 1; n < objects.size(); ++n) {
        if (objects[n].bodyBegin < 0)
            continue;
        // putRenumbered uses a reference as an index without checking it, so a number outside the
        // table must be caught here.
        bool resolved = true;
        walk(
            Cursor{m_data, objects[n].bodyEnd, objects[n].bodyBegin}, objects[n].bodyEnd,
            [&](qint64, qint64, qint64 ref) { return resolved = known(ref); }, [](QByteArrayView) { return false; });
        if (!resolved)
            return fail(QStringLiteral("object %1 names a missing object").arg(n));
    }
    return true;
}

// Writes through a buffer; remembers the first failed write.
class Writer {
public:
    // Nothing is flushed on destruction: the owner must call flush() last and look at its answer.
    explicit Writer(QIODevice &out) : m_out(out) {}
    void put(QByteArrayView bytes)
    {
        m_buffer.append(bytes);
        m_at += bytes.size();
        if (m_buffer.size() >= kChunk)
            flush();
    }
    void put(qint64 number) { put(QByteArray::number(number)); }
    bool flush()
    {
        // After a failed write the rest is dropped, yet the buffer is still emptied so that it
        // can't grow.
        if (!m_buffer.isEmpty() && m_ok)
            m_ok = m_out.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
        return m_ok;
    }
    // Counts the bytes put, buffered or written, from 0. It equals the file offset only if the
    // device stood at its start.
    qint64 at() const { return m_at; }

private:
    static constexpr qsizetype kChunk = 1 << 20;
    QIODevice &m_out;
    QByteArray m_buffer;
    qint64 m_at = 0;
    bool m_ok = true;
};

// The part's body from `begin` to `end` with each reference renumbered.
void putRenumbered(Writer &w, const char *data, qint64 begin, qint64 end, const std::vector<qint64> &numbers)
{
    // Only the object number is replaced; the generation and the R go out with the next run. With
    // 3 mapped to 2, "/Parent 3 0 R" becomes "/Parent 2 0 R".
    qint64 copied = begin;
    walk(
        Cursor{data, end, begin}, end,
        [&](qint64 at, qint64 afterNumber, qint64 ref) {
            w.put(QByteArrayView(data + copied, at - copied));
            w.put(numbers[size_t(ref)]);
            copied = afterNumber;
            return true;
        },
        [](QByteArrayView) { return false; });
    w.put(QByteArrayView(data + copied, end - copied));
}
} // namespace

namespace PdfJoin {
// The order of the paths is the order of the pages. A part that can't be parsed leaves the device
// untouched, but a failed write may leave it partly filled; `why` may be null.
bool join(const QStringList &paths, QIODevice &out, QString *why)
{
    QString reason;
    std::vector<std::unique_ptr<Part>> parts;
    for (const QString &path : paths) {
        parts.push_back(std::make_unique<Part>(path));
        if (!parts.back()->parse(reason)) {
            if (why)
                *why = reason;
            return false;
        }
        parts.back()->release();
    }
    if (parts.empty()) {
        if (why)
            *why = QStringLiteral("no parts");
        return false;
    }
    // New numbers: 1 the first part's catalog, 2 the page tree, then every other object of
    // every part in turn. The other parts' catalogs and information go.
    constexpr qint64 kCatalog = 1, kPages = 2;
    // Old number to new, for each part. If two parts each hold catalog 1, information 2, page tree
    // 3 and others 4 and 5, the first maps them to 1, 3, 2, 4, 5 and the second to 1, 3, 2, 6, 7.
    std::vector<std::vector<qint64>> numbers(parts.size());
    std::vector<std::vector<bool>> kept(parts.size());
    qint64 next = 3, firstInfo = -1;
    for (size_t p = 0; p < parts.size(); ++p) {
        const Part &part = *parts[p];
        numbers[p].assign(part.objects.size(), 0);
        kept[p].assign(part.objects.size(), false);
        for (size_t n = 1; n < part.objects.size(); ++n) {
            if (part.objects[n].bodyBegin < 0)
                continue;
            const auto number = qint64(n);
            if (number == part.pages) {
                // The old tree is not copied, but its number leads to the new one, so a page's
                // /Parent stays right.
                numbers[p][n] = kPages;
            } else if (number == part.root) {
                numbers[p][n] = kCatalog;
                kept[p][n] = p == 0;
            } else if (number == part.info && p > 0) {
                // The dropped dictionary still needs a number that exists in the output, in case
                // something refers to it.
                numbers[p][n] = firstInfo > 0 ? firstInfo : kCatalog;
            } else {
                numbers[p][n] = next++;
                kept[p][n] = true;
                if (number == part.info)
                    firstInfo = numbers[p][n];
            }
        }
    }
    std::vector<qint64> offsets(size_t(next), 0);
    Writer w(out);
    // Takes over what precedes the first part's first object, beginning with its "%PDF-" header.
    w.put(QByteArrayView(parts[0]->data(), parts[0]->firstObjectOffset()));
    qint64 pageCount = 0;
    constexpr qint64 kReleaseBytes = 8 << 20;
    qint64 released = 0;
    offsets[kPages] = w.at();
    w.put("2 0 obj\n<<\n/Type /Pages\n/Kids [\n");
    for (size_t p = 0; p < parts.size(); ++p)
        for (const qint64 kid : parts[p]->kids) {
            w.put(numbers[p][size_t(kid)]);
            w.put(" 0 R\n");
            ++pageCount;
        }
    w.put("]\n/Count ");
    w.put(pageCount);
    w.put("\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n");
    for (size_t p = 0; p < parts.size(); ++p) {
        const Part &part = *parts[p];
        for (size_t n = 1; n < part.objects.size(); ++n) {
            if (!kept[p][n])
                continue;
            const Object &o = part.objects[n];
            const qint64 number = numbers[p][n];
            // Noted before the object's first byte is put. Objects may be written in any order,
            // since the table finds them by number.
            offsets[size_t(number)] = w.at();
            w.put(number);
            w.put(" 0 obj");
            putRenumbered(w, part.data(), o.bodyBegin, o.bodyEnd, numbers[p]);
            // Stream data goes out unchanged: bytes in it that look like a reference are not one.
            // For other objects the body stops short of "endobj", so the word is added.
            if (o.streamBegin >= 0)
                w.put(QByteArrayView(part.data() + o.streamBegin, o.streamEnd - o.streamBegin));
            else
                w.put("endobj");
            w.put("\n");
            // Measured in bytes put, so about every 8 MiB of output gives back the input pages
            // read so far.
            if (w.at() - released > kReleaseBytes) {
                part.release();
                released = w.at();
            }
        }
        part.release();
    }
    const qint64 xref = w.at();
    w.put("xref\n0 ");
    w.put(next);
    w.put("\n0000000000 65535 f \n");
    // A table entry is exactly 20 bytes, the space before the line feed included, so that readers
    // can seek to it. Offset 1234 becomes "0000001234 00000 n".
    for (qint64 n = 1; n < next; ++n)
        w.put(QByteArray::number(offsets[size_t(n)]).rightJustified(10, '0') + " 00000 n \n");
    // /Size is one more than the highest object number, which is what next holds.
    w.put("trailer\n<<\n/Size ");
    w.put(next);
    if (firstInfo > 0) {
        w.put("\n/Info ");
        w.put(firstInfo);
        w.put(" 0 R");
    }
    w.put("\n/Root 1 0 R\n>>\nstartxref\n");
    w.put(xref);
    w.put("\n%%EOF\n");
    // Sends the last bytes and also reports any earlier failed write, since the writer keeps that
    // state.
    if (!w.flush()) {
        if (why)
            *why = out.errorString();
        return false;
    }
    return true;
}
} // namespace PdfJoin
