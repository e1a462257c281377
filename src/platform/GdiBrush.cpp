/*
 * Builds brush values and the pixel data behind hatches. The static factories fill in only the
 * fields their kind uses and leave the others at their defaults, so readers should look at the
 * kind first. hatchTile combines the bit rows of a style with its two colours and softens the
 * styles that hatchIsSmoothed picks out; bellBlendFactor is a separate calculation for gradient
 * positions.
 */
#include "platform/GdiBrush.h"

#include <algorithm>
#include <cmath>

#include <QImage>

std::array<uint8_t, 8> hatchRows(HatchStyle style)
{
    switch (style) {
    case HatchStyle::Horizontal: return {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    case HatchStyle::Vertical: return {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    // 0x80 sets the leftmost pixel and each later row moves it one to the right, so this line
    // falls from top left to bottom right.
    case HatchStyle::ForwardDiagonal: return {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    case HatchStyle::BackwardDiagonal: return {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    case HatchStyle::Cross: return {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    case HatchStyle::DiagonalCross: return {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    case HatchStyle::Percent05: return {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00};
    case HatchStyle::Percent20: return {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};
    case HatchStyle::Percent30: return {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11};
    case HatchStyle::DashedHorizontal: return {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00};
    case HatchStyle::DashedVertical: return {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08};
    case HatchStyle::SmallConfetti: return {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04};
    case HatchStyle::ZigZag: return {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18};
    case HatchStyle::DiagonalBrick: return {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81};
    case HatchStyle::HorizontalBrick: return {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08};
    case HatchStyle::Weave: return {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51};
    case HatchStyle::Plaid: return {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0};
    case HatchStyle::DottedGrid: return {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00};
    case HatchStyle::DottedDiamond: return {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00};
    case HatchStyle::Shingle: return {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01};
    case HatchStyle::Sphere: return {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8};
    case HatchStyle::SmallCheckerBoard: return {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99};
    case HatchStyle::SolidDiamond: return {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00};
    }
    // A value cast from a number that is no listed style ends here and gives eight empty rows, so
    // its tile is all background.
    return {};
}

bool hatchIsSmoothed(HatchStyle style)
{
    return style == HatchStyle::ForwardDiagonal || style == HatchStyle::BackwardDiagonal ||
           style == HatchStyle::DiagonalCross;
}

// Each side of the focus is mapped to u, from 0 at its end to 1 at the focus. With focus 0.5 and
// scale 1, t = 0.25 gives u = 0.5, where the inner erf is 0 and the result is 0.5.
double bellBlendFactor(double t, double focus, double scale)
{
    // A normal distribution's cumulative curve over +/- 2 sigma on each side of the focus,
    // stretched to run from 0 at the ends to `scale` at the focus.
    static const double erfRoot2 = std::erf(std::sqrt(2.0));
    t = std::clamp(t, 0.0, 1.0);
    double u;
    if (t <= focus)
        u = focus > 0 ? t / focus : 1.0;
    else
        u = focus < 1 ? (1.0 - t) / (1.0 - focus) : 1.0;
    return scale * (std::erf(std::sqrt(2.0) * (2.0 * u - 1.0)) + erfRoot2) / (2.0 * erfRoot2);
}

GdiBrush GdiBrush::solid(QRgb color)
{
    GdiBrush b;
    b.m_kind = Kind::Solid;
    b.m_color = color;
    return b;
}

GdiBrush GdiBrush::hatch(HatchStyle style, QRgb foreground, QRgb background)
{
    GdiBrush b;
    b.m_kind = Kind::Hatch;
    b.m_hatch = style;
    b.m_color = foreground;
    b.m_color2 = background;
    return b;
}

GdiBrush GdiBrush::linearGradient(const QRectF &rect, QRgb startColor, QRgb endColor, LinearGradientMode mode)
{
    GdiBrush b;
    b.m_kind = Kind::LinearGradient;
    b.m_rect = rect;
    b.m_color = startColor;
    b.m_color2 = endColor;
    b.m_mode = mode;
    return b;
}

GdiBrush GdiBrush::pathGradient(PathGradientShape shape, const QRectF &rect, QPointF centre, QRgb centreColor,
                                QRgb surroundColor)
{
    GdiBrush b;
    b.m_kind = Kind::PathGradient;
    b.m_shape = shape;
    b.m_rect = rect;
    b.m_centre = centre;
    b.m_color = centreColor;
    b.m_color2 = surroundColor;
    return b;
}

// Both values are clamped to 0..1 before they are stored. Returning the brush lets the call be
// chained onto a factory.
GdiBrush &GdiBrush::setBlendBellShape(float focus, float scale)
{
    m_bell = true;
    m_focus = std::clamp(focus, 0.0f, 1.0f);
    m_scale = std::clamp(scale, 0.0f, 1.0f);
    return *this;
}

namespace {
QRgb mixColor(QRgb from, QRgb to, double f)
{
    // Rounds to the nearest step instead of truncating: from 0 to 255 at 0.25 is 63.75, which
    // becomes 64.
    auto ch = [&](int a, int b) { return int(std::lround(a + (b - a) * f)); };
    return qRgba(ch(qRed(from), qRed(to)), ch(qGreen(from), qGreen(to)), ch(qBlue(from), qBlue(to)),
                 ch(qAlpha(from), qAlpha(to)));
}
} // namespace

QImage hatchTile(HatchStyle style, QRgb foreground, QRgb background)
{
    const std::array<uint8_t, 8> rows = hatchRows(style);
    const bool smooth = hatchIsSmoothed(style);
    QImage tile(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Columns wrap round, so the neighbours of pixel 0 are 1 and 7 and the smoothing
            // carries on across the edges of repeated tiles. Adding 8 keeps the remainder from
            // going negative for column -1.
            auto set = [&](int col) { return (rows[size_t(y)] >> (7 - ((col + 8) % 8))) & 1; };
            QRgb c = background;
            if (set(x))
                c = smooth ? mixColor(background, foreground, std::sqrt(2.0) - 0.5) : foreground;
            else if (smooth && (set(x - 1) || set(x + 1)))
                c = mixColor(background, foreground, 0.25);
            tile.setPixel(x, y, c);
        }
    }
    // Colours are mixed with straight alpha, so premultiplying has to come last.
    return tile.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
