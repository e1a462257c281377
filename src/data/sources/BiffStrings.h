#pragma once
// Text in an Excel binary stream. Up to Excel 5.0/7.0 (BIFF5) text is bytes in the workbook's
// code page; Excel 97 (BIFF8) text is UTF-16, stored with one byte per character when every
// high byte is zero, and a string may run on into CONTINUE records, each of which then starts
// with a new option byte.
#include "data/sources/BiffRecords.h"

#include <QString>
#include <vector>

namespace biff {

// The workbook's code page (the CODEPAGE record); Windows-1252 where the file gives none or
// one this system does not know. A single-byte page is turned into a table once.
class CodePage {
public:
    explicit CodePage(int codePage = 1252);
    int number() const { return m_codePage; }
    QString decode(const uint8_t *data, size_t size) const;

private:
    int m_codePage;
    QByteArray m_iconvName;        // set for the double-byte pages, decoded through iconv
    std::vector<char16_t> m_table; // the 256 characters of a single-byte page other than 1252
};

// A byte string with an 8- or 16-bit length (`lengthBytes` 1 or 2), as BIFF2 to BIFF5 store it.
bool readByteString(ByteCursor &cursor, int lengthBytes, const CodePage &codePage, QString &out);

// A BIFF8 string with an 8- or 16-bit character count, its option byte and, when the options
// say so, rich-text runs and phonetic data (skipped).
bool readUnicodeString(ByteCursor &cursor, int lengthBytes, QString &out);

// The shared string table: the SST record with its CONTINUE records.
bool readSharedStrings(ByteCursor &cursor, std::vector<QString> &out);

} // namespace biff
