#pragma once
// The most cells a loaded table may have. Every cell of the data table costs a string slot
// even when empty, so a source whose grid is far larger than its data (one cell at the end
// of a sheet, a first line of 20,000 fields over thousands of blank lines) is refused
// before anything is allocated for it.
#include <QString>
#include <cstdint>

constexpr int64_t kMaxTableCells = 10'000'000;

inline bool withinTableBudget(int64_t rows, int64_t columns)
{
    return rows <= 0 || columns <= 0 || (columns <= kMaxTableCells && rows <= kMaxTableCells / columns);
}

// What the data layer says when a table is refused for its size.
inline QString tableTooLargeText(int64_t rows, int64_t columns)
{
    return QStringLiteral("The table is too large to load: %1 rows of %2 columns (at most %3 cells).")
        .arg(rows)
        .arg(columns)
        .arg(kMaxTableCells);
}
