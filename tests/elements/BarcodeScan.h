#pragma once
// Reading back drawn barcodes: ZXing-cpp finds and decodes them in a picture, and the bars
// of a postal code are read off the picture as the four states (or two heights) they have.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QPoint>
#include <QString>
#include <algorithm>
#include <vector>

// The text of the code ZXing finds in the picture; empty when it finds none. (One code per
// picture: reading several at once trips an assertion of ZXing 1.4 on linear codes.)
inline QString scanCode(const QImage &image, ZXing::BarcodeFormats formats = ZXing::BarcodeFormat::Any)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    hints.setReturnCodabarStartEnd(true);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    return r.isValid() ? QString::fromStdString(r.text()) : QString();
}

// The bars of a postal code drawn upright, left to right: 'F' full height, 'A' ascender
// only, 'D' descender only, 'T' the tracker between them. A bar is a run of columns holding
// dark pixels; its ends are compared with the ends of the tallest bars.
inline QString barStates(const QImage &image)
{
    struct Bar {
        int top, bottom;
    };
    std::vector<Bar> bars;
    bool inBar = false;
    for (int x = 0; x < image.width(); ++x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        if (top < 0) {
            inBar = false;
            continue;
        }
        if (!inBar)
            bars.push_back({top, bottom});
        bars.back().top = std::min(bars.back().top, top);
        bars.back().bottom = std::max(bars.back().bottom, bottom);
        inBar = true;
    }
    if (bars.empty())
        return {};
    int top = bars.front().top, bottom = bars.front().bottom;
    for (const Bar &b : bars) {
        top = std::min(top, b.top);
        bottom = std::max(bottom, b.bottom);
    }
    const int tolerance = std::max(1, (bottom - top) / 10);
    QString states;
    for (const Bar &b : bars) {
        const bool up = b.top <= top + tolerance, down = b.bottom >= bottom - tolerance;
        states += up && down ? QLatin1Char('F') : up ? QLatin1Char('A') : down ? QLatin1Char('D') : QLatin1Char('T');
    }
    return states;
}
