#include "platform/PathGradientImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
constexpr int kLutSize = 1024;

std::array<QRgb, kLutSize> colourTable(QRgb centre, QRgb surround)
{
    std::array<QRgb, kLutSize> lut{};
    for (int i = 0; i < kLutSize; ++i) {
        const double s = double(i) / (kLutSize - 1);
        auto ch = [&](int a, int b) { return int(std::lround(a + (b - a) * s)); };
        lut[size_t(i)] = qPremultiply(qRgba(ch(qRed(centre), qRed(surround)), ch(qGreen(centre), qGreen(surround)),
                                            ch(qBlue(centre), qBlue(surround)), ch(qAlpha(centre), qAlpha(surround))));
    }
    return lut;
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

QImage renderPathGradient(const GdiBrush &brush, const QTransform &toDevice, const QRect &pixels, int step)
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
    const std::array<QRgb, kLutSize> lut = colourTable(brush.color(), brush.color2());
    const QRectF r = brush.rect().normalized();
    if (!invertible || r.width() <= 0 || r.height() <= 0) {
        image.fill(Qt::transparent);
        return image;
    }
    auto lookUp = [&](double s) { return lut[size_t(std::clamp(int(s * (kLutSize - 1) + 0.5), 0, kLutSize - 1))]; };
    // Image pixel (i, j) samples the device point at the centre of its step x step block.
    const double x0 = pixels.x() + step / 2.0, y0 = pixels.y() + step / 2.0;

    if (brush.pathShape() == PathGradientShape::Rectangle) {
        const std::vector<Affine> found = rectangleRatios(brush, fromDevice);
        // At most four edges take part; unused slots stay at 0, which never wins the max
        // inside the rectangle.
        float a[4] = {0, 0, 0, 0}, start[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < found.size() && k < 4; ++k)
            a[k] = float(found[k].a * step);
        for (int j = 0; j < h; ++j) {
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(j));
            const double y = y0 + j * step;
            for (size_t k = 0; k < found.size() && k < 4; ++k)
                start[k] = float(found[k].a * x0 + found[k].b * y + found[k].c);
            for (int i = 0; i < w; ++i) {
                const float fi = float(i);
                const float s = std::max(std::max(start[0] + a[0] * fi, start[1] + a[1] * fi),
                                         std::max(start[2] + a[2] * fi, start[3] + a[3] * fi));
                const int index = int(s * (kLutSize - 1) + 0.5f);
                line[i] = lut[size_t(std::clamp(index, 0, kLutSize - 1))];
            }
        }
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
            line[i] = lookUp(s);
        }
    }
    return image;
}
