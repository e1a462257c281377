#include "data/table/DataSourceDescriptor.h"

#include <QStringList>

namespace {
const QString kSeparator = QStringLiteral("::");
const QString kAccess = QStringLiteral("type=accessdb");
const QString kExcel = QStringLiteral("type=exceldb");
const QString kText = QStringLiteral("type=delimitedtext");
const QString kVCard = QStringLiteral("type=vcard");

// The text of an item after its fixed prefix, taken by position: an item shorter than
// the prefix gives nothing.
QString after(const QStringList &items, int index, int prefixLength, int suffixLength = 0)
{
    if (index >= items.size())
        return {};
    const QString &item = items[index];
    const qsizetype n = item.size() - prefixLength - suffixLength;
    return n > 0 ? item.mid(prefixLength, n) : QString();
}
} // namespace

std::optional<DataSourceDescriptor> DataSourceDescriptor::parse(const QString &text)
{
    // split() keeps the empty item after a trailing separator, as the format wants.
    const QStringList items = text.split(kSeparator);
    DataSourceDescriptor d;
    if (items[0] == kAccess || items[0] == kExcel) {
        d.kind = items[0] == kAccess ? Kind::AccessDb : Kind::ExcelDb;
        d.connection = after(items, 1, 5); // "conn="
        d.query = after(items, 2, 12, 2);  // "sqlstring={?" ... "?}"
        return d;
    }
    if (items[0] == kText) {
        d.kind = Kind::DelimitedText;
        d.path = after(items, 1, 5);       // "file="
        d.delimiter = after(items, 2, 10); // "delimiter="
        QString last = items.size() > 3 ? items[3] : QString();
        // The colon as delimiter is written "delimiter=:::hascolnames=...", which splits into an
        // empty delimiter and a last item starting with ":". No other descriptor looks like that
        // (an empty delimiter is followed by "::hascolnames"), so it can only mean the colon.
        if (items.size() > 3 && items[2] == QStringLiteral("delimiter=") && last.startsWith(QLatin1Char(':'))) {
            d.delimiter = QStringLiteral(":");
            last.remove(0, 1);
        }
        d.hasColumnNames = last == QStringLiteral("hascolnames=yes");
        return d;
    }
    if (items[0] == kVCard) {
        d.kind = Kind::VCard;
        d.path = after(items, 1, 5); // "file="
        return d;
    }
    return std::nullopt;
}

QString DataSourceDescriptor::build() const
{
    switch (kind) {
    case Kind::AccessDb:
    case Kind::ExcelDb:
        return (kind == Kind::AccessDb ? kAccess : kExcel) + QStringLiteral("::conn=") + connection +
               QStringLiteral("::sqlstring={?") + query.trimmed() + QStringLiteral("?}");
    case Kind::DelimitedText:
        return kText + QStringLiteral("::file=") + path + QStringLiteral("::delimiter=") + delimiter +
               QStringLiteral("::hascolnames=") + (hasColumnNames ? QStringLiteral("yes") : QStringLiteral("no"));
    case Kind::VCard: return kVCard + QStringLiteral("::file=") + path;
    }
    return {};
}

DataSourceDescriptor DataSourceDescriptor::accessDb(const QString &connection, const QString &query)
{
    DataSourceDescriptor d;
    d.kind = Kind::AccessDb;
    d.connection = connection;
    d.query = query;
    return d;
}

DataSourceDescriptor DataSourceDescriptor::excelDb(const QString &connection, const QString &query)
{
    DataSourceDescriptor d = accessDb(connection, query);
    d.kind = Kind::ExcelDb;
    return d;
}

DataSourceDescriptor DataSourceDescriptor::delimitedText(const QString &path, const QString &delimiter,
                                                         bool hasColumnNames)
{
    DataSourceDescriptor d;
    d.path = path;
    d.delimiter = delimiter;
    d.hasColumnNames = hasColumnNames;
    return d;
}

DataSourceDescriptor DataSourceDescriptor::vCard(const QString &path)
{
    DataSourceDescriptor d;
    d.kind = Kind::VCard;
    d.path = path;
    return d;
}

bool isSelectQuery(const QString &query) { return query.trimmed().left(7).toUpper() == QStringLiteral("SELECT "); }
