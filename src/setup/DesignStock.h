#pragma once
// The stock product a design is made for and the sheet it prints on. Choosing a product sets
// the design's sheet to that product's paper (an A4 product gives an A4 sheet) and remembers
// the product for the session; a design read from a file finds its product again by its
// design size and sheet size.
#include "setup/StockCatalogue.h"

#include <QSize>

class CVellixDoc;

namespace DesignStock {

// The geometry a job prints with: a roll gives one label a page, the page being the label.
StockGeometry printable(const StockGeometry &geometry);
// The sheet a product's labels come on, document units (nearest): its paper (US letter when
// not known), for a roll the label.
QSize sheetUnits(const StockItem &item);

// The product of a design: the one remembered by name while its size still matches, else
// the first of the design's kind and size that comes on the design's sheet, else the first
// of that kind and size. Nothing for kinds without a sheet layout.
const StockItem *find(const StockCatalogue &catalogue, const CVellixDoc &doc);

// Makes `item` the design's product: its name remembered and its paper the sheet.
void choose(CVellixDoc &doc, const StockItem &item);

// After the design's size changed: kinds without a sheet layout print on a sheet of the
// design's size; label kinds keep or find their product (find()) and take its paper, or
// forget the product and keep the sheet when none has the size.
void followSize(CVellixDoc &doc, const StockCatalogue &catalogue);

} // namespace DesignStock
