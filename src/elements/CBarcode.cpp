/*
 * Turns a barcode's data into figures and draws them in the element's placed bounds, keeping the
 * last figures so that drawing the same data again encodes nothing. Drawing, the bad-data check
 * and encoded() choose their data in drawnData and get the figures from encodedValue, so they
 * agree on what is shown. The kept encoding changes even in const methods; its lock covers looking
 * it up, copying and storing, not encoding. Outside print cells a linked barcode shows a record's
 * value once ShowFirstRecord has run.
 */
#include "elements/CBarcode.h"

#include "data/table/DataTable.h"
#include "data/table/RecordText.h"
#include "elements/BarcodeAhead.h"
#include "elements/BarcodeDrawing.h"
#include "elements/BarcodeSymbology.h"
#include "elements/ElementDrawing.h"
#include "elements/ElementFields.h"
#include "platform/CArchive.h"
#include "platform/CGraphics.h"

CBarcode::CBarcode()
{
    m_kind = kKind;
    m_fillColor = 0xFFFFFFFF;
}

CBarcode::CBarcode(QPoint a, QPoint b) : ElementClass(DocRect::fromCorners(a, b))
{
    m_kind = kKind;
    m_lineColor = 0xFF000000;
    m_fillColor = 0xFFFFFFFF;
    // Non-zero, so DrawInCell paints the white background under the bars.
    m_fillStyle = 1;
}

void CBarcode::copyExtraTo(CElement &clone) const
{
    auto &c = static_cast<CBarcode &>(clone);
    c.m_symbology = m_symbology;
    c.m_humanReadable = m_humanReadable;
    c.m_recordShown = m_recordShown;
    // Another thread may be drawing this barcode and replacing m_encoding, so it is copied under
    // the lock.
    const std::lock_guard lock(m_encodingLock);
    c.m_encoding = m_encoding; // the encoded figures are shared, never changed
}

void CBarcode::Serialize(CArchive &ar)
{
    serializeCommon(ar);
    if (ar.IsStoring()) {
        ar.writeI32(kRecordVersion);
        ar.writeI32(m_symbology);
        ar.writeString(m_text);
        ar.writeI32(m_humanReadable);
        ar.writeString(m_columnList);
        return;
    }
    if (ar.readI32() != kRecordVersion)
        throw CArchiveException(CArchiveException::BadSchema, "barcode record of an unknown version");
    m_symbology = ar.readI32();
    m_text = ar.readString();
    m_humanReadable = ar.readI32();
    m_columnList = ar.readString();
}

void CBarcode::DescribeFields(ElementFieldSink &sink) const
{
    CElement::DescribeFields(sink);
    // Null for a stored index outside the list; the bare number is then shown.
    const BarcodeSymbology *s = barcodeSymbology(m_symbology);
    sink.text("symbology", s ? QString::fromLatin1(s->name) : QString::number(m_symbology));
    sink.text("data", m_text);
    sink.number("humanReadable", m_humanReadable);
    sink.text("columnList", m_columnList);
}

void CBarcode::PrepareInserted(const DataTable &)
{
    if (const BarcodeSymbology *s = barcodeSymbology(m_symbology))
        m_text = QString::fromLatin1(s->defaultData);
}

void CBarcode::ShowFirstRecord(const DataTable &data)
{
    m_recordShown.reset();
    // One row of the table is no record, as in DrawContext::hasRecord, so record 0 needs at least
    // two rows.
    if (!m_columnList.isEmpty() && data.rowCount() > 1)
        m_recordShown = RecordText::cutValueText(RecordText::valueText(m_columnList, data, 0));
}

bool CBarcode::isMatrix() const
{
    const BarcodeSymbology *s = barcodeSymbology(m_symbology);
    return s && s->isMatrix();
}

QString CBarcode::drawnData(const DrawContext &ctx) const
{
    if (ctx.isPrintCell())
        return shownText(*this, ctx);
    return m_recordShown ? *m_recordShown : m_text;
}

bool CBarcode::HasBadData(const DrawContext &ctx) const
{
    const QString data = drawnData(ctx);
    // Empty data is settled before encodedValue, so it never reaches the encoder.
    return !data.isEmpty() && !encodedValue(data, ctx.encodedAhead)->ok();
}

bool CBarcode::encodedAs(const QString &data) const
{
    const std::lock_guard lock(m_encodingLock);
    return m_encoding.holds(m_symbology, data, m_humanReadable != 0);
}

EncodedBarcodePtr CBarcode::encoded(const DrawContext &ctx) const
{
    return encodedValue(drawnData(ctx), ctx.encodedAhead);
}

bool CBarcode::Encoding::holds(int32_t symbologyIndex, const QString &value, bool readable) const
{
    // Without the test of code, a fresh Encoding could match symbology -1 with empty data and hand
    // out null figures.
    return code && symbology == symbologyIndex && humanReadable == readable && data == value;
}

EncodedBarcodePtr CBarcode::encodedValue(const QString &data, BarcodeAhead *ahead) const
{
    const bool humanReadable = m_humanReadable != 0;
    {
        const std::lock_guard lock(m_encodingLock);
        if (m_encoding.holds(m_symbology, data, humanReadable))
            return m_encoding.code;
    }
    // The last figures this thread drew, of any barcode: when a print job's parts draw one
    // barcode on several threads, the barcode's own last encoding is mostly another thread's
    // by the time this thread checks the cell it just drew for bad data.
    thread_local Encoding lastOnThread;
    EncodedBarcodePtr code;
    if (lastOnThread.holds(m_symbology, data, humanReadable))
        code = lastOnThread.code;
    // Encoded (or waited for) without the lock: threads drawing other pages go on meanwhile.
    if (!code && ahead)
        code = ahead->take(m_symbology, data, humanReadable);
    // Reached too when take gave null. encodeBarcode never does, so callers use the result without
    // a test.
    if (!code)
        code = encodeBarcode(m_symbology, data, humanReadable);
    // Kept wherever the figures came from, and also when encoding failed: the error text is part
    // of them, so bad data is not encoded again at each drawing.
    lastOnThread = Encoding{m_symbology, data, humanReadable, code};
    const std::lock_guard lock(m_encodingLock);
    m_encoding = lastOnThread;
    return code;
}

void CBarcode::DrawInCell(CGraphics &g, const DrawContext &ctx) const
{
    const PlacedRect placed = placedRect(m_bounds, ctx);
    if (placed.w <= 0 || placed.h <= 0)
        return;
    const QString data = drawnData(ctx);
    if (data.isEmpty())
        return;
    const ElementTurn turn(g, placed.centre(), float(m_angle));
    const EncodedBarcodePtr code = encodedValue(data, ctx.encodedAhead);
    // Painted before the error branch, so an error text also lies on the fill. The turn lives
    // until the method returns and covers background, error and bars alike.
    if (m_fillStyle != 0 && m_transparentFill == 0)
        g.fillRectangle(GdiBrush::solid(m_fillColor), placed.rect());
    if (!code->ok()) {
        drawBarcodeError(g, code->error, placed.rect(), m_lineColor, m_fillColor);
        return;
    }
    drawEncodedBarcode(g, *code, placed.rect(), isMatrix(), m_lineColor, m_fillColor);
}

ClickSize barcodeClickSize(int32_t symbology)
{
    const BarcodeSymbology *s = barcodeSymbology(symbology);
    // An index outside the list gets the linear size, 200 by 60.
    return s && s->isMatrix() ? CBarcode::kMatrixClickSize : CBarcode::kClickSize;
}
