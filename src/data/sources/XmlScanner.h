#pragma once
// A pull scanner of XML for the workbook readers' large parts (an .xlsx sheet and its shared
// strings, an OpenDocument content.xml): start tags with their attributes, end tags and text,
// read piece by piece from a stream and never held whole. It does the work of the general
// reader these parts once went through, without turning every name and attribute into UTF-16:
// names, attribute values and text are UTF-8 byte views into its buffer, valid until the next
// call of next().
//
// What it checks is what makes a document well formed where a reader of these parts can
// notice: tags that match, attributes in either quote and each named once, the five named
// entities and character references (other entities, which only a DTD could define, are
// errors, and so is a DOCTYPE), CDATA sections, comments and processing instructions skipped,
// UTF-8 (a declared encoding must be UTF-8; a byte-order mark is skipped) without control
// characters, nothing but blanks outside the root element. Line ends become line feeds, as
// XML says; in attribute values blanks of any kind become spaces. Names are resolved through
// the namespace declarations in scope (an undeclared element prefix is an error), and a
// namespace is asked about by its index in the list given to the scanner. Any error ends the
// document: every later call gives Token::Error.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QIODevice;

class XmlScanner {
public:
    enum class Token { None, StartElement, EndElement, Text, End, Error };
    // namespaceIndex() of a name without a namespace, and of one not in the scanner's list.
    static constexpr int kNoNamespace = -1;
    static constexpr int kOtherNamespace = -2;

    // Reads `input` (opened) piece by piece; `namespaces` are the URIs asked about.
    XmlScanner(QIODevice &input, std::vector<QByteArray> namespaces = {});
    // Reads a document held in memory, which must outlive the scanner.
    explicit XmlScanner(QByteArrayView document, std::vector<QByteArray> namespaces = {});

    Token next();
    Token token() const { return m_token; }
    bool failed() const { return m_token == Token::Error; }

    // The element of a StartElement or EndElement token.
    QByteArrayView localName() const { return m_local; }
    int namespaceIndex() const { return m_namespace; }
    bool is(int ns, QByteArrayView local) const { return m_local == local && m_namespace == ns; }

    // An attribute of the element of a StartElement token, its entities replaced; false when
    // it has none of that name. An attribute without a prefix has no namespace.
    bool attribute(int ns, QByteArrayView local, QByteArrayView &value) const;
    QByteArrayView attributeOr(int ns, QByteArrayView local, QByteArrayView fallback = {}) const;

    // The characters of a Text token (a run of text or a CDATA section), entities replaced.
    QByteArrayView text() const { return m_text; }

    // From a StartElement token, reads past the element's end tag.
    void skipElement();
    // Moves to the next child element's start tag of the element whose start tag or child's
    // end tag was the last token; false at that element's end tag (or an error, or the end).
    bool nextStartElement();

private:
    struct Attribute {
        QByteArrayView prefix, local, raw;
        qsizetype decoded; // its value in m_decoded when it had to be decoded, else -1
    };
    struct OpenElement {
        size_t nameAt, nameLength, localAt;
        int ns;
    };
    struct Binding {
        std::string prefix;
        int ns;
        size_t depth;
    };

    bool fill();
    bool checkEncoding(qsizetype from, qsizetype to);
    qsizetype find(char c, qsizetype from);
    qsizetype findSequence(std::string_view s, qsizetype from);
    qsizetype findTagEnd(qsizetype from);
    Token fail();
    Token scanText(qsizetype end);
    Token scanStartTag(qsizetype end);
    Token scanEndTag(qsizetype end);
    bool scanDeclaration(qsizetype end);
    bool decodeInto(QByteArrayView raw, bool attribute, QByteArray &out);
    bool declare(QByteArrayView prefix, QByteArrayView uri, size_t depth);
    int resolve(QByteArrayView prefix, bool &bound) const;
    void popElement();
    void rebuildBindings();
    QByteArrayView decodedValue(const Attribute &a) const;

    QIODevice *m_input = nullptr;
    QByteArray m_buffer; // the stream's bytes not yet consumed, from m_pos
    const char *m_data = nullptr;
    qsizetype m_pos = 0, m_end = 0, m_checked = 0; // m_checked -1: not UTF-8, or the stream failed
    qsizetype m_tokenLength = 0;                   // the bytes from m_pos the last token took
    bool m_atEof = false;
    bool m_seenRoot = false;
    bool m_selfClosing = false;
    bool m_popPending = false;
    Token m_token = Token::None;

    QByteArrayView m_local, m_text;
    int m_namespace = kNoNamespace;
    std::vector<Attribute> m_attributes;
    std::vector<QByteArray> m_decoded;
    QByteArray m_textScratch;

    std::string m_names; // the qualified names of the open elements, one after another
    std::vector<OpenElement> m_open;
    std::vector<QByteArray> m_namespaces;
    std::vector<Binding> m_bindings;
    std::unordered_map<std::string_view, int> m_inScope; // prefix -> namespace index
};
