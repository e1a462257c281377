#pragma once
// Turns a sheet's grid of cells into a table the way the spreadsheet driver does: the first
// row holds the column names (an empty one becomes "F" and the column number, a repeated one
// gets a number added), every later row is a record; empty rows and columns at the end of
// the grid are dropped.
#include "data/SourceReader.h"

class SheetBuilder {
public:
    // Cells may come in any order; a later value for the same cell replaces the earlier one.
    void set(int row, int column, SourceValue value);
    SourceTable build() const;

private:
    std::vector<std::vector<SourceValue>> m_grid; // rows of cells, each as long as its last value
};
