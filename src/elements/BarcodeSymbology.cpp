/*
 * Holds the fixed table of symbologies and looks entries up by index or by name. Barcode elements
 * store the index, so the order of the rows is part of the saved data: moving or removing a row
 * would change what existing designs encode.
 */
#include "elements/BarcodeSymbology.h"

#include <zint.h>

const std::vector<BarcodeSymbology> &barcodeSymbologies()
{
    using enum BarcodeShape;
    // EAN-13 and EAN-8 share one encoder id, and only the digit count, 12 or 7, tells them apart.
    // For 400638133393 the check digit is 1, so 4006381333931 is accepted too.
    static const std::vector<BarcodeSymbology> list = {
        {"Code 128", BARCODE_CODE128, Linear, 0, "ABC-12345"},
        {"GS1-128", BARCODE_GS1_128, Linear, 0, "[01]09501101530003"},
        {"Code 39", BARCODE_CODE39, Linear, 0, "CODE39"},
        {"EAN-13", BARCODE_EANX, Linear, 12, "400638133393"},
        {"EAN-8", BARCODE_EANX, Linear, 7, "9638507"},
        {"UPC-A", BARCODE_UPCA, Linear, 11, "03600029145"},
        {"UPC-E", BARCODE_UPCE, Linear, 0, "0425261"},
        {"ITF-14", BARCODE_ITF14, Linear, 13, "1540014128876"},
        {"Interleaved 2 of 5", BARCODE_C25INTER, Linear, 0, "123456"},
        {"Codabar", BARCODE_CODABAR, Linear, 0, "A40156B"},
        {"QR Code", BARCODE_QRCODE, Matrix, 0, "https://example.com"},
        {"Data Matrix", BARCODE_DATAMATRIX, Matrix, 0, "ABC123"},
        {"PDF417", BARCODE_PDF417, Matrix, 0, "PDF417"},
        {"Aztec", BARCODE_AZTEC, Matrix, 0, "Aztec"},
        {"USPS Intelligent Mail", BARCODE_USPS_IMAIL, Linear, 0, "01234567094987654321"},
        {"POSTNET", BARCODE_POSTNET, Linear, 0, "12345"},
        {"Royal Mail 4-State", BARCODE_RM4SCC, Linear, 0, "SN34RD1A"},
    };
    return list;
}

const BarcodeSymbology *barcodeSymbology(int32_t index)
{
    const auto &list = barcodeSymbologies();
    // The pointer aims into the static list, so it stays valid while the program runs.
    return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}

int32_t barcodeSymbologyIndex(const QString &name)
{
    // The match is exact, including case.
    const auto &list = barcodeSymbologies();
    for (size_t i = 0; i < list.size(); ++i)
        if (name == QLatin1String(list[i].name))
            return int32_t(i);
    return -1;
}
