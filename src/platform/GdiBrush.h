#pragma once
// The brushes the elements fill with: solid, the 8 x 8 pixel hatch patterns, linear
// gradients laid on a rectangle (optionally with a bell-shaped blend) and path gradients
// on an ellipse or a rectangle with a centre point. A brush is a plain value; CGraphics
// turns it into painting.
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <array>
#include <cstdint>

// The hatch styles the fill styles 2 to 24 draw with (fillHatchStyle, FillPainter.h).
enum class HatchStyle {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,
    BackwardDiagonal = 3,
    Cross = 4,
    DiagonalCross = 5,
    Percent05 = 6,
    Percent20 = 8,
    Percent30 = 10,
    DashedHorizontal = 32,
    DashedVertical = 33,
    SmallConfetti = 34,
    ZigZag = 36,
    DiagonalBrick = 38,
    HorizontalBrick = 39,
    Weave = 40,
    Plaid = 41,
    DottedGrid = 43,
    DottedDiamond = 44,
    Shingle = 45,
    Sphere = 47,
    SmallCheckerBoard = 49,
    SolidDiamond = 52,
};

// The 8 rows of a hatch tile, top to bottom; the most significant bit is the leftmost
// pixel and a set bit is the foreground colour.
std::array<uint8_t, 8> hatchRows(HatchStyle style);
// Hatch lines are smoothed on the three diagonal styles (forward, backward, diagonal cross).
bool hatchIsSmoothed(HatchStyle style);

enum class LinearGradientMode { Horizontal = 0, Vertical = 1, ForwardDiagonal = 2, BackwardDiagonal = 3 };
enum class PathGradientShape { Ellipse, Rectangle };

// Fraction of the end colour at gradient position t (0..1) for a sigma-bell blend with
// the end colour at `focus` reaching `scale`.
double bellBlendFactor(double t, double focus, double scale);

class GdiBrush {
public:
    enum class Kind { Solid, Hatch, LinearGradient, PathGradient };

    GdiBrush() = default;
    static GdiBrush solid(QRgb color);
    static GdiBrush hatch(HatchStyle style, QRgb foreground, QRgb background);
    // Start colour on the start edge (left, top, top-left corner, top-right corner), end
    // colour on the opposite one; the ramp repeats beyond the rectangle.
    static GdiBrush linearGradient(const QRectF &rect, QRgb startColor, QRgb endColor, LinearGradientMode mode);
    // Centre colour at `centre`, surround colour on the boundary, linear along every ray
    // from the centre; nothing is painted outside the boundary.
    static GdiBrush pathGradient(PathGradientShape shape, const QRectF &rect, QPointF centre, QRgb centreColor,
                                 QRgb surroundColor);

    // Linear gradients: the end colour at `focus` (0..1) reaching `scale`, the start colour
    // at both ends, along a bell curve.
    GdiBrush &setBlendBellShape(float focus, float scale = 1.0f);

    Kind kind() const { return m_kind; }
    QRgb color() const { return m_color; }   // solid colour, hatch foreground, gradient start, path centre
    QRgb color2() const { return m_color2; } // hatch background, gradient end, path surround
    HatchStyle hatchStyle() const { return m_hatch; }
    const QRectF &rect() const { return m_rect; }
    LinearGradientMode gradientMode() const { return m_mode; }
    bool hasBell() const { return m_bell; }
    float bellFocus() const { return m_focus; }
    float bellScale() const { return m_scale; }
    PathGradientShape pathShape() const { return m_shape; }
    QPointF centre() const { return m_centre; }

private:
    Kind m_kind = Kind::Solid;
    QRgb m_color = 0xFF000000;
    QRgb m_color2 = 0xFF000000;
    HatchStyle m_hatch = HatchStyle::Horizontal;
    QRectF m_rect;
    LinearGradientMode m_mode = LinearGradientMode::Horizontal;
    bool m_bell = false;
    float m_focus = 0.5f;
    float m_scale = 1.0f;
    PathGradientShape m_shape = PathGradientShape::Ellipse;
    QPointF m_centre;
};

class QImage;
// The 8 x 8 tile of a hatch in its two colours (premultiplied ARGB); on the three diagonal
// styles the lines are smoothed: a line pixel is 0.91 foreground, a pixel beside it 0.25.
QImage hatchTile(HatchStyle style, QRgb foreground, QRgb background);
