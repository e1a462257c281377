/*
 * Links a design to a stock product by comparing sizes in document units, a hundred to the inch.
 * find() looks a product up without changing the design, choose() writes its name and sheet into
 * the design, and followSize() combines the two after a size change.
 */
#include "setup/DesignStock.h"

#include "document/CVellixDoc.h"

#include <cmath>

namespace DesignStock {
namespace {
bool sizeMatches(const StockItem &item, const CVellixDoc &doc)
{
    // Compared as text, so the catalogue must write sizes as plain whole numbers: "400" matches
    // 400, but "400.0" does not.
    return item.width == QString::number(doc.pageWidth()) && item.height == QString::number(doc.pageHeight());
}
} // namespace

StockGeometry printable(const StockGeometry &geometry)
{
    if (!geometry.roll)
        return geometry;
    StockGeometry g = geometry;
    StockGrid one;
    one.dx = g.labelWidth;
    one.dy = g.labelHeight;
    // With a single label in the grid and the label as paper, a roll needs no special treatment
    // from callers that use the geometry.
    g.grids = {one};
    g.paperInches = QSizeF(g.labelWidth, g.labelHeight);
    return g;
}

QSize sheetUnits(const StockItem &item)
{
    const StockGeometry g = printable(item.geometry());
    const QSizeF paper = g.paperInches.isEmpty() ? QSizeF(8.5, 11) : g.paperInches;
    // Rounded, not cut off: paper 8.268 inches wide gives 827 units. followSize() and find() rely
    // on the same rounding, since find() compares sheets for exact equality.
    return {int(std::lround(paper.width() * 100.0)), int(std::lround(paper.height() * 100.0))};
}

const StockItem *find(const StockCatalogue &catalogue, const CVellixDoc &doc)
{
    const int kind = doc.publicationKind();
    if (!StockCatalogue::kindHasSheetLayout(kind))
        return nullptr;
    const std::vector<StockItem> &items = catalogue.forKind(kind);
    // The remembered name goes first because several products can share one size; the size test
    // drops it once the design has been resized. The result points into the catalogue, which must
    // outlive it.
    if (!doc.stockName().isEmpty())
        for (const StockItem &item : items)
            if (item.name == doc.stockName() && sizeMatches(item, doc))
                return &item;
    const QSize sheet(doc.sheetWidth(), doc.sheetHeight());
    for (const StockItem &item : items)
        if (sizeMatches(item, doc) && sheetUnits(item) == sheet)
            return &item;
    return catalogue.findLayout(kind, doc.pageWidth(), doc.pageHeight());
}

void choose(CVellixDoc &doc, const StockItem &item)
{
    doc.setStockName(item.name);
    const QSize sheet = sheetUnits(item);
    doc.setSheetSize(sheet.width(), sheet.height());
}

void followSize(CVellixDoc &doc, const StockCatalogue &catalogue)
{
    if (!StockCatalogue::kindHasSheetLayout(doc.publicationKind())) {
        doc.setStockName(QString());
        doc.setSheetSize(doc.pageWidth(), doc.pageHeight());
        return;
    }
    if (const StockItem *item = find(catalogue, doc))
        choose(doc, *item);
    else
        doc.setStockName(QString());
}
} // namespace DesignStock
