/*
 * Turns an Excel 2007 package into tables, one per sheet. open reads the workbook part and its
 * relations first, since they name the sheets and may move the shared strings and the styles, then
 * loads those two into members. readTable later streams one sheet through XmlScanner, works out
 * where each cell lies, and has cellValue look up strings and date styles by index, so it depends
 * on a successful open. Cells gather in a SheetBuilder, which makes the table once the whole sheet
 * has been read without damage.
 */
#include "data/sources/XlsxReader.h"

#include "data/sources/SheetBuilder.h"
#include "data/sources/SpreadsheetCell.h"
#include "data/sources/XmlScanner.h"
#include "data/sources/ZipPartStream.h"
#include "data/table/ValueText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <optional>
#include <zip.h>

namespace {
// Excel's own sheet limits; a reference beyond them is damage.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// BeyondSheet is kept apart from NotAReference because readTable takes the first for damage but
// places the cell by counting for the second.
enum class Reference { Cell, NotAReference, BeyondSheet };

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "B12" -> row 11, column 1 (both from 0).
Reference parseCellReference(QByteArrayView ref, int &row, int &column)
{
    int c = 0, r = 0;
    qsizetype i = 0;
    while (i < ref.size() && isAsciiLetter(ref[i])) {
        // Base 26 without a zero: A is 1, Z is 26, AA is 1 * 26 + 1 = 27, and XFD is 24 * 676 + 6
        // * 26 + 4 = 16384, the last column. Clearing bit 0x20 turns a small letter into its
        // capital. Testing the limit after each letter keeps a long run of letters from
        // overflowing `c`.
        c = c * 26 + ((ref[i] & ~0x20) - 'A' + 1);
        if (c > kMaxColumns)
            return Reference::BeyondSheet;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return Reference::NotAReference;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9')
            return Reference::NotAReference;
        // The limit is tested at each digit, so `r` is at most 1048576 before it is multiplied and
        // the result fits an int.
        r = r * 10 + (ref[i] - '0');
        if (r > kMaxRows)
            return Reference::BeyondSheet;
    }
    if (r == 0)
        return Reference::NotAReference;
    row = r - 1;
    column = c - 1;
    return Reference::Cell;
}

// Appends the characters of the element whose start tag `xml` is on (its children's
// included) to `out`, up to its end tag.
void appendElementText(XmlScanner &xml, std::string &out)
{
    // `depth` counts the children still open, so the end tag met at 0 is the element's own. End
    // and Error stop the loop too; the scanner returns them again on the next call, so the caller
    // still sees them.
    for (int depth = 0;;) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::Text)
            out.append(xml.text().data(), size_t(xml.text().size()));
        else if (token == XmlScanner::Token::StartElement)
            ++depth;
        else if (token != XmlScanner::Token::EndElement || depth-- == 0)
            return;
    }
}

// The text of a string item (<si> or <is>, its start tag read): its <t> elements, phonetic
// runs left out.
QString readStringItem(XmlScanner &xml, std::string &scratch)
{
    // The caller owns the buffer so that its memory can serve one string after another.
    scratch.clear();
    for (int depth = 0, phonetic = 0;;) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::StartElement) {
            if (xml.localName() == "t" && phonetic == 0) {
                // This reads past the end tag of <t> as well, so the element must not be added to
                // `depth`.
                appendElementText(xml, scratch);
                continue;
            }
            if (xml.localName() == "rPh")
                ++phonetic;
            ++depth;
        } else if (token == XmlScanner::Token::EndElement) {
            // In <si><r><t>..</t></r></si> the <r> raises `depth` to 1 and its end tag brings it
            // back to 0; the next end tag then closes the item.
            if (depth-- == 0)
                break;
            if (xml.localName() == "rPh")
                --phonetic;
        } else if (token != XmlScanner::Token::Text) {
            break;
        }
    }
    return QString::fromUtf8(scratch);
}

QString relationshipId(const QXmlStreamAttributes &attributes)
{
    // The prefix is the file's own choice, so the attribute is known by its local name and by
    // having a namespace at all; a plain `id` doesn't count.
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == u"id" && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return {};
}

QString resolveTarget(const QString &target)
{
    // A leading slash counts from the package root, anything else from the folder of workbook.xml:
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}
} // namespace

XlsxReader::~XlsxReader()
{
    // Closes the archive without writing anything back. The handle is also freed here when open
    // got as far as opening the archive and then failed.
    if (m_zip)
        zip_discard(m_zip);
}

bool XlsxReader::readPart(const QString &name, QByteArray &out) const
{
    ZipPartStream part(m_zip, name);
    return part.readAllBounded(out);
}

SourceError XlsxReader::damaged() const { return SpreadsheetCell::damagedWorkbookError(m_path); }

bool XlsxReader::open(const QString &path, SourceError &error)
{
    if (!QFileInfo(path).isFile()) {
        error = {SourceErrorCode::Unspecified, QStringLiteral("Could not find file '%1'.").arg(path)};
        return false;
    }
    m_path = path;
    int zerr = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &zerr);
    QByteArray workbook, relations;
    if (!m_zip || !readPart(QStringLiteral("xl/workbook.xml"), workbook)) {
        error = {SourceErrorCode::NotSupported, QStringLiteral("The file '%1' is not an Excel workbook.").arg(path)};
        return false;
    }
    // The result is not looked at: without relations the default part names stand and the sheets
    // are found by their position.
    readPart(QStringLiteral("xl/_rels/workbook.xml.rels"), relations);
    readWorkbook(workbook, relations);
    // Must follow readWorkbook, which may change both part names. A workbook without shared
    // strings is accepted, so a part that doesn't open is passed over.
    ZipPartStream strings(m_zip, m_sharedStringsPart);
    const bool stringsRead = !strings.isOpen() || readSharedStrings(strings);
    QByteArray part;
    const bool styles = readPart(m_stylesPart, part);
    if (styles)
        readStyles(part);
    // Styles that could not be read are damage only if their part does open. If it is absent,
    // m_dateStyles stays empty and numbers remain plain numbers.
    if (!stringsRead || strings.failed() || (!styles && ZipPartStream(m_zip, m_stylesPart).isOpen())) {
        error = damaged();
        return false;
    }
    return true;
}

void XlsxReader::readWorkbook(const QByteArray &workbook, const QByteArray &relations)
{
    // The relations are read before the workbook because each <sheet> looks its part up here by
    // relationship id.
    QHash<QString, QString> targets;
    QXmlStreamReader rels(relations);
    while (!rels.atEnd()) {
        if (rels.readNext() != QXmlStreamReader::StartElement || rels.name() != u"Relationship")
            continue;
        const auto a = rels.attributes();
        const QString target = resolveTarget(a.value(QLatin1StringView("Target")).toString());
        const QStringView type = a.value(QLatin1StringView("Type"));
        targets.insert(a.value(QLatin1StringView("Id")).toString(), target);
        if (type.endsWith(u"/sharedStrings"))
            m_sharedStringsPart = target;
        else if (type.endsWith(u"/styles"))
            m_stylesPart = target;
    }
    QXmlStreamReader xml(workbook);
    int index = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"workbookPr") {
            const QStringView v = xml.attributes().value(QLatin1StringView("date1904"));
            m_date1904 = v == u"1" || v == u"true";
        } else if (xml.name() == u"sheet") {
            // Counts the sheets from 1 for the fallback name: the third sheet, if its id leads
            // nowhere, is taken from xl/worksheets/sheet3.xml.
            ++index;
            const QString id = relationshipId(xml.attributes());
            const QString part = targets.value(id, QStringLiteral("xl/worksheets/sheet%1.xml").arg(index));
            m_sheets.push_back({xml.attributes().value(QLatin1StringView("name")).toString(), part});
        }
    }
}

bool XlsxReader::readSharedStrings(QIODevice &part)
{
    XmlScanner xml(part);
    std::string scratch;
    for (XmlScanner::Token token; (token = xml.next()) != XmlScanner::Token::End;) {
        if (token == XmlScanner::Token::Error)
            return false;
        // Cells name strings by position, so an item without text still adds an entry. An item cut
        // short shows as Error on the next turn of the loop.
        if (token == XmlScanner::Token::StartElement && xml.localName() == "si")
            m_sharedStrings.push_back(readStringItem(xml, scratch));
    }
    return true;
}

void XlsxReader::readStyles(const QByteArray &data)
{
    QHash<int, QString> formats;
    QXmlStreamReader xml(data);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"numFmt") {
            formats.insert(xml.attributes().value(QLatin1StringView("numFmtId")).toInt(),
                           xml.attributes().value(QLatin1StringView("formatCode")).toString());
        } else if (xml.name() == u"cellXfs") {
            // <xf> elements also occur in cellStyleXfs, which cells don't index, hence the flag.
            // The number formats stand before this list in a styles part, so their codes are
            // already in `formats`.
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == u"xf") {
            const int id = xml.attributes().value(QLatin1StringView("numFmtId")).toInt();
            m_dateStyles.push_back(SpreadsheetCell::isDateFormat(id, formats.value(id)));
        }
    }
}

XlsxReader::CellType XlsxReader::cellType(QByteArrayView t)
{
    if (t == "s")
        return CellType::SharedText;
    if (t == "inlineStr")
        return CellType::InlineText;
    if (t == "str")
        return CellType::FormulaText;
    if (t == "b")
        return CellType::Boolean;
    if (t == "d")
        return CellType::Date;
    if (t == "e")
        return CellType::Error;
    // A cell without a type is a number; an unknown type is read as one too.
    return CellType::Number;
}

bool XlsxReader::cellValue(CellType type, const std::string &value, bool hasValue, int style, SourceValue &v) const
{
    // `v` is left alone when the cell yields no value, so true stands for an empty cell as well as
    // for a filled one.
    const QByteArrayView text(value);
    switch (type) {
    case CellType::SharedText: {
        // An index that names none of the strings: the sheet's strings are not this workbook's.
        if (!hasValue)
            return true;
        bool ok = false;
        const int i = text.toInt(&ok);
        if (!ok || i < 0 || size_t(i) >= m_sharedStrings.size())
            return false;
        v = SourceValue::textValue(m_sharedStrings[size_t(i)]);
        return true;
    }
    case CellType::InlineText:
    case CellType::FormulaText: v = SourceValue::textValue(QString::fromUtf8(text)); return true;
    case CellType::Boolean:
        // After blanks are trimmed, "0" and "false" give false and other text gives true.
        if (!text.isEmpty())
            v = SourceValue::boolean(text.trimmed() != "0" && text.trimmed() != "false");
        return true;
    case CellType::Date: {
        // Brings ISO text to a single form: "2024-03-05T06:07:08" becomes "2024-03-05 06:07:08",
        // and a date alone gets the time 00:00:00.
        const QDateTime dt = QDateTime::fromString(QString::fromUtf8(text), Qt::ISODate);
        if (dt.isValid())
            v = SourceValue::dateText(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return true;
    }
    case CellType::Error: return true;
    case CellType::Number: break;
    }
    bool ok = false;
    // `ok` stays false for empty text, so a cell without a number is left empty and not set to 0.
    const double number = text.isEmpty() ? 0.0 : text.toDouble(&ok);
    if (ok) {
        // A style index outside the list makes the value a plain number, not an error.
        const bool isDate = style >= 0 && size_t(style) < m_dateStyles.size() && m_dateStyles[size_t(style)];
        v = SpreadsheetCell::number(number, isDate, m_date1904);
    }
    return true;
}

std::vector<SourceTableEntry> XlsxReader::tables()
{
    std::vector<SourceTableEntry> out;
    for (const Sheet &s : m_sheets)
        out.push_back({sheetTableName(s.name), QStringLiteral("TABLE")});
    return out;
}

bool XlsxReader::readTable(const QString &table, SourceTable &out, SourceError &error)
{
    const Sheet *sheet = nullptr;
    // Compares the names that tables() hands out, ignoring case; if several sheets match, the last
    // one is read.
    for (const Sheet &s : m_sheets)
        if (sheetTableName(s.name).compare(table, Qt::CaseInsensitive) == 0)
            sheet = &s;
    std::optional<ZipPartStream> data;
    if (sheet)
        data.emplace(m_zip, sheet->part);
    if (!data || !data->isOpen()) {
        error = {SourceErrorCode::NoSuchTable, QStringLiteral("The sheet '%1' can't be read.").arg(table)};
        return false;
    }
    SheetBuilder builder;
    XmlScanner xml(*data);
    // The place of the last cell, -1 before the first, so that rows and cells without a reference
    // can be counted on from it.
    int row = -1, column = -1;
    bool damagedSheet = false;
    std::string value, scratch;
    for (XmlScanner::Token token; !damagedSheet && (token = xml.next()) != XmlScanner::Token::End;) {
        if (token == XmlScanner::Token::Error) {
            damagedSheet = true;
            break;
        }
        if (token != XmlScanner::Token::StartElement)
            continue;
        if (xml.localName() == "row") {
            bool numbered = false;
            QByteArrayView number;
            const qlonglong r = xml.attribute(XmlScanner::kNoNamespace, "r", number) ? number.toLongLong(&numbered) : 0;
            if (numbered && r > kMaxRows) {
                damagedSheet = true;
                break;
            }
            // A numbered row goes where it says (r="5" gives 4), any other follows the last one. A
            // counted row past the limit is caught at its first cell.
            row = numbered && r > 0 ? int(r - 1) : row + 1;
            column = -1;
            continue;
        }
        if (xml.localName() != "c")
            continue;
        int r = row, c = column + 1;
        QByteArrayView attribute;
        const Reference ref = xml.attribute(XmlScanner::kNoNamespace, "r", attribute)
                                  ? parseCellReference(attribute, r, c)
                                  : Reference::NotAReference;
        // Without a usable reference the cell goes right of the last one in the current row. A
        // usable one decides the row too, whatever the enclosing <row> says.
        if (ref != Reference::Cell) {
            r = row;
            c = column + 1;
        }
        // Cells without a reference count on from the last one, and may run off the sheet too.
        if (ref == Reference::BeyondSheet || r >= kMaxRows || c >= kMaxColumns) {
            damagedSheet = true;
            break;
        }
        // After C5 this is 2, so a following cell without a reference lands in column 3, which is
        // D.
        column = c;
        // Type and style are taken before the children are read, because the next token discards
        // the attributes.
        const CellType type = cellType(xml.attributeOr(XmlScanner::kNoNamespace, "t"));
        const int style = xml.attributeOr(XmlScanner::kNoNamespace, "s").toInt();
        value.clear();
        QString inlineText;
        bool hasValue = false, hasInline = false;
        // Each child is read to its own end inside the loop, so the end tag that stops it is the
        // cell's.
        while (xml.nextStartElement()) {
            if (xml.localName() == "v") {
                value.clear();
                appendElementText(xml, value);
                hasValue = true;
            } else if (xml.localName() == "is") {
                inlineText = readStringItem(xml, scratch);
                hasInline = true;
            } else {
                xml.skipElement();
            }
        }
        SourceValue v;
        if (!cellValue(type, value, hasValue, style, v)) {
            damagedSheet = true;
            break;
        }
        // The text of <is> replaces whatever cellValue made of a <v> in the same cell.
        if (type == CellType::InlineText && hasInline)
            v = SourceValue::textValue(std::move(inlineText));
        builder.set(r, c, std::move(v));
    }
    // `out` has not been touched up to here; a damaged sheet gives an error and no partial table.
    if (damagedSheet || xml.failed() || data->failed()) {
        error = damaged();
        return false;
    }
    return builder.build(out, error);
}
