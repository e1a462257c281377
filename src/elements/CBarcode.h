#pragma once
// The barcode: data (in m_text, which may hold the counter token) encoded in one of the
// offered symbologies, drawn as vectors filling the bounds. Bars take the line colour, the
// background the fill colour (painted while the fill style is not 0). A column list links
// the data to columns of the data table as a database text's does.
//
// The record is the common block, then: int32 block version (1), int32 symbology (index
// into barcodeSymbologies()), string data, int32 human-readable text (0 off, 1 on), string
// column list.
#include "elements/BarcodeEncoder.h"
#include "elements/ElementClass.h"

class BarcodeAhead;

#include <mutex>
#include <optional>

class CBarcode final : public ElementClass<CBarcode, CElement> {
public:
    static constexpr const char *kClassName = "CBarcode";
    static constexpr int16_t kKind = ElementKind::Barcode;
    static constexpr int kToolCommand = 32900;
    // A click makes a linear code; a matrix code takes kMatrixClickSize (see clickSizeFor).
    static constexpr ClickSize kClickSize{200, 60};
    static constexpr ClickSize kMatrixClickSize{100, 100};
    static constexpr int32_t kRecordVersion = 1;

    CBarcode(); // for reading
    CBarcode(QPoint a, QPoint b);

    void Serialize(CArchive &ar) override;
    void DescribeFields(ElementFieldSink &sink) const override;
    using CElement::DrawInCell;
    void DrawInCell(CGraphics &g, const DrawContext &ctx) const override;
    // A new barcode encodes its symbology's sample data.
    void PrepareInserted(const DataTable &data) override;
    bool TakesRecordValues() const override { return !m_columnList.isEmpty(); }
    // A barcode linked to columns shows the first record's value, as the print job will
    // merge it into the first cell; without a record (or a link) it shows its data.
    void ShowFirstRecord(const DataTable &data) override;
    // Empty data (a record with an empty cell) draws nothing and is no error.
    bool HasBadData(const DrawContext &ctx) const override;

    // What is encoded and drawn: in a print cell the cell's value (shownText), elsewhere the
    // record value shown, else the data.
    QString drawnData(const DrawContext &ctx = {}) const;
    // The data `ctx` shows as encoded now: encoded again only when the data, symbology or
    // text setting differ from the last encoding. A value is first looked for among the
    // context's encodings made ahead.
    EncodedBarcodePtr encoded(const DrawContext &ctx = {}) const;
    bool isMatrix() const;
    // Whether the figures held now are those of `data` (so drawing it encodes nothing).
    bool encodedAs(const QString &data) const;

    int32_t m_symbology = 0;     // index into barcodeSymbologies()
    int32_t m_humanReadable = 1; // non-zero: the text under a linear code
    // The first record's value ShowFirstRecord found; no part of the record. A print cell
    // draws its own record's value instead.
    std::optional<QString> m_recordShown;

protected:
    void copyExtraTo(CElement &clone) const override;

private:
    EncodedBarcodePtr encodedValue(const QString &data, BarcodeAhead *ahead) const;

    struct Encoding {
        int32_t symbology = -1;
        QString data;
        bool humanReadable = false;
        EncodedBarcodePtr code;

        bool holds(int32_t symbologyIndex, const QString &value, bool readable) const;
    };
    // The last encoding: a cache drawing fills (the figures themselves are never changed and
    // are shared with clones). The lock lets one barcode be drawn on several threads.
    mutable std::mutex m_encodingLock;
    mutable Encoding m_encoding;
};

// The click size of a barcode of the symbology at `index`.
ClickSize barcodeClickSize(int32_t symbology);
