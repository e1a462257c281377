#include "platform/PathGradientImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
constexpr int kLutSize = 1024;

// The ramp from the centre colour to the surround colour in kLutSize steps, premultiplied:
// channel a + (b - a) * i / (kLutSize - 1), rounded to the nearest (never a tie: the
// denominator is odd). Fills of one design mostly share their colours, so the last table is
// kept.
const std::array<QRgb, kLutSize> &colourTable(QRgb centre, QRgb surround)
{
    struct Table {
        QRgb centre = 0, surround = 0;
        bool made = false;
        std::array<QRgb, kLutSize> lut{};
    };
    thread_local Table last;
    if (last.made && last.centre == centre && last.surround == surround)
        return last.lut;
    constexpr int n = kLutSize - 1;
    auto ch = [](int a, int b, int i) { return (2 * (a * n + (b - a) * i) + n) / (2 * n); };
    for (int i = 0; i < kLutSize; ++i)
        last.lut[size_t(i)] =
            qPremultiply(qRgba(ch(qRed(centre), qRed(surround), i), ch(qGreen(centre), qGreen(surround), i),
                               ch(qBlue(centre), qBlue(surround), i), ch(qAlpha(centre), qAlpha(surround), i)));
    last.centre = centre;
    last.surround = surround;
    last.made = true;
    return last.lut;
}

// An affine function of the device position: value = a x + b y + c.
struct Affine {
    double a = 0, b = 0, c = 0;
};

// For the rectangle: along a ray from C the position is the largest of the edges'
// ratios n.(P - C) / n.(Q - C); edges through C take no part.
std::vector<Affine> rectangleRatios(const GdiBrush &brush, const QTransform &fromDevice)
{
    const QRectF r = brush.rect().normalized();
    const QPointF c = brush.centre();
    struct Edge {
        QPointF normal;
        QPointF onEdge;
    };
    const Edge edges[4] = {
        {{-1, 0}, r.topLeft()}, {{1, 0}, r.bottomRight()}, {{0, -1}, r.topLeft()}, {{0, 1}, r.bottomRight()}};
    std::vector<Affine> result;
    for (const Edge &e : edges) {
        const double d = QPointF::dotProduct(e.normal, e.onEdge - c);
        if (d <= 1e-9)
            continue;
        // world P = fromDevice(x, y); ratio = n.(P - C) / d
        const double nx = e.normal.x() / d, ny = e.normal.y() / d;
        Affine f;
        f.a = nx * fromDevice.m11() + ny * fromDevice.m12();
        f.b = nx * fromDevice.m21() + ny * fromDevice.m22();
        f.c = nx * (fromDevice.m31() - c.x()) + ny * (fromDevice.m32() - c.y());
        result.push_back(f);
    }
    return result;
}
} // namespace

double pathGradientPosition(const GdiBrush &brush, QPointF p)
{
    const QRectF r = brush.rect().normalized();
    const QPointF c = brush.centre();
    if (brush.pathShape() == PathGradientShape::Rectangle) {
        double s = 0;
        for (const Affine &f : rectangleRatios(brush, QTransform()))
            s = std::max(s, f.a * p.x() + f.b * p.y() + f.c);
        return s;
    }
    if (r.width() <= 0 || r.height() <= 0)
        return 0;
    const double ux = (p.x() - r.center().x()) * 2 / r.width(), uy = (p.y() - r.center().y()) * 2 / r.height();
    const double cx = (c.x() - r.center().x()) * 2 / r.width(), cy = (c.y() - r.center().y()) * 2 / r.height();
    const double dx = ux - cx, dy = uy - cy;
    const double dd = dx * dx + dy * dy;
    if (dd <= 0)
        return 0;
    // The boundary point on the ray: |c + L d| = 1; the position is 1 / L.
    const double cd = cx * dx + cy * dy;
    const double disc = std::max(cd * cd + dd * (1 - (cx * cx + cy * cy)), 0.0);
    const double l = (-cd + std::sqrt(disc)) / dd;
    return l > 0 ? 1.0 / l : 0.0;
}

namespace {
int lutIndex(float s) { return std::clamp(int(s * (kLutSize - 1) + 0.5f), 0, kLutSize - 1); }

// The rectangle's ramp: at image pixel (i, j) the largest of the edges' ratios, each
// start_k(j) + a_k * i. `inside` tells whether the sampled world point lies in the rectangle.
struct RectangleRamp {
    // ratio k at image pixel (i, j): float(c[k] + b[k] * y(j)) + a[k] * i
    float a[4] = {0, 0, 0, 0};
    double b[4] = {0, 0, 0, 0}, c[4] = {0, 0, 0, 0};
    double y0 = 0, step = 1; // y(j) = y0 + j * step, the sampled device row
    Affine worldX, worldY;   // the sampled world point, per image pixel
    QRectF rect;
    bool upright = false; // the device axes are the world axes: rows and columns apart
};

// Upright: every ratio depends on the column alone or on the row alone, so the table index
// is the larger of a column's and a row's (the index grows with the ratio).
void renderUprightRectangle(const RectangleRamp &ramp, const std::array<QRgb, kLutSize> &lut, QImage &image,
                            bool clearOutside)
{
    const int w = image.width(), h = image.height();
    thread_local std::vector<int> columns;
    columns.assign(size_t(w), 0);
    for (int i = 0; i < w; ++i) {
        const float fi = float(i);
        float s = 0;
        for (int k = 0; k < 4; ++k)
            if (ramp.b[k] == 0)
                s = std::max(s, float(ramp.c[k]) + ramp.a[k] * fi);
        const double x = ramp.worldX.a * i + ramp.worldX.c;
        columns[size_t(i)] = clearOutside && (x < ramp.rect.left() || x > ramp.rect.right()) ? -1 : lutIndex(s);
    }
    for (int j = 0; j < h; ++j) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(j));
        const double deviceY = ramp.y0 + j * ramp.step;
        float s = 0;
        for (int k = 0; k < 4; ++k)
            if (ramp.b[k] != 0)
                s = std::max(s, float(ramp.c[k] + ramp.b[k] * deviceY));
        const double y = ramp.worldY.b * j + ramp.worldY.c;
        if (clearOutside && (y < ramp.rect.top() || y > ramp.rect.bottom())) {
            std::fill(line, line + w, QRgb(0));
            continue;
        }
        const int row = lutIndex(s);
        for (int i = 0; i < w; ++i) {
            const int column = columns[size_t(i)];
            line[i] = column < 0 ? 0 : lut[size_t(std::max(column, row))];
        }
    }
}

void renderTurnedRectangle(const RectangleRamp &ramp, const std::array<QRgb, kLutSize> &lut, QImage &image,
                           bool clearOutside)
{
    const int w = image.width(), h = image.height();
    for (int j = 0; j < h; ++j) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(j));
        float start[4];
        const double deviceY = ramp.y0 + j * ramp.step;
        for (int k = 0; k < 4; ++k)
            start[k] = float(ramp.c[k] + ramp.b[k] * deviceY);
        double x = ramp.worldX.b * j + ramp.worldX.c, y = ramp.worldY.b * j + ramp.worldY.c;
        for (int i = 0; i < w; ++i, x += ramp.worldX.a, y += ramp.worldY.a) {
            if (clearOutside &&
                !(x >= ramp.rect.left() && x <= ramp.rect.right() && y >= ramp.rect.top() && y <= ramp.rect.bottom())) {
                line[i] = 0;
                continue;
            }
            const float fi = float(i);
            const float s = std::max(std::max(start[0] + ramp.a[0] * fi, start[1] + ramp.a[1] * fi),
                                     std::max(start[2] + ramp.a[2] * fi, start[3] + ramp.a[3] * fi));
            line[i] = lut[size_t(lutIndex(s))];
        }
    }
}
} // namespace

QImage renderPathGradient(const GdiBrush &brush, const QTransform &toDevice, const QRect &pixels, int step,
                          bool clearOutside)
{
    step = std::max(step, 1);
    const int w = std::max((pixels.width() + step - 1) / step, 1), h = std::max((pixels.height() + step - 1) / step, 1);
    // One scratch buffer per thread, reused fill after fill: a fresh allocation of this size
    // would fault every page in again.
    thread_local std::vector<QRgb> scratch;
    if (scratch.size() < size_t(w) * size_t(h))
        scratch.resize(size_t(w) * size_t(h));
    QImage image(reinterpret_cast<uchar *>(scratch.data()), w, h, qsizetype(w) * 4,
                 QImage::Format_ARGB32_Premultiplied);
    bool invertible = false;
    const QTransform fromDevice = toDevice.inverted(&invertible);
    const QRectF r = brush.rect().normalized();
    if (!invertible || r.width() <= 0 || r.height() <= 0) {
        image.fill(Qt::transparent);
        return image;
    }
    const std::array<QRgb, kLutSize> &lut = colourTable(brush.color(), brush.color2());
    // Image pixel (i, j) samples the device point at the centre of its step x step block.
    const double x0 = pixels.x() + step / 2.0, y0 = pixels.y() + step / 2.0;

    if (brush.pathShape() == PathGradientShape::Rectangle) {
        RectangleRamp ramp;
        ramp.rect = r;
        ramp.worldX = {fromDevice.m11() * step, fromDevice.m21() * step,
                       fromDevice.m11() * x0 + fromDevice.m21() * y0 + fromDevice.m31()};
        ramp.worldY = {fromDevice.m12() * step, fromDevice.m22() * step,
                       fromDevice.m12() * x0 + fromDevice.m22() * y0 + fromDevice.m32()};
        // At most four edges take part; unused slots stay at 0, which never wins the max
        // inside the rectangle.
        const std::vector<Affine> found = rectangleRatios(brush, fromDevice);
        for (size_t k = 0; k < found.size() && k < 4; ++k) {
            ramp.a[k] = float(found[k].a * step);
            ramp.b[k] = found[k].b;
            ramp.c[k] = found[k].a * x0 + found[k].c;
        }
        ramp.y0 = y0;
        ramp.step = step;
        ramp.upright = fromDevice.m12() == 0 && fromDevice.m21() == 0;
        if (ramp.upright)
            renderUprightRectangle(ramp, lut, image, clearOutside);
        else
            renderTurnedRectangle(ramp, lut, image, clearOutside);
        return image;
    }

    // Ellipse: map to the unit circle, u = M (P - E); the centre point goes to c.
    const double sx = 2 / r.width(), sy = 2 / r.height();
    const double ex = r.center().x(), ey = r.center().y();
    const double cx = (brush.centre().x() - ex) * sx, cy = (brush.centre().y() - ey) * sy;
    const double cc = 1 - (cx * cx + cy * cy);
    // d = u - c as affine functions of the device position
    const Affine dX{fromDevice.m11() * sx, fromDevice.m21() * sx, (fromDevice.m31() - ex) * sx - cx};
    const Affine dY{fromDevice.m12() * sy, fromDevice.m22() * sy, (fromDevice.m32() - ey) * sy - cy};
    const bool centred = std::abs(cx) < 1e-12 && std::abs(cy) < 1e-12;
    for (int j = 0; j < h; ++j) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(j));
        const double y = y0 + j * step;
        double dx = dX.a * x0 + dX.b * y + dX.c, dy = dY.a * x0 + dY.b * y + dY.c;
        const double stepX = dX.a * step, stepY = dY.a * step;
        for (int i = 0; i < w; ++i, dx += stepX, dy += stepY) {
            const double dd = dx * dx + dy * dy;
            if (clearOutside) {
                const double ux = dx + cx, uy = dy + cy;
                if (ux * ux + uy * uy > 1) {
                    line[i] = 0;
                    continue;
                }
            }
            double s;
            if (centred) {
                s = std::sqrt(dd);
            } else if (dd <= 0) {
                s = 0;
            } else {
                const double cd = cx * dx + cy * dy;
                const double l = (-cd + std::sqrt(std::max(cd * cd + dd * cc, 0.0))) / dd;
                s = l > 0 ? 1 / l : 1;
            }
            line[i] = lut[size_t(std::clamp(int(s * (kLutSize - 1) + 0.5), 0, kLutSize - 1))];
        }
    }
    return image;
}
