/*
 * Copies an element's values into an ElementProperties and back. readProperties fills the common
 * values whatever the kind, then adds column names for database texts and barcodes.
 * writeProperties lets the element's kind pick one writer, which sets only the values its pages
 * hold, so the two are not mirror images: a text's fillColor is read but not written back.
 */
#include "document/ElementProperties.h"
#include "elements/CBarcode.h"
#include "platform/TextCut.h"

#include <utility>

// Also picks the writer in writeProperties. A kind not named here falls to Shape, so a new kind
// with other pages needs its own case.
PropertyPages propertyPagesFor(int16_t kind)
{
    switch (kind) {
    case ElementKind::Unknown:
    case ElementKind::Pointer: return PropertyPages::Blank;
    case ElementKind::Line: return PropertyPages::Line;
    case ElementKind::Text:
    case ElementKind::DbText: return PropertyPages::Text;
    case ElementKind::Barcode: return PropertyPages::Barcode;
    default: return PropertyPages::Shape;
    }
}

namespace {
// A column list naming several columns ("0-2") belongs to a merged element: no single field.
int singleDataField(const QString &columnList, int columnCount)
{
    // The search starts at 1, so a leading minus is no separator: "0-2" stops here, while "-1"
    // goes on and fails the range test below.
    if (columnList.indexOf(QLatin1Char('-'), 1) > 0)
        return -1;
    bool ok = false;
    const int index = columnList.toInt(&ok);
    // With three columns "2" gives 2, but "3" and an empty list give -1.
    return ok && index >= 0 && index < columnCount ? index : -1;
}
} // namespace

// CVellixDoc::applyProperties compares two elements through this function. A value that a writer
// sets but that is not read here would look like no change, and an edit of it alone would be
// dropped.
ElementProperties readProperties(const CElement &e, const DataTable &data)
{
    ElementProperties p;
    p.kind = e.m_kind;
    p.pages = propertyPagesFor(e.m_kind);
    const DocRect b = e.GetBounds();
    p.left = b.left;
    p.top = b.top;
    p.right = b.right;
    p.bottom = b.bottom;
    p.width = b.width();
    p.height = b.height();
    p.angle = e.m_angle;
    p.locked = e.m_locked;
    p.lineColor = e.m_lineColor;
    p.fillColor = e.m_fillColor;
    p.patternColor = e.m_patternColor;
    p.lineWidth = e.m_lineWidth;
    p.dashStyle = e.m_dashStyle;
    p.fillStyle = e.m_fillStyle;
    p.transparentFill = e.m_transparentFill;
    p.shadow = e.m_shadow;
    p.lineDirection = e.m_lineDirection;
    p.text = e.m_text;
    p.hAlign = e.m_hAlign;
    p.vAlign = e.m_vAlign;
    p.verticalText = e.m_verticalText;
    p.font = e.m_font;
    p.textColor = e.m_textColor;
    if (e.m_kind == ElementKind::DbText) {
        // The table's first row holds the column names. An empty table leaves no names and
        // dataField at -1, and writeText then keeps the column list and text.
        if (!data.empty())
            p.fieldNames = data.rows.front();
        p.dataField = singleDataField(e.m_columnList, int(p.fieldNames.size()));
    }
    if (const auto *barcode = dynamic_cast<const CBarcode *>(&e)) {
        if (!data.empty())
            p.fieldNames = data.rows.front();
        p.symbology = barcode->m_symbology;
        p.humanReadable = barcode->m_humanReadable;
        p.columnList = barcode->m_columnList;
        // For a barcode this is only derived: writeBarcode stores columnList and ignores
        // dataField.
        p.dataField = singleDataField(e.m_columnList, int(p.fieldNames.size()));
    }
    return p;
}

namespace {
// The box comes from left, top, width and height; changing only p.right or p.bottom has no effect.
void writeShape(CElement &e, const ElementProperties &p)
{
    e.m_dashStyle = p.dashStyle;
    e.m_lineWidth = p.lineWidth;
    e.m_angle = p.angle;
    e.m_lineColor = p.lineColor;
    e.m_fillColor = p.fillColor;
    e.m_patternColor = p.patternColor;
    e.m_fillStyle = p.fillStyle;
    e.m_transparentFill = p.transparentFill;
    e.m_shadow = p.shadow;
    e.m_locked = p.locked;
    // Freeform classes map their points onto the new box; for every other class ResizeTo
    // only stores the rectangle, as MoveTo does.
    e.ResizeTo(p.left, p.top, p.left + p.width, p.top + p.height);
}

void writeLine(CElement &e, const ElementProperties &p)
{
    e.m_lineWidth = p.lineWidth;
    e.m_lineColor = p.lineColor;
    e.m_dashStyle = p.dashStyle;
    e.m_lineDirection = p.lineDirection;
    e.m_locked = p.locked;
    // Here p.width and p.height are ignored. Corners 50 and 10 are stored as 10 and 50; the swap
    // does not touch the direction, which comes from p.lineDirection alone.
    e.MoveTo(std::min(p.left, p.right), std::min(p.top, p.bottom), std::max(p.left, p.right),
             std::max(p.top, p.bottom));
}

void writeText(CElement &e, const ElementProperties &p)
{
    if (e.m_kind == ElementKind::DbText) {
        // With the names Name and City, a dataField of 1 stores the list "1" and the text
        // <<City>>. p.text is not used for a database text.
        if (p.dataField >= 0 && p.dataField < p.fieldNames.size()) {
            e.m_columnList = QString::number(p.dataField);
            e.m_text = QStringLiteral("<<") + p.fieldNames[p.dataField] + QStringLiteral(">>");
        }
    } else {
        e.m_text = leftOnCharacter(p.text, kMaxElementText);
    }
    e.m_angle = p.angle;
    e.m_verticalText = p.verticalText;
    e.m_hAlign = p.hAlign;
    e.m_vAlign = p.vAlign;
    e.m_font = p.font;
    // Cut after the copy, so the element may hold a shorter face name than p.font.
    e.m_font.faceName.truncate(LogFont::kMaxFaceName);
    e.m_textColor = p.textColor;
    e.m_locked = p.locked;
    e.MoveTo(p.left, p.top, p.left + p.width, p.top + p.height);
}
void writeBarcode(CBarcode &e, const ElementProperties &p)
{
    // A barcode still at the click size of its kind takes the other kind's when the
    // symbology changes between a linear and a matrix code.
    const ClickSize was = barcodeClickSize(e.m_symbology);
    // The old size must be looked up before m_symbology is overwritten below. Both width and
    // height have to match it; a barcode sized otherwise keeps its size, and the top left corner
    // stays in place.
    const ClickSize now = barcodeClickSize(p.symbology);
    int32_t width = p.width, height = p.height;
    if (width == was.width && height == was.height) {
        width = now.width;
        height = now.height;
    }
    e.m_symbology = p.symbology;
    e.m_text = leftOnCharacter(p.text, kMaxElementText);
    e.m_humanReadable = p.humanReadable;
    e.m_columnList = p.columnList;
    e.m_lineColor = p.lineColor;
    e.m_fillColor = p.fillColor;
    e.m_angle = p.angle;
    e.m_locked = p.locked;
    e.MoveTo(p.left, p.top, p.left + width, p.top + height);
}
} // namespace

// applyProperties runs this on a clone first and then on the real element, so the result must
// depend on e and p alone.
void writeProperties(CElement &e, const ElementProperties &p)
{
    switch (propertyPagesFor(e.m_kind)) {
    case PropertyPages::Blank: break;
    case PropertyPages::Shape: writeShape(e, p); break;
    case PropertyPages::Line: writeLine(e, p); break;
    case PropertyPages::Text: writeText(e, p); break;
    case PropertyPages::Barcode:
        // An element whose kind says barcode but whose class is not CBarcode is left unchanged.
        if (auto *barcode = dynamic_cast<CBarcode *>(&e))
            writeBarcode(*barcode, p);
        break;
    }
}
