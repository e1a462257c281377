/*
 * Reads, writes, clones, describes and draws the text elements. Serialize moves the fields through
 * the archive by position alone, so its reading and writing halves must stay in step. Drawing
 * reduces the stored state to a font, a format and a placed rectangle just before the text is
 * drawn, and leaves the element unchanged. The PrepareInserted methods give a new element its
 * first text.
 */
#include "elements/TextElements.h"

#include "data/table/DataTable.h"
#include "elements/ElementFields.h"

#include "elements/ElementDrawing.h"
#include "platform/CArchive.h"
#include "platform/CGraphics.h"

// Both constructors start from this font. Its weight of 400 draws as regular, since drawingFont
// takes only 700 as bold.
LogFont CTextElement::defaultFont()
{
    LogFont font;
    font.faceName = QStringLiteral("Arial Narrow");
    font.height = 12;
    font.weight = 400;
    font.pitchAndFamily = 32;
    return font;
}

// Sets only the kind and the font; a later Serialize from a loading archive replaces that font
// whole.
CTextElement::CTextElement(int16_t kind)
{
    m_kind = kind;
    m_font = defaultFont();
}

CTextElement::CTextElement(int16_t kind, QPoint a, QPoint b) : CElement(DocRect::fromCorners(a, b))
{
    m_kind = kind;
    m_font = defaultFont();
    m_text.clear();
    m_hAlign = 0;
    m_vAlign = 0;
    m_verticalText = 0;
    m_textColor = 0xFF000000;
    m_angle = 0;
    m_lineWidth = 0;
    m_dashStyle = 0;
    m_fillStyle = 0;
    m_transparentFill = 0;
}

// The font is a member of CElement, so the clone takes it without a cast to a text class.
void CTextElement::copyExtraTo(CElement &clone) const { clone.m_font = m_font; }

void CTextElement::Serialize(CArchive &ar)
{
    serializeTextBlock(ar);
    serializeCommon(ar);
}

// No field names or lengths are passed to the archive here, so each read must match the write at
// the same position. A new field needs the same place in both halves, and a version test when
// reading, or older records would be read out of step from there on.
void CTextElement::serializeTextBlock(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar.writeI32(m_hAlign);
        ar.writeI32(m_vAlign);
        ar.writeString(m_text);
        ar.writeI32(m_verticalText);
        // Written as a string, the form that is read back only from version 201 on.
        ar.writeString(m_columnList);
        ar.writeColor(m_textColor);
        ar.writeU8(m_font.charSet);
        ar.writeU8(m_font.clipPrecision);
        ar.writeI32(m_font.escapement);
        ar.writeString(m_font.faceName);
        ar.writeI32(m_font.height);
        ar.writeU8(m_font.italic);
        ar.writeI32(m_font.orientation);
        ar.writeU8(m_font.outPrecision);
        ar.writeU8(m_font.pitchAndFamily);
        ar.writeU8(m_font.quality);
        ar.writeU8(m_font.strikeOut);
        ar.writeU8(m_font.underline);
        ar.writeI32(m_font.weight);
        ar.writeI32(m_font.width);
        return;
    }
    m_hAlign = ar.readI32();
    m_vAlign = ar.readI32();
    m_text = ar.readString();
    m_verticalText = ar.readI32();
    // The column list is a string since version 201, a number in 200, absent before.
    if (ar.version() >= 201)
        m_columnList = ar.readString();
    else if (ar.version() == 200)
        m_columnList = QString::number(ar.readI32());
    else
        m_columnList.clear();
    m_textColor = ar.readColor();
    // Gathered in a fresh LogFont, so m_font changes in one step after the last field has been
    // read.
    LogFont font;
    font.charSet = ar.readU8();
    font.clipPrecision = ar.readU8();
    font.escapement = ar.readI32();
    // The name is cut after the whole string has been read, so a name that is too long does not
    // shift the height that follows.
    font.faceName = ar.readString().left(LogFont::kMaxFaceName);
    font.height = ar.readI32();
    font.italic = ar.readU8();
    font.orientation = ar.readI32();
    font.outPrecision = ar.readU8();
    font.pitchAndFamily = ar.readU8();
    font.quality = ar.readU8();
    font.strikeOut = ar.readU8();
    font.underline = ar.readU8();
    font.weight = ar.readI32();
    font.width = ar.readI32();
    m_font = font;
}

// --- drawing ---

void CTextElement::DrawInCell(CGraphics &g, const DrawContext &ctx) const { DrawTextInCell(g, ctx); }

// Width, escapement and orientation are not passed on: a text is turned by m_angle in
// DrawTextInCell, not by its font.
GdiFont CTextElement::drawingFont() const
{
    return GdiFont{m_font.faceName,    float(m_font.height),  m_font.weight == 700,
                   m_font.italic == 1, m_font.underline == 1, m_font.strikeOut == 1};
}

StringFormat CTextElement::drawingFormat() const
{
    // One mapping serves both directions: m_hAlign 2 with m_vAlign 1 gives Far across and Center
    // down.
    auto alignment = [](int32_t value) {
        return value == 1 ? StringAlignment::Center : value == 2 ? StringAlignment::Far : StringAlignment::Near;
    };
    StringFormat format;
    format.alignment = alignment(m_hAlign);
    format.lineAlignment = alignment(m_vAlign);
    format.trimming = StringTrimming::EllipsisPath;
    format.directionVertical = m_verticalText != 0;
    return format;
}

void CTextElement::DrawTextInCell(CGraphics &g, const DrawContext &ctx) const
{
    // A height of 0 or less makes no usable font: the text is not drawn.
    if (m_font.height <= 0)
        return;
    const QString text = shownText(*this, ctx);
    if (text.isEmpty())
        return;
    const PlacedRect placed = placedRect(m_bounds, ctx);
    // Not named again, but kept as a local so that it lives until the text has been drawn.
    const ElementTurn turn(g, placed.centre(), float(m_angle));
    // The text is drawn up to its terminating zero: a zero read from a record ends it.
    const qsizetype end = text.indexOf(QChar(0));
    // For "AB", a zero and "CD", end is 2 and "AB" is drawn; without a zero, end is -1 and the
    // whole text is used.
    g.drawString(end < 0 ? text : text.left(end), drawingFont(), placed.rect(), drawingFormat(),
                 GdiBrush::solid(m_textColor));
}

void CTextElement::DescribeFields(ElementFieldSink &sink) const
{
    // The common fields come first, then those of the text. The text given is the stored one, not
    // what a draw context would show.
    CElement::DescribeFields(sink);
    sink.number("hAlign", m_hAlign);
    sink.number("vAlign", m_vAlign);
    sink.text("text", m_text);
    sink.number("verticalText", m_verticalText);
    sink.text("columnList", m_columnList);
    sink.color("textColor", m_textColor);
    sink.font("font", m_font);
}

void CText::PrepareInserted(const DataTable &) { m_text = QStringLiteral("Text"); }

void CDbText::PrepareInserted(const DataTable &data)
{
    // Both emptiness tests must come before the front() calls, which are undefined on an empty
    // container. Without a first cell the text becomes "<<>>"; with "Name" there it becomes
    // "<<Name>>".
    const QString first = !data.empty() && !data.rows.front().isEmpty() ? data.rows.front().front() : QString();
    m_text = QStringLiteral("<<") + first + QStringLiteral(">>");
    m_columnList = QStringLiteral("0");
}
