#pragma once
// A barcode's data encoded once into figures: the bars (zint's rectangles, and its hexagons
// and rings as one path; a QR code's modules joined into rectangles, one unit a module),
// and its human-readable texts, all in the symbol's own units with the quiet zones the
// symbology requires. Data the symbology cannot take gives the
// encoder's error text instead.
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QFont;

struct BarcodeText {
    QPointF anchor;      // baseline point the text is aligned on
    float width = 0;     // room the encoder gives the text (0: none asked)
    int halign = 0;      // 0 centred on the anchor, 1 starting at it, 2 ending at it
    QString text;        // what is written
    double size = 0;     // the em size, in symbol units
    double inkRight = 0; // where the glyphs' ink ends, from the text's start, in symbol units
};

struct EncodedBarcode {
    QString error;             // empty when the data was encoded
    QSizeF size;               // the whole symbol with quiet zones and texts
    std::vector<QRectF> rects; // bars drawn in the bar colour: most symbols are only these
    QPainterPath shapes;       // hexagons and ring discs, also in the bar colour
    QPainterPath knockouts;    // drawn over the bars in the background colour (rings' gaps)
    std::vector<BarcodeText> texts;

    bool ok() const { return error.isEmpty(); }
};

using EncodedBarcodePtr = std::shared_ptr<const EncodedBarcode>;

// The font the human-readable texts are measured and written in, kBarcodeTextPixels units to
// the em (scaled to a text's own size where it is drawn); one instance per thread.
constexpr int kBarcodeTextPixels = 100;
const QFont &barcodeTextFont();

// Encodes `data` in the symbology at index `symbology` (barcodeSymbologies()). Codes of a
// fixed number of digits take them with or without their check digit; a check digit given
// must be right. Never null.
EncodedBarcodePtr encodeBarcode(int32_t symbology, const QString &data, bool humanReadable);

// How many times encodeBarcode has run in this process (what merging saves is measured by it).
uint64_t barcodeEncodings();
