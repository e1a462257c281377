#pragma once
// Which cells of a printed page are used and which record the first of them shows.
// Pages count from 1; on a two-sided job the two pages of a sheet share their cells and
// records (the front elements print on odd pages, the back ones on even pages).
#include "printing/PrintLayout.h"

// Records are counted in int; a cell beyond this many shows no record.
constexpr int kMaxRecord = 0x7FFFFFF0;

struct PagePlan {
    int sheet = 1;    // ceil(page / sides per sheet)
    int firstRow = 1; // the start cell on sheet 1, cell (1, 1) on every other sheet
    int firstColumn = 1;
    int firstRecord = 0;    // 0-based record of the first cell (data table row = record + 1)
    int lastRow = 0;        // rows from firstRow to lastRow are printed...
    int cellsInLastRow = 0; // ...every row full except the last, which has this many cells
    int side = 1;           // the elements' side this page draws on a two-sided job

    // Whether cell (row, column) is printed, in reading order from the first cell.
    bool contains(int row, int column) const;
    // Number of cells printed.
    int cellCount(int columns) const;
};

// `records`: records of the data table (its row count less the name row), or a negative
// value without a data table; only a table with records limits the last sheet.
PagePlan planPage(const PrintLayout &layout, int page, int records);
