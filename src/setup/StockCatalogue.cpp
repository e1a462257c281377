/*
 * Turns tables of stock written as text rows into catalogue items, and works out from an item
 * where its labels lie on the sheet. The tables become one list per kind; the catalogue for the
 * whole run then adds the installed library's products behind them, so built-in rows come first in
 * each list. Lookups go by kind number and hand out references and pointers into those lists. The
 * shared catalogue is built once, on first use or ahead of time on a background thread, and is
 * constant afterwards.
 */
#include "setup/StockCatalogue.h"

#include "platform/ThreadPriority.h"
#include "setup/StockLibrary.h"

#include <algorithm>
#include <thread>

namespace {

// Width and height are whole hundredths of an inch, gaps and margins decimal inches. Rows are
// filled by position, so the order matters: rows before columns, row gap before column gap, top
// before left. The first label row reads 2.62 by 1.00 inch, 10 rows of 3, no gap between rows,
// 0.14 between columns, 0.50 from the top and 0.19 from the left.
struct Row {
    const char *name, *width, *height, *rows, *columns, *rowGap, *columnGap, *top, *left;
};

// clang-format off
constexpr Row kLabels[] = {
    {"Address Label: 2.62 x 1.00\" - Similar to Avery 5160", "262", "100", "10", "3", "0", ".14", "0.50", "0.19"},
    {"Address Label: 4.00 x 1.00\" - Similar to Avery 5161", "400", "100", "10", "2", "0", ".19", "0.50", "0.16"},
    {"Address Label: 4.00 x 1.33\" - Similar to Avery 5162", "400", "133", "7", "2", "0", ".19", "0.81", "0.16"},
    {"Address Label: 4.00 x 2.00\" - Similar to Avery 5163", "400", "200", "5", "2", "0", ".19", "0.50", "0.16"},
    {"Address Label: 4.00 x 1.50\" - Similar to Avery 5169", "400", "150", "7", "2", "0", ".19", "0.25", "0.16"},
    {"Address Label: 2.63 x 1.00\" - Similar to Avery 8760", "263", "100", "7", "2", "0", ".13", "0.50", "0.19"},
    {"Clear Address Label: 2.75 x 1.00\" - Similar to Avery 5660", "275", "100", "10", "3", "0", ".06", "0.50", "0.06"},
    {"Clear Address Label: 4.13 x 1.00\" - Similar to Avery 5661", "413", "100", "10", "2", "0", ".08", "0.50", "0.08"},
    {"Clear Address Label: 4.13 x 1.33\" - Similar to Avery 5662", "413", "133", "7", "2", "0", ".08", "0.84", "0.08"},
    {"Clear Address Label: 4.13 x 2.00\" - Similar to Avery 5663", "413", "200", "5", "2", "0", ".08", "0.50", "0.08"},
    {"Return Address Label: 1.75 x 0.50\" - Similar to Avery 5167", "175", "50", "20", "4", "0", ".28", "0.50", "0.28"},
    {"Shipping Label: 3.50 x 5.00\" - Similar to Avery 5168", "350", "500", "2", "2", "0", ".50", "0.50", "0.50"},
    {"Shipping Label: 4.00 x 3.33\" - Similar to Avery 5164", "400", "333", "3", "2", "0", ".19", "0.50", "0.16"},
    {"Shipping Label: 4.13 x 3.33\" - Similar to Avery 5664", "413", "333", "3", "2", "0", ".08", "0.50", "0.08"},
    {"Shipping Label: 3.75 x 2.00\" - Similar to Avery 6873", "375", "200", "4", "2", "0.25", "0.25", "1.13", "0.38"},
    {"File Folder Label: 3.44 x 0.54\" - Similar to Avery 6873", "344", "54", "15", "2", "0.13", "0.56", "0.63", "0.53"},
    // The 0.67" folder label has always carried the height of the 0.54" one.
    {"File Folder Label: 3.44 x 0.67\" - Similar to Avery 6873", "344", "54", "15", "2", "0", "0.53", "0.51", "0.54"},
    {"3.5\" Disk Label: 2.75 x 2.75\" - Similar to Avery 8197", "275", "275", "3", "3", "0.27", "0", "0.50", "0.13"},
    {"ZIP Disk Label: 2.34 x 2.00\" - Similar to Avery 5925", "234", "200", "3", "2", "1.31", "1.27", "0.66", "1.27"},
    {"QSL Card: 5.50 x 3.50\" - (print setting: landscape)", "550", "350", "2", "2", "0.5", "0", "0.5", "0"},
    {"QSL Card: 3.50 x 5.50 - vertical (print setting: portrait )\" ", "350", "550", "2", "2", "0", "0.5", "0", "0.5"},
};

// A single-column row may still carry a column gap; it enters the pitch but moves nothing, as
// there is no second column.
constexpr Row kBadges[] = {
    {"Name Badge: 3.38 x 2.33\" - Similar to Avery 5395", "338", "233", "4", "2", "0.17", "0.37", "0.58", "0.69"},
    {"Name Badge: 3.50 x 2.16\" - Similar to Avery 5843", "350", "216", "4", "2", "0", "0", "1.19", "0.78"},
    {"Name Badge: 3.19 x 1.84\" - Similar to Avery 5883", "319", "184", "4", "2", "0.34", "0.31", "1.31", "0.88"},
    {"Name Badge: 3.38 x 2.33\" - Similar to Avery 5095", "338", "233", "4", "2", "0.17", "0.37", "0.58", "0.69"},
    {"Name Badge: 3.25 x 2.00\" - Similar to Avery 5361", "325", "200", "3", "1", "0", "1.67", "0.83", "4.31"},
    {"Name Badge: 4.00 x 3.00\" - Similar to Avery 5384", "400", "300", "3", "2", "0", "0", "1.00", "0.25"},
};

// The envelope names end with one blank, except that of the #12.
constexpr Row kEnvelopes[] = {
    {"#9 Envelope: 3 7/8 x 8 7/8\" ", "888", "388", "1", "1", "0", "0", "0", "0"},
    {"#10 Envelope: 4 1/8 x 9 1/2\" ", "950", "413", "1", "1", "0", "0", "0", "0"},
    {"#11 Envelope: 4 1/2 x 10 3/8\" ", "1038", "450", "1", "1", "0", "0", "0", "0"},
    {"#12 Envelope: 4 3/4 x 11\")", "1100", "475", "1", "1", "0", "0", "0", "0"},
    {"Personal #6 3/4: 3 5/8 x 6 1/2\" ", "650", "363", "1", "1", "0", "0", "0", "0"},
    {"Monarch: 3 7/8 x 7 1/2\" ", "750", "388", "1", "1", "0", "0", "0", "0"},
    {"Check 8 5/8: 3 5/8 x 8 5/8\" ", "863", "363", "1", "1", "0", "0", "0", "0"},
    {"DL Envelope: 110 x 220 mm ", "868", "431", "1", "1", "0", "0", "0", "0"},
    {"C4 Envelope: 229 x 324 mm ", "1275", "900", "1", "1", "0", "0", "0", "0"},
    {"C5 Envelope: 162 x 229 mm ", "900", "638", "1", "1", "0", "0", "0", "0"},
    {"C6 Envelope: 114 x 162 mm ", "638", "450", "1", "1", "0", "0", "0", "0"},
};

// Order matters where sizes repeat: the first two rows are both 600 x 400 but differ in top
// margin, and findLayout() returns the earlier one.
constexpr Row kPostcards[] = {
    {"Postcard: 6.00 x 4.00\" - Similar to Avery 5389", "600", "400", "2", "1", "0", "0", "1.50", "1.25"},
    {"Postcard: 6.00 x 4.00\" - Similar to Avery 8389", "600", "400", "2", "1", "0", ".50", "1.25", "1.25"},
    {"Laminated: 3.88 x 2.06\" - Similar to Avery 5364", "388", "206", "1", "1", "0", "0", "0.81", "4.31"},
    {"Quarter card: 4.25 x 5.50\" - Similar to Avery 8387", "425", "550", "2", "2", "0", "0", "0", "0"},
    {"Quarter card: 4.25 x 5.50\" - Similar to Avery 8315", "425", "550", "2", "2", "0", "0", "0", "0"},
    {"Postcard: 4.00 x 2.17\" - Similar to Avery 5385", "400", "217", "4", "2", "0", ".0", "1.17", "0.25"},
};

// The paper names end with one blank.
constexpr Row kPapers[] = {
    {"Letter Size: 8.5 x 11\" ", "850", "1100", "", "", "", "", "", ""},
    {"A4 Size: 210 x 297 mm ", "827", "1169", "", "", "", "", "", ""},
    {"Legal Size: 8.5 x 14\" ", "850", "1400", "", "", "", "", "", ""},
    {"Executive Size: 7.25 x 10.5\" ", "725", "1050", "", "", "", "", "", ""},
    {"Letter Size(Landscape): 11 x 8.5\" ", "1100", "850", "", "", "", "", "", ""},
    {"A4 Size(Landscape):  297 x 210 mm ", "1169", "827", "", "", "", "", "", ""},
    {"Legal Size(Landscape): 14 x 8.5\" ", "1400", "850", "", "", "", "", "", ""},
    {"Executive Size(Landscape): 10.5 x 7.25\" ", "1050", "725", "", "", "", "", "", ""},
};
// clang-format on

template <size_t N> std::vector<StockItem> toItems(const Row (&rows)[N])
{
    // The texts are copied unchanged, because findLayout() compares them as texts. The exact
    // geometry stays without grids, which sends geometry() to the texts.
    std::vector<StockItem> items;
    items.reserve(N);
    for (const Row &r : rows) {
        StockItem item;
        item.name = QString::fromUtf8(r.name);
        item.width = QString::fromLatin1(r.width);
        item.height = QString::fromLatin1(r.height);
        item.rows = QString::fromLatin1(r.rows);
        item.columns = QString::fromLatin1(r.columns);
        item.rowGap = QString::fromLatin1(r.rowGap);
        item.columnGap = QString::fromLatin1(r.columnGap);
        item.top = QString::fromLatin1(r.top);
        item.left = QString::fromLatin1(r.left);
        items.push_back(std::move(item));
    }
    return items;
}

const std::vector<StockItem> &noStock()
{
    // forKind() returns a reference, so the empty list has to outlive the call.
    static const std::vector<StockItem> none;
    return none;
}

} // namespace

QString StockItem::sizeCaption() const
{
    // Only the first colon counts, and the blank after it stays: "DL Envelope: 110 x 220 mm "
    // gives " 110 x 220 mm ". A name without a colon is returned whole.
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

int StockGeometry::cellCount() const
{
    // Grids may differ in size, so each adds its own product; 3 columns by 10 rows add 30. Without
    // grids the count is 0.
    int n = 0;
    for (const StockGrid &g : grids)
        n += g.columns * g.rows;
    return n;
}

StockGeometry StockItem::geometry() const
{
    // The texts of a library product are rounded to hundredths of an inch, so rebuilding from them
    // would shift its labels.
    if (!exact.grids.empty())
        return exact;
    StockGeometry g;
    // Dividing by 100.0 keeps the fraction: 262 becomes 2.62, where integer division would give 2.
    g.labelWidth = width.toInt() / 100.0;
    g.labelHeight = height.toInt() / 100.0;
    StockGrid grid;
    // A count text that does not read as a positive number is raised to 1, so the grid has at
    // least one label.
    grid.columns = std::max(1, columns.toInt());
    grid.rows = std::max(1, rows.toInt());
    grid.x0 = left.toDouble();
    grid.y0 = top.toDouble();
    // The pitch runs from corner to corner, so it is size plus gap: 2.62 + 0.14 = 2.76, which puts
    // the second column at 0.19 + 2.76 = 2.95 inches.
    grid.dx = g.labelWidth + columnGap.toDouble();
    grid.dy = g.labelHeight + rowGap.toDouble();
    g.grids.push_back(grid);
    g.paperInches = QSizeF(8.5, 11);
    return g;
}

StockGeometry StockCatalogue::sheetOf(const StockItem &item, int kind)
{
    // The row's margins, gaps and exact geometry play no part here. A 950 x 413 envelope becomes
    // one 9.50 x 4.13 inch piece at the corner of a page of that size.
    if (!kindHasSheetLayout(kind)) {
        StockGeometry g;
        g.labelWidth = item.widthUnits() / 100.0;
        g.labelHeight = item.heightUnits() / 100.0;
        g.grids.push_back(StockGrid{1, 1, 0, 0, g.labelWidth, g.labelHeight});
        g.paperInches = QSizeF(g.labelWidth, g.labelHeight);
        return g;
    }
    StockGeometry g = item.geometry();
    // Only exact geometry can arrive without a paper, since the text route sets one. The change is
    // made to a copy, so the catalogue row keeps its unknown paper.
    if (g.paperInches.isEmpty())
        g.paperInches = QSizeF(8.5, 11);
    return g;
}

StockCatalogue StockCatalogue::builtIn()
{
    StockCatalogue c;
    c.m_labels = toItems(kLabels);
    c.m_badges = toItems(kBadges);
    c.m_envelopes = toItems(kEnvelopes);
    c.m_postcards = toItems(kPostcards);
    c.m_papers = toItems(kPapers);
    return c;
}

const StockCatalogue &StockCatalogue::shared()
{
    // The language lets one thread run this initialiser while others calling shared() wait for it,
    // so no lock is needed. Nothing changes the catalogue afterwards, and pointers into it stay
    // valid.
    static const StockCatalogue catalogue = [] {
        StockCatalogue c = builtIn();
        // The products are constant, so each item is copied and the library keeps its own.
        for (const StockLibrary::Product &p : StockLibrary::installed())
            c.append(p.kind, p.item);
        return c;
    }();
    return catalogue;
}

void StockCatalogue::prepareShared()
{
    struct Reader {
        // The thread starts as the Reader is constructed. Its result is the static inside
        // shared(), so nothing has to be handed back.
        std::thread thread{[] {
            runBehindTheWindow();
            shared();
        }};
        // Destroying a thread that is still joinable would terminate the program, so leaving early
        // waits here until the reading is done.
        ~Reader()
        {
            if (thread.joinable())
                thread.join();
        }
    };
    // Being static, the reader is constructed on the first call only; later calls start no second
    // thread.
    static Reader reader;
}

const std::vector<StockItem> &StockCatalogue::forKind(int kind) const
{
    // Kinds 4 to 6 share one list, so a row added for one of them shows up in all three.
    switch (kind) {
    case 0: return m_labels;
    case 1: return m_badges;
    case 2: return m_envelopes;
    case 3: return m_postcards;
    case 4:
    case 5:
    case 6: return m_papers;
    default: return noStock();
    }
}

const StockItem *StockCatalogue::findLayout(int kind, int widthUnits, int heightUnits) const
{
    // Without this test an envelope size such as 950 x 413 would match its row and be taken for a
    // sheet of labels.
    if (!kindHasSheetLayout(kind))
        return nullptr;
    // Width and height must match in this order, so a size turned on its side is a different size.
    // The returned pointer leads into the kind's list and is good only until append() adds to that
    // list.
    const QString w = QString::number(widthUnits);
    const QString h = QString::number(heightUnits);
    for (const StockItem &item : forKind(kind))
        if (item.width == w && item.height == h)
            return &item;
    return nullptr;
}

void StockCatalogue::append(int kind, StockItem item)
{
    // Every kind outside 0 to 3 lands in the paper list, even one for which forKind() gives no
    // stock.
    switch (kind) {
    case 0: m_labels.push_back(std::move(item)); break;
    case 1: m_badges.push_back(std::move(item)); break;
    case 2: m_envelopes.push_back(std::move(item)); break;
    case 3: m_postcards.push_back(std::move(item)); break;
    default: m_papers.push_back(std::move(item)); break;
    }
}
