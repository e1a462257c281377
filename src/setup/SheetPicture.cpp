/*
 * Computes where a sheet and its labels fall inside a preview box. One scale factor is chosen
 * first, and the paper, label cells, disc and hole are all derived from it, so they keep their
 * proportions to each other.
 */
#include "setup/SheetPicture.h"

#include <algorithm>

SheetPicture SheetPicture::of(const StockGeometry &sheet, const QRectF &box)
{
    SheetPicture p;
    const QSizeF paper = sheet.paperInches;
    // An empty box is treated like missing paper: the caller gets no cells and a scale of 0.
    if (paper.isEmpty() || box.isEmpty())
        return p;
    // The tighter direction decides. Letter paper in a 170 x 110 box allows 20 across and 10 down,
    // so the scale is 10 and the paper is drawn 85 x 110, starting 42.5 from the left of the box.
    p.scale = std::min(box.width() / paper.width(), box.height() / paper.height());
    const QSizeF drawn = paper * p.scale;
    p.paper = QRectF(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    p.elliptic = sheet.shape == LabelShape::Round || sheet.shape == LabelShape::Ellipse;
    if (sheet.shape == LabelShape::Disc)
        p.discDiameter = std::max(sheet.labelWidth, sheet.labelHeight) * p.scale;
    p.holeDiameter = sheet.holeDiameter * p.scale;
    const QSizeF cell(sheet.labelWidth * p.scale, sheet.labelHeight * p.scale);
    p.cells.reserve(size_t(sheet.cellCount()));
    // Grid positions are inches from the paper's corner, so they are scaled and then added to the
    // drawn corner. With x0 0.19, dx 2.76 and scale 10, column 1 starts 29.5 to the right of the
    // paper's left edge.
    for (const StockGrid &g : sheet.grids)
        for (int row = 0; row < g.rows; ++row)
            for (int column = 0; column < g.columns; ++column)
                p.cells.emplace_back(p.paper.topLeft() + QPointF(g.x0 + column * g.dx, g.y0 + row * g.dy) * p.scale,
                                     cell);
    return p;
}
