#pragma once
// Finding a stock row among the many of a kind, as the size list of New Publication Options
// does: the rows in the order they are listed (the built-in rows first, as written, then the
// label library's sorted by maker and part, numbers by their value: "L7160" before "L71600",
// "5160" before "15160"), narrowed by a search text and by paper and shape.
//
// The search text is split into words; a row matches when every word appears, in any letter
// case, somewhere in its name, its description or its categories ("avery 8160", "L7160",
// "business card"). Paper: A4 or Letter when the sheet is that size within a millimetre, either
// way round; Other for every other sheet and for rolls. The built-in label rows are on Letter.
#include "setup/StockCatalogue.h"

#include <QString>
#include <QStringList>
#include <vector>

class StockFinder {
public:
    enum class Paper { All, A4, Letter, Other };
    enum class Shape { All, Rectangle, Round, Oval, CD };
    // The texts of the two filters, in the order of their values.
    static QStringList paperNames();
    static QStringList shapeNames();

    struct Query {
        QString text;
        Paper paper = Paper::All;
        Shape shape = Shape::All;
    };

    // The rows of one kind of the catalogue; `stock` must outlive the finder.
    StockFinder(const std::vector<StockItem> &stock, int kind);

    // The indices into `stock` of the rows that match, in listed order.
    std::vector<int> find(const Query &query) const;
    // The paper a sheet is (never Paper::All).
    static Paper paperOf(const StockGeometry &sheet);

private:
    struct Row {
        int index = 0;
        QString haystack; // name, description and categories, folded to lower case
        Paper paper = Paper::Other;
        Shape shape = Shape::Rectangle;
    };
    std::vector<Row> m_rows; // in listed order
};
