#pragma once
// One cell of an OpenDocument spreadsheet (table:table-cell) as a value, read the way the
// Excel readers give theirs: the saved value of its value attributes (a formula's result,
// never the formula), text from its paragraphs, dates and times as OLE dates, Booleans,
// errors and covered cells empty.
#include "data/table/SourceReader.h"

#include <QStringView>
#include <vector>

class XmlScanner;

namespace OdsCell {
// The namespaces of the parts of a document that the reader looks at, by their index in
// namespaces(), the list a scanner of content.xml is made with.
enum Namespace { kOfficeNs, kTableNs, kTextNs, kCalcExtNs };
std::vector<QByteArray> namespaces();

// The value of the cell whose start tag `xml` is on; reads up to and including its end tag.
SourceValue read(XmlScanner &xml);

// "2019-03-14" or "2019-03-14T13:45:30[.5][Z|+01:00]" (office:date-value) as an OLE date
// (days since 1899-12-30, the time of day as the fraction); false for anything else.
bool parseDate(QStringView text, double &oleDate);
// "PT11H01M02S", "P1DT2H", "-PT1H30M" (office:time-value, an ISO 8601 duration without
// years or months) in days; false for anything else.
bool parseDuration(QStringView text, double &days);
} // namespace OdsCell
