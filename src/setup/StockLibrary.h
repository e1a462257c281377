#pragma once
// More stock from an installed label template library (the XML product files of the
// glabels-data package): its rectangular label and card products on a regular sheet grid,
// as catalogue rows of the matching kind. The files are read at run time and nothing of them
// is kept beyond the run.
//
// A product becomes "<brand> <part>: <w> x <h>" (inches), with the nine catalogue columns
// from its label rectangle and its one layout: rows = ny, columns = nx, gaps = pitch minus
// size, margins = x0 and y0, all in hundredths of an inch rounded to the nearest. Name badges
// go with the name badges, cards (business cards too) with the postcards, the rest with the
// labels. Round, elliptical and disc labels, products with several layouts and sizes outside
// what a design can be are left out; a product declared the equivalent of another takes that
// one's geometry under its own name.
#include "setup/StockCatalogue.h"

#include <QString>
#include <optional>
#include <vector>

namespace StockLibrary {

inline const QString kDefaultFolder = QStringLiteral("/usr/share/libglabels-3.0/templates");

struct Product {
    int kind = 0;
    StockItem item;
};

// A length as the library writes it: a number with "pt" (also when no unit is written),
// "in", "mm", "cm" or "pc"; in inches. Nothing for anything else.
std::optional<double> lengthInches(const QString &text);

// The products of every *.xml file of the folder, files by name, products in file order.
std::vector<Product> read(const QString &folder);

// The products of the installed library (the folder named by LABEL_STOCK_LIBRARY, else the
// package's), read on first use and kept for the run; empty when none is installed.
const std::vector<Product> &installed();

} // namespace StockLibrary
