#pragma once
// Renders one side of a design into a page bitmap for image and PDF export: an opaque
// bitmap of trunc(W x scale) x trunc(H x scale) pixels filled with the side's colour, on
// which every element draws in document units through a world scale of (scale, scale)
// that is set before and reset after each element.
//
//     SideRenderer r(doc.width(), doc.height(), scale, sideColour);
//     for (element : elements) if (element->side() == side) r.drawElement([&](CGraphics &g) { element->Draw(g); });
//     QImage page = r.takeBitmap();
#include <QImage>
#include <QRgb>
#include <QString>
#include <functional>
#include <memory>

class CGraphics;
class QPainter;

class SideRenderer {
public:
    // The largest page bitmap drawn: the largest page the size dialogs allow (25 x 25 inches)
    // at the highest export resolution (600 dpi). A design file may hold any page size.
    static constexpr double kMaxPagePixels = 15000.0 * 15000.0;
    // Whether a page of that size fits the budget at `scale` pixels a unit.
    static bool fitsBudget(int widthUnits, int heightUnits, float scale);
    // What the user is told of a page beyond the budget.
    static QString tooLargeMessage(int widthUnits, int heightUnits, float scale);

    // A page beyond the budget is never allocated: the bitmap is null and nothing draws.
    // With `rows` >= 0 only the band of that many pixel rows from `firstRow` down is drawn
    // (cut at the page's end), as it lies on the whole page.
    SideRenderer(int widthUnits, int heightUnits, float scale, QRgb background = 0xFFFFFFFF, int firstRow = 0,
                 int rows = -1);
    ~SideRenderer();
    SideRenderer(const SideRenderer &) = delete;
    SideRenderer &operator=(const SideRenderer &) = delete;

    void drawElement(const std::function<void(CGraphics &)> &draw);
    QImage takeBitmap();
    QSize size() const { return m_bitmap.size(); }

private:
    QImage m_bitmap;
    float m_scale;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<CGraphics> m_graphics;
};
