/*
 * Walks one table:table element token by token and passes its values to a SheetBuilder. The loop
 * of SheetReader goes down into row groups and gives each row to readRow(), which gathers the
 * values as runs; place() then checks the extent before it writes them out. m_row carries the grid
 * position from row to row, so rows must be taken in document order. After a row is refused the
 * later ones are skipped, but the element is still consumed.
 */
#include "data/sources/OdsSheet.h"

#include "data/sources/OdsCell.h"
#include "data/sources/SheetBuilder.h"
#include "data/table/TableBudget.h"

#include "data/sources/XmlScanner.h"

namespace OdsSheet {

namespace {
constexpr int64_t kMaxRows = 1048576;
constexpr int64_t kMaxColumns = 16384;
// A count beyond any sheet; keeps the sums of counts far from overflowing.
constexpr int64_t kMaxRepeat = int64_t(1) << 32;

// Text that isn't a number, zero and negative counts all mean 1, so a row or cell always moves the
// position on.
int64_t repeatCount(const XmlScanner &xml, QByteArrayView name)
{
    bool ok = false;
    const qlonglong n = xml.attributeOr(OdsCell::kTableNs, name).toLongLong(&ok);
    return ok && n > 1 ? std::min<int64_t>(n, kMaxRepeat) : 1;
}

bool isTableElement(const XmlScanner &xml, QByteArrayView name) { return xml.is(OdsCell::kTableNs, name); }

class SheetReader {
public:
    SheetReader(XmlScanner &xml, SheetBuilder &builder) : m_xml(xml), m_builder(builder) {}

    Result read()
    {
        int groups = 0; // row groups and header rows entered
        for (;;) {
            const XmlScanner::Token token = m_xml.next();
            if (token == XmlScanner::Token::EndElement) {
                // Only groups that were entered are counted, so an end tag met at zero is the
                // table's own. This relies on readRow() and skipElement() consuming the end tags
                // of what they take.
                if (groups-- == 0)
                    return m_result; // the end of the table
                continue;
            }
            if (token == XmlScanner::Token::Text)
                continue;
            if (token != XmlScanner::Token::StartElement)
                break;
            if (isTableElement(m_xml, "table-row") && m_result.status == Status::Ok)
                readRow();
            else if (isTableElement(m_xml, "table-row-group") || isTableElement(m_xml, "table-header-rows") ||
                     isTableElement(m_xml, "table-rows"))
                ++groups;
            else
                m_xml.skipElement(); // columns, shapes, forms; rows after a failure
        }
        m_result.status = Status::Damaged; // the table never ended: broken or cut short
        return m_result;
    }

private:
    // The cells of one row holding values, left to right, each with its repeat count.
    struct Run {
        int64_t column, count;
        SourceValue value;
    };

    void readRow()
    {
        const int64_t rows = repeatCount(m_xml, "number-rows-repeated");
        m_runs.clear();
        int64_t column = 0;
        while (m_xml.nextStartElement()) {
            if (!isTableElement(m_xml, "table-cell") && !isTableElement(m_xml, "covered-table-cell")) {
                m_xml.skipElement();
                continue;
            }
            // Taken while the scanner is still on the cell's start tag, before the cell's content
            // is read.
            const int64_t count = repeatCount(m_xml, "number-columns-repeated");
            SourceValue value = OdsCell::read(m_xml);
            if (value.kind != SourceValue::Kind::Null)
                m_runs.push_back({column, count, std::move(value)});
            column += count;
        }
        if (!m_runs.empty())
            place(rows);
        // Empty rows only move the position: a million repeated ones cost a single addition.
        m_row += rows;
    }

    void place(int64_t rows)
    {
        // Both ends are exclusive: 3 rows from m_row 4 give bottom 7. Runs are kept left to right,
        // so the last one reaches furthest.
        const int64_t bottom = m_row + rows;
        const int64_t right = m_runs.back().column + m_runs.back().count;
        if (bottom > kMaxRows || right > kMaxColumns) {
            m_result.status = Status::Damaged;
            return;
        }
        // The extent grows before the budget check, so a refusal reports the size that was too
        // large.
        m_result.rows = std::max(m_result.rows, bottom);
        m_result.columns = std::max(m_result.columns, right);
        if (!withinTableBudget(m_result.rows, m_result.columns)) {
            m_result.status = Status::TooLarge;
            return;
        }
        for (int64_t r = m_row; r < bottom; ++r)
            for (const Run &run : m_runs)
                for (int64_t c = run.column; c < run.column + run.count; ++c)
                    m_builder.set(int(r), int(c), run.value);
    }

    XmlScanner &m_xml;
    SheetBuilder &m_builder;
    std::vector<Run> m_runs;
    int64_t m_row = 0;
    Result m_result;
};
} // namespace

Result read(XmlScanner &xml, SheetBuilder &builder)
{
    Result result = SheetReader(xml, builder).read();
    if (xml.failed() && result.status == Status::Ok)
        result.status = Status::Damaged;
    return result;
}
} // namespace OdsSheet
