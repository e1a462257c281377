/*
 * Builds the context for one drawing of an element and settles which text the element shows in it.
 * shownText and takesCounter share one test for record values, so a cell takes a number exactly
 * when its text has one filled in.
 */
#include "elements/DrawContext.h"

#include "data/table/DataTable.h"
#include "data/table/RecordText.h"
#include "elements/CElement.h"

#include <cmath>
#include <limits>

DrawContext DrawContext::inCell(int column, int row, float leftMargin, float topMargin, float rowGap, float columnGap,
                                int cellWidth, int cellHeight)
{
    DrawContext ctx;
    ctx.origin = cellOffset(column, row, leftMargin, topMargin, rowGap, columnGap, cellWidth, cellHeight);
    return ctx;
}

DrawContext DrawContext::at(QPointF where) const
{
    DrawContext ctx = *this;
    ctx.origin = where;
    return ctx;
}

// The last valid record is two below the row count: 5 rows hold records 0 to 3, and one row holds
// none.
bool DrawContext::hasRecord() const { return table && record >= 0 && record <= table->rowCount() - 2; }

bool DrawContext::originIsWhole() const
{
    auto whole = [](double v) {
        // Infinity equals its own floor, so the range test is what rejects it.
        return std::floor(v) == v && v >= double(std::numeric_limits<int32_t>::min()) &&
               v <= double(std::numeric_limits<int32_t>::max());
    };
    return whole(origin.x()) && whole(origin.y());
}

namespace {
bool showsRecordValues(const CElement &e, const DrawContext &ctx) { return e.TakesRecordValues() && ctx.hasRecord(); }
} // namespace

QString shownText(const CElement &e, const DrawContext &ctx)
{
    if (!ctx.isPrintCell())
        return e.m_text;
    if (showsRecordValues(e, ctx))
        return RecordText::cutValueText(RecordText::valueText(e.m_columnList, *ctx.table, ctx.record));
    // Also reached by a linked element whose record lies past the last one; it then shows its own
    // text.
    return RecordText::hasCounterToken(e.m_text) ? RecordText::applyCounter(e.m_text, ctx.counter) : e.m_text;
}

bool takesCounter(const CElement &e, const DrawContext &ctx)
{
    return ctx.isPrintCell() && !showsRecordValues(e, ctx) && RecordText::hasCounterToken(e.m_text);
}
