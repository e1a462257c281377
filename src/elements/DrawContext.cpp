#include "elements/DrawContext.h"

#include "data/DataTable.h"
#include "data/RecordText.h"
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

bool DrawContext::hasRecord() const { return table && record >= 0 && record <= table->rowCount() - 2; }

bool DrawContext::originIsWhole() const
{
    auto whole = [](double v) {
        return std::floor(v) == v && v >= double(std::numeric_limits<int32_t>::min()) &&
               v <= double(std::numeric_limits<int32_t>::max());
    };
    return whole(origin.x()) && whole(origin.y());
}

namespace {
// The text before the counter: in a print cell, the record's values for an element that
// takes them while the record exists, else the element's own text.
QString mergedText(const CElement &e, const DrawContext &ctx)
{
    if (e.TakesRecordValues() && ctx.hasRecord())
        return RecordText::cutValueText(RecordText::valueText(e.m_columnList, *ctx.table, ctx.record));
    return e.m_text;
}
} // namespace

QString shownText(const CElement &e, const DrawContext &ctx)
{
    if (!ctx.isPrintCell())
        return e.m_text;
    const QString text = mergedText(e, ctx);
    return RecordText::hasCounterToken(text) ? RecordText::applyCounter(text, ctx.counter) : text;
}

bool takesCounter(const CElement &e, const DrawContext &ctx)
{
    return ctx.isPrintCell() && RecordText::hasCounterToken(mergedText(e, ctx));
}
