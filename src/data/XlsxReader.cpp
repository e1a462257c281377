#include "data/XlsxReader.h"

#include "data/SheetBuilder.h"
#include "data/SpreadsheetCell.h"
#include "data/ValueText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <zip.h>

namespace {
constexpr zip_uint64_t kMaxPartSize = 1024ull * 1024 * 1024; // refuses zip bombs

// "B12" -> row 11, column 1 (both from 0); false when it is not a cell reference.
bool parseCellReference(QStringView ref, int &row, int &column)
{
    int c = 0, r = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit())
            return false;
        r = r * 10 + (ref[i].unicode() - u'0');
    }
    row = r - 1;
    column = c - 1;
    return row >= 0 && column >= 0;
}

// The text of a string item (<si> or <is>): its <t> elements, phonetic runs left out.
QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    const QStringView end = xml.name();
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
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == u"id" && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return {};
}

QString resolveTarget(const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}
} // namespace

XlsxReader::~XlsxReader()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool XlsxReader::readPart(const QString &name, QByteArray &out) const
{
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(m_zip, n.constData(), ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > kMaxPartSize)
        return false;
    zip_file_t *f = zip_fopen(m_zip, n.constData(), ZIP_FL_NOCASE);
    if (!f)
        return false;
    out.resize(qsizetype(st.size));
    const zip_int64_t got = zip_fread(f, out.data(), st.size);
    zip_fclose(f);
    return got == zip_int64_t(st.size);
}

bool XlsxReader::open(const QString &path, SourceError &error)
{
    if (!QFileInfo(path).isFile()) {
        error = {SourceErrorCode::Unspecified, QStringLiteral("Could not find file '%1'.").arg(path)};
        return false;
    }
    int zerr = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &zerr);
    QByteArray workbook, relations;
    if (!m_zip || !readPart(QStringLiteral("xl/workbook.xml"), workbook)) {
        error = {SourceErrorCode::NotSupported, QStringLiteral("The file '%1' is not an Excel workbook.").arg(path)};
        return false;
    }
    readPart(QStringLiteral("xl/_rels/workbook.xml.rels"), relations);
    readWorkbook(workbook, relations);
    QByteArray part;
    if (readPart(m_sharedStringsPart, part))
        readSharedStrings(part);
    if (readPart(m_stylesPart, part))
        readStyles(part);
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
            ++index;
            const QString id = relationshipId(xml.attributes());
            const QString part = targets.value(id, QStringLiteral("xl/worksheets/sheet%1.xml").arg(index));
            m_sheets.push_back({xml.attributes().value(QLatin1StringView("name")).toString(), part});
        }
    }
}

void XlsxReader::readSharedStrings(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            m_sharedStrings.push_back(readStringItem(xml));
}

void XlsxReader::readStyles(const QByteArray &data)
{
    QHash<int, QString> formats;
    QXmlStreamReader xml(data);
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
    for (const Sheet &s : m_sheets)
        if (sheetTableName(s.name).compare(table, Qt::CaseInsensitive) == 0)
            sheet = &s;
    QByteArray data;
    if (!sheet || !readPart(sheet->part, data)) {
        error = {SourceErrorCode::NoSuchTable, QStringLiteral("The sheet '%1' can't be read.").arg(table)};
        return false;
    }
    SheetBuilder builder;
    QXmlStreamReader xml(data);
    int row = -1, column = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            const int r = xml.attributes().value(QLatin1StringView("r")).toInt();
            row = r > 0 ? r - 1 : row + 1;
            column = -1;
            continue;
        }
        if (xml.name() != u"c")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        int r = row, c = column + 1;
        if (!parseCellReference(a.value(QLatin1StringView("r")), r, c)) {
            r = row;
            c = column + 1;
        }
        column = c;
        const QString type = a.value(QLatin1StringView("t")).toString();
        const int style = a.value(QLatin1StringView("s")).toInt();
        QString value, inlineText;
        bool hasInline = false;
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
            const QDateTime dt = QDateTime::fromString(value, Qt::ISODate);
            if (dt.isValid())
                v = SourceValue::dateText(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        } else if (type != u"e" && !value.isEmpty()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (ok) {
                const bool isDate = style >= 0 && size_t(style) < m_dateStyles.size() && m_dateStyles[size_t(style)];
                v = SpreadsheetCell::number(number, isDate, m_date1904);
            }
        }
        builder.set(r, c, std::move(v));
    }
    out = builder.build();
    return true;
}
