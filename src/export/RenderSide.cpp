#include "export/RenderSide.h"

#include "document/CVellixDoc.h"
#include "export/SideRenderer.h"
#include "platform/CGraphics.h"

QImage renderSide(const CVellixDoc &doc, int side, float scale)
{
    SideRenderer renderer(doc.pageWidth(), doc.pageHeight(), scale, doc.sideColor(side));
    for (const ElementPtr &e : doc.elements()) {
        if (e->m_side == side)
            renderer.drawElement([&](CGraphics &g) { e->Draw(g); });
    }
    return renderer.takeBitmap();
}

int pixelScaleForResolution(int dotsPerInch) { return dotsPerInch / 100; }
