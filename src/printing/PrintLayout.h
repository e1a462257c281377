#pragma once
// The print layout: how copies of a one-label design are placed in cells on a sheet of
// paper. The design view keeps one for as long as it lives; it is not stored in the design.
//
// Where a cell lies is computed from exact lengths in inches and never rounded: either the
// grids of a stock product (its own corners and pitches, several grids on some sheets) or,
// without them, one grid made of the margins and gaps as typed and the design's size.
#include "setup/StockCatalogue.h"

#include <QPointF>
#include <QSizeF>
#include <vector>

struct PrintLayout {
    int pagesToPrint = 1; // two pages per sheet for two-sided designs
    int rows = 0;         // 0: not chosen yet, Print Options takes the catalogue's value
    int columns = 0;
    int startRow = 1; // first cell used on the first sheet, 1-based
    int startColumn = 1;
    double rowGap = 0; // inches
    double columnGap = 0;
    // Margin minus the printer's unprintable offset; recomputed for every printed page.
    double leftEffectiveMargin = 0.5;
    double topEffectiveMargin = 0.54;
    double leftMargin = 0;
    double topMargin = 0;
    bool cropMarks = false;
    bool cornerMarks = false;
    bool twoSided = false;      // set by the print command: something lies on the back
    bool hasLinkedText = false; // set by the print command: the design has a database text
    // The stock's own grids, in its order; empty: one grid of rows x columns from the
    // margins, gaps and design size above.
    std::vector<StockGrid> grids;
    // The paper the job prints on, inches; empty: the document's sheet.
    QSizeF paperInches;
};

inline int sidesPerSheet(bool twoSided) { return twoSided ? 2 : 1; }

// One cell of a sheet: its corner in inches from the sheet's top-left corner, and its row and
// column within its grid (1-based), which the crop marks go by.
struct SheetCell {
    QPointF inches;
    int row = 1;
    int column = 1;
};

// The grids cells are printed in: the layout's own, or the one made of its rows, columns,
// margins and gaps with a pitch of the design's size (document units) plus the gap.
std::vector<StockGrid> layoutGrids(const PrintLayout &layout, int designWidth, int designHeight);
// Every cell of one sheet, grid by grid, each grid row by row.
std::vector<SheetCell> sheetCells(const PrintLayout &layout, int designWidth, int designHeight);
// Cells on one sheet: the stock's grids together, or rows x columns.
int cellsPerSheet(const PrintLayout &layout);
// Where the start cell lies in the sheet's order: (start row - 1) x columns + start column - 1.
int startCellIndex(const PrintLayout &layout);

// The rows and columns Print Options shows for a set of grids: one grid's own; several grids
// as the widest grid's columns and as many rows as the cells fill.
void gridCounts(const std::vector<StockGrid> &grids, int &rows, int &columns);

// Sheets (times the sides per sheet) needed for `records` records when the first sheet
// starts at cell `startIndex` (0-based, in the sheet's order); 0 records need 0 sheets.
int estimateSheets(int records, int cellsPerSheet, int startIndex, int sides);
// The first figure Print Options shows when it opens: the start cell is not counted.
int initialEstimateSheets(int records, int cellsPerSheet, int sides);
