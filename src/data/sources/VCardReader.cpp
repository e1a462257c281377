/*
 * Maps each card to one table row of fixed columns and builds the table from a whole file. The
 * parser supplies the cards; for each column one property is chosen, the first or the most
 * preferred of its name, and its text or one of its components becomes the cell. The helpers pass
 * a missing property along as a null pointer, which ends as an empty cell. Rows gather in a local
 * table that replaces the caller's only once the file has been read to its end.
 */
#include "data/sources/VCardReader.h"

#include "data/sources/DelimitedTextReader.h"
#include "data/table/TableBudget.h"
#include "platform/IPrompt.h"
#include "platform/RegularFile.h"
#include "platform/TextCut.h"

#include <QFile>
#include <climits>

namespace {
constexpr int kMaxCellLength = 255;

// The order must match the titles in vCardColumns(), since both are used as positions in a row.
// PoBox is 8, so the address takes 8 to 14, AddressLabel is 15 and ColumnCount 18.
enum Column {
    FullName,
    GivenName,
    FamilyName,
    AdditionalNames,
    Prefix,
    Suffix,
    Organization,
    Title,
    PoBox, // the seven ADR components follow in their order
    AddressLabel = PoBox + 7,
    Email,
    Phone,
    ColumnCount
};

// The parser drops everything not listed here, so a column fed by another property needs its name
// added, in upper case.
const QStringList kWanted = {QStringLiteral("FN"),    QStringLiteral("N"),   QStringLiteral("ORG"),
                             QStringLiteral("TITLE"), QStringLiteral("ADR"), QStringLiteral("LABEL"),
                             QStringLiteral("EMAIL"), QStringLiteral("TEL")};

// The pointers lead into card.properties and hold only while the card isn't changed. They keep the
// file order, which settles ties in preferred().
std::vector<const VCardProperty *> named(const VCard &card, QStringView name)
{
    std::vector<const VCardProperty *> found;
    for (const VCardProperty &p : card.properties)
        if (p.name == name)
            found.push_back(&p);
    return found;
}

// How much a property is preferred: its PREF=n, 1 for the "pref" type (2.1 and 3.0), none
// otherwise; the lowest wins, and the first among equals.
int preference(const VCardProperty &p)
{
    if (p.pref > 0)
        return p.pref;
    return p.types.contains(QStringLiteral("pref")) ? 1 : INT_MAX;
}

const VCardProperty *preferred(const std::vector<const VCardProperty *> &properties)
{
    // Stays null for an empty list. The strict comparison below keeps the earlier of two equals:
    // with PREF=2, a "pref" type and PREF=1 in that order, the second wins.
    const VCardProperty *best = nullptr;
    for (const VCardProperty *p : properties)
        if (!best || preference(*p) < preference(*best))
            best = p;
    return best;
}

// value() gives an empty string past the end, so a short "N:Doe;John" simply has no prefix or
// suffix.
QString component(const VCardProperty *p, int index) { return p ? p->components.value(index) : QString(); }

// The types that say what an address is for (home, work...), without "pref".
QStringList purposes(const VCardProperty &p)
{
    QStringList types = p.types;
    types.removeAll(QStringLiteral("pref"));
    // Sorted so that lists compare equal whatever their order: "home,postal" and "postal,home" are
    // the same purposes.
    types.sort();
    return types;
}

// The label of the chosen address: its own LABEL parameter (4.0), else the LABEL property of
// its group ("item1."), else the one for the same purposes, else a label without a purpose
// (or for an address without one) when the card has one address and one label. Without an
// address, the preferred LABEL.
QString addressLabel(const VCard &card, const VCardProperty *address)
{
    const std::vector<const VCardProperty *> labels = named(card, u"LABEL");
    if (!address) {
        const VCardProperty *label = preferred(labels);
        return label ? label->text() : QString();
    }
    if (!address->label.isEmpty())
        return address->label;
    if (!address->group.isEmpty())
        for (const VCardProperty *label : labels)
            if (label->group.compare(address->group, Qt::CaseInsensitive) == 0)
                return label->text();
    // Two empty lists are equal as well, so a label without types goes with an address without
    // types here.
    for (const VCardProperty *label : labels)
        if (purposes(*label) == purposes(*address))
            return label->text();
    // A plain LABEL beside a single "home" ADR is taken, though their purposes differ. A "work"
    // label beside a "home" address is not, as both name a purpose and they disagree.
    if (labels.size() == 1 && named(card, u"ADR").size() == 1 &&
        (purposes(*labels.front()).isEmpty() || purposes(*address).isEmpty()))
        return labels.front()->text();
    return {};
}

// The name as written from N, for a card without FN (FN is optional in 2.1).
QString nameFromParts(const VCardProperty *n)
{
    // "Doe;John;;Dr.;" becomes "Dr. John Doe"; blank parts are left out so that no double spaces
    // appear.
    QStringList parts;
    for (int index : {3, 1, 2, 0, 4}) // prefix, given, additional, family, suffix
        if (const QString part = component(n, index).trimmed(); !part.isEmpty())
            parts.append(part);
    return parts.join(QLatin1Char(' '));
}

QString valueOf(const VCardProperty *p) { return p ? p->text() : QString(); }

QString withoutTelScheme(QString phone)
{
    // A phone number may be written as a URI: "tel:+123" becomes "+123".
    if (phone.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive))
        phone.remove(0, 4);
    return phone;
}
} // namespace

const QStringList &vCardColumns()
{
    static const QStringList columns = {
        QStringLiteral("Full Name"),        QStringLiteral("Given Name"),  QStringLiteral("Family Name"),
        QStringLiteral("Additional Names"), QStringLiteral("Prefix"),      QStringLiteral("Suffix"),
        QStringLiteral("Organization"),     QStringLiteral("Title"),       QStringLiteral("PO Box"),
        QStringLiteral("Extended Address"), QStringLiteral("Street"),      QStringLiteral("City"),
        QStringLiteral("Region"),           QStringLiteral("Postal Code"), QStringLiteral("Country"),
        QStringLiteral("Address Label"),    QStringLiteral("Email"),       QStringLiteral("Phone")};
    return columns;
}

QStringList vCardRecord(const VCard &card)
{
    // Starts with all cells empty, so a property the card lacks needs no handling of its own.
    QStringList cells(ColumnCount);
    const auto first = [&card](QStringView name) -> const VCardProperty * {
        const std::vector<const VCardProperty *> found = named(card, name);
        return found.empty() ? nullptr : found.front();
    };
    const VCardProperty *n = first(u"N");
    cells[FullName] = valueOf(first(u"FN"));
    // An FN that is present but blank falls back to N too.
    if (cells[FullName].trimmed().isEmpty())
        cells[FullName] = nameFromParts(n);
    cells[GivenName] = component(n, 1);
    cells[FamilyName] = component(n, 0);
    cells[AdditionalNames] = component(n, 2);
    cells[Prefix] = component(n, 3);
    cells[Suffix] = component(n, 4);
    if (const VCardProperty *org = first(u"ORG")) {
        QStringList units = org->components;
        // "Acme;;Sales" becomes "Acme, Sales"; without this step the empty unit would leave two
        // commas in a row.
        units.removeIf([](const QString &unit) { return unit.trimmed().isEmpty(); });
        cells[Organization] = units.join(QStringLiteral(", "));
    }
    cells[Title] = valueOf(first(u"TITLE"));
    const VCardProperty *address = preferred(named(card, u"ADR"));
    // Relies on the address columns standing in the order of the ADR components: component 3, the
    // city, goes to PoBox + 3.
    for (int k = 0; k < 7; ++k)
        cells[PoBox + k] = component(address, k);
    cells[AddressLabel] = addressLabel(card, address);
    cells[Email] = valueOf(preferred(named(card, u"EMAIL")));
    cells[Phone] = withoutTelScheme(valueOf(preferred(named(card, u"TEL"))));
    // Done last, so that the limit also covers cells joined from several components.
    for (QString &cell : cells)
        cell = leftOnCharacter(cell, kMaxCellLength);
    return cells;
}

bool LoadVCardFile(const QString &path, DataTable &table)
{
    QFile file;
    if (const FileOpening opening = openRegularFile(file, path); !opening) {
        prompt().message(fileNotOpenedMessage(path, opening), PromptIcon::None);
        return false;
    }
    DataTable result;
    result.columnCount = int(ColumnCount);
    // The titles are row 0, so record n is at index n and the table is never without a row.
    result.rows.push_back(vCardColumns());
    VCardParser parser(file, kWanted);
    VCard card;
    while (parser.next(card)) {
        // Counts the row about to be added and the titles: the first card asks for 2 rows.
        // Checking before the append stops an oversized file without first growing the table past
        // its budget.
        const auto rows = int64_t(result.rows.size()) + 1;
        if (!withinTableBudget(rows, result.columnCount)) {
            prompt().message(tableTooLargeMessage(path, rows, result.columnCount), PromptIcon::None);
            return false;
        }
        result.rows.push_back(vCardRecord(card));
    }
    // Only the titles are there, so the parser found no card.
    if (result.rows.size() == 1) {
        prompt().message(QStringLiteral("No data found in file: ") + path, PromptIcon::None);
        return false;
    }
    table = std::move(result);
    return true;
}

bool looksLikeVCard(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return false;
    // Looks only at the first 4096 bytes; a file with more blank space than that before its first
    // card isn't recognised.
    const QByteArray bytes = file.read(4096);
    QByteArrayView rest = bytes;
    // The mark must go before trimming, as it isn't white space and would shield the blank lines
    // after it.
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    rest = rest.trimmed();
    // "BEGIN:VCARD" has 11 characters; the size is tested first because first(11) requires that
    // many.
    return rest.size() >= 11 && rest.first(11).compare("BEGIN:VCARD", Qt::CaseInsensitive) == 0;
}
