/*
 * Converts between document units and view pixels and picks zoom steps, scroll extents and click
 * sizes. Mapping fixes its pixel extent once, from page and zoom, and each conversion then goes
 * through mulDiv, with the scroll offset taken off for pixels and added back for document units.
 */
#include "view/ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
// One zoom level in percent, with the factor that Zoom In and Zoom Out go to from there.
struct Step {
    int percent;
    float in;
    float out;
};
constexpr Step kSteps[] = {
    {25, 0.5f, 0.25f}, {50, 0.75f, 0.25f}, {75, 1.0f, 0.5f},  {100, 1.5f, 0.75f},
    {150, 2.0f, 1.0f}, {200, 3.0f, 1.5f},  {300, 3.0f, 2.0f},
};
} // namespace

float ViewGeometry::zoomIn(float zoom)
{
    // Taken once before the loop, so the new zoom is not matched again: 1.0 gives 100 and becomes
    // 1.5, and the 150 row is then passed over.
    const int n = int(zoom * 100);
    for (const Step &s : kSteps)
        if (s.percent == n)
            zoom = s.in;
    return zoom >= 3.0f ? 3.0f : zoom;
}

float ViewGeometry::zoomOut(float zoom)
{
    const int n = int(zoom * 100);
    for (const Step &s : kSteps)
        if (s.percent == n)
            zoom = s.out;
    return zoom <= 0.25f ? 0.25f : zoom;
}

QString ViewGeometry::zoomText(float zoom) { return QStringLiteral("Zoom:%1%").arg(int(zoom * 100)); }

// The product is formed in 64 bits, so two ints cannot overflow it. A zero denominator gives -1.
int ViewGeometry::mulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long product = (long long)number * numerator;
    long long q = product / denominator;
    const long long r = product % denominator;
    // The direction comes from the operands because q may be 0 and carry no sign: -1 x 50 / 100
    // has q 0 and remainder -50, and becomes -1.
    if (std::llabs(r) * 2 >= std::llabs((long long)denominator))
        q += ((product < 0) != (denominator < 0)) ? -1 : 1;
    constexpr long long kLimit = (1ll << 30) - 1;
    return int(std::clamp(q, -kLimit, kLimit));
}

int ViewGeometry::scaledExtent(int units, float zoom)
{
    // Clamped while still a double, since converting an out-of-range value to int is undefined.
    const double v = std::trunc(double(float(units) * zoom));
    return int(std::clamp(v, double(-kMaxExtent), double(kMaxExtent)));
}

ViewGeometry::Mapping::Mapping(int pageWidth, int pageHeight, float zoom, QPoint scroll)
    : m_w(pageWidth > 0 ? pageWidth : 1), m_h(pageHeight > 0 ? pageHeight : 1),
      m_extent(scaledExtent(pageWidth, zoom), scaledExtent(pageHeight, zoom)), m_scroll(scroll)
{
    // Extents and page sizes are both at least 1, so neither direction of the mapping divides by
    // zero.
    if (m_extent.width() <= 0)
        m_extent.setWidth(1);
    if (m_extent.height() <= 0)
        m_extent.setHeight(1);
}

QPoint ViewGeometry::Mapping::toPixel(QPoint d) const
{
    return {mulDiv(d.x(), m_extent.width(), m_w) - m_scroll.x(), mulDiv(d.y(), m_extent.height(), m_h) - m_scroll.y()};
}

QPoint ViewGeometry::Mapping::toDocument(QPoint p) const
{
    return {mulDiv(p.x() + m_scroll.x(), m_w, m_extent.width()), mulDiv(p.y() + m_scroll.y(), m_h, m_extent.height())};
}

QRect ViewGeometry::Mapping::toPixel(const QRect &doc) const
{
    // QRect's right/bottom are inclusive; work on the exclusive edges the document uses. They are
    // taken from right/bottom, not left + width: the width of a rectangle read from a file may
    // not fit in an int.
    const auto pastEdge = [](int v) { return v == std::numeric_limits<int>::max() ? v : v + 1; };
    const QPoint a = toPixel(QPoint(doc.left(), doc.top()));
    // At zoom 2 a right edge of 99 becomes 100, maps to 200 and is stored as 199.
    const QPoint b = toPixel(QPoint(pastEdge(doc.right()), pastEdge(doc.bottom())));
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// Rounds where scaledExtent truncates: 333 units at zoom 0.5 give 167 here and 166 there.
QSize ViewGeometry::pagePixels(int pageWidth, int pageHeight, float zoom)
{
    const int percent = int(zoom * 100);
    return {std::clamp(mulDiv(pageWidth, percent, 100), -kMaxExtent, kMaxExtent),
            std::clamp(mulDiv(pageHeight, percent, 100), -kMaxExtent, kMaxExtent)};
}

int ViewGeometry::gridStep(int gridSize, float zoom) { return int(float(gridSize) * zoom); }

QSize ViewGeometry::zoomScrollExtent(int w, int h, float zoom)
{
    const auto extent = [](float v) { return int(std::clamp(double(v), double(-kMaxExtent), double(kMaxExtent))); };
    const float fw = float(w), fh = float(h);
    if (h == 0)
        return {extent(zoom * (fw + 130)), extent(zoom * (fh + 130))};
    // A 600 x 300 page has g = 2, so at zoom 1 the extent is 860 x 430 and keeps the page's
    // proportion.
    const float g = fw / fh;
    if (g > 1)
        return {extent(zoom * (fw + 130 * g)), extent(zoom * (fh + 130))};
    return {extent(zoom * (fw + 130)), extent(zoom * (fh + 130 / g))};
}

QPoint ViewGeometry::clickEndPoint(ClickSize size, QPoint start, QPoint end)
{
    if (std::abs(end.y() - start.y()) <= 2)
        end.setY(start.y() + 50);
    // The height rule has already run, so a level drag from (100,100) to (300,101) ends at
    // (300,150).
    if (std::abs(end.x() - start.x()) > 2)
        return end;
    end.setX(start.x() + size.width);
    if (size.height > 0)
        end.setY(start.y() + size.height);
    return end;
}
