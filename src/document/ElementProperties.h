#pragma once
// The values the property sheet shows and edits for one element, read from the element and
// written back into it by the page set of its kind. The pages hold them while the user edits;
// CVellixDoc::applyProperties writes them as one undoable step.
#include "data/table/DataTable.h"
#include "elements/CElement.h"

#include <QStringList>

// Which pages edit an element: Blank for none, Line for straight lines, Text for both text
// classes, Barcode for barcodes, Shape (General and Pattern) for every other kind.
enum class PropertyPages { Blank, Shape, Line, Text, Barcode };
PropertyPages propertyPagesFor(int16_t kind);

struct ElementProperties {
    PropertyPages pages = PropertyPages::Blank;
    int16_t kind = ElementKind::Unknown;

    // Place. Shapes and texts use left, top, width and height; lines left, top, right, bottom.
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t angle = 0;
    int32_t locked = 0;

    // Outline and fill.
    uint32_t lineColor = 0xFF000000;
    uint32_t fillColor = 0xFF000000;
    uint32_t patternColor = 0xFF000000;
    int32_t lineWidth = 0;
    int32_t dashStyle = 0;
    int32_t fillStyle = 0; // -1: the fill-style list had no selection (painted solid)
    int32_t transparentFill = 0;
    int32_t shadow = 0;
    int32_t lineDirection = 0;

    // Text.
    QString text;
    int32_t hAlign = 0;
    int32_t vAlign = 0;
    int32_t verticalText = 0;
    LogFont font;
    uint32_t textColor = 0xFF000000;

    // Database text: the column names of the data table, and the chosen one (-1: none, which
    // is what a merged element shows and keeps).
    QStringList fieldNames;
    int dataField = -1;

    // Barcode: the symbology (index into barcodeSymbologies()), the human-readable text, and
    // the column list its data comes from when printing (empty: the data as typed, in text).
    int32_t symbology = 0;
    int32_t humanReadable = 0;
    QString columnList;

    bool operator==(const ElementProperties &) const = default;
};

// The longest text a text element takes from the sheet (and from pasted text).
constexpr int kMaxElementText = 255;
inline const QString kTextTooLongMessage = QStringLiteral("Text is too long, it will be truncated to 255 characters.");

// The values of `e` for its page set; `data` gives a database text its column names.
ElementProperties readProperties(const CElement &e, const DataTable &data);

// Writes the values of the element's page set into `e` (the kind of `e` decides, not
// `p.pages`). A line's corners are put in order; a database text with a chosen data field
// shows that column, one without keeps its column list and text.
void writeProperties(CElement &e, const ElementProperties &p);
