/*
 * Prepares a searchable, sorted view of one kind of stock and filters it on request. The
 * constructor does the costly work once: it folds each row's texts into one search string,
 * classifies its paper and shape, and fixes the listing order. find() then makes a single pass and
 * keeps that order. Results are positions in the original stock list, not in the sorted one, so
 * that list must keep its order while they are used.
 */
#include "setup/StockFinder.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMillimetre = 1.0 / 25.4; // inches
const QSizeF kA4(210 * kMillimetre, 297 * kMillimetre);
const QSizeF kLetter(8.5, 11);

// Whether a sheet is a paper size within a millimetre, portrait or landscape.
bool isPaper(const QSizeF &sheet, const QSizeF &paper)
{
    // The tolerance absorbs rounding to hundredths: the catalogue's A4 of 8.27 x 11.69 inches
    // differs from the exact size by less than 0.003 inch, well under the 0.039 allowed.
    auto near = [](double a, double b) { return std::fabs(a - b) <= kMillimetre; };
    return (near(sheet.width(), paper.width()) && near(sheet.height(), paper.height())) ||
           (near(sheet.width(), paper.height()) && near(sheet.height(), paper.width()));
}

StockFinder::Shape shapeOf(LabelShape shape)
{
    switch (shape) {
    case LabelShape::Round: return StockFinder::Shape::Round;
    case LabelShape::Ellipse: return StockFinder::Shape::Oval;
    case LabelShape::Disc: return StockFinder::Shape::CD;
    case LabelShape::Rectangle: break;
    }
    return StockFinder::Shape::Rectangle;
}

// Compares texts as a reader orders part numbers: letters without regard to case, runs of
// digits by their value ("007" and "7" are equal).
int naturalCompare(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Values compared without leading zeros: the longer number is the larger.
            QStringView da = QStringView(a).mid(i, ei - i), db = QStringView(b).mid(j, ej - j);
            // One digit is always left, so "000" is compared as "0" and not as an empty run.
            while (da.size() > 1 && da.front() == QLatin1Char('0'))
                da = da.mid(1);
            while (db.size() > 1 && db.front() == QLatin1Char('0'))
                db = db.mid(1);
            // Comparing lengths first avoids converting to an integer, so a digit run of any
            // length cannot overflow. "L7160" and "L71600" agree on the L, then 4 digits against 5
            // puts the first one ahead.
            if (da.size() != db.size())
                return da.size() < db.size() ? -1 : 1;
            if (const int c = da.compare(db); c != 0)
                return c;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // One text ran out while everything before was equal, so the shorter sorts first: "L7160"
    // comes before "L7160A".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return 0;
}

} // namespace

QStringList StockFinder::paperNames()
{
    return {QStringLiteral("All papers"), QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("Other")};
}

QStringList StockFinder::shapeNames()
{
    return {QStringLiteral("All shapes"), QStringLiteral("Rectangle"), QStringLiteral("Round"), QStringLiteral("Oval"),
            QStringLiteral("CD")};
}

StockFinder::Paper StockFinder::paperOf(const StockGeometry &sheet)
{
    // Tested before the sizes, because a roll's page is its label and a large label could
    // otherwise pass for a sheet of A4 or Letter.
    if (sheet.roll)
        return Paper::Other;
    if (isPaper(sheet.paperInches, kA4))
        return Paper::A4;
    if (isPaper(sheet.paperInches, kLetter))
        return Paper::Letter;
    return Paper::Other;
}

StockFinder::StockFinder(const std::vector<StockItem> &stock, int kind)
{
    m_rows.reserve(stock.size());
    for (size_t i = 0; i < stock.size(); ++i) {
        const StockItem &item = stock[i];
        const StockGeometry sheet = StockCatalogue::sheetOf(item, kind);
        // The texts are joined with a line break below. Search words never contain one, so no word
        // can match across the end of the name and the start of the description.
        QStringList words{item.name, item.description};
        words += item.categories;
        m_rows.push_back(
            Row{int(i), words.join(QLatin1Char('\n')).toCaseFolded(), paperOf(sheet), shapeOf(sheet.shape)});
    }
    // The library's rows (they have a maker) after the built-in ones, by maker, then part.
    auto fromLibrary = [&](const Row &r) { return !stock[size_t(r.index)].brand.isEmpty(); };
    // The stable partition keeps the built-in rows as written and returns the start of the library
    // rows, so the sort below leaves the built-in part alone. Each row carries its index because
    // its position no longer tells where it came from.
    const auto library =
        std::stable_partition(m_rows.begin(), m_rows.end(), [&](const Row &r) { return !fromLibrary(r); });
    // Stability also settles ties: products whose maker and part compare equal, such as parts
    // "007" and "7", stay in stock order.
    std::stable_sort(library, m_rows.end(), [&](const Row &a, const Row &b) {
        const StockItem &x = stock[size_t(a.index)], &y = stock[size_t(b.index)];
        if (const int c = naturalCompare(x.brand, y.brand); c != 0)
            return c < 0;
        return naturalCompare(x.part, y.part) < 0;
    });
}

std::vector<int> StockFinder::find(const Query &query) const
{
    // simplified() turns tabs and line breaks into single blanks, so splitting at blanks is
    // enough. The text is case-folded in the same way as the haystack, which lets contains() be a
    // plain comparison.
    const QStringList words = query.text.simplified().toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<int> found;
    for (const Row &r : m_rows) {
        if (query.paper != Paper::All && r.paper != query.paper)
            continue;
        if (query.shape != Shape::All && r.shape != query.shape)
            continue;
        // With no words all_of is true, so an empty search lists every row that passes the two
        // filters. Words match anywhere and in any order: "516" finds "5160" as well as "5161".
        if (std::all_of(words.begin(), words.end(), [&](const QString &w) { return r.haystack.contains(w); }))
            found.push_back(r.index);
    }
    return found;
}
