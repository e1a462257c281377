#pragma once
// More stock from an installed label template library (the XML product files of the
// glabels-data package): its label and card products as catalogue rows of the matching kind,
// each with its exact geometry. The files are read at run time and nothing of them is kept
// beyond the run.
//
// A product becomes "<brand> <part>: <w> x <h>" (inches; " - round", " - oval" or " - CD"
// follows for those shapes). Its nine catalogue texts come from its label and its first
// layout: rows = ny, columns = nx, gaps = pitch minus size (none when labels touch), margins =
// x0 and y0, all in hundredths of an inch rounded to the nearest. Its `exact` geometry keeps
// the library's own values: every layout in the file's order, the shape (a round label's size
// is its diameter, a disc's its outline), the disc's hole, the paper named in paper-sizes.xml
// or the product's own, and whether it is a roll. Name badges go with the name badges, cards
// (business cards too) with the postcards, the rest with the labels. A product declared the
// equivalent of another (of one that is itself an equivalent, and so on) takes that one's
// geometry under its own name. Left out: sizes outside what a design can be, damaged values,
// labels of a grid overlapping by more than a millimetre, equivalents of nothing.
#include "setup/StockCatalogue.h"
#include "setup/StockLibraryXml.h"

#include <QString>
#include <optional>
#include <vector>

namespace StockLibrary {

inline const QString kDefaultFolder = QStringLiteral("/usr/share/libglabels-3.0/templates");

struct Product {
    int kind = 0;
    StockItem item;
};

// The products of every *.xml file of the folder, files by name, products in file order;
// paper-sizes.xml of the folder names the papers.
std::vector<Product> read(const QString &folder);

// The products of the installed library (the folder named by LABEL_STOCK_LIBRARY, else the
// package's), read on first use and kept for the run; empty when none is installed.
const std::vector<Product> &installed();

} // namespace StockLibrary
