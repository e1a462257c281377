#include "data/OdsCell.h"

#include <QDate>
#include <QXmlStreamReader>
#include <cmath>

namespace OdsCell {

namespace {
constexpr QLatin1StringView kCalcExtNs{"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"};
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
void appendParagraph(QXmlStreamReader &xml, QString &text)
{
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth-- == 0)
                return;
        } else if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (xml.namespaceUri() == kTextNs && name == u"s") {
                const qsizetype count = xml.attributes().value(kTextNs, QLatin1StringView("c")).toInt();
                const qsizetype room = std::max<qsizetype>(0, kMaxSpaceRun - text.size());
                text += QString(std::min(std::max<qsizetype>(count, 1), room), QLatin1Char(' '));
                xml.skipCurrentElement();
            } else if (xml.namespaceUri() == kTextNs && name == u"tab") {
                text += QLatin1Char('\t');
                xml.skipCurrentElement();
            } else if (xml.namespaceUri() == kTextNs && name == u"line-break") {
                text += QLatin1Char('\n');
                xml.skipCurrentElement();
            } else if ((xml.namespaceUri() == kTextNs && name == u"note") ||
                       (xml.namespaceUri() == kOfficeNs && name == u"annotation")) {
                xml.skipCurrentElement();
            } else {
                ++depth;
            }
        }
    }
}

// The paragraphs of the cell joined by line feeds; reads to the cell's end tag. Anything
// else in the cell (annotations, frames) is skipped.
QString cellText(QXmlStreamReader &xml)
{
    QString text;
    bool first = true;
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() == kTextNs && (xml.name() == u"p" || xml.name() == u"h")) {
            if (!first)
                text += QLatin1Char('\n');
            first = false;
            appendParagraph(xml, text);
        } else {
            xml.skipCurrentElement();
        }
    }
    return text;
}

SourceValue number(QStringView text)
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

SourceValue read(QXmlStreamReader &xml, const QXmlStreamAttributes &a)
{
    if (xml.name() == u"covered-table-cell") {
        xml.skipCurrentElement();
        return {};
    }
    const QStringView type = a.value(kOfficeNs, QLatin1StringView("value-type"));
    SourceValue value;
    if (a.value(kCalcExtNs, QLatin1StringView("value-type")) == u"error") {
        // A formula's error shows as "#DIV/0!" and the like; the Excel readers give it empty.
    } else if (type == u"float" || type == u"percentage" || type == u"currency") {
        value = number(a.value(kOfficeNs, QLatin1StringView("value")));
    } else if (type == u"date") {
        double serial = 0;
        if (parseDate(a.value(kOfficeNs, QLatin1StringView("date-value")), serial))
            value = SourceValue::oleDate(serial);
    } else if (type == u"time") {
        double days = 0;
        if (parseDuration(a.value(kOfficeNs, QLatin1StringView("time-value")), days))
            value = SourceValue::oleDate(days);
    } else if (type == u"boolean") {
        const QStringView b = a.value(kOfficeNs, QLatin1StringView("boolean-value"));
        if (b == u"true" || b == u"1")
            value = SourceValue::boolean(true);
        else if (b == u"false" || b == u"0")
            value = SourceValue::boolean(false);
    } else if (type == u"string" && a.hasAttribute(QString(kOfficeNs), QStringLiteral("string-value"))) {
        // A formula's text result (or a text that differs from what the cell shows).
        value = SourceValue::textValue(a.value(kOfficeNs, QLatin1StringView("string-value")).toString());
    } else if (type == u"string") {
        value = SourceValue::textValue(cellText(xml));
        return value;
    } else if (type.isEmpty()) {
        // No value type: a cell with text is a text cell, as the spreadsheet reads it.
        QString text = cellText(xml);
        return text.isEmpty() ? SourceValue::null() : SourceValue::textValue(std::move(text));
    }
    xml.skipCurrentElement();
    return value;
}
} // namespace OdsCell
