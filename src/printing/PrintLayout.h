#pragma once
// The print layout: how copies of a one-label design are placed in a grid of cells on a
// sheet of paper. The design view keeps one for as long as it lives; it is not stored in
// the design. Margins and gaps are inches as single-precision reals; the cell geometry
// works in document units (1/100 inch) after truncating each product toward zero.
#include <QRect>

struct PrintLayout {
    int pagesToPrint = 1; // two pages per sheet for two-sided designs
    int rows = 0;         // 0: not chosen yet, Print Options takes the catalogue's value
    int columns = 0;
    int startRow = 1; // first cell used on the first sheet, 1-based
    int startColumn = 1;
    float rowGap = 0;
    float columnGap = 0;
    // Margin minus the printer's unprintable offset; recomputed for every printed page.
    float leftEffectiveMargin = 0.5f;
    float topEffectiveMargin = 0.54f;
    float leftMargin = 0;
    float topMargin = 0;
    bool cropMarks = false;
    bool cornerMarks = false;
    bool twoSided = false;      // set by the print command: something lies on the back
    bool hasLinkedText = false; // set by the print command: the design has a database text
};

inline int sidesPerSheet(bool twoSided) { return twoSided ? 2 : 1; }

// Cell (row, column), both 1-based, of a sheet in document units from the sheet origin:
// trunc(100 x margin) + (index - 1) x (design size + trunc(100 x gap)).
QRect cellRect(int row, int column, float leftMargin, float topMargin, float rowGap, float columnGap, int designWidth,
               int designHeight);

// Sheets (times the sides per sheet) needed for `records` records when the first sheet
// starts at (startRow, startColumn); 0 records need 0 sheets. The quotient is formed in
// single precision as Print Options does.
int estimateSheets(int records, int rows, int columns, int startRow, int startColumn, int sides);
// The first figure Print Options shows when it opens: the start cell is not counted.
int initialEstimateSheets(int records, int rows, int columns, int sides);
