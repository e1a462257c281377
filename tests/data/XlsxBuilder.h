#pragma once
// Writes a minimal one-sheet .xlsx package around the given sheet XML (the rows of
// <sheetData>), for tests of what the workbook reader makes of unusual sheets.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <zip.h>

namespace datatest {
inline void addZipPart(zip_t *z, const char *name, const QByteArray &data)
{
    // libzip reads the buffer when the archive is closed, not here, so it gets a copy that
    // outlives `data`. The final 1 passed to zip_source_buffer lets libzip release it with free(),
    // hence malloc. Asking for at least one byte keeps an empty part from depending on what
    // malloc(0) returns.
    auto *copy = static_cast<char *>(std::malloc(size_t(std::max<qsizetype>(1, data.size()))));
    std::memcpy(copy, data.constData(), size_t(data.size()));
    zip_source_t *src = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
    zip_file_add(z, name, src, ZIP_FL_OVERWRITE);
}

inline QByteArray sheetXml(const QByteArray &rows)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

struct XlsxPart {
    const char *name;
    QByteArray data;
};

// A workbook whose one sheet "Sheet1" is `sheet` (a whole worksheet part), with `parts`
// beside it (xl/sharedStrings.xml, xl/styles.xml).
inline bool writeXlsx(const QString &path, const QByteArray &sheet, std::initializer_list<XlsxPart> parts = {})
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    addZipPart(z, "[Content_Types].xml",
               "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>");
    addZipPart(z, "xl/workbook.xml",
               "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
               "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    addZipPart(z, "xl/_rels/workbook.xml.rels",
               "<?xml version=\"1.0\"?><Relationships "
               "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
               "Target=\"worksheets/sheet1.xml\"/></Relationships>");
    addZipPart(z, "xl/worksheets/sheet1.xml", sheet);
    for (const XlsxPart &part : parts)
        addZipPart(z, part.name, part.data);
    return zip_close(z) == 0;
}
} // namespace datatest
