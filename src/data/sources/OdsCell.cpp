#include "data/sources/OdsCell.h"

#include "data/sources/XmlScanner.h"
#include "data/table/ValueText.h"

#include <QDate>
#include <cmath>

namespace OdsCell {

std::vector<QByteArray> namespaces()
{
    return {QByteArrayLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0"),
            QByteArrayLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0"),
            QByteArrayLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"),
            QByteArrayLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0")};
}

namespace {
// A cell holds at most this many characters in the spreadsheets; a run of spaces (text:s)
// never makes a paragraph longer, however large its count.
constexpr qsizetype kMaxSpaceRun = 32767;

// The value of a run of decimal digits, or -1.
int digits(QStringView text)
{
    if (text.isEmpty())
        return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The text of one paragraph (text:p or text:h, its start tag read) up to its end tag: its
// characters as written, spans and links by their text, text:s as its count of spaces,
// text:tab and text:line-break as a tab and a line feed; notes and annotations left out.
void appendParagraph(XmlScanner &xml, QString &text)
{
    int depth = 0;
    for (;;) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::Text) {
            if (text.isEmpty())
                text = QString::fromUtf8(xml.text());
            else
                text += QString::fromUtf8(xml.text());
        } else if (token == XmlScanner::Token::EndElement) {
            if (depth-- == 0)
                return;
        } else if (token == XmlScanner::Token::StartElement) {
            if (xml.is(kTextNs, "s")) {
                const qsizetype count = xml.attributeOr(kTextNs, "c").toInt();
                const qsizetype room = std::max<qsizetype>(0, kMaxSpaceRun - text.size());
                text += QString(std::min(std::max<qsizetype>(count, 1), room), QLatin1Char(' '));
                xml.skipElement();
            } else if (xml.is(kTextNs, "tab")) {
                text += QLatin1Char('\t');
                xml.skipElement();
            } else if (xml.is(kTextNs, "line-break")) {
                text += QLatin1Char('\n');
                xml.skipElement();
            } else if (xml.is(kTextNs, "note") || xml.is(kOfficeNs, "annotation")) {
                xml.skipElement();
            } else {
                ++depth;
            }
        } else {
            return; // broken or cut short: the caller sees the scanner's failure
        }
    }
}

// The paragraphs of the cell joined by line feeds; reads to the cell's end tag. Anything
// else in the cell (annotations, frames) is skipped.
QString cellText(XmlScanner &xml)
{
    QString text;
    bool first = true;
    while (xml.nextStartElement()) {
        if (xml.is(kTextNs, "p") || xml.is(kTextNs, "h")) {
            if (!first)
                text += QLatin1Char('\n');
            first = false;
            appendParagraph(xml, text);
        } else {
            xml.skipElement();
        }
    }
    return text;
}

// A date or time as the Excel readers give theirs: beyond the years 100 to 9999 its number.
SourceValue dateValue(double oleDate)
{
    return ValueText::isWritableOleDate(oleDate) ? SourceValue::oleDate(oleDate) : SourceValue::real(oleDate);
}

SourceValue number(QByteArrayView text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? SourceValue::real(value) : SourceValue::null();
}
} // namespace

bool parseDate(QStringView t, double &oleDate)
{
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return false;
    const QDate date(digits(t.mid(0, 4)), digits(t.mid(5, 2)), digits(t.mid(8, 2)));
    if (!date.isValid() || date.year() < 1)
        return false;
    double seconds = 0;
    QStringView rest = t.mid(10);
    if (!rest.isEmpty()) {
        if (rest.size() < 9 || rest[0] != u'T' || rest[3] != u':' || rest[6] != u':')
            return false;
        const int h = digits(rest.mid(1, 2)), m = digits(rest.mid(4, 2)), s = digits(rest.mid(7, 2));
        if (h < 0 || h > 24 || m < 0 || m > 59 || s < 0 || s > 60)
            return false;
        seconds = h * 3600.0 + m * 60.0 + s;
        rest = rest.mid(9);
        if (!rest.isEmpty() && (rest[0] == u'.' || rest[0] == u',')) {
            qsizetype end = 1;
            while (end < rest.size() && rest[end].isDigit())
                ++end;
            seconds += QStringLiteral("0.").append(rest.mid(1, end - 1)).toDouble();
            rest = rest.mid(end);
        }
        // A zone (Z, +01:00) is left as written: the spreadsheet shows the time it was given.
        if (!rest.isEmpty() && rest != u"Z" && rest[0] != u'+' && rest[0] != u'-')
            return false;
    }
    const double days = double(QDate(1899, 12, 30).daysTo(date));
    // OLE dates before 1899-12-30 count the day down and the time of day up.
    oleDate = days >= 0 ? days + seconds / 86400.0 : days - seconds / 86400.0;
    return true;
}

bool parseDuration(QStringView t, double &days)
{
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (negative)
        ++i;
    if (i >= t.size() || t[i] != u'P')
        return false;
    ++i;
    double seconds = 0;
    bool inTime = false, any = false;
    while (i < t.size()) {
        if (t[i] == u'T') {
            if (inTime)
                return false;
            inTime = true;
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < t.size() && (t[i].isDigit() || t[i] == u'.' || t[i] == u','))
            ++i;
        if (i == start || i == t.size())
            return false;
        bool ok = false;
        const double value =
            t.mid(start, i - start).toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return false;
        const QChar unit = t[i++];
        if (!inTime && unit == u'D')
            seconds += value * 86400.0;
        else if (!inTime && unit == u'W')
            seconds += value * 7 * 86400.0;
        else if (inTime && unit == u'H')
            seconds += value * 3600.0;
        else if (inTime && unit == u'M')
            seconds += value * 60.0;
        else if (inTime && unit == u'S')
            seconds += value;
        else
            return false; // years and months have no fixed length
        any = true;
    }
    if (!any || !std::isfinite(seconds))
        return false;
    days = (negative ? -seconds : seconds) / 86400.0;
    return true;
}

SourceValue read(XmlScanner &xml)
{
    if (xml.localName() == "covered-table-cell") {
        xml.skipElement();
        return {};
    }
    const QByteArrayView type = xml.attributeOr(kOfficeNs, "value-type");
    QByteArrayView stringValue;
    SourceValue value;
    if (xml.attributeOr(kCalcExtNs, "value-type") == "error") {
        // A formula's error shows as "#DIV/0!" and the like; the Excel readers give it empty.
    } else if (type == "float" || type == "percentage" || type == "currency") {
        value = number(xml.attributeOr(kOfficeNs, "value"));
    } else if (type == "date") {
        double serial = 0;
        if (parseDate(QString::fromUtf8(xml.attributeOr(kOfficeNs, "date-value")), serial))
            value = dateValue(serial);
    } else if (type == "time") {
        double days = 0;
        if (parseDuration(QString::fromUtf8(xml.attributeOr(kOfficeNs, "time-value")), days))
            value = dateValue(days);
    } else if (type == "boolean") {
        const QByteArrayView b = xml.attributeOr(kOfficeNs, "boolean-value");
        if (b == "true" || b == "1")
            value = SourceValue::boolean(true);
        else if (b == "false" || b == "0")
            value = SourceValue::boolean(false);
    } else if (type == "string" && xml.attribute(kOfficeNs, "string-value", stringValue)) {
        // A formula's text result (or a text that differs from what the cell shows).
        value = SourceValue::textValue(QString::fromUtf8(stringValue));
    } else if (type == "string") {
        value = SourceValue::textValue(cellText(xml));
        return value;
    } else if (type.isEmpty()) {
        // No value type: a cell with text is a text cell, as the spreadsheet reads it.
        QString text = cellText(xml);
        return text.isEmpty() ? SourceValue::null() : SourceValue::textValue(std::move(text));
    }
    xml.skipElement();
    return value;
}
} // namespace OdsCell
