#pragma once
// Turns a sheet's grid of cells into a table the way the spreadsheet driver does: the first
// row holds the column names (an empty one becomes "F" and the column number, a repeated one
// gets a number added), every later row is a record; empty rows and columns at the end of
// the grid are dropped.
#include "data/table/SourceReader.h"

class SheetBuilder {
public:
    // Cells may come in any order; a later value for the same cell replaces the earlier one.
    void set(int row, int column, SourceValue value);
    // False, with the error, when the grid is beyond the table budget (TableBudget.h).
    bool build(SourceTable &out, SourceError &error) const;
    // How many values were set.
    size_t size() const { return m_cells.size(); }

private:
    struct Cell {
        int row, column;
        SourceValue value;
    };
    // Only the cells that hold a value: a far-away cell costs nothing for the empty ones
    // before it until the table is built.
    std::vector<Cell> m_cells;
};
