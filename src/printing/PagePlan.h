#pragma once
// Which cells of a printed page are used and which record the first of them shows.
// Pages count from 1; on a two-sided job the two pages of a sheet share their cells and
// records (the front elements print on odd pages, the back ones on even pages). Cells are
// counted from 0 in the sheet's order (sheetCells(): grid by grid, each row by row).
#include "printing/PrintLayout.h"

// Records are counted in int; a cell beyond this many shows no record.
constexpr int kMaxRecord = 0x7FFFFFF0;

struct PagePlan {
    int sheet = 1;       // ceil(page / sides per sheet)
    int firstCell = 0;   // the start cell on sheet 1, the sheet's first cell on every other sheet
    int endCell = 0;     // one past the last cell printed
    int firstRecord = 0; // 0-based record of the first cell (data table row = record + 1)
    int side = 1;        // the elements' side this page draws on a two-sided job

    // Whether cell `cell` of the sheet is printed.
    bool contains(int cell) const { return cell >= firstCell && cell < endCell; }
    // Number of cells printed.
    int cellCount() const { return endCell > firstCell ? endCell - firstCell : 0; }
};

// `records`: records of the data table (its row count less the name row), or a negative
// value without a data table; only a table with records limits the last sheet.
PagePlan planPage(const PrintLayout &layout, int page, int records);
