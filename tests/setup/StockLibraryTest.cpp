/*
 * Checks how StockLibrary turns label product XML into stock rows: the parsing of single lengths,
 * the reading of a small folder written for the test, and the reading of an installed glabels
 * library when there is one. The hand-made XML goes through writeLibrary into a temporary folder,
 * StockLibrary::read makes products of it, and columns flattens each product's item into strings
 * for comparison with a table. Products and table rows are matched by index, so the order in the
 * XML and in the table must agree.
 */
#include "setup/StockLibrary.h"

#include "setup/StockCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Products written for the test in the library's form: every kind of product the reader
// takes or leaves out.
const char *kProducts = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Acme" part="100" size="US-Letter" _description="Address labels">
    <Meta category="label"/>
    <Meta category="mail"/>
    <Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in">
      <Markup-margin size="0.0625in"/>
      <Layout nx="3" ny="10" x0="0.15625in" y0="0.5in" dx="2.75in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="100-B" equiv="100"/>
  <Template brand="Acme" part="200" size="A4" _description="Mailing labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="181.4" height="108.0" round="5">
      <Layout nx="3" ny="7" x0="21.2" y0="43.9" dx="187.2" dy="108.0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="300" size="A4" _description="Business cards">
    <Meta category="card"/>
    <Meta category="business-card"/>
    <Label-rectangle id="0" width="85mm" height="5.4cm">
      <Layout nx="2" ny="5" x0="15mm" y0="13.5mm" dx="95mm" dy="54mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="400" size="US-Letter" _description="Badges">
    <Meta category="name-badge"/>
    <Label-rectangle id="0" width="24pc" height="2.25in">
      <Layout nx="2" ny="4" x0="0.75in" y0="1in" dx="4.25in" dy="2.25in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="500" size="US-Letter" _description="Round labels">
    <Meta category="round-label"/>
    <Label-round id="0" radius="1in"><Layout nx="3" ny="4" x0="0.5in" y0="0.5in" dx="2.5in" dy="2.5in"/></Label-round>
  </Template>
  <Template brand="Acme" part="600" size="US-Letter" _description="Two layouts">
    <Meta category="label"/>
    <Label-rectangle id="0" width="1in" height="1in">
      <Layout nx="2" ny="2" x0="0.5in" y0="0.5in" dx="1.5in" dy="1.5in"/>
      <Layout nx="1" ny="1" x0="4in" y0="4in" dx="1.5in" dy="1.5in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="700" size="US-Letter" _description="Overlapping">
    <Label-rectangle id="0" width="2in" height="1in">
      <Layout nx="3" ny="2" x0="0in" y0="0in" dx="1in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="800" size="US-Letter" _description="Bad unit">
    <Label-rectangle id="0" width="2furlong" height="1in"><Layout nx="1" ny="1"/></Label-rectangle>
  </Template>
  <Template brand="Acme" part="900" equiv="missing"/>
  <Template brand="Acme" part="950" size="US-Letter" _description="Damaged">
    <Label-rectangle id="0" width="1in" height="1e300in"><Layout nx="1" ny="1"/></Label-rectangle>
  </Template>
</Glabels-templates>
)";

// Both QFile objects are closed, and so flushed, when they go out of scope at the return, before
// the caller hands the path to StockLibrary::read. The folder lasts only as long as dir does, so
// the caller has to keep that object alive while reading.
QString writeLibrary(const QTemporaryDir &dir)
{
    QFile f(dir.filePath(QStringLiteral("acme-templates.xml")));
    f.open(QIODevice::WriteOnly);
    f.write(kProducts);
    // A neighbour in the same folder with another root element and no products; the count of 5
    // expected below also shows that it adds none.
    QFile other(dir.filePath(QStringLiteral("categories.xml")));
    other.open(QIODevice::WriteOnly);
    other.write("<?xml version=\"1.0\"?><Glabels-categories><Category id=\"label\"/></Glabels-categories>");
    return dir.path();
}

// Fixes the order the expected rows repeat: name, sizes in hundredths of an inch, row and column
// counts, then gaps and margins in inches with two decimals.
QStringList columns(const StockItem &i)
{
    return {i.name, i.width, i.height, i.rows, i.columns, i.rowGap, i.columnGap, i.top, i.left};
}
} // namespace

TEST(StockLibrary, LengthsCarryTheirUnitWithPointsWhenNoneIsWritten)
{
    // The negative marker keeps refused text apart from a length of zero. A bare number is in
    // points, 72 to the inch, and a pica is a sixth of an inch, so 72 and 6pc both give 1.0.
    struct Case {
        const char *text;
        double inches; // < 0: not a length
    } cases[] = {{"72", 1.0},      {"36pt", 0.5}, {"2.625in", 2.625}, {"25.4mm", 1.0},
                 {"2.54cm", 1.0},  {"6pc", 1.0},  {" 1in ", 1.0},     {"1e1pt", 10.0 / 72},
                 {"2furlong", -1}, {"", -1},      {"in", -1}};
    for (const Case &k : cases) {
        // For accepted texts a missing result is read as -99, which fails the comparison without
        // dereferencing an empty optional.
        const std::optional<double> v = StockLibrary::lengthInches(QString::fromLatin1(k.text));
        if (k.inches < 0)
            EXPECT_FALSE(v) << k.text;
        else
            EXPECT_NEAR(v.value_or(-99), k.inches, 1e-9) << k.text;
    }
}

TEST(StockLibrary, RectangularGridProductsBecomeRowsOfTheirKind)
{
    QTemporaryDir dir;
    const std::vector<StockLibrary::Product> products = StockLibrary::read(writeLibrary(dir));
    // Five of the eleven templates remain. Left out are the round label, the one with two layouts,
    // the one whose 1in step is less than its 2in width, the unknown unit, the equivalent of a
    // missing part and the height of 1e300in. The assertion also keeps the loop from indexing past
    // the expected rows.
    ASSERT_EQ(products.size(), 5u);
    // The kind follows the category: label 0, name-badge 1, card 3. A gap is the step less the
    // size: for Acme 200, 187.2 - 181.4 = 5.8 points, or 0.08 inch, and its width 181.4 / 72 =
    // 2.519 becomes 252. Acme 100-B takes all but its name from 100.
    struct Expected {
        int kind;
        QStringList columns;
    } expected[] = {
        {0, {"Acme 100: 2.63 x 1.00", "263", "100", "10", "3", "0.00", "0.13", "0.50", "0.16"}},
        {0, {"Acme 100-B: 2.63 x 1.00", "263", "100", "10", "3", "0.00", "0.13", "0.50", "0.16"}},
        {0, {"Acme 200: 2.52 x 1.50", "252", "150", "7", "3", "0.00", "0.08", "0.61", "0.29"}},
        {3, {"Acme 300: 3.35 x 2.13", "335", "213", "5", "2", "0.00", "0.39", "0.53", "0.59"}},
        {1, {"Acme 400: 4.00 x 2.25", "400", "225", "4", "2", "0.00", "0.25", "1.00", "0.75"}},
    };
    for (size_t i = 0; i < products.size(); ++i) {
        EXPECT_EQ(products[i].kind, expected[i].kind) << i;
        EXPECT_EQ(columns(products[i].item), expected[i].columns) << i;
    }
}

TEST(StockLibrary, InstalledLibraryGivesKnownA4AndLetterProducts)
{
    // The data package is optional on a machine, so its absence skips the test instead of failing
    // it.
    if (!QFileInfo(StockLibrary::kDefaultFolder).isDir())
        GTEST_SKIP() << "glabels-data is not installed";
    const std::vector<StockLibrary::Product> products = StockLibrary::read(StockLibrary::kDefaultFolder);
    EXPECT_GT(products.size(), 500u);
    // Returns the first match as a pointer into products, or null. The colon in the prefixes ends
    // the part number, so a longer number that starts with the same digits is not taken.
    auto find = [&](const QString &prefix) -> const StockLibrary::Product * {
        for (const StockLibrary::Product &p : products)
            if (p.item.name.startsWith(prefix))
                return &p;
        return nullptr;
    };
    // A4: 21 per sheet, 63.5 x 38.1 mm; an equivalent of 7160 under its own name.
    const StockLibrary::Product *a4 = find(QStringLiteral("Avery L7160:"));
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->kind, 0);
    EXPECT_EQ(a4->item.rowCount(), 7);
    EXPECT_EQ(a4->item.columnCount(), 3);
    EXPECT_EQ(a4->item.widthUnits(), 252);
    EXPECT_EQ(a4->item.heightUnits(), 150);
    // Letter: 30 per sheet, 2 5/8 x 1 inch.
    const StockLibrary::Product *letter = find(QStringLiteral("Avery 5160:"));
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->item.rowCount(), 10);
    EXPECT_EQ(letter->item.columnCount(), 3);
    // 2 5/8 inch is 2.625, which rounds up to 263 hundredths.
    EXPECT_EQ(letter->item.widthUnits(), 263);
    EXPECT_EQ(letter->item.heightUnits(), 100);
}
