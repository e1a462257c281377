/*
 * Runs a drawing callback on a white image and hands the result back, so tests can probe its
 * pixels against computed colours. The optional painter set-up comes before the CGraphics is
 * built, and so applies to what is drawn through it.
 */
#pragma once
// A white canvas with a CGraphics on it, and colour comparisons for pixel probes.
#include "platform/CGraphics.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

inline QImage paintCanvas(int w, int h, const std::function<void(CGraphics &)> &draw,
                          const std::function<void(QPainter &)> &setUp = {})
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (setUp)
        setUp(painter);
    {
        // Scoped so that it is gone before the painter it draws through is ended.
        CGraphics g(painter);
        draw(g);
    }
    painter.end();
    return image;
}

inline QRgb mixRgb(QRgb a, QRgb b, double f)
{
    // Adding 0.5 before the cut rounds to nearest: 0 to 255 at 0.5 gives 128. The fraction should
    // lie between 0 and 1.
    auto ch = [&](int x, int y) { return int(x + (y - x) * f + 0.5); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

inline ::testing::AssertionResult colourNear(QRgb actual, QRgb expected, int tolerance)
{
    // The worst channel decides, so a large error in one is not averaged away.
    const int d = std::max({std::abs(qRed(actual) - qRed(expected)), std::abs(qGreen(actual) - qGreen(expected)),
                            std::abs(qBlue(actual) - qBlue(expected))});
    if (d <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << std::hex << (actual & 0xFFFFFF) << " is not near "
                                         << (expected & 0xFFFFFF) << " (off by " << std::dec << d << ")";
}

inline bool isWhite(QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; }
