/*
 * Reads the cells of one worksheet from the workbook stream into a sheet builder. The outer loop
 * walks the records from the sheet's BOF to its matching EOF and hands those at the sheet's own
 * level to a reader, which decodes each by its type. The reader keeps one piece of state between
 * records: the formula cell still waiting for its text. A false result means damage and ends the
 * reading, with the cells set so far left in the builder.
 */
#include "data/sources/XlsSheet.h"

#include "data/sources/SpreadsheetCell.h"
#include "data/sources/XlsWorkbook.h"

#include <cstring>

using namespace biff;

namespace {
// Excel up to 2003 has 256 columns; a cell beyond them is damage.
constexpr int kColumns = 256;

// An RK value: a 30-bit integer or the high 30 bits of a double, perhaps divided by 100.
double rkValue(uint32_t rk)
{
    // Bit 1 picks the integer form and bit 0 the division. 49383 is 12345 * 4 + 3, so it reads as
    // 12345 / 100 = 123.45; 0x3FF00000 has neither bit and is the double 1.0.
    double v = 0;
    if (rk & 0x02) {
        // The cast to a signed type comes before the shift, so that negative numbers keep their
        // sign: 0xFFFFFFFE gives -1.
        v = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100 : v;
}

class SheetReader {
public:
    SheetReader(const XlsWorkbook &book, SheetBuilder &sheet) : m_book(book), m_sheet(sheet) {}
    bool cell(const Record &record, RecordWalker &walker);

private:
    void setNumber(uint16_t row, uint16_t column, uint16_t xf, double value)
    {
        // A date is stored as a plain number; only the cell's style tells the two apart, and the
        // workbook's date system says from which day it counts.
        m_sheet.set(row, column, SpreadsheetCell::number(value, m_book.isDateStyle(xf), m_book.date1904()));
    }
    bool text(ByteCursor &c, QString &out) const
    {
        // Strings are Unicode from BIFF8 on; earlier versions hold bytes in the workbook's code
        // page.
        return m_book.biffVersion() == 8 ? readUnicodeString(c, 2, out) : readByteString(c, 2, m_book.codePage(), out);
    }
    bool formula(ByteCursor &c, uint16_t row, uint16_t column, uint16_t xf);

    const XlsWorkbook &m_book;
    SheetBuilder &m_sheet;
    // The formula cell whose text result the next STRING record holds.
    int m_pendingRow = -1, m_pendingColumn = -1;
};

bool SheetReader::formula(ByteCursor &c, uint16_t row, uint16_t column, uint16_t xf)
{
    uint8_t result[8];
    if (!c.bytes(result, sizeof result))
        return false;
    // The eight bytes are a double unless the last two are both 0xFF. As a little-endian double
    // that pattern would be a NaN, so it can't hide an ordinary number; the first byte then gives
    // the kind of result.
    if (result[6] != 0xFF || result[7] != 0xFF) {
        double value = 0;
        ByteCursor number(result, sizeof result);
        number.f64(value);
        setNumber(row, column, xf, value);
        return true;
    }
    switch (result[0]) {
    case 0: // text, in the STRING record that follows
        m_pendingRow = row;
        m_pendingColumn = column;
        break;
    case 1: m_sheet.set(row, column, SourceValue::boolean(result[2] != 0)); break;
    // An empty text is set at once and leaves no cell pending.
    case 3: m_sheet.set(row, column, SourceValue::textValue(QString())); break;
    default: break; // an error value reads as empty
    }
    return true;
}

// False means a damaged record; a record that holds no cell value gives true and is passed over.
bool SheetReader::cell(const Record &record, RecordWalker &walker)
{
    ByteCursor c = record.cursor();
    uint16_t row = 0, column = 0, xf = 0;
    switch (record.type) {
    case kNumber:
    case kRk:
    case kLabel:
    case kRString:
    case kLabelSst:
    case kBoolErr:
    case kFormula:
    case kFormula3:
    case kFormula4:
        // A new cell record ends the wait for a STRING, so a late one can't overwrite the earlier
        // formula cell.
        m_pendingRow = m_pendingColumn = -1;
        if (!c.u16(row) || !c.u16(column) || !c.u16(xf) || column >= kColumns)
            return false;
        break;
    case kMulRk:
        // Here no style follows the column, as each value in the record brings its own.
        m_pendingRow = m_pendingColumn = -1;
        if (!c.u16(row) || !c.u16(column))
            return false;
        break;
    case kString: break;
    // Leaves the pending cell alone, so other records may stand between a formula and its STRING.
    default: return true;
    }

    switch (record.type) {
    case kNumber: {
        double value = 0;
        if (!c.f64(value))
            return false;
        setNumber(row, column, xf, value);
        return true;
    }
    case kRk: {
        uint32_t rk = 0;
        if (!c.u32(rk))
            return false;
        setNumber(row, column, xf, rkValue(rk));
        return true;
    }
    case kMulRk: {
        // (style, RK) pairs from the first column on, then the last column.
        if (c.left() < 2 || (c.left() - 2) % 6 != 0)
            return false;
        // With 20 bytes left there are (20 - 2) / 6 = 3 cells.
        const size_t count = (c.left() - 2) / 6;
        if (count == 0 || column + count > size_t(kColumns))
            return false;
        for (size_t i = 0; i < count; ++i) {
            uint32_t rk = 0;
            if (!c.u16(xf) || !c.u32(rk))
                return false;
            setNumber(row, uint16_t(column + i), xf, rkValue(rk));
        }
        uint16_t last = 0;
        // The stored last column must agree with the count: 3 cells from column 4 on end at 6.
        return c.u16(last) && last == column + count - 1;
    }
    case kLabel:
    case kRString: {
        QString s;
        if (!text(c, s))
            return false;
        m_sheet.set(row, column, SourceValue::textValue(std::move(s)));
        return true;
    }
    case kLabelSst: {
        uint32_t index = 0;
        // The index comes from the file and is checked against the table before it is used.
        if (!c.u32(index) || index >= m_book.sharedStrings().size())
            return false;
        m_sheet.set(row, column, SourceValue::textValue(m_book.sharedStrings()[index]));
        return true;
    }
    case kBoolErr: {
        uint8_t value = 0, isError = 0;
        if (!c.u8(value) || !c.u8(isError))
            return false;
        // An error value sets no cell but is no damage.
        if (!isError)
            m_sheet.set(row, column, SourceValue::boolean(value != 0));
        return true;
    }
    case kFormula:
    case kFormula3:
    case kFormula4: return formula(c, row, column, xf);
    case kString: {
        // A STRING that no formula waits for is ignored.
        if (m_pendingRow < 0)
            return true;
        // A long text result runs on into CONTINUE records.
        ByteCursor all = c;
        // The type is peeked at first, so the record after the last CONTINUE stays in the walker
        // for the outer loop.
        Record part;
        while (walker.peekType() == kContinue && walker.next(part))
            all.addPiece(part.data, part.size);
        QString s;
        if (walker.damaged() || !text(all, s))
            return false;
        m_sheet.set(m_pendingRow, m_pendingColumn, SourceValue::textValue(std::move(s)));
        m_pendingRow = m_pendingColumn = -1;
        return true;
    }
    default: return true;
    }
}
} // namespace

bool readXlsSheet(const QByteArray &stream, size_t offset, const XlsWorkbook &book, SheetBuilder &sheet)
{
    RecordWalker walker(stream, offset);
    Record record;
    // The offset must lead to a BOF record; anything else there means the sheet can't be read.
    if (!walker.next(record) || (record.type != kBof && record.type != kBof3 && record.type != kBof4))
        return false;
    SheetReader reader(book, sheet);
    // Charts drawn on the sheet are sub-streams with their own BOF and EOF.
    int depth = 1;
    // The depth starts at 1 for the BOF already read. A chart raises it to 2 and its EOF brings it
    // back, so the chart's records never reach the reader and its EOF doesn't end the sheet.
    while (walker.next(record)) {
        if (record.type == kBof || record.type == kBof3 || record.type == kBof4) {
            ++depth;
        } else if (record.type == kEof) {
            if (--depth == 0)
                return true;
        } else if (depth == 1 && !reader.cell(record, walker)) {
            return false;
        }
    }
    // The records ran out before the sheet's own EOF, which counts as damage.
    return false;
}
