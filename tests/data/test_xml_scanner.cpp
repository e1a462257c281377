// The XML scanner of the workbook readers: what it gives for well-formed documents (entities,
// quotes, CDATA, comments, namespaces, line ends), the same whether the document is in memory
// or arrives a byte at a time, and the documents it refuses.
#include "data/sources/XmlScanner.h"

#include <QIODevice>
#include <gtest/gtest.h>

namespace {
// Gives its document one byte per read, so every token crosses the scanner's refills.
class ByteAtATime : public QIODevice {
public:
    // The device opens itself, so a scanner can read from it right after construction.
    explicit ByteAtATime(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }
    // Sequential, so the data can be read just once and in order.
    bool isSequential() const override { return true; }

protected:
    // Gives one byte however many are asked for, and 0 once the data are used up.
    qint64 readData(char *out, qint64 max) override
    {
        if (m_at >= m_data.size() || max <= 0)
            return 0;
        *out = m_data[m_at++];
        return 1;
    }
    // The base class requires this method; -1 refuses any writing.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qsizetype m_at = 0;
};

// The position in this list is the index in the traces: 0 for urn:a, 1 for urn:b. The traces show
// -1 for a name without a namespace and -2 for a namespace that isn't listed.
const std::vector<QByteArray> kNamespaces = {"urn:a", "urn:b"};

// The tokens as text: <ns:name a=.. ns:b=..> for a start tag (the attribute "a" without a
// namespace and "b" of namespace 0 when present), "text", </ns:name>, then END or ERROR.
std::string trace(XmlScanner &xml)
{
    std::string out;
    // Bounds the loop, so a scanner that never reaches its end gives "NO END", which matches no
    // expectation, instead of hanging the test.
    for (int guard = 0; guard < 1000; ++guard) {
        QByteArrayView v;
        switch (xml.next()) {
        case XmlScanner::Token::StartElement:
            out += "<" + std::to_string(xml.namespaceIndex()) + ":" + xml.localName().toByteArray().toStdString();
            if (xml.attribute(XmlScanner::kNoNamespace, "a", v))
                out += " a=" + v.toByteArray().toStdString();
            // Looked up by namespace and not by prefix, so q:b is found when q stands for urn:a
            // and a plain b isn't.
            if (xml.attribute(0, "b", v))
                out += " 0:b=" + v.toByteArray().toStdString();
            out += ">";
            break;
        case XmlScanner::Token::EndElement:
            out +=
                "</" + std::to_string(xml.namespaceIndex()) + ":" + xml.localName().toByteArray().toStdString() + ">";
            break;
        // Each text token gets its own quotes, which makes visible where the scanner splits text.
        case XmlScanner::Token::Text: out += "\"" + xml.text().toByteArray().toStdString() + "\""; break;
        // The end and an error both stop the trace; what was collected before stays in front of
        // the word.
        case XmlScanner::Token::End: return out + "END";
        case XmlScanner::Token::Error: return out + "ERROR";
        case XmlScanner::Token::None: return out + "NONE";
        }
    }
    return out + "NO END";
}

// The trace of `document` read from memory and a byte at a time.
std::pair<std::string, std::string> traceBothWays(const QByteArray &document)
{
    // The scanner gets a view, so the document must outlive it; here it lives as long as the call.
    XmlScanner inMemory(QByteArrayView(document), kNamespaces);
    ByteAtATime device(document);
    XmlScanner streamed(device, kNamespaces);
    return {trace(inMemory), trace(streamed)};
}
} // namespace

TEST(XmlScanner, WellFormedDocumentsGiveTheirTokens)
{
    // An empty element gives a start and an end token. A default namespace applies to the element
    // but not to its attribute a. In a value, a line end or tab becomes a blank, and CR LF just
    // one; in text, CR LF and a lone CR become LF. The prefix p means urn:b (1), then urn:a (0)
    // within the one element that redeclares it, and 1 again after it.
    const struct {
        const char *what;
        QByteArray document;
        std::string tokens;
    } cases[] = {
        {"default namespace on elements only", "<r xmlns=\"urn:a\" a=\"1 &amp; 2\"/>", "<0:r a=1 & 2></0:r>END"},
        {"either quote", "<r a='say \"hi\"'\tb = \"x\" />", "<-1:r a=say \"hi\"></-1:r>END"},
        {"entities and character references", "<r>&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#xe9;&#x1F600;</r>",
         "<-1:r>\"<>&\"'AB\xC3\xA9\xF0\x9F\x98\x80\"</-1:r>END"},
        {"comments, instructions, CDATA", "<r><!-- <c> --><![CDATA[<not> &amp;]]>x<?pi skip?></r>",
         "<-1:r>\"<not> &amp;\"\"x\"</-1:r>END"},
        {"line ends and blanks in values", "<r a=\"x\r\ny\tz\nw\">1\r\n2\r3</r>",
         "<-1:r a=x y z w>\"1\n2\n3\"</-1:r>END"},
        {"prefixes resolved by their declarations, also redeclared inside",
         "<p:r xmlns:p=\"urn:b\" xmlns:q=\"urn:a\" q:b=\"v\" b=\"no namespace\"><q:c/><p:c xmlns:p=\"urn:a\"/>"
         "<p:c/></p:r>",
         "<1:r 0:b=v><0:c></0:c><0:c></0:c><1:c></1:c></1:r>END"},
        {"a namespace not asked about", "<x:r xmlns:x=\"urn:other\" x:b=\"1\"/>", "<-2:r></-2:r>END"},
        {"byte-order mark, declaration, blanks around the root",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- a -->\n<r>\xC3\xA9</r>\n",
         "<-1:r>\"\xC3\xA9\"</-1:r>END"},
        {"end tag with blanks", "<r><s></s ></r >", "<-1:r><-1:s></-1:s></-1:r>END"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto [inMemory, streamed] = traceBothWays(c.document);
        EXPECT_EQ(inMemory, c.tokens);
        // The same trace is required although the bytes come singly, so a refill must not split a
        // text or a name.
        EXPECT_EQ(streamed, c.tokens);
    }
}

TEST(XmlScanner, MalformedDocumentsEndInAnError)
{
    // Some faults are in the bytes: C0 AF is a two-byte form of a character that needs one, and E2
    // 82 lacks its third byte. D800 is half of a surrogate pair and no character. A DOCTYPE is
    // refused as such, so no document can define its own entities.
    const struct {
        const char *what;
        QByteArray document;
    } cases[] = {
        {"tags crossed", "<a><b></a></b>"},
        {"left open", "<a><b></b>"},
        {"cut short in a tag", "<a><b c=\"1"},
        {"an entity only a DTD could define", "<a>&nbsp;</a>"},
        {"a reference to no character", "<a>&#0;&#xD800;</a>"},
        {"an entity without its semicolon", "<a>&amp</a>"},
        {"an unknown entity in a value", "<a b=\"&x;\"/>"},
        {"a '<' in a value", "<a b=\"<\"/>"},
        {"an undeclared prefix", "<p:a/>"},
        {"an attribute given twice", "<a b=\"1\" b=\"2\"/>"},
        {"a DOCTYPE", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
        {"bytes that aren't UTF-8", "<a>\xC3\x28</a>"},
        {"an overlong sequence", "<a>\xC0\xAF</a>"},
        {"a sequence cut off by the end", "<a/>\xE2\x82"},
        {"a control character", "<a>\x01</a>"},
        {"a second root", "<a/><b/>"},
        {"text outside the root", "x<a/>"},
        {"no root", "  "},
        {"an attribute without a value", "<a b/>"},
        {"an unquoted value", "<a b=1/>"},
        {"attributes run together", "<a b=\"1\"c=\"2\"/>"},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"},
        {"a name starting with a digit", "<1a/>"},
        {"a comment never closed", "<a><!-- </a>"},
        {"an empty prefix declaration", "<a xmlns:p=\"\"/>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A stream is checked for UTF-8 as it arrives, so it may give tokens before the fault.
        const auto [inMemory, streamed] = traceBothWays(c.document);
        // Just the ending is compared, since the tokens before the fault may differ between the
        // two ways.
        EXPECT_TRUE(inMemory.ends_with("ERROR")) << inMemory;
        EXPECT_TRUE(streamed.ends_with("ERROR")) << streamed;
    }
}

TEST(XmlScanner, SkippingAndChildElementsStopAtTheirElementsEnd)
{
    const QByteArray document = "<r><a><x><y/>text</x></a><b/>tail</r>";
    // The braces are needed: with round brackets this line would declare a function.
    XmlScanner xml{QByteArrayView(document)};
    ASSERT_EQ(xml.next(), XmlScanner::Token::StartElement);
    ASSERT_TRUE(xml.nextStartElement());
    EXPECT_EQ(xml.localName(), "a");
    // Called on the start of a; passes over x, y and the text, so that the next start tag is b and
    // not x.
    xml.skipElement();
    ASSERT_TRUE(xml.nextStartElement());
    EXPECT_EQ(xml.localName(), "b");
    // An empty element can be skipped too; its end token is used up here and isn't mistaken for
    // the end of r.
    xml.skipElement();
    EXPECT_FALSE(xml.nextStartElement()); // the text, then </r>
    // A false result leaves the scanner on the end tag of the enclosing element, so a caller can
    // carry on from there.
    EXPECT_EQ(xml.token(), XmlScanner::Token::EndElement);
    EXPECT_EQ(xml.localName(), "r");
    EXPECT_EQ(xml.next(), XmlScanner::Token::End);
}
