// The test of a file's first bytes for an OpenDocument spreadsheet, apart from the reader: the
// program picks a workbook's reader by it, and reads workbooks only through its helper, so it
// links no libzip.
#include "data/sources/OdsReader.h"

bool OdsReader::isSpreadsheetPackage(const QByteArray &head)
{
    if (head.size() < 30 || !head.startsWith("PK\x03\x04"))
        return false;
    auto u16 = [&](int at) { return int(uchar(head[at])) | int(uchar(head[at + 1])) << 8; };
    const int nameLength = u16(26), extraLength = u16(28);
    return u16(8) == 0 && head.mid(30, nameLength) == "mimetype" &&
           head.mid(30 + nameLength + extraLength, kSpreadsheetMimeType.size()) == kSpreadsheetMimeType;
}
