#include "platform/CGraphics.h"

#include "platform/GraphicsPath.h"

#include "platform/PathGradientImage.h"
#include "platform/PixelCacheBudget.h"
#include "platform/StringLayoutCache.h"

#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace {
constexpr float kPi = 3.141592654f;
// Above this many device pixels a path gradient is rendered at a coarser step and
// stretched: a smooth ramp loses nothing visible and a full page at printer resolution
// stays within memory.
constexpr qint64 kMaxGradientPixels = 4'000'000;
// Above this many device pixels a path gradient is computed on a 2 x 2 grid and stretched:
// the ramp is linear between samples except along its creases, and it takes half the time.
constexpr qint64 kHalfResolutionPixels = 40'000;
constexpr int kBellStops = 64;
// Figures sample device pixel i at coordinate i; the raster engine samples at i + 0.5, so
// figures move by just under half a pixel: an edge on a whole coordinate keeps its pixel.
constexpr qreal kFigureOffset = 0.5 - 1.0 / 64;
// Qt's raster engine hands a fill of 96 span rows or more to its thread pool in pieces and
// waits for them. For the figures of a design, tens to a few hundred rows high, waking the
// pool and waiting cost more than the fill itself (the design-view repaint benchmark: 11 ms of
// the drawing thread's time and 15 ms of wall time with the pool, 8 and 9 without), so such
// figures are drawn in bands of kBandRows rows, each on the drawing thread. Taller figures keep
// the pool, where it pays.
constexpr int kBandRows = 64;
constexpr int kMaxBandedRows = 512;

// Hatch strips by style and colours, charged to the pixel cache budget.
QImage cachedHatchTile(HatchStyle style, QRgb fg, QRgb bg)
{
    struct Strip {
        QImage image;
        PixelCacheBudget::Handle handle;
    };
    using Key = std::pair<quint64, int>; // the two colours, the style
    static QHash<Key, Strip> strips;
    PixelCacheBudget &budget = PixelCacheBudget::instance();
    const std::lock_guard lock(budget.mutex()); // pages may be drawn on several threads
    const Key key{quint64(fg) << 32 | bg, int(style)};
    auto it = strips.constFind(key);
    if (it != strips.constEnd()) {
        budget.touch(it->handle);
        return it->image;
    }
    // The 8 x 8 tile repeated into a wider strip: the raster engine copies longer runs.
    const QImage tile = hatchTile(style, fg, bg);
    QImage strip(256, 8, tile.format());
    QPainter p(&strip);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(strip.rect(), QBrush(tile));
    p.end();
    if (const auto handle = budget.charge(strip.sizeInBytes(), [key] { strips.remove(key); }))
        strips.insert(key, {strip, handle});
    return strip;
}

// Pictures are held as straight ARGB; the raster engine draws premultiplied pixels and
// would convert a large picture at every draw. Keep the recent conversions, by the
// picture's cache key, charged to the pixel cache budget.
QImage premultiplied(const QImage &image)
{
    struct Copy {
        QImage image;
        PixelCacheBudget::Handle handle;
    };
    static QHash<qint64, Copy> copies;
    if (image.format() != QImage::Format_ARGB32 || qint64(image.width()) * image.height() < 128 * 128)
        return image;
    PixelCacheBudget &budget = PixelCacheBudget::instance();
    const std::lock_guard lock(budget.mutex()); // pages may be drawn on several threads
    const qint64 key = image.cacheKey();
    auto it = copies.constFind(key);
    if (it != copies.constEnd()) {
        budget.touch(it->handle);
        return it->image;
    }
    QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (const auto handle = budget.charge(converted.sizeInBytes(), [key] { copies.remove(key); }))
        copies.insert(key, {converted, handle});
    return converted;
}

bool nearlyInside(const QRectF &inner, const QRectF &outer)
{
    constexpr double eps = 1e-4;
    return inner.left() >= outer.left() - eps && inner.top() >= outer.top() - eps &&
           inner.right() <= outer.right() + eps && inner.bottom() <= outer.bottom() + eps;
}

// The device pixels a painting may touch: the device, narrowed by the painter's clip.
QRectF devicePaintArea(QPainter &painter)
{
    QRectF area(0, 0, painter.device()->width(), painter.device()->height());
    if (painter.hasClipping())
        area = area.intersected(painter.deviceTransform().mapRect(painter.clipBoundingRect()));
    return area;
}
} // namespace

CGraphics::CGraphics(QPainter &painter) : m_painter(painter)
{
    m_painter.save();
    m_base = m_painter.worldTransform();
    const QPaintEngine *engine = m_painter.paintEngine();
    m_pixels = engine && engine->type() == QPaintEngine::Raster;
    // Figures are aliased: each device pixel belongs wholly to one figure, so whole-width
    // lines fill whole rows and figures sharing an edge leave no seam. Glyphs stay smooth.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter.setBrushOrigin(0, 0);
}

CGraphics::~CGraphics() { m_painter.restore(); }

void CGraphics::applyTransform() { m_painter.setWorldTransform(m_world * m_base); }

CGraphics::FigureScope::FigureScope(CGraphics &g) : m_g(g)
{
    if (m_g.m_pixels)
        m_g.m_painter.setWorldTransform(m_g.m_world * m_g.m_base *
                                        QTransform::fromTranslate(kFigureOffset, kFigureOffset));
}

CGraphics::FigureScope::~FigureScope()
{
    if (m_g.m_pixels)
        m_g.applyTransform();
}

QPen CGraphics::devicePen(const GdiPen &pen) const
{
    QPen q = pen.toQPen();
    if (!m_pixels || q.isCosmetic())
        return q;
    // A pen narrower than a device pixel is one solid pixel wide (the raster engine would
    // fade it instead); its dashes keep their length.
    const double scale = std::sqrt(std::abs(m_painter.deviceTransform().determinant()));
    const double deviceWidth = q.widthF() * scale;
    if (deviceWidth >= 1.0 || !(deviceWidth > 0))
        return q;
    if (q.style() == Qt::CustomDashLine) {
        QList<qreal> pattern = q.dashPattern();
        for (qreal &v : pattern)
            v = std::max<qreal>(v * deviceWidth, 1.0);
        q.setDashPattern(pattern);
    }
    q.setWidthF(0);
    q.setCosmetic(true);
    return q;
}

void CGraphics::translateTransform(float dx, float dy)
{
    m_world = QTransform::fromTranslate(dx, dy) * m_world;
    applyTransform();
}

void CGraphics::rotateTransform(float degrees)
{
    QTransform r;
    r.rotate(degrees);
    m_world = r * m_world;
    applyTransform();
}

void CGraphics::scaleTransform(float sx, float sy)
{
    m_world = QTransform::fromScale(sx, sy) * m_world;
    applyTransform();
}

void CGraphics::rotateAbout(float cx, float cy, float degrees)
{
    const float theta = degrees * kPi / 180.0f;
    const float cs = std::cos(theta), sn = std::sin(theta);
    // R.c with the row-vector rotation [cos sin; -sin cos]
    const float rx = cx * cs - cy * sn;
    const float ry = cx * sn + cy * cs;
    translateTransform(cx - rx, cy - ry);
    rotateTransform(degrees);
}

void CGraphics::resetTransform()
{
    m_world.reset();
    applyTransform();
}

void CGraphics::setWorldTransform(const QTransform &world)
{
    m_world = world;
    applyTransform();
}

void CGraphics::fillRectangle(const GdiBrush &brush, const QRectF &rect) { fillPath(brush, rectanglePath(rect)); }

void CGraphics::fillEllipse(const GdiBrush &brush, const QRectF &rect) { fillPath(brush, ellipsePath(rect)); }

void CGraphics::fillPolygon(const GdiBrush &brush, const QPolygonF &points)
{
    if (points.size() < 3)
        return;
    QPainterPath p;
    p.addPolygon(points);
    p.closeSubpath();
    fillPath(brush, p);
}

void CGraphics::fillInBands(const QPainterPath &path, const QBrush &brush)
{
    const QRect area = m_painter.deviceTransform()
                           .mapRect(path.controlPointRect())
                           .toAlignedRect()
                           .intersected(QRect(0, 0, m_painter.device()->width(), m_painter.device()->height()));
    if (!m_pixels || area.height() <= kBandRows || area.height() > kMaxBandedRows) {
        m_painter.fillPath(path, brush);
        return;
    }
    const QTransform world = m_painter.worldTransform();
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
        m_painter.save();
        // The band is a clip in device pixels, set under no transform.
        m_painter.resetTransform();
        m_painter.setClipRect(QRect(area.left(), top, area.width(), kBandRows), Qt::IntersectClip);
        m_painter.setWorldTransform(world);
        m_painter.fillPath(path, brush);
        m_painter.restore();
    }
}

void CGraphics::fillPath(const GdiBrush &brush, const QPainterPath &path)
{
    if (path.isEmpty())
        return;
    const FigureScope figure(*this);
    switch (brush.kind()) {
    case GdiBrush::Kind::Solid: fillInBands(path, QColor::fromRgba(brush.color())); break;
    case GdiBrush::Kind::Hatch: fillHatch(brush, path); break;
    case GdiBrush::Kind::LinearGradient: fillLinearGradient(brush, path); break;
    case GdiBrush::Kind::PathGradient: fillPathGradient(brush, path); break;
    }
}

void CGraphics::fillRectangles(const GdiBrush &brush, std::span<const QRectF> rects)
{
    if (rects.empty())
        return;
    if (brush.kind() != GdiBrush::Kind::Solid) {
        QPainterPath path;
        for (const QRectF &r : rects)
            path.addRect(r);
        fillPath(brush, path);
        return;
    }
    const FigureScope figure(*this);
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(QColor::fromRgba(brush.color()));
    m_painter.drawRects(rects.data(), int(rects.size()));
    m_painter.restore();
}

void CGraphics::fillHatch(const GdiBrush &brush, const QPainterPath &path)
{
    // The tile sits on the device grid: fill the figure mapped to device pixels.
    const QTransform toDevice = m_painter.deviceTransform();
    const QPainterPath devicePath = toDevice.map(path);
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.setBrushOrigin(0, 0);
    fillInBands(devicePath, QBrush(cachedHatchTile(brush.hatchStyle(), brush.color(), brush.color2())));
    m_painter.restore();
}

namespace {
// The bell's ramp as gradient stops; fills of one design mostly share their colours and
// bell, so the last ramp is kept.
const QGradientStops &bellStops(const GdiBrush &brush)
{
    struct Ramp {
        QRgb start = 0, end = 0;
        float focus = -1, scale = -1;
        QGradientStops stops;
    };
    thread_local Ramp last;
    if (last.start == brush.color() && last.end == brush.color2() && last.focus == brush.bellFocus() &&
        last.scale == brush.bellScale())
        return last.stops;
    const QColor start = QColor::fromRgba(brush.color()), end = QColor::fromRgba(brush.color2());
    QGradientStops stops;
    for (int i = 0; i <= kBellStops; ++i) {
        const double t = double(i) / kBellStops;
        const double f = bellBlendFactor(t, brush.bellFocus(), brush.bellScale());
        auto ch = [&](int a, int b) { return int(std::lround(a + (b - a) * f)); };
        stops.append({t, QColor(ch(start.red(), end.red()), ch(start.green(), end.green()),
                                ch(start.blue(), end.blue()), ch(start.alpha(), end.alpha()))});
    }
    last = {brush.color(), brush.color2(), brush.bellFocus(), brush.bellScale(), stops};
    return last.stops;
}
} // namespace

void CGraphics::fillLinearGradient(const GdiBrush &brush, const QPainterPath &path)
{
    const QRectF r = brush.rect();
    if (!(std::abs(r.width()) > 0) || !(std::abs(r.height()) > 0))
        return; // a gradient laid on an empty rectangle paints nothing
    // Laid on the unit square and stretched onto the rectangle: the diagonal modes then
    // run corner to corner with the iso-lines parallel to the other diagonal.
    QPointF from(0, 0), to(1, 0);
    switch (brush.gradientMode()) {
    case LinearGradientMode::Horizontal: break;
    case LinearGradientMode::Vertical: to = {0, 1}; break;
    case LinearGradientMode::ForwardDiagonal: to = {1, 1}; break;
    case LinearGradientMode::BackwardDiagonal:
        from = {1, 0};
        to = {0, 1};
        break;
    }
    QLinearGradient gradient(from, to);
    gradient.setSpread(QGradient::RepeatSpread);
    const QColor start = QColor::fromRgba(brush.color()), end = QColor::fromRgba(brush.color2());
    if (brush.hasBell()) {
        gradient.setStops(bellStops(brush));
    } else {
        gradient.setColorAt(0, start);
        gradient.setColorAt(1, end);
    }
    QBrush qbrush(gradient);
    qbrush.setTransform(QTransform(r.width(), 0, 0, r.height(), r.x(), r.y()));
    fillInBands(path, qbrush);
}

void CGraphics::fillPathGradient(const GdiBrush &brush, const QPainterPath &path)
{
    const QRectF r = brush.rect().normalized();
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // Only the part of the figure inside the boundary is painted.
    const bool rectangle = brush.pathShape() == PathGradientShape::Rectangle;
    const QPainterPath boundary = rectangle ? rectanglePath(r) : ellipsePath(r);
    const bool cut = rectangle ? !nearlyInside(path.boundingRect(), r) : !(path == boundary);

    const QTransform toDevice = m_painter.deviceTransform();
    QPainterPath deviceRegion = toDevice.map(path);
    QRectF reach = deviceRegion.boundingRect().intersected(devicePaintArea(m_painter));
    if (cut)
        reach = reach.intersected(toDevice.mapRect(r));
    QRect pixels = reach.toAlignedRect();
    if (pixels.isEmpty())
        return;
    const qint64 area = qint64(pixels.width()) * pixels.height();
    int step = area > kMaxGradientPixels ? int(std::ceil(std::sqrt(double(area) / kMaxGradientPixels))) : 1;
    if (step == 1 && area > kHalfResolutionPixels)
        step = 2;
    // A figure reaching out of the boundary: at one image pixel per device pixel the image
    // leaves the pixels outside the boundary transparent, which cuts the figure exactly where
    // its pixels are sampled, at a fraction of the cost of intersecting the two outlines.
    // A coarser image would cut in blocks, so there the outlines are intersected.
    const bool clearOutside = cut && step == 1;
    if (cut && !clearOutside) {
        const QPainterPath region = path.intersected(boundary);
        if (region.isEmpty())
            return;
        deviceRegion = toDevice.map(region);
        pixels = deviceRegion.boundingRect().intersected(devicePaintArea(m_painter)).toAlignedRect();
        if (pixels.isEmpty())
            return;
    }
    const QImage image = renderPathGradient(brush, toDevice, pixels, step, clearOutside);

    m_painter.save();
    m_painter.resetTransform();
    QBrush texture(image);
    if (step > 1) {
        texture.setTransform(QTransform::fromScale(step, step));
    } else {
        // One image pixel per device pixel: an untransformed texture, the fast path.
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    if (clearOutside) // the texture repeats beyond the image: keep the fill on it
        m_painter.setClipRect(pixels, Qt::IntersectClip);
    m_painter.setBrushOrigin(pixels.topLeft());
    fillInBands(deviceRegion, texture);
    m_painter.restore();
}

void CGraphics::drawRectangle(const GdiPen &pen, const QRectF &rect) { drawPath(pen, rectanglePath(rect)); }

void CGraphics::drawEllipse(const GdiPen &pen, const QRectF &rect) { drawPath(pen, ellipsePath(rect)); }

void CGraphics::drawPolygon(const GdiPen &pen, const QPolygonF &points)
{
    if (points.size() < 2)
        return;
    QPainterPath p;
    p.addPolygon(points);
    p.closeSubpath();
    drawPath(pen, p);
}

void CGraphics::drawLines(const GdiPen &pen, const QPolygonF &points)
{
    if (points.size() < 2)
        return;
    const FigureScope figure(*this);
    m_painter.setPen(devicePen(pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(points);
}

void CGraphics::drawLine(const GdiPen &pen, QPointF from, QPointF to)
{
    const FigureScope figure(*this);
    m_painter.setPen(devicePen(pen));
    m_painter.drawLine(from, to);
}

void CGraphics::drawPath(const GdiPen &pen, const QPainterPath &path)
{
    const FigureScope figure(*this);
    m_painter.strokePath(path, devicePen(pen));
}

void CGraphics::drawImage(const QImage &image, const QRectF &rect)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0 || rect.isEmpty())
        return;
    m_painter.drawImage(rect, premultiplied(image), QRectF(image.rect()));
}

void CGraphics::drawString(const QString &text, const GdiFont &font, const QRectF &layoutRect,
                           const StringFormat &format, const GdiBrush &brush)
{
    const std::shared_ptr<const StringLayout> layout = StringLayoutCache::layout(text, font, layoutRect.size(), format);
    m_painter.save();
    m_painter.setPen(QPen(QColor::fromRgba(brush.color()), 0));
    layout->draw(m_painter, layoutRect.topLeft());
    m_painter.restore();
}

void CGraphics::drawTextLine(const QString &text, const QFont &font, QPointF origin, const GdiBrush &brush)
{
    m_painter.save();
    m_painter.setFont(font);
    m_painter.setPen(QPen(QColor::fromRgba(brush.color()), 0));
    m_painter.drawText(origin, text);
    m_painter.restore();
}
