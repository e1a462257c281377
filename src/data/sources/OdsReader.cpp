#include "data/sources/OdsReader.h"

#include "data/sources/OdsCell.h"
#include "data/sources/OdsSheet.h"
#include "data/sources/SpreadsheetCell.h"
#include "data/sources/XmlScanner.h"
#include "data/sources/ZipPartStream.h"
#include "data/table/TableBudget.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <zip.h>

namespace {
const QByteArray kSpreadsheetType = OdsReader::kSpreadsheetMimeType;
const QString kContent = QStringLiteral("content.xml");

SourceError notSpreadsheet(const QString &path)
{
    return {SourceErrorCode::NotSupported,
            QStringLiteral("The file '%1' is not an OpenDocument spreadsheet.").arg(path)};
}

// Moves `xml` to the start tag of the next sheet: a table:table of office:spreadsheet. Every
// other element (styles, scripts, settings of the calculation, named ranges) is skipped.
bool nextSheet(XmlScanner &xml)
{
    for (;;) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::Error || token == XmlScanner::Token::End)
            return false;
        if (token != XmlScanner::Token::StartElement)
            continue;
        if (xml.is(OdsCell::kOfficeNs, "document-content") || xml.is(OdsCell::kOfficeNs, "body") ||
            xml.is(OdsCell::kOfficeNs, "spreadsheet"))
            continue; // look inside
        if (xml.is(OdsCell::kTableNs, "table"))
            return true;
        xml.skipElement();
    }
}

// True when the package's manifest lists encryption data for any of its parts: the
// document was saved with a password.
bool manifestShowsEncryption(zip *archive)
{
    ZipPartStream part(archive, QStringLiteral("META-INF/manifest.xml"));
    if (!part.isOpen())
        return false;
    QXmlStreamReader xml(&part);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"encryption-data")
            return true;
    return false;
}
} // namespace

OdsReader::~OdsReader()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool OdsReader::checkPackage(bool looksLikeOds, SourceError &error) const
{
    // A package that says it is something else (a text document, a drawing) is no spreadsheet.
    QByteArray mimetype;
    if (ZipPartStream(m_zip, QStringLiteral("mimetype")).readAllBounded(mimetype) &&
        !mimetype.startsWith(kSpreadsheetType)) {
        error = notSpreadsheet(m_path);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(m_zip, kContent.toUtf8().constData(), ZIP_FL_NOCASE, &st) != 0) {
        error = looksLikeOds || !mimetype.isEmpty() ? SpreadsheetCell::damagedWorkbookError(m_path)
                                                    : notSpreadsheet(m_path);
        return false;
    }
    const bool zipEncrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    if (zipEncrypted || manifestShowsEncryption(m_zip)) {
        error = SpreadsheetCell::protectedWorkbookError(m_path);
        return false;
    }
    return true;
}

bool OdsReader::open(const QString &path, SourceError &error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        error = {SourceErrorCode::Unspecified, QStringLiteral("Could not find file '%1'.").arg(path)};
        return false;
    }
    m_path = path;
    const bool looksLikeOds = isSpreadsheetPackage(file.read(256));
    file.close();
    int zerr = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &zerr);
    if (!m_zip) {
        // A file that begins as a spreadsheet package but can't be opened as one is damaged
        // (cut short: the zip's directory is at its end).
        error = looksLikeOds ? SpreadsheetCell::damagedWorkbookError(path) : notSpreadsheet(path);
        return false;
    }
    if (!checkPackage(looksLikeOds, error))
        return false;
    // One pass over the content: the sheets' names and, up to the table budget, their cells.
    ZipPartStream content(m_zip, kContent);
    XmlScanner xml(content, OdsCell::namespaces());
    size_t kept = 0;
    while (nextSheet(xml)) {
        Sheet sheet{QString::fromUtf8(xml.attributeOr(OdsCell::kTableNs, "name")), {}, SheetBuilder()};
        sheet.result = OdsSheet::read(xml, *sheet.cells);
        kept += sheet.cells->size();
        if (kept > size_t(kMaxTableCells))
            sheet.cells.reset();
        m_sheets.push_back(std::move(sheet));
    }
    if (xml.failed() || content.failed()) {
        m_sheets.clear();
        error = SpreadsheetCell::damagedWorkbookError(path);
        return false;
    }
    return true;
}

std::vector<SourceTableEntry> OdsReader::tables()
{
    std::vector<SourceTableEntry> out;
    for (const Sheet &sheet : m_sheets)
        out.push_back({sheetTableName(sheet.name), QStringLiteral("TABLE")});
    return out;
}

bool OdsReader::finish(const OdsSheet::Result &result, const SheetBuilder &builder, SourceTable &out,
                       SourceError &error) const
{
    switch (result.status) {
    case OdsSheet::Status::Ok: return builder.build(out, error);
    case OdsSheet::Status::TooLarge:
        error = {SourceErrorCode::OutOfMemory, tableTooLargeText(result.rows, result.columns)};
        return false;
    case OdsSheet::Status::Damaged: break;
    }
    error = SpreadsheetCell::damagedWorkbookError(m_path);
    return false;
}

bool OdsReader::readTable(const QString &table, SourceTable &out, SourceError &error)
{
    size_t index = 0;
    while (index < m_sheets.size() && sheetTableName(m_sheets[index].name).compare(table, Qt::CaseInsensitive) != 0)
        ++index;
    if (index == m_sheets.size()) {
        error = {SourceErrorCode::NoSuchTable, QStringLiteral("The sheet '%1' can't be read.").arg(table)};
        return false;
    }
    const Sheet &sheet = m_sheets[index];
    if (sheet.cells)
        return finish(sheet.result, *sheet.cells, out, error);
    // Its cells were not kept: the content is read again up to that sheet.
    ZipPartStream content(m_zip, kContent);
    XmlScanner xml(content, OdsCell::namespaces());
    bool found = false;
    for (size_t i = 0; !found && nextSheet(xml); ++i) {
        if (i == index)
            found = true;
        else
            xml.skipElement();
    }
    SheetBuilder builder;
    OdsSheet::Result result{OdsSheet::Status::Damaged};
    if (found)
        result = OdsSheet::read(xml, builder);
    if (content.failed())
        result.status = OdsSheet::Status::Damaged;
    return finish(result, builder, out, error);
}
