#pragma once
// The symbologies a barcode element offers, in the order the property page lists them. A
// barcode stores its symbology as an index into this list.
#include <QString>
#include <cstdint>
#include <vector>

enum class BarcodeShape {
    Linear, // the modules stretch to the element's width and height
    Matrix, // square (or fixed-ratio) modules: the symbol keeps its shape, centred
};

struct BarcodeSymbology {
    const char *name; // as the property page and the dump show it
    int zintId;       // BARCODE_* of the encoder
    BarcodeShape shape;
    // GTIN-style codes take a fixed number of digits, or one more with the check digit;
    // 0 for codes of any length.
    int digits = 0;
    const char *defaultData = "";

    bool isMatrix() const { return shape == BarcodeShape::Matrix; }
};

const std::vector<BarcodeSymbology> &barcodeSymbologies();
// The entry at a stored index; null for an index outside the list.
const BarcodeSymbology *barcodeSymbology(int32_t index);
// The index of a name in the list; -1 for a name it does not hold.
int32_t barcodeSymbologyIndex(const QString &name);
