/*
 * Builds a JSON text of an open design and runs the two headless commands. toJson collects the
 * last read header, the elements and the page values into a tree of Json nodes, and print then
 * turns the finished tree into text. Elements describe themselves: DescribeFields calls a
 * JsonFieldSink, which adds each value under the key the element passes. Nodes keep their keys in
 * the order of adding, so that order is the order of the output. Both commands open their design
 * through openForCommand and report the result as an exit code.
 */
#include "document/DesignDump.h"

#include "document/CVellixDoc.h"
#include "elements/ElementFields.h"
#include "elements/PictureElements.h"

#include <QCryptographicHash>
#include <QFile>
#include <charconv>
#include <cstdio>

namespace {
// A JSON value kept in the order its keys are added.
struct Json {
    // The type decides which members count: scalar holds finished JSON text, quotes and escapes
    // included; items belongs to arrays, keys and fields to objects.
    enum Type { Scalar, Array, Object } type = Scalar;
    QByteArray scalar;
    std::vector<Json> items;
    // An object's keys and values, side by side (a pair holding the type being defined is
    // not accepted by every standard library).
    std::vector<QByteArray> keys;
    std::vector<Json> fields;

    static Json array() { return Json{Array, {}, {}, {}, {}}; }
    static Json object() { return Json{Object, {}, {}, {}, {}}; }
    // Keys and fields must grow together, since print pairs them by index. A key added twice is
    // not merged: it appears twice in the output.
    Json &add(const char *key, Json value)
    {
        keys.emplace_back(key);
        fields.push_back(std::move(value));
        return *this;
    }
    Json &append(Json value)
    {
        items.push_back(std::move(value));
        return *this;
    }
};

Json num(int64_t v) { return Json{Json::Scalar, QByteArray::number(qlonglong(v)), {}, {}, {}}; }

Json real(float v)
{
    char buf[32];
    // to_chars writes no closing zero, so the length comes from res.ptr. The text does not depend
    // on the locale: 0.1f gives 0.1 everywhere.
    const auto res = std::to_chars(buf, buf + sizeof buf, v); // shortest text that reads back the same float
    QByteArray text(buf, res.ptr - buf);
    // JSON has no number for NaN or infinity. NaN is the one value that differs from itself; the
    // text test catches both inf and -inf.
    if (v != v || text.contains("inf"))
        text = "null";
    return Json{Json::Scalar, text, {}, {}, {}};
}

Json str(const QString &s)
{
    QByteArray out = "\"";
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\n";
        } else if (u == '\r') {
            out += "\\r";
        } else if (u == '\t') {
            out += "\\t";
        } else if (u < 0x20 || (u >= 0xD800 && u < 0xE000)) {
            out += QByteArray("\\u") + QByteArray::number(u, 16).rightJustified(4, '0');
        } else {
            out += QString(c).toUtf8();
        }
    }
    out += '"';
    return Json{Json::Scalar, out, {}, {}, {}};
}

Json color(uint32_t argb) { return str(QString::asprintf("#%08X", argb)); }

// The caller has already placed the cursor, so a value starts without padding. indent is the
// column of the closing bracket; children stand two further in.
void print(const Json &v, QByteArray &out, int indent)
{
    const QByteArray pad(indent + 2, ' ');
    switch (v.type) {
    case Json::Scalar: out += v.scalar; return;
    case Json::Array: {
        // One line is used when each item is a scalar or a list of at most four scalars, so points
        // print as [[1, 2], [3, 4]]. An object among the items puts every item on its own line. An
        // empty array passes the test too and prints as [].
        const bool flat = std::all_of(v.items.begin(), v.items.end(), [](const Json &i) {
            return i.type == Json::Scalar ||
                   (i.type == Json::Array && i.items.size() <= 4 &&
                    std::all_of(i.items.begin(), i.items.end(), [](const Json &j) { return j.type == Json::Scalar; }));
        });
        out += '[';
        for (size_t i = 0; i < v.items.size(); ++i) {
            if (i)
                out += flat ? ", " : ",";
            if (!flat)
                out += '\n' + pad;
            print(v.items[i], out, indent + 2);
        }
        if (!flat && !v.items.empty())
            out += '\n' + QByteArray(indent, ' ');
        out += ']';
        return;
    }
    case Json::Object:
        out += '{';
        for (size_t i = 0; i < v.fields.size(); ++i) {
            out += i ? ",\n" : "\n";
            // Keys go out as they are, unlike strings passed through str, so they must hold no
            // quotes, backslashes or control characters.
            out += pad + '"' + v.keys[i] + "\": ";
            print(v.fields[i], out, indent + 2);
        }
        out += v.fields.empty() ? "}" : "\n" + QByteArray(indent, ' ') + '}';
        return;
    }
}

Json rect(const DocRect &r)
{
    // append returns a reference to the temporary array; returning by value copies it before the
    // temporary ends.
    return Json::array().append(num(r.left)).append(num(r.top)).append(num(r.right)).append(num(r.bottom));
}

Json fontJson(const LogFont &f)
{
    Json o = Json::object();
    o.add("height", num(f.height)).add("width", num(f.width)).add("escapement", num(f.escapement));
    o.add("orientation", num(f.orientation)).add("weight", num(f.weight)).add("italic", num(f.italic));
    o.add("underline", num(f.underline)).add("strikeOut", num(f.strikeOut)).add("charSet", num(f.charSet));
    o.add("outPrecision", num(f.outPrecision)).add("clipPrecision", num(f.clipPrecision));
    o.add("quality", num(f.quality)).add("pitchAndFamily", num(f.pitchAndFamily)).add("faceName", str(f.faceName));
    return o;
}

// Writes an element's fields into a JSON object, in the order the element gives them.
class JsonFieldSink final : public ElementFieldSink {
public:
    // Keeps a reference, so the object must outlive the sink.
    explicit JsonFieldSink(Json &object) : m_o(object) {}
    void number(const char *key, int64_t value) override { m_o.add(key, num(value)); }
    void text(const char *key, const QString &value) override { m_o.add(key, str(value)); }
    // The :: is needed: inside the class, the members color and rect hide the free functions of
    // the same names.
    void color(const char *key, uint32_t argb) override { m_o.add(key, ::color(argb)); }
    void rect(const char *key, const DocRect &r) override { m_o.add(key, ::rect(r)); }
    void font(const char *key, const LogFont &f) override { m_o.add(key, fontJson(f)); }
    void points(const char *key, const std::vector<PointF> &points) override
    {
        Json list = Json::array();
        for (const PointF &pt : points)
            list.append(Json::array().append(real(pt.x)).append(real(pt.y)));
        m_o.add(key, std::move(list));
    }
    void texts(const char *key, const QStringList &values) override
    {
        Json list = Json::array();
        for (const QString &v : values)
            list.append(str(v));
        m_o.add(key, std::move(list));
    }
    void pixels(const char *key, const QImage &image) override
    {
        // A picture is shown as the 64 hex digits of its SHA-256, which keeps the dump short while
        // a changed pixel byte still shows as a different text.
        const QByteArray hash = QCryptographicHash::hash(PictureRecord::pixelBytes(image), QCryptographicHash::Sha256);
        m_o.add(key, str(QString::fromLatin1(hash.toHex())));
    }

private:
    Json &m_o;
};

Json elementJson(const CElement &e)
{
    Json o = Json::object();
    JsonFieldSink sink(o);
    e.DescribeFields(sink);
    return o;
}

// Opens a design for a headless command; false (with the message shown) when it can't be read.
bool openForCommand(CVellixDoc &doc, const QString &path)
{
    // A design may open and still be reported as having the wrong tag. That counts as failure
    // here, so neither command goes on with it.
    return doc.onOpenDocument(path) && !doc.lastReadHadWrongTag();
}
} // namespace

QByteArray DesignDump::toJson(const CVellixDoc &doc)
{
    // These values come from the file as last read, whereas those after the elements are asked
    // from the document itself.
    const DesignFileHeader &h = doc.lastReadHeader();
    Json o = Json::object();
    o.add("application", str(h.application)).add("maker", str(h.maker)).add("tag", str(h.tag));
    o.add("version", num(int64_t(h.version))).add("kind", num(h.kind));
    Json elements = Json::array();
    for (const ElementPtr &e : doc.elements())
        elements.append(elementJson(*e));
    o.add("elements", std::move(elements));
    o.add("frontColor", color(doc.frontColor())).add("backColor", color(doc.backColor()));
    o.add("shadowColor", color(doc.shadowColor())).add("shadowLength", num(doc.shadowLength()));
    o.add("pageWidth", num(doc.pageWidth())).add("pageHeight", num(doc.pageHeight()));
    o.add("sheetWidth", num(doc.sheetWidth())).add("sheetHeight", num(doc.sheetHeight()));
    // The header's kind is already under "kind"; this one has its own key so that a difference
    // between the two can be seen.
    o.add("kindInTail", num(doc.publicationKind())).add("descriptor", str(doc.descriptor()));
    QByteArray out;
    print(o, out, 0);
    out += '\n';
    return out;
}

int DesignDump::runDump(const QStringList &args)
{
    const CommandLine::ParsedArgs parsed = CommandLine::parse(args, {});
    if (!parsed.error.isEmpty())
        return CommandLine::usageError(parsed.error);
    if (parsed.positional.size() != 1)
        return CommandLine::usageError(QStringLiteral("--dump takes one design file"));
    CVellixDoc doc;
    if (!openForCommand(doc, parsed.positional.first()))
        return CommandLine::Failure;
    const QByteArray json = toJson(doc);
    // Written only once the whole text is built, so a design that fails to open puts no partial
    // JSON out from here. The size is passed, and the final newline is already in the text.
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fflush(stdout);
    return CommandLine::Success;
}

int DesignDump::runRoundtrip(const QStringList &args)
{
    const CommandLine::ParsedArgs parsed = CommandLine::parse(args, {});
    if (!parsed.error.isEmpty())
        return CommandLine::usageError(parsed.error);
    if (parsed.positional.size() != 2)
        return CommandLine::usageError(QStringLiteral("--roundtrip takes a design file and an output file"));
    CVellixDoc doc;
    if (!openForCommand(doc, parsed.positional[0]))
        return CommandLine::Failure;
    // The output path is touched only after the input was read; a failed save becomes the exit
    // code.
    return doc.onSaveDocument(parsed.positional[1]) ? CommandLine::Success : CommandLine::Failure;
}

// The switch names also stand in the usage errors of runDump and runRoundtrip, so a renamed switch
// must change in both places.
std::vector<CommandLine::HeadlessCommand> DesignDump::headlessCommands()
{
    return {{QStringLiteral("--dump"), QStringLiteral("--dump DESIGN"), QStringLiteral("print a design file as JSON"),
             &runDump},
            {QStringLiteral("--roundtrip"), QStringLiteral("--roundtrip IN OUT"),
             QStringLiteral("read a design file and write it again"), &runRoundtrip}};
}
