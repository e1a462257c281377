#pragma once
// What one drawing of an element is made for: where the design's corner lies on the surface
// and, for a print cell, the record merged into it and the counter. Elements read it and
// their own attributes; drawing never changes an element.
#include <QPoint>
#include <QPointF>
#include <QString>

class BarcodeAhead;
class CElement;
struct DataTable;

struct DrawContext {
    // Where the design's corner (0, 0) is drawn, document units. The surface form of drawing
    // moves the painter there exactly; the graphics form adds a whole-unit origin to the
    // bounds in int32 (a fraction in single precision).
    QPointF origin;
    // A print cell's data table (null: the design as it stands, in the view and in exports).
    const DataTable *table = nullptr;
    int record = 0;  // the cell's record, 0 the first
    int counter = 0; // the number a counter token in the element's own text becomes
    // Barcode encodings made ahead on other threads, which a barcode takes before encoding.
    BarcodeAhead *encodedAhead = nullptr;

    // The cell (column, row) of a sheet, both 1-based, as the cell offset places it (margins
    // and gaps in inches, cell size in document units).
    static DrawContext inCell(int column, int row, float leftMargin, float topMargin, float rowGap, float columnGap,
                              int cellWidth, int cellHeight);
    // The same context at another origin.
    DrawContext at(QPointF where) const;

    bool isPrintCell() const { return table != nullptr; }
    // A print cell whose record the data table holds.
    bool hasRecord() const;
    // The whole-unit origin, when the origin is one.
    bool originIsWhole() const;
};

// The text `e` shows. In a print cell an element that takes record values shows the values
// of its column list (cut to 255 characters) while the record exists, and those values are
// never counted; otherwise its own text with a counter token replaced by the context's
// counter. Outside print cells, its own text as typed.
QString shownText(const CElement &e, const DrawContext &ctx);
// Whether the element's own text takes a number from the counter in this cell (the next
// element then takes the next number).
bool takesCounter(const CElement &e, const DrawContext &ctx);
