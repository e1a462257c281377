/*
 * Serves the sheets of an .xls workbook as tables. Opening reads the workbook stream into memory
 * and parses the workbook-wide records; reading a table then finds the sheet by name and decodes
 * its cells from that same stream at the sheet's offset. open() must therefore succeed before
 * tables are listed or read.
 */
#include "data/sources/XlsReader.h"

#include "data/sources/SheetBuilder.h"
#include "data/sources/SpreadsheetCell.h"
#include "data/sources/XlsSheet.h"
#include "data/sources/XlsStream.h"

#include <QFileInfo>

SourceError XlsReader::damaged() const { return SpreadsheetCell::damagedWorkbookError(m_path); }

bool XlsReader::open(const QString &path, SourceError &error)
{
    m_path = path;
    if (!QFileInfo(path).isFile()) {
        error = {SourceErrorCode::Unspecified, QStringLiteral("Could not find file '%1'.").arg(path)};
        return false;
    }
    // Prepared up front because both steps below can end in it: a file that isn't a workbook, and
    // a workbook of a kind the parser doesn't support.
    const SourceError notSupported = {
        SourceErrorCode::NotSupported,
        QStringLiteral("The workbook '%1' can't be read: only Excel 3.0 to 2003 (.xls) and Excel 2007 (.xlsx) "
                       "workbooks are supported.")
            .arg(path)};
    switch (readXlsStream(path, m_stream)) {
    case XlsStreamResult::Ok: break;
    case XlsStreamResult::NotAWorkbook: error = notSupported; return false;
    case XlsStreamResult::Unreadable: error = damaged(); return false;
    }
    // An Excel 3.0/4.0 file is one worksheet, which Excel names after the file.
    switch (m_book.parse(m_stream, QFileInfo(path).completeBaseName())) {
    case XlsWorkbook::Status::Ok: return true;
    case XlsWorkbook::Status::NotSupported: error = notSupported; return false;
    case XlsWorkbook::Status::Encrypted: error = SpreadsheetCell::protectedWorkbookError(path); return false;
    case XlsWorkbook::Status::Damaged: error = damaged(); return false;
    }
    return false;
}

std::vector<SourceTableEntry> XlsReader::tables()
{
    std::vector<SourceTableEntry> out;
    for (const XlsSheetEntry &s : m_book.sheets())
        out.push_back({sheetTableName(s.name), QStringLiteral("TABLE")});
    return out;
}

bool XlsReader::readTable(const QString &table, SourceTable &out, SourceError &error)
{
    // Compares with the names that tables() gives out, not with the raw sheet names. Case is
    // ignored, and the first match wins.
    const XlsSheetEntry *sheet = nullptr;
    for (const XlsSheetEntry &s : m_book.sheets())
        if (!sheet && sheetTableName(s.name).compare(table, Qt::CaseInsensitive) == 0)
            sheet = &s;
    if (!sheet) {
        error = {SourceErrorCode::NoSuchTable, QStringLiteral("The sheet '%1' can't be read.").arg(table)};
        return false;
    }
    // The cells gather in a builder of this call, so a sheet that turns out damaged halfway is
    // dropped with it and leaves `out` untouched.
    SheetBuilder builder;
    if (!readXlsSheet(m_stream, sheet->offset, m_book, builder)) {
        error = damaged();
        return false;
    }
    return builder.build(out, error);
}
