/*
 * Collects cells in a jagged grid that grows as values arrive, then turns it into a table whose
 * rows are all equally wide. Nulls are never stored, so the grid ends at the last row holding a
 * value, and its longest row gives the table's width. Building only reads the grid, so it can be
 * repeated after more cells are set.
 */
#include "data/SheetBuilder.h"

#include "data/ValueText.h"

#include <QSet>

void SheetBuilder::set(int row, int column, SourceValue value)
{
    if (row < 0 || column < 0 || value.kind == SourceValue::Kind::Null)
        return;
    if (size_t(row) >= m_grid.size())
        m_grid.resize(size_t(row) + 1);
    std::vector<SourceValue> &cells = m_grid[size_t(row)];
    if (size_t(column) >= cells.size())
        cells.resize(size_t(column) + 1);
    cells[size_t(column)] = std::move(value);
}

namespace {
QString headerName(const SourceValue &v, int column)
{
    switch (v.kind) {
    case SourceValue::Kind::Null: return QStringLiteral("F%1").arg(column + 1);
    case SourceValue::Kind::Text: return v.text.isEmpty() ? QStringLiteral("F%1").arg(column + 1) : v.text;
    case SourceValue::Kind::Boolean: return v.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case SourceValue::Kind::Date: return v.text.isEmpty() ? ValueText::oleDate(v.number) : v.text;
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 used as a header reads 0.3, and
    // 2020 gets no decimal point.
    default: return QString::number(v.number, 'g', 15);
    }
}
} // namespace

SourceTable SheetBuilder::build() const
{
    SourceTable table;
    size_t width = 0;
    for (const auto &cells : m_grid)
        width = std::max(width, cells.size());
    if (m_grid.empty() || width == 0)
        return table;
    QSet<QString> taken;
    for (size_t c = 0; c < width; ++c) {
        // The header row may be shorter than the widest record, so the lookup must not run past
        // its end.
        const SourceValue &v = c < m_grid[0].size() ? m_grid[0][c] : SourceValue();
        const QString base = headerName(v, int(c));
        QString name = base;
        // The number goes after the base name, not after the previous try, and the comparison
        // ignores case: "Name", "name", "NAME" become "Name", "name1", "NAME2".
        for (int n = 1; taken.contains(name.toLower()); ++n)
            name = base + QString::number(n);
        taken.insert(name.toLower());
        table.columns.push_back({name, SourceType::Variant});
    }
    size_t last = m_grid.size();
    while (last > 1 && m_grid[last - 1].empty())
        --last;
    table.rows.reserve(last > 0 ? last - 1 : 0);
    for (size_t r = 1; r < last; ++r) {
        // Sized to the full width, so a short row still has a value for each column.
        std::vector<SourceValue> row(width);
        const auto &cells = m_grid[r];
        for (size_t c = 0; c < cells.size(); ++c)
            row[c] = cells[c];
        table.rows.push_back(std::move(row));
    }
    return table;
}
