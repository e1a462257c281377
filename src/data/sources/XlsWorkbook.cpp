/*
 * Collects the workbook-wide records of a .xls stream in one pass. parse takes the BIFF version
 * from the first record, passes the records up to EOF to readRecord, and only then works out which
 * cell styles are dates, so a style may come before the format it names. The version has to be
 * known first because it decides how strings, formats and styles are laid out. parse adds to the
 * member lists without clearing them and so expects a fresh object.
 */
#include "data/sources/XlsWorkbook.h"

#include "data/sources/SpreadsheetCell.h"

using namespace biff;

XlsWorkbook::Status XlsWorkbook::parse(const QByteArray &stream, const QString &singleSheetName)
{
    RecordWalker walker(stream, 0);
    Record bof;
    uint16_t version = 0, kind = 0;
    if (!walker.next(bof))
        return Status::NotSupported;
    ByteCursor head = bof.cursor();
    if (!head.u16(version) || !head.u16(kind))
        return bof.type == kBof || bof.type == kBof3 || bof.type == kBof4 ? Status::Damaged : Status::NotSupported;
    if (bof.type == kBof && kind == 0x0005) {
        // BIFF5 writes 0x0500 here, BIFF8 0x0600.
        m_version = version == 0x0600 ? 8 : 5;
    } else if ((bof.type == kBof3 || bof.type == kBof4) && kind == 0x0010) {
        m_version = bof.type == kBof3 ? 3 : 4;
        m_sheets.push_back({singleSheetName, 0});
    } else {
        // Excel 2.x files, Excel 4.0 workbooks (a bundle of sheet files) and lone sheet streams.
        return Status::NotSupported;
    }

    Status status = Status::Ok;
    Record record;
    // The loop stops at an EOF record or when the walker has nothing more; the check after it lets
    // just the first case pass.
    while (walker.next(record) && record.type != kEof)
        if (!readRecord(record, walker, status))
            return status;
    if (walker.damaged() || record.type != kEof)
        return Status::Damaged;

    m_dateStyles.reserve(m_styleFormats.size());
    for (const int format : m_styleFormats) {
        // A number without a format record gives an empty code, which leaves isDateFormat just the
        // number to go by.
        const QString code = m_formats.value(format);
        // Excel 3.0 and 4.0 number their formats by position: no number is a built-in one.
        m_dateStyles.push_back(SpreadsheetCell::isDateFormat(m_version >= 5 ? format : -1, code));
    }
    for (const XlsSheetEntry &sheet : m_sheets)
        if (sheet.offset >= size_t(stream.size()))
            return Status::Damaged;
    return Status::Ok;
}

bool XlsWorkbook::readFormat(ByteCursor &cursor, bool countFromPosition)
{
    uint16_t number = 0;
    if (!countFromPosition && !cursor.u16(number))
        return false;
    QString code;
    const bool ok = m_version == 8 ? readUnicodeString(cursor, 2, code) : readByteString(cursor, 1, m_codePage, code);
    if (ok)
        m_formats.insert(countFromPosition ? int(m_formatCount) : int(number), code);
    // The first format counted by position gets 0, the second 1; formats that carry their own
    // number raise the count without using it.
    ++m_formatCount;
    return ok;
}

bool XlsWorkbook::readRecord(const Record &record, RecordWalker &walker, Status &status)
{
    // Set ahead of the switch so that a plain `return false` below reports damage; parse looks at
    // the status only after false.
    status = Status::Damaged;
    ByteCursor c = record.cursor();
    switch (record.type) {
    case kFilePass: status = Status::Encrypted; return false;
    case kCodePage: {
        uint16_t page = 0;
        if (!c.u16(page))
            return false;
        // A workbook has one; building a page's table for each of a damaged file's many would hang.
        if (!m_codePageSeen)
            m_codePage = CodePage(page);
        m_codePageSeen = true;
        return true;
    }
    case kDateMode: {
        uint16_t mode = 0;
        if (!c.u16(mode))
            return false;
        m_date1904 = mode != 0;
        return true;
    }
    case kFormat23: return m_version == 3 ? readFormat(c, true) : true;
    case kFormat:
        // Excel 4.0 leaves the number out (two unused bytes): the formats count from 0.
        if (m_version == 4)
            return c.skip(2) && readFormat(c, true);
        return m_version >= 5 ? readFormat(c, false) : true;
    case kXf3:
    case kXf4: {
        uint8_t font = 0, format = 0;
        if (m_version >= 5)
            return true;
        if (!c.u8(font) || !c.u8(format))
            return false;
        m_styleFormats.push_back(format);
        return true;
    }
    case kXf: {
        uint16_t font = 0, format = 0;
        if (m_version < 5)
            return true;
        if (!c.u16(font) || !c.u16(format))
            return false;
        // Cells name a style by its position among the XF records, so entries must stay in file
        // order with none left out.
        m_styleFormats.push_back(format);
        return true;
    }
    case kBoundSheet: {
        uint32_t offset = 0;
        uint8_t visibility = 0, type = 0;
        QString name;
        if (m_version < 5)
            return true;
        if (!c.u32(offset) || !c.u8(visibility) || !c.u8(type))
            return false;
        if (!(m_version == 8 ? readUnicodeString(c, 1, name) : readByteString(c, 1, m_codePage, name)))
            return false;
        // Charts, macro sheets and modules hold no table.
        if (type == 0)
            m_sheets.push_back({name, offset});
        return true;
    }
    case kSst: {
        if (m_version < 8)
            return true;
        ByteCursor all = c;
        Record part;
        // CONTINUE records carry on the string table, so they are joined as pieces behind one
        // cursor. The type is peeked before the record is taken, which leaves the first record of
        // another type to parse's loop.
        while (walker.peekType() == kContinue && walker.next(part))
            all.addPiece(part.data, part.size);
        return !walker.damaged() && readSharedStrings(all, m_sharedStrings);
    }
    default: return true;
    }
}
