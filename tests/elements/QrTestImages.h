#pragma once
// QR symbols as pictures, read back by ZXing-cpp with the level it found.
#include "BarcodeScan.h"

#include "elements/QrSymbol.h"

#include <QPainter>
#include <string>

// The modules as a picture: `pixels` a module, a four-module quiet zone, black on white.
inline QImage moduleImage(const ModuleGrid &grid, int pixels = 4)
{
    const int quiet = 4 * pixels;
    QImage image(grid.width * pixels + 2 * quiet, grid.height * pixels + 2 * quiet, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter p(&image);
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            if (grid.at(x, y))
                p.fillRect(quiet + x * pixels, quiet + y * pixels, pixels, pixels, Qt::black);
    return image;
}

struct QrRead {
    QString text;
    std::string level;
};

inline QrRead readQr(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    return r.isValid() ? QrRead{QString::fromStdString(r.text()), r.ecLevel()} : QrRead{};
}

inline std::string levelName(QrLevel level) { return std::string(1, "LMQH"[int(level)]); }
