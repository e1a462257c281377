/*
 * Gathers the values of a sheet as a sparse list and lays them out as a table on request. set()
 * only appends; build() measures the extent, checks it against the budget, sorts pointers to the
 * cells, makes column names of grid row 0 and records of the rest. build() leaves the cells as
 * they are, so it can be repeated.
 */
#include "data/sources/SheetBuilder.h"

#include "data/table/TableBudget.h"
#include "data/table/ValueText.h"

#include <QSet>
#include <algorithm>

// A Null is dropped, so it neither widens the grid nor clears a value set earlier for the same
// cell.
void SheetBuilder::set(int row, int column, SourceValue value)
{
    if (row < 0 || column < 0 || value.kind == SourceValue::Kind::Null)
        return;
    m_cells.push_back({row, column, std::move(value)});
}

namespace {
QString headerName(const SourceValue &v, int column)
{
    switch (v.kind) {
    case SourceValue::Kind::Null: return QStringLiteral("F%1").arg(column + 1);
    case SourceValue::Kind::Text: return v.text.isEmpty() ? QStringLiteral("F%1").arg(column + 1) : v.text;
    case SourceValue::Kind::Boolean: return v.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case SourceValue::Kind::Date: return v.text.isEmpty() ? ValueText::oleDate(v.number) : v.text;
    default: return QString::number(v.number, 'g', 15);
    }
}
} // namespace

bool SheetBuilder::build(SourceTable &table, SourceError &error) const
{
    table = {};
    int64_t height = 0, width = 0;
    for (const Cell &cell : m_cells) {
        height = std::max<int64_t>(height, int64_t(cell.row) + 1);
        width = std::max<int64_t>(width, int64_t(cell.column) + 1);
    }
    if (m_cells.empty())
        return true;
    // Checked before the header and the rows are allocated, as one far-away cell can make the grid
    // huge.
    if (!withinTableBudget(height, width)) {
        error = {SourceErrorCode::OutOfMemory, tableTooLargeText(height, width)};
        return false;
    }
    // In grid order; of two values for one cell the one set last is kept.
    std::vector<const Cell *> order;
    order.reserve(m_cells.size());
    for (const Cell &cell : m_cells)
        order.push_back(&cell);
    // The sort must be stable: equal cells stay in the order they were set, and the loops below
    // overwrite in that order.
    std::stable_sort(order.begin(), order.end(), [](const Cell *a, const Cell *b) {
        return a->row != b->row ? a->row < b->row : a->column < b->column;
    });

    std::vector<SourceValue> header(static_cast<size_t>(width));
    size_t next = 0;
    for (; next < order.size() && order[next]->row == 0; ++next)
        header[size_t(order[next]->column)] = order[next]->value;
    QSet<QString> taken;
    // Names are compared without case: "Name", "name", "Name" become "Name", "name1", "Name2".
    for (int64_t c = 0; c < width; ++c) {
        const QString base = headerName(header[size_t(c)], int(c));
        QString name = base;
        for (int n = 1; taken.contains(name.toLower()); ++n)
            name = base + QString::number(n);
        taken.insert(name.toLower());
        table.columns.push_back({name, SourceType::Variant});
    }
    // A record ends at its last value; the missing cells after it are empty.
    table.rows.resize(height > 0 ? size_t(height - 1) : 0);
    // Grid row 1 is record 0. A row without values stays as an empty record between the others.
    for (; next < order.size(); ++next) {
        const Cell &cell = *order[next];
        std::vector<SourceValue> &row = table.rows[size_t(cell.row) - 1];
        if (size_t(cell.column) >= row.size())
            row.resize(size_t(cell.column) + 1);
        row[size_t(cell.column)] = cell.value;
    }
    return true;
}
