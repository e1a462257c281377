// The XML scanner of the workbook readers, on its own: the document in memory and the same
// document streamed in small pieces (the first byte sets their size) must agree on whether
// it is well formed, and on every token. Sheets (table:table) in it go through the
// OpenDocument sheet and cell readers.
#include "FuzzSupport.h"

#include "data/sources/OdsCell.h"
#include "data/sources/OdsSheet.h"
#include "data/sources/SheetBuilder.h"
#include "data/sources/XmlScanner.h"

#include <QIODevice>
#include <cstdlib>

namespace {
class Pieces : public QIODevice {
public:
    Pieces(QByteArrayView data, qsizetype piece) : m_data(data), m_piece(piece) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = std::min<qint64>({max, m_piece, m_data.size() - m_at});
        memcpy(out, m_data.data() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArrayView m_data;
    qsizetype m_piece, m_at = 0;
};

// Every token with what a reader asks of it, as one text; sheets read by the sheet reader.
QByteArray tokens(XmlScanner &xml)
{
    QByteArray out;
    for (;;) {
        const XmlScanner::Token token = xml.next();
        out += char('0' + int(token));
        if (token == XmlScanner::Token::StartElement) {
            if (xml.is(OdsCell::kTableNs, "table")) {
                SheetBuilder builder;
                const OdsSheet::Result r = OdsSheet::read(xml, builder);
                out += char('a' + int(r.status));
                continue;
            }
            out += xml.localName().toByteArray() + char('0' + xml.namespaceIndex() + 2);
            out += xml.attributeOr(OdsCell::kTableNs, "name").toByteArray();
        } else if (token == XmlScanner::Token::EndElement) {
            out += xml.localName().toByteArray();
        } else if (token == XmlScanner::Token::Text) {
            out += xml.text().toByteArray();
        } else {
            return out;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView document(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    XmlScanner inMemory(document, OdsCell::namespaces());
    const QByteArray whole = tokens(inMemory);
    Pieces device(document, 1 + data[0]);
    XmlScanner streamed(device, OdsCell::namespaces());
    const QByteArray pieces = tokens(streamed);
    // A stream is checked for UTF-8 as it arrives, so a fault there may come after tokens
    // the whole document never gave; everything else must be the same.
    if (inMemory.failed() != streamed.failed() || (!inMemory.failed() && whole != pieces))
        abort();
    return 0;
}
