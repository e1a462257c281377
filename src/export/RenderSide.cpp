#include "export/RenderSide.h"

#include "document/CVellixDoc.h"
#include "export/SideRenderer.h"
#include "platform/CGraphics.h"

#include <cmath>

QImage renderSide(const CVellixDoc &doc, int side, float scale, int firstRow, int rows)
{
    SideRenderer renderer(doc.pageWidth(), doc.pageHeight(), scale, doc.sideColor(side), firstRow, rows);
    for (const ElementPtr &e : doc.elements()) {
        if (e->m_side == side)
            renderer.drawElement([&](CGraphics &g) { e->Draw(g); });
    }
    QImage page = renderer.takeBitmap();
    // The page records the resolution it was drawn at (100 document units an inch), so
    // other programs open it at the design's size.
    const int dotsPerMetre = int(std::lround(double(scale) * 100.0 / 0.0254));
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    return page;
}

int pixelScaleForResolution(int dotsPerInch) { return dotsPerInch / 100; }
