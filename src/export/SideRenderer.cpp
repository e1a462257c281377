#include "export/SideRenderer.h"

#include "platform/CGraphics.h"

#include <QPainter>

SideRenderer::SideRenderer(int widthUnits, int heightUnits, float scale, QRgb background) : m_scale(scale)
{
    const int w = std::max(0, int(float(widthUnits) * scale));
    const int h = std::max(0, int(float(heightUnits) * scale));
    m_bitmap = QImage(w, h, QImage::Format_RGB32);
    if (m_bitmap.isNull())
        return; // empty page, or more memory than there is: nothing to draw on
    m_bitmap.fill(QColor::fromRgba(background | 0xFF000000u));
    m_painter = std::make_unique<QPainter>(&m_bitmap);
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
