/*
 * Reads a workbook through one FreeXL handle, which lives until the destructor. Opening gets the
 * handle and collects the sheet names; these are offered as table names, and reading a table
 * matches its name back to a sheet. The cells of that sheet pass one by one through a
 * SheetBuilder, which makes the header and the records. A table can be read only after a
 * successful open.
 */
#include "data/XlsReader.h"

#include "data/SheetBuilder.h"
#include "data/ValueText.h"

#include <QFile>
#include <QFileInfo>
#include <freexl.h>

XlsReader::~XlsReader()
{
    if (m_handle)
        freexl_close(m_handle);
}

bool XlsReader::open(const QString &path, SourceError &error)
{
    // False for a folder as well, so a folder gets the same message as a missing file.
    if (!QFileInfo(path).isFile()) {
        error = {SourceErrorCode::Unspecified, QStringLiteral("Could not find file '%1'.").arg(path)};
        return false;
    }
    // The destructor closes whatever handle is set here, so the error returns below don't have to.
    const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    unsigned int count = 0;
    // FreeXL answers "done" without a handle for some Excel 5.0 files: treat them as unreadable.
    if (rc != FREEXL_OK || !m_handle || freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        error = {SourceErrorCode::NotSupported,
                 QStringLiteral("The workbook '%1' can't be read: only Excel 97-2003 (.xls) and Excel 2007 (.xlsx) "
                                "workbooks are supported.")
                     .arg(path)};
        return false;
    }
    for (unsigned int i = 0; i < count; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(m_handle, unsigned(i), &name) == FREEXL_OK && name)
            m_sheets.push_back(QString::fromUtf8(name));
    }
    return true;
}

std::vector<SourceTableEntry> XlsReader::tables()
{
    std::vector<SourceTableEntry> out;
    for (const QString &s : m_sheets)
        out.push_back({sheetTableName(s), QStringLiteral("TABLE")});
    return out;
}

bool XlsReader::readTable(const QString &table, SourceTable &out, SourceError &error)
{
    // Names are compared in the form tables() gives them, ignoring case. The -1 stays when no
    // sheet matches and is tested below before it can be cast to an unsigned index.
    int index = -1;
    for (size_t i = 0; i < m_sheets.size(); ++i)
        if (sheetTableName(m_sheets[i]).compare(table, Qt::CaseInsensitive) == 0)
            index = int(i);
    unsigned int rows = 0;
    unsigned short columns = 0;
    // The order matters: FreeXL gives the dimensions and cells of the active worksheet, so the
    // sheet must be selected before either is asked for.
    if (index < 0 || freexl_select_active_worksheet(m_handle, unsigned(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK) {
        error = {SourceErrorCode::NoSuchTable, QStringLiteral("The sheet '%1' can't be read.").arg(table)};
        return false;
    }
    SheetBuilder sheet;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            // A cell that can't be fetched is left empty and doesn't fail the whole table.
            if (freexl_get_cell_value(m_handle, r, c, &cell) != FREEXL_OK)
                continue;
            switch (cell.type) {
            case FREEXL_CELL_INT: sheet.set(int(r), c, SourceValue::real(cell.value.int_value)); break;
            case FREEXL_CELL_DOUBLE: sheet.set(int(r), c, SourceValue::real(cell.value.double_value)); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                sheet.set(int(r), c, SourceValue::textValue(QString::fromUtf8(cell.value.text_value)));
                break;
            // All three kinds arrive as text, so they share one path and are stored as dates, not
            // as plain text.
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                sheet.set(int(r), c,
                          SourceValue::dateText(ValueText::completeDateText(QString::fromUtf8(cell.value.text_value))));
                break;
            default: break;
            }
        }
    }
    // Assigned only once the whole sheet has been read, so a failed call leaves the caller's table
    // as it was.
    out = sheet.build();
    return true;
}
