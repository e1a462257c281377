#pragma once
// The stock catalogue: the label, name badge, envelope and postcard stock a design can be
// made for, with the sheet layout each one is sold on, and the paper sizes used by
// letterheads, flyers and signs and as the sheet sizes of Print Options.
//
// Values are kept as the texts the catalogue was written with (".14", "0.50"); the sheet
// layout lookup of Print Options compares the width and height texts with the design size
// written in decimal, so the texts themselves matter.
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

// One regular grid of labels on a sheet, in inches from the sheet's top-left corner: the
// first label's corner (x0, y0) and the distance from one label's corner to the next one's
// (dx across, dy down). Exact: never rounded to hundredths.
struct StockGrid {
    int columns = 1;
    int rows = 1;
    double x0 = 0, y0 = 0;
    double dx = 0, dy = 0;
};

enum class LabelShape { Rectangle, Round, Ellipse, Disc };

// Where the labels of a stock item lie on its paper, exactly as the maker gives them.
struct StockGeometry {
    double labelWidth = 0; // inches
    double labelHeight = 0;
    LabelShape shape = LabelShape::Rectangle;
    double holeDiameter = 0; // a disc's centre hole, inches; 0: none
    // The grids in the maker's order; cells are printed grid by grid, each row by row.
    std::vector<StockGrid> grids;
    QSizeF paperInches; // the sheet the labels come on; empty: not known (taken as US letter)
    bool roll = false;  // a roll for a label printer: one label a page, the page being the label

    int cellCount() const;
};

struct StockItem {
    QString name;  // display name, inch signs included
    QString width; // document units, decimal digits
    QString height;
    QString rows; // label rows on the sheet
    QString columns;
    QString rowGap;    // inches
    QString columnGap; // inches
    QString top;       // top margin of the sheet, inches
    QString left;      // left margin of the sheet, inches

    int widthUnits() const { return width.toInt(); }
    int heightUnits() const { return height.toInt(); }
    int rowCount() const { return rows.toInt(); }
    int columnCount() const { return columns.toInt(); }
    float rowGapInches() const { return rowGap.toFloat(); }
    float columnGapInches() const { return columnGap.toFloat(); }
    float topInches() const { return top.toFloat(); }
    float leftInches() const { return left.toFloat(); }
    // The part of the name after its first ":" (the size and the product it resembles).
    QString sizeCaption() const;

    // Exact geometry where the item's source has it (products of the label library); empty
    // grids for the built-in rows, whose geometry() comes from the texts above.
    StockGeometry exact;
    // The exact geometry: `exact` when it has grids, else one grid read from the texts as
    // the decimal numbers they are (".29" is 0.29 inch, never 0.28), on US letter.
    StockGeometry geometry() const;

    // What the label library says of its products, for finding them: the maker and part
    // ("Avery", "L7160"), the description ("Address labels") and the categories ("label",
    // "business-card"). Empty for the built-in rows (rows written as lists of values leave
    // them out).
    QString brand{};
    QString part{};
    QString description{};
    QStringList categories{};
};

class StockCatalogue {
public:
    // The built-in tables only.
    static StockCatalogue builtIn();
    // The catalogue the dialogs and commands use: the built-in tables followed, kind by kind,
    // by the products of an installed label template library (StockLibrary.h); built on
    // first use and kept for the run.
    static const StockCatalogue &shared();
    // Starts building the shared catalogue on a thread of its own (reading the library takes
    // tens of milliseconds); shared() waits for it where it is not done yet. Once a run.
    static void prepareShared();

    // The stock of a publication kind: labels (0), name badges (1), envelopes (2),
    // postcards (3), and the paper sizes for kinds 4 to 6. Paper rows carry only name, width
    // and height. An unknown kind has no stock.
    const std::vector<StockItem> &forKind(int kind) const;
    // The eight paper sizes.
    const std::vector<StockItem> &papers() const { return m_papers; }

    // Whether the stock of this kind describes sheets of labels (labels, name badges,
    // postcards): only those give Print Options a sheet layout.
    static bool kindHasSheetLayout(int kind) { return kind == 0 || kind == 1 || kind == 3; }
    // The sheet a row of a kind is printed on, as the preview draws it: geometry() with the
    // paper taken as US letter where it is not known; for a kind without a sheet layout
    // (envelopes, paper) the row's own size, one piece on a page of that size.
    static StockGeometry sheetOf(const StockItem &item, int kind);
    // The first row of the kind whose width and height texts are exactly the design size
    // written in decimal; nullptr when none matches or the kind has no sheet layout.
    const StockItem *findLayout(int kind, int widthUnits, int heightUnits) const;

    // Adds rows after the built-in ones of a kind (stock read from elsewhere).
    void append(int kind, StockItem item);

private:
    std::vector<StockItem> m_labels;
    std::vector<StockItem> m_badges;
    std::vector<StockItem> m_envelopes;
    std::vector<StockItem> m_postcards;
    std::vector<StockItem> m_papers;
};
