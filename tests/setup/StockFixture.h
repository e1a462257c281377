#pragma once
// Label library products made by hand for the finding and preview tests: the built-in label
// rows followed by products written out of order, on A4 (also landscape and a hair off),
// Letter, a paper of their own and a roll, of every shape.
#include "setup/StockCatalogue.h"

#include <QStringList>

namespace StockFixture {

constexpr double kMm = 1 / 25.4;

struct Product {
    const char *brand, *part, *description;
    QStringList categories;
    double width, height; // inches
    LabelShape shape;
    QSizeF paper;
    bool roll = false;
};

inline StockItem itemOf(const Product &p)
{
    StockItem item;
    item.brand = QString::fromUtf8(p.brand);
    item.part = QString::fromUtf8(p.part);
    item.description = QString::fromUtf8(p.description);
    item.categories = p.categories;
    item.name =
        QStringLiteral("%1 %2: %3 x %4").arg(item.brand, item.part).arg(p.width, 0, 'f', 2).arg(p.height, 0, 'f', 2);
    item.width = QString::number(qRound(p.width * 100));
    item.height = QString::number(qRound(p.height * 100));
    item.rows = item.columns = QStringLiteral("1");
    item.exact.labelWidth = p.width;
    item.exact.labelHeight = p.height;
    item.exact.shape = p.shape;
    item.exact.paperInches = p.paper;
    item.exact.roll = p.roll;
    item.exact.grids.push_back(StockGrid{2, 3, 0.5, 0.5, p.width + 0.125, p.height + 0.125});
    return item;
}

// The built-in catalogue with these products after its label rows (rows 21 to 30).
inline StockCatalogue catalogue()
{
    const QSizeF a4(210 * kMm, 297 * kMm), letter(8.5, 11);
    const Product products[] = {
        {"Zeta", "10", "Address labels", {"label", "mail"}, 3, 2, LabelShape::Rectangle, a4},
        {"Avery",
         "L7160",
         "Mailing labels",
         {"label"},
         2.5,
         1.5,
         LabelShape::Rectangle,
         QSizeF(210.4 * kMm, 297 * kMm)},
        {"Avery", "15160", "Address labels", {"label"}, 2.63, 1, LabelShape::Rectangle, letter},
        {"Avery", "5160", "Address labels", {"label"}, 2.63, 1, LabelShape::Rectangle, letter},
        {"Avery", "8160", "Address labels", {"label"}, 2.62, 1, LabelShape::Rectangle, letter},
        {"Acme", "R2", "Round labels", {"round-label"}, 2, 2, LabelShape::Round, QSizeF(297 * kMm, 210 * kMm)},
        {"acme", "CD1", "CD labels", {"media"}, 4.5, 4.5, LabelShape::Disc, letter},
        {"Acme", "E9", "Oval labels", {"elliptical-label"}, 2, 1, LabelShape::Ellipse, QSizeF(5, 3)},
        {"Acme", "Roll", "Address roll", {"label"}, 2.4, 1.1, LabelShape::Rectangle, QSizeF(2.4, 1.1), true},
        {"Acme",
         "BC",
         "Cards",
         {"card", "business-card"},
         3.35,
         2.13,
         LabelShape::Rectangle,
         QSizeF(211.5 * kMm, 297 * kMm)},
    };
    StockCatalogue c = StockCatalogue::builtIn();
    for (const Product &p : products)
        c.append(0, itemOf(p));
    return c;
}

} // namespace StockFixture
