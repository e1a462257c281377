/*
 * Splits a page image into row bands and names each band's picture, so writing, placing and
 * cleanup must pass the same band count.
 */
#include "export/PageBands.h"

#include <algorithm>

std::vector<PageBand> PageBands::bands(QSize pixels, int pageHeight, qint64 bandPixels)
{
    const int h = std::max(0, pixels.height());
    const qint64 w = std::max(1, pixels.width());
    int rows = h;
    // 5100 x 6600 pixels at the default limit gives 3289, cut to 3288: bands of 3288, 3288 and 24
    // rows.
    if (w * h > bandPixels)
        rows = std::max(8, int(std::min<qint64>(h, bandPixels / w)) / 8 * 8);
    rows = std::max(rows, 1);
    // Row r lies at r x pageHeight / h on the page; each band runs to where the next starts.
    const auto at = [&](int row) { return h > 0 ? int(qint64(row) * pageHeight / h) : 0; };
    std::vector<PageBand> out;
    // An empty page still gets one band, of zero rows.
    for (int first = 0; first < h || out.empty(); first += rows) {
        const int n = std::min(rows, h - first);
        // Subtracting truncated tops keeps rounding from opening gaps.
        out.push_back({first, std::max(n, 0), at(first), at(first + std::max(n, 0)) - at(first)});
        if (h == 0)
            break;
    }
    return out;
}

QString PageBands::imagePath(const QString &base, int side, int band, int bandCount)
{
    QString path = base + QString::number(side);
    if (bandCount > 1)
        path += QLatin1Char('_') + QString::number(band);
    return path + QStringLiteral(".bmp");
}
