#pragma once
// A page image too large to be drawn, written and read back in one piece is cut into bands
// of whole pixel rows, each drawn, written and placed on the PDF page on its own: the
// memory an export needs stays that of one band, whatever the page size. A page within
// one band is one image, as always.
#include <QSize>
#include <QString>
#include <vector>

struct PageBand {
    int firstRow = 0; // pixel rows of the page image
    int rows = 0;
    int top = 0;    // where the band lies on the PDF page, in the kit's units
    int height = 0; // (hundredths of a centimetre); the bands meet without gap or overlap
};

namespace PageBands {
// The most pixels one band holds: 64 MB as the 32-bit bitmap the kit reads back, which its
// picture reader accepts (it refuses pictures beyond 128 MB).
constexpr qint64 kBandPixels = 16 * 1024 * 1024;

// The bands of a page image of `pixels` placed over `pageHeight` kit units. Band rows are a
// multiple of 8, so hatch tiles (anchored at each band's corner) continue across bands.
std::vector<PageBand> bands(QSize pixels, int pageHeight, qint64 bandPixels = kBandPixels);

// The page image of `side` under `base` (the base path without ".bmp"): base + side +
// ".bmp" when the page is one band, else base + side + "_" + band (from 1) + ".bmp".
QString imagePath(const QString &base, int side, int band, int bandCount);
} // namespace PageBands
