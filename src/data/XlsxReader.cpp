/*
 * Turns a zip-packaged workbook into source tables, one for each worksheet. open() has to succeed
 * first: it reads the workbook part for the sheet list, date system and part paths, then loads the
 * shared strings and cell styles that later calls look up by index. readTable() then streams one
 * sheet's XML, works out each cell's position, converts its text by cell type and hands the value
 * to a SheetBuilder. Small parts are read whole, while sheets and shared strings are parsed
 * straight from the zip stream, so a failed stream is noticed only after parsing.
 */
#include "data/XlsxReader.h"

#include "data/SheetBuilder.h"
#include "data/SpreadsheetCell.h"
#include "data/ValueText.h"
#include "data/ZipPartStream.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <optional>
#include <zip.h>

namespace {
// Excel's own sheet limits; a reference beyond them is damage.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// The two failures are handled differently: without a usable reference the cell is placed after
// the last one, but a position beyond the sheet rejects the whole table as damaged.
enum class Reference { Cell, NotAReference, BeyondSheet };

// "B12" -> row 11, column 1 (both from 0).
Reference parseCellReference(QStringView ref, int &row, int &column)
{
    // Letters are base-26 digits running from 1 to 26, so "AB" gives 1 * 26 + 2 = 28, which is
    // column 27 from 0. The outputs are written only when the whole reference has been accepted.
    int c = 0, r = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        const int letter = ref[i].toUpper().unicode() - u'A' + 1;
        // isLetter() accepts letters of every script, so those outside A to Z are turned away
        // here.
        if (letter < 1 || letter > 26)
            return Reference::NotAReference;
        c = c * 26 + letter;
        // Checked after each letter, so a long run of letters can't overflow the int. "XFD" gives
        // 16384 and is the last column that passes; "XFE" is beyond the sheet.
        if (c > kMaxColumns)
            return Reference::BeyondSheet;
        ++i;
    }
    // Stops text with no letters ("12"), with no digits ("B"), and empty text.
    if (i == 0 || i == ref.size())
        return Reference::NotAReference;
    for (; i < ref.size(); ++i) {
        if (ref[i] < u'0' || ref[i] > u'9')
            return Reference::NotAReference;
        r = r * 10 + (ref[i].unicode() - u'0');
        if (r > kMaxRows)
            return Reference::BeyondSheet;
    }
    // Rows are numbered from 1, so "A0" names no cell and would otherwise become row -1.
    if (r == 0)
        return Reference::NotAReference;
    row = r - 1;
    column = c - 1;
    return Reference::Cell;
}

// The text of a string item (<si> or <is>): its <t> elements, phonetic runs left out.
QString readStringItem(QXmlStreamReader &xml)
{
    // Expects the reader to stand on the item's start element and leaves it on the matching end
    // element, so the caller can simply read on. Formatted runs are joined: "ab" and "c" become
    // "abc".
    QString text;
    const QStringView end = xml.name();
    // A copy is needed because the view returned by name() doesn't outlive the next readNext().
    const QString endName = end.toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText();
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return text;
}

QString relationshipId(const QXmlStreamAttributes &attributes)
{
    // The name is compared without its prefix, and a namespace is required, so the relationship id
    // is found whatever prefix the workbook declares for it, and a plain "id" is passed over.
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == u"id" && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return {};
}

QString resolveTarget(const QString &target)
{
    // A target with a leading slash counts from the package root, but zip entry names have no such
    // slash. Others are relative to the workbook's folder: "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}
} // namespace

XlsxReader::~XlsxReader()
{
    // The archive is only read, so it is closed by discarding, which writes nothing back.
    if (m_zip)
        zip_discard(m_zip);
}

bool XlsxReader::readPart(const QString &name, QByteArray &out) const
{
    ZipPartStream part(m_zip, name);
    return part.readAllBounded(out);
}

SourceError XlsxReader::damaged() const { return SpreadsheetCell::damagedWorkbookError(m_path); }

bool XlsxReader::open(const QString &path, SourceError &error)
{
    if (!QFileInfo(path).isFile()) {
        error = {SourceErrorCode::Unspecified, QStringLiteral("Could not find file '%1'.").arg(path)};
        return false;
    }
    m_path = path;
    int zerr = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &zerr);
    QByteArray workbook, relations;
    if (!m_zip || !readPart(QStringLiteral("xl/workbook.xml"), workbook)) {
        error = {SourceErrorCode::NotSupported, QStringLiteral("The file '%1' is not an Excel workbook.").arg(path)};
        return false;
    }
    // The result isn't checked: with no relations, readWorkbook() falls back on the usual part
    // names. It must run before the two loads below, because it may change the paths they use.
    readPart(QStringLiteral("xl/_rels/workbook.xml.rels"), relations);
    readWorkbook(workbook, relations);
    ZipPartStream strings(m_zip, m_sharedStringsPart);
    if (strings.isOpen())
        readSharedStrings(strings);
    QByteArray part;
    const bool styles = readPart(m_stylesPart, part);
    if (styles)
        readStyles(part);
    // A workbook may lack either part, but one that exists and can't be read whole is damage. As
    // readPart() returns false in both cases, the styles part is opened again to tell them apart.
    if (strings.failed() || (!styles && ZipPartStream(m_zip, m_stylesPart).isOpen())) {
        error = damaged();
        return false;
    }
    return true;
}

void XlsxReader::readWorkbook(const QByteArray &workbook, const QByteArray &relations)
{
    QHash<QString, QString> targets;
    QXmlStreamReader rels(relations);
    while (!rels.atEnd()) {
        if (rels.readNext() != QXmlStreamReader::StartElement || rels.name() != u"Relationship")
            continue;
        const auto a = rels.attributes();
        const QString target = resolveTarget(a.value(QLatin1StringView("Target")).toString());
        const QStringView type = a.value(QLatin1StringView("Type"));
        targets.insert(a.value(QLatin1StringView("Id")).toString(), target);
        // Only the end of the type is compared, so the schema prefix before it may vary. A match
        // replaces the default path.
        if (type.endsWith(u"/sharedStrings"))
            m_sharedStringsPart = target;
        else if (type.endsWith(u"/styles"))
            m_stylesPart = target;
    }
    QXmlStreamReader xml(workbook);
    int index = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"workbookPr") {
            const QStringView v = xml.attributes().value(QLatin1StringView("date1904"));
            m_date1904 = v == u"1" || v == u"true";
        } else if (xml.name() == u"sheet") {
            // Counts from 1 for the fallback name: the third sheet, if its id has no relationship,
            // is looked for as sheet3.xml.
            ++index;
            const QString id = relationshipId(xml.attributes());
            const QString part = targets.value(id, QStringLiteral("xl/worksheets/sheet%1.xml").arg(index));
            m_sheets.push_back({xml.attributes().value(QLatin1StringView("name")).toString(), part});
        }
    }
}

// Cells refer to these strings by position, so each item must be stored, even an empty one;
// skipping one would shift all that follow.
void XlsxReader::readSharedStrings(QIODevice &part)
{
    QXmlStreamReader xml(&part);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            m_sharedStrings.push_back(readStringItem(xml));
}

void XlsxReader::readStyles(const QByteArray &data)
{
    QHash<int, QString> formats;
    QXmlStreamReader xml(data);
    // A cell's style number counts the xf elements inside cellXfs only. Other groups in the part
    // hold xf elements too, and counting those would shift the index.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"numFmt") {
            formats.insert(xml.attributes().value(QLatin1StringView("numFmtId")).toInt(),
                           xml.attributes().value(QLatin1StringView("formatCode")).toString());
        } else if (xml.name() == u"cellXfs") {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == u"xf") {
            const int id = xml.attributes().value(QLatin1StringView("numFmtId")).toInt();
            // Custom formats have to be read before the styles that use them. An id with no numFmt
            // entry is passed with an empty code, so it is judged by its number.
            m_dateStyles.push_back(SpreadsheetCell::isDateFormat(id, formats.value(id)));
        }
    }
}

std::vector<SourceTableEntry> XlsxReader::tables()
{
    std::vector<SourceTableEntry> out;
    for (const Sheet &s : m_sheets)
        out.push_back({sheetTableName(s.name), QStringLiteral("TABLE")});
    return out;
}

bool XlsxReader::readTable(const QString &table, SourceTable &out, SourceError &error)
{
    const Sheet *sheet = nullptr;
    // Names are compared in the form that tables() hands out, not as the workbook spells them.
    for (const Sheet &s : m_sheets)
        if (sheetTableName(s.name).compare(table, Qt::CaseInsensitive) == 0)
            sheet = &s;
    // Optional because the stream can be built only once the sheet is found, and a QIODevice can't
    // be copied or assigned.
    std::optional<ZipPartStream> data;
    if (sheet)
        data.emplace(m_zip, sheet->part);
    if (!data || !data->isOpen()) {
        error = {SourceErrorCode::NoSuchTable, QStringLiteral("The sheet '%1' can't be read.").arg(table)};
        return false;
    }
    SheetBuilder builder;
    QXmlStreamReader xml(&*data);
    int row = -1, column = -1;
    bool beyondSheet = false;
    while (!xml.atEnd() && !beyondSheet) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            bool numbered = false;
            const qlonglong r = xml.attributes().value(QLatin1StringView("r")).toLongLong(&numbered);
            // Tested while still 64 bits wide, before the cast to int below.
            if (numbered && r > kMaxRows) {
                beyondSheet = true;
                break;
            }
            // A row numbered 5 becomes 4, and an unnumbered row after it becomes 5. A number of
            // zero or less is treated like a missing one.
            row = numbered && r > 0 ? int(r - 1) : row + 1;
            column = -1;
            continue;
        }
        if (xml.name() != u"c")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        int r = row, c = column + 1;
        const Reference ref = parseCellReference(a.value(QLatin1StringView("r")), r, c);
        if (ref != Reference::Cell) {
            r = row;
            c = column + 1;
        }
        // Cells without a reference count on from the last one, and may run off the sheet too.
        if (ref == Reference::BeyondSheet || r >= kMaxRows || c >= kMaxColumns) {
            beyondSheet = true;
            break;
        }
        // Only the column follows the reference. The running row stays as the row element set it.
        column = c;
        const QString type = a.value(QLatin1StringView("t")).toString();
        // A missing attribute converts to 0, so the cell takes the first style.
        const int style = a.value(QLatin1StringView("s")).toInt();
        QString value, inlineText;
        bool hasInline = false;
        // Reads up to the end of the cell and keeps only its value or inline string. A formula's
        // text is passed over, which leaves its cached result.
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"c")
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"v") {
                value = xml.readElementText();
            } else if (xml.name() == u"is") {
                inlineText = readStringItem(xml);
                hasInline = true;
            }
        }
        // Stays in its default state for error cells, bad string indexes and text that doesn't
        // convert. The cell is still passed to the builder.
        SourceValue v;
        if (type == u"s") {
            bool ok = false;
            const int i = value.toInt(&ok);
            if (ok && i >= 0 && size_t(i) < m_sharedStrings.size())
                v = SourceValue::textValue(m_sharedStrings[size_t(i)]);
        } else if (type == u"inlineStr") {
            v = SourceValue::textValue(hasInline ? inlineText : value);
        } else if (type == u"str") {
            v = SourceValue::textValue(value);
        } else if (type == u"b") {
            if (!value.isEmpty())
                v = SourceValue::boolean(value.trimmed() != u"0" && value.trimmed() != u"false");
        } else if (type == u"d") {
            // "2024-03-05T10:30:00" becomes "2024-03-05 10:30:00", and a date alone gets the time
            // 00:00:00.
            const QDateTime dt = QDateTime::fromString(value, Qt::ISODate);
            if (dt.isValid())
                v = SourceValue::dateText(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        } else if (type != u"e" && !value.isEmpty()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (ok) {
                // A style index outside the list leaves the number a plain number.
                const bool isDate = style >= 0 && size_t(style) < m_dateStyles.size() && m_dateStyles[size_t(style)];
                v = SpreadsheetCell::number(number, isDate, m_date1904);
            }
        }
        builder.set(r, c, std::move(v));
    }
    // To the XML reader a failed stream looks like an early end, so without this test a partly
    // read sheet would pass as a complete table.
    if (beyondSheet || data->failed()) {
        error = damaged();
        return false;
    }
    return builder.build(out, error);
}
