#include "export/SideRenderer.h"

#include "platform/CGraphics.h"
#include "platform/PixelCacheBudget.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace {
// One spare page buffer, kept when a page bitmap is released: the pages of a PDF and
// repeated exports of one design have the same size, and a fresh buffer of tens of
// megabytes costs more to fault in than to draw a busy page. The spare is charged to the
// pixel cache budget and kept only up to half of it (a 400-dpi letter page fits), so
// that it never pushes out all the pictures the next page draws.
class PageBufferPool {
public:
    static PageBufferPool &instance()
    {
        static PageBufferPool pool;
        return pool;
    }

    // A buffer of at least `bytes`; null when there is no memory.
    uchar *take(size_t bytes)
    {
        if (m_spare && m_spareBytes >= bytes && m_spareBytes <= 2 * bytes) {
            PixelCacheBudget::instance().release(m_spareHandle);
            uchar *buffer = std::exchange(m_spare, nullptr);
            m_sizes[buffer] = m_spareBytes;
            return buffer;
        }
        auto *buffer = static_cast<uchar *>(std::malloc(bytes));
        if (buffer)
            m_sizes[buffer] = bytes;
        return buffer;
    }

    void give(uchar *buffer)
    {
        const size_t bytes = m_sizes[buffer];
        m_sizes.erase(buffer);
        PixelCacheBudget &budget = PixelCacheBudget::instance();
        if (qint64(bytes) > budget.limit() / 2) {
            std::free(buffer);
            return;
        }
        dropSpare();
        m_spareHandle = budget.charge(qint64(bytes), [this] { std::free(std::exchange(m_spare, nullptr)); });
        m_spare = buffer;
        m_spareBytes = bytes;
    }

    static void release(void *buffer) { instance().give(static_cast<uchar *>(buffer)); }

private:
    void dropSpare()
    {
        if (!m_spare)
            return;
        PixelCacheBudget::instance().release(m_spareHandle);
        std::free(std::exchange(m_spare, nullptr));
    }

    uchar *m_spare = nullptr;
    size_t m_spareBytes = 0;
    PixelCacheBudget::Handle m_spareHandle = 0;
    std::map<uchar *, size_t> m_sizes;
};

QImage makePage(int w, int h)
{
    if (w <= 0 || h <= 0)
        return {};
    const qsizetype bytesPerLine = qsizetype(w) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(h);
    uchar *buffer = PageBufferPool::instance().take(bytes);
    if (!buffer)
        return {};
    QImage page(buffer, w, h, bytesPerLine, QImage::Format_RGB32, &PageBufferPool::release, buffer);
    if (page.isNull())
        PageBufferPool::release(buffer);
    return page;
}
} // namespace

namespace {
// trunc(units x scale), worked out in double so no size overflows an int.
double pagePixels(int units, float scale) { return std::max(0.0, std::trunc(double(float(units) * scale))); }
} // namespace

bool SideRenderer::fitsBudget(int widthUnits, int heightUnits, float scale)
{
    return pagePixels(widthUnits, scale) * pagePixels(heightUnits, scale) <= kMaxPagePixels;
}

QString SideRenderer::tooLargeMessage(int widthUnits, int heightUnits, float scale)
{
    const QLocale c = QLocale::c();
    return QStringLiteral("The page is %1 x %2 inches, %3 x %4 pixels at %5 dpi: too large to draw. A page may have at "
                          "most %6 pixels (25 x 25 inches at 600 dpi).")
        .arg(c.toString(widthUnits / 100.0, 'f', 2), c.toString(heightUnits / 100.0, 'f', 2),
             c.toString(pagePixels(widthUnits, scale), 'f', 0), c.toString(pagePixels(heightUnits, scale), 'f', 0),
             c.toString(qRound(double(scale) * 100)), c.toString(kMaxPagePixels, 'f', 0));
}

SideRenderer::SideRenderer(int widthUnits, int heightUnits, float scale, QRgb background, int firstRow, int rows)
    : m_scale(scale)
{
    if (!fitsBudget(widthUnits, heightUnits, scale))
        return;
    const int w = int(pagePixels(widthUnits, scale));
    const int h = int(pagePixels(heightUnits, scale));
    firstRow = std::clamp(firstRow, 0, h);
    const int bandRows = rows < 0 ? h - firstRow : std::min(rows, h - firstRow);
    m_bitmap = makePage(w, bandRows);
    if (m_bitmap.isNull())
        return; // empty page, or more memory than there is: nothing to draw on
    m_bitmap.fill(QColor::fromRgba(background | 0xFF000000u));
    m_painter = std::make_unique<QPainter>(&m_bitmap);
    // The band's rows of the whole page: the context takes the shift as its base.
    m_painter->translate(0, -firstRow);
    m_graphics = std::make_unique<CGraphics>(*m_painter);
}

SideRenderer::~SideRenderer()
{
    m_graphics.reset();
    m_painter.reset();
}

void SideRenderer::drawElement(const std::function<void(CGraphics &)> &draw)
{
    if (!m_graphics)
        return;
    m_graphics->scaleTransform(m_scale, m_scale);
    draw(*m_graphics);
    m_graphics->resetTransform();
}

QImage SideRenderer::takeBitmap()
{
    m_graphics.reset();
    m_painter.reset();
    return std::move(m_bitmap);
}
