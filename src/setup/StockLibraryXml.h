#pragma once
// The files of a label template library (the glabels-data package) as written: lengths with
// their units, the paper sizes of paper-sizes.xml and one <Template> with its exact geometry.
// Nothing is rounded here; StockLibrary.h turns what is read into catalogue rows.
#include "setup/StockCatalogue.h"

#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

class QXmlStreamReader;

namespace StockLibrary {

// A length as the library writes it: a number with "pt" (also when no unit is written),
// "in", "mm", "cm" or "pc"; in inches. The number may end in its decimal point ("11.in").
// Nothing for anything else, an empty text included.
std::optional<double> lengthInches(const QString &text);

// Paper sizes by id ("A4", "US-Letter"), in inches, portrait as the file gives them.
using PaperSizes = QHash<QString, QSizeF>;
PaperSizes readPaperSizes(const QString &path);

// One <Template> as read: its own geometry, or the product it is the equivalent of.
struct Declared {
    QString brand, part, equiv;
    int kind = 0;                          // the catalogue kind its categories give
    std::optional<StockGeometry> geometry; // nothing: not usable (or an equivalent)
    QString description{};                 // `_description` (or `description`)
    QStringList categories{};              // its <Meta category=...>, in file order
};

// Reads a <Template> and its children; the reader stands on its start element. Its paper is
// the one its `size` names in `papers`, else its own width and height; a one-label product on
// paper of the label's own size at the corner (a label printer's roll) is a roll.
Declared readTemplate(QXmlStreamReader &xml, const PaperSizes &papers);

} // namespace StockLibrary
