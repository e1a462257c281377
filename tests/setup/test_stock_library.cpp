/*
 * Checks how the label products of a glabels-style XML folder are turned into stock items. Small
 * libraries written to a temporary folder go through StockLibrary::read, and the resulting
 * products are compared in two forms: the rounded column texts, and the exact geometry in inches.
 * The expected values are worked out by hand from the units written in the XML. Two further tests
 * read the installed library and are skipped when its folder is absent. The products point at
 * nothing in the temporary folders, which may be gone by the time they are compared.
 */
#include "setup/StockLibrary.h"

#include "setup/StockCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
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
  <Template brand="Acme" part="200" size="A4" description="Mailing labels">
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

// Gives back the folder's path, which stays good only while the caller's QTemporaryDir lives.
// Neither file is closed by hand: both QFile objects are destroyed when the function returns,
// which flushes them before the caller hands the path to the reader.
QString writeLibrary(const QTemporaryDir &dir)
{
    QFile f(dir.filePath(QStringLiteral("acme-templates.xml")));
    f.open(QIODevice::WriteOnly);
    f.write(kProducts);
    // A second XML file with another root element. It must add no product, which the exact count
    // of seven in the test below confirms.
    QFile other(dir.filePath(QStringLiteral("categories.xml")));
    other.open(QIODevice::WriteOnly);
    other.write("<?xml version=\"1.0\"?><Glabels-categories><Category id=\"label\"/></Glabels-categories>");
    return dir.path();
}

// Lines the texts up with the nine strings of the expected rows, so one list comparison covers a
// whole product. The order must stay the same as in those rows: name, width, height, rows,
// columns, row gap, column gap, top, left.
QStringList columns(const StockItem &i)
{
    return {i.name, i.width, i.height, i.rows, i.columns, i.rowGap, i.columnGap, i.top, i.left};
}
} // namespace

// A bare number counts as points, so "72" is one inch, and "6pc" is one inch too because a pica is
// 12 points. Blanks around the text, an exponent and a point without following digits are
// accepted. An unknown unit, an empty text and a unit without digits give no value, rather than
// zero.
TEST(StockLibrary, LengthsCarryTheirUnitWithPointsWhenNoneIsWritten)
{
    struct Case {
        const char *text;
        double inches; // < 0: not a length
    } cases[] = {{"72", 1.0},      {"36pt", 0.5},  {"2.625in", 2.625},   {"25.4mm", 1.0}, {"2.54cm", 1.0},
                 {"6pc", 1.0},     {" 1in ", 1.0}, {"1e1pt", 10.0 / 72}, {"11.in", 11.0}, {"1.", 1.0 / 72},
                 {"2furlong", -1}, {"", -1},       {"in", -1},           {".in", -1}};
    for (const Case &k : cases) {
        const std::optional<double> v = StockLibrary::lengthInches(QString::fromLatin1(k.text));
        // A refused length that should have been read becomes -99, which fails the comparison with
        // a message. Reading the empty optional directly would be undefined, and the remaining
        // cases would not be checked.
        if (k.inches < 0)
            EXPECT_FALSE(v) << k.text;
        else
            EXPECT_NEAR(v.value_or(-99), k.inches, 1e-9) << k.text;
    }
}

// Seven of the eleven templates are expected. Part 700 is left out because its labels are 2 in
// wide at a pitch of 1 in, 800 for its unknown unit, 900 because the part it refers to does not
// exist, and 950 for its absurd height. One refused product must not stop the ones around it from
// being read.
TEST(StockLibrary, ProductsBecomeRowsOfTheirKindWithTheTextsOfTheirFirstLayout)
{
    QTemporaryDir dir;
    const std::vector<StockLibrary::Product> products = StockLibrary::read(writeLibrary(dir));
    // Stops the test on a wrong count, because the loop below indexes the expected rows by the
    // number of products and a longer list would run past their end.
    ASSERT_EQ(products.size(), 7u);
    // The width and height texts are in hundredths of an inch, the gaps and margins in inches with
    // two decimals. Part 200 traced: 181.4 pt / 72 = 2.519 in gives "252", the column gap is
    // (187.2 - 181.4) / 72 = 0.08, the top is 43.9 / 72 = 0.61 and the left 21.2 / 72 = 0.29. For
    // the round part 500 the radius of 1 in becomes a width and height of 2.00.
    struct Expected {
        // Follows from the categories: "label" and "round-label" give 0, "name-badge" gives 1,
        // "card" with "business-card" gives 3.
        int kind;
        QStringList columns;
    } expected[] = {
        {0, {"Acme 100: 2.63 x 1.00", "263", "100", "10", "3", "0.00", "0.13", "0.50", "0.16"}},
        {0, {"Acme 100-B: 2.63 x 1.00", "263", "100", "10", "3", "0.00", "0.13", "0.50", "0.16"}},
        {0, {"Acme 200: 2.52 x 1.50", "252", "150", "7", "3", "0.00", "0.08", "0.61", "0.29"}},
        {3, {"Acme 300: 3.35 x 2.13", "335", "213", "5", "2", "0.00", "0.39", "0.53", "0.59"}},
        {1, {"Acme 400: 4.00 x 2.25", "400", "225", "4", "2", "0.00", "0.25", "1.00", "0.75"}},
        {0, {"Acme 500: 2.00 x 2.00 - round", "200", "200", "4", "3", "0.50", "0.50", "0.50", "0.50"}},
        // Several layouts: the texts are the first one's.
        {0, {"Acme 600: 1.00 x 1.00", "100", "100", "2", "2", "0.50", "0.50", "0.50", "0.50"}},
    };
    // Comparing by index also fixes the order: products come out as the file lists them, with the
    // equivalent 100-B at its own place after 100.
    for (size_t i = 0; i < products.size(); ++i) {
        EXPECT_EQ(products[i].kind, expected[i].kind) << i;
        EXPECT_EQ(columns(products[i].item), expected[i].columns) << i;
    }

    // What the library says of a product, for finding it; an equivalent has its source's.
    const StockItem &equivalent = products[1].item;
    EXPECT_EQ(equivalent.brand, QStringLiteral("Acme"));
    // The equivalent's element holds nothing but brand, part and the reference, so the part number
    // must be its own while the description and categories below can only come from part 100.
    EXPECT_EQ(equivalent.part, QStringLiteral("100-B"));
    EXPECT_EQ(equivalent.description, QStringLiteral("Address labels"));
    EXPECT_EQ(equivalent.categories, (QStringList{"label", "mail"}));
    EXPECT_EQ(products[2].item.description, QStringLiteral("Mailing labels")); // the plain attribute
    EXPECT_EQ(products[3].item.description, QStringLiteral("Business cards"));
    // List equality depends on order, so the categories must follow the order of the Meta
    // elements.
    EXPECT_EQ(products[3].item.categories, (QStringList{"card", "business-card"}));
}

// Checks the reader against real data through two widely used sheets, one on A4 and one on Letter.
// Only the rounded values are compared here; the exact geometry has its own test further down.
TEST(StockLibrary, InstalledLibraryGivesKnownA4AndLetterProducts)
{
    if (!QFileInfo(StockLibrary::kDefaultFolder).isDir())
        GTEST_SKIP() << "glabels-data is not installed";
    const std::vector<StockLibrary::Product> products = StockLibrary::read(StockLibrary::kDefaultFolder);
    // A loose lower bound, so that another release of the library with some products more or fewer
    // still passes while a reader that drops most of them does not.
    EXPECT_GT(products.size(), 500u);
    // Names have the form "Brand part: width x height", so the callers end their prefix with the
    // colon. Without it, "Avery 5160" would also match a longer part number starting with the same
    // digits. The pointer leads into the products vector and is good as long as that is.
    auto find = [&](const QString &prefix) -> const StockLibrary::Product * {
        for (const StockLibrary::Product &p : products)
            if (p.item.name.startsWith(prefix))
                return &p;
        return nullptr;
    };
    // A4: 21 per sheet, 63.5 x 38.1 mm; an equivalent of 7160 under its own name.
    const StockLibrary::Product *a4 = find(QStringLiteral("Avery L7160:"));
    // Has to be an ASSERT: a missing product ends the test here instead of being dereferenced in
    // the lines below.
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->kind, 0);
    EXPECT_EQ(a4->item.rowCount(), 7);
    EXPECT_EQ(a4->item.columnCount(), 3);
    // In hundredths of an inch, from the length the library writes: 181.4 pt is 2.519 in and so
    // 252. The nominal 63.5 mm would give 250.
    EXPECT_EQ(a4->item.widthUnits(), 252);
    EXPECT_EQ(a4->item.heightUnits(), 150);
    // Letter: 30 per sheet, 2 5/8 x 1 inch.
    const StockLibrary::Product *letter = find(QStringLiteral("Avery 5160:"));
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->item.rowCount(), 10);
    EXPECT_EQ(letter->item.columnCount(), 3);
    // 2 5/8 in is 262.5 hundredths, which rounds up to 263.
    EXPECT_EQ(letter->item.widthUnits(), 263);
    EXPECT_EQ(letter->item.heightUnits(), 100);
}

namespace {
// Factors to inches, the unit of every exact geometry here. Multiplying by them lets the expected
// tables keep the figures in the unit the library writes, as in 210 * kMm for 8.26772 in.
constexpr double kInch = 1.0, kMm = 1 / 25.4, kPt = 1 / 72.0;
// The tolerance for installed products, about 0.0004 in. It absorbs floating-point conversion but
// not a value rounded to hundredths of an inch, which can be off by 0.005 in.
constexpr double kHundredthMm = 0.01 * kMm;

// Gives the named sizes their measures. A template saying "A4" or "US-Letter" gets its paper from
// here, one saying "Other" brings its own width and height, and a name found nowhere leaves the
// paper unknown.
const char *kPaperSizes = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" width="8.5in" height="11in"/>
</Glabels-paper-sizes>
)";

// The products of a library folder holding paper-sizes.xml and one file of `templates`.
std::vector<StockLibrary::Product> readTemplates(const char *templates)
{
    // The folder is deleted when this function returns, so the reader must have taken all it needs
    // by then.
    QTemporaryDir dir;
    QFile papers(dir.filePath(QStringLiteral("paper-sizes.xml")));
    papers.open(QIODevice::WriteOnly);
    papers.write(kPaperSizes);
    // The explicit close matters here, unlike in writeLibrary: the folder is read while both QFile
    // objects are still in scope, and buffered text might not have reached the disk yet.
    papers.close();
    QFile f(dir.filePath(QStringLiteral("quirks-templates.xml")));
    f.open(QIODevice::WriteOnly);
    // The root element has a default namespace, which the sample library at the top lacks.
    // Products must be found with it and without it.
    f.write("<?xml version=\"1.0\"?>\n<Glabels-templates xmlns=\"http://glabels.org/xmlns/3.0/\">");
    f.write(templates);
    f.write("</Glabels-templates>\n");
    f.close();
    return StockLibrary::read(dir.path());
}

// Returns the first match in list order, or nullptr. The pointer leads into the caller's vector,
// so the vector must outlive it and must not be changed meanwhile.
const StockLibrary::Product *findProduct(const std::vector<StockLibrary::Product> &products, const QString &prefix)
{
    for (const StockLibrary::Product &p : products)
        if (p.item.name.startsWith(prefix))
            return &p;
    return nullptr;
}

// An exact geometry in short: shape, label, hole, paper, roll and grids, in inches.
std::string describe(const StockGeometry &g)
{
    // Indexed by the numeric value of the shape, so the words must stay in the order of the
    // LabelShape values, and a new shape needs a word here.
    static const char *const kShapes[] = {"rectangle", "round", "ellipse", "disc"};
    // QString::arg writes a double with six significant digits, so 210 mm appears as 8.26772. The
    // expected texts must be written to the same precision, and differences beyond it go
    // unnoticed.
    QString s =
        QStringLiteral("%1 %2x%3").arg(QLatin1String(kShapes[int(g.shape)])).arg(g.labelWidth).arg(g.labelHeight);
    if (g.holeDiameter > 0)
        s += QStringLiteral(" hole %1").arg(g.holeDiameter);
    // An empty paper size stands for a paper that could not be determined, and is shown as "on ?"
    // rather than as 0x0.
    s += g.paperInches.isEmpty() ? QStringLiteral(" on ?")
                                 : QStringLiteral(" on %1x%2").arg(g.paperInches.width()).arg(g.paperInches.height());
    if (g.roll)
        s += QStringLiteral(" roll");
    // Grids are written in their stored order, columns before rows, so a text comparison also
    // catches layouts that were swapped or merged.
    for (const StockGrid &grid : g.grids)
        s += QStringLiteral(" | %1x%2 at %3,%4 by %5,%6")
                 .arg(grid.columns)
                 .arg(grid.rows)
                 .arg(grid.x0)
                 .arg(grid.y0)
                 .arg(grid.dx)
                 .arg(grid.dy);
    // With a std::string on one side, EXPECT_EQ compares characters with the expected C string and
    // prints both when they differ.
    return s.toStdString();
}
} // namespace

// Values and products the library writes in ways a plain reading refuses.
TEST(StockLibrary, QuirksOfTheLibraryAreReadAndDamageIsRefused)
{
    // Each case is a library of its own. In the disc cut to a card, radius 108 pt gives a height
    // of 216 pt or 3 in, width 171 pt is 2.375 in, and hole 58 is a radius too, so 116 pt or
    // 1.61111 in across. Labels of 24 mm at a pitch of 23.5 mm overlap by 0.5 mm and are kept; at
    // 22 mm they overlap by 2 mm and are refused.
    struct Case {
        const char *what;
        const char *templates;
        // Some prefixes run on into the size and the shape word, so they check the name as well.
        // "Q " alone matches every product of the brand, so with nullptr none of the equivalents
        // in the circle may be listed.
        const char *product;  // the name's start
        const char *expected; // describe() of its geometry; nullptr: not listed
    } cases[] = {
        {"a number ending in its point",
         R"(<Template brand="Q" part="1" size="Other" width="8.5in" height="11.in">
              <Label-rectangle width="2.in" height="1in"><Layout nx="2" ny="3" x0="1.in" y0=".5in" dx="3in" dy="1.in"/></Label-rectangle>
            </Template>)",
         "Q 1:", "rectangle 2x1 on 8.5x11 | 2x3 at 1,0.5 by 3,1"},
        {"empty values are the corner",
         R"(<Template brand="Q" part="1" size="A4">
              <Label-rectangle width="1in" height="1in"><Layout nx="1" ny="2" x0="" y0="" dx="" dy="1in"/></Label-rectangle>
            </Template>)",
         "Q 1:", "rectangle 1x1 on 8.26772x11.6929 | 1x2 at 0,0 by 0,1"},
        {"an equivalent of an equivalent",
         R"(<Template brand="Q" part="A" equiv="B"/>
            <Template brand="Q" part="B" equiv="C"/>
            <Template brand="Q" part="C" size="US-Letter">
              <Label-rectangle width="4in" height="2in"><Layout nx="2" ny="5" x0="0.25in" y0="0.5in" dx="4in" dy="2in"/></Label-rectangle>
            </Template>)",
         "Q A:", "rectangle 4x2 on 8.5x11 | 2x5 at 0.25,0.5 by 4,2"},
        {"equivalents in a circle",
         R"(<Template brand="Q" part="A" equiv="B"/><Template brand="Q" part="B" equiv="A"/>
            <Template brand="Q" part="S" equiv="S"/>)",
         "Q ", nullptr},
        {"an equivalent of another brand's part", // equivalents stay within their brand
         R"(<Template brand="P" part="X" equiv="C"/>
            <Template brand="Q" part="C" size="A4"><Label-rectangle width="1in" height="1in"><Layout/></Label-rectangle></Template>)",
         "P ", nullptr},
        {"several layouts in the file's order",
         R"(<Template brand="Q" part="1" size="Other" width="323mm" height="222.25mm">
              <Label-rectangle width="70mm" height="30mm">
                <Layout nx="2" ny="6" x0="163.9mm" y0="15.1mm" dx="75mm" dy="35mm"/>
                <Layout nx="2" ny="6" x0="2.4mm" y0="15.1mm" dx="75mm" dy="35mm"/>
              </Label-rectangle>
            </Template>)",
         "Q 1:",
         "rectangle 2.75591x1.1811 on 12.7165x8.75 | 2x6 at 6.45276,0.594488 by 2.95276,1.37795 | 2x6 at "
         "0.0944882,0.594488 by 2.95276,1.37795"},
        {"a round label is its diameter",
         R"(<Template brand="Q" part="1" size="US-Letter"><Label-round radius="0.75in"><Layout nx="3" ny="4" dx="2in" dy="2in"/></Label-round></Template>)",
         "Q 1: 1.50 x 1.50 - round", "round 1.5x1.5 on 8.5x11 | 3x4 at 0,0 by 2,2"},
        {"an ellipse",
         R"(<Template brand="Q" part="1" size="US-Letter"><Label-ellipse width="3in" height="2in"><Layout/></Label-ellipse></Template>)",
         "Q 1: 3.00 x 2.00 - oval", "ellipse 3x2 on 8.5x11 | 1x1 at 0,0 by 0,0"},
        {"a disc with its hole",
         R"(<Template brand="Q" part="1" size="US-Letter"><Label-cd radius="2.3125in" hole="0.8125in"><Layout ny="2" x0="1.9375in" y0="0.6875in" dy="5in"/></Label-cd></Template>)",
         "Q 1: 4.63 x 4.63 - CD", "disc 4.625x4.625 hole 1.625 on 8.5x11 | 1x2 at 1.9375,0.6875 by 0,5"},
        {"a disc cut to a card",
         R"(<Template brand="Q" part="1" size="US-Letter"><Label-cd radius="108" width="171" hole="58"><Layout/></Label-cd></Template>)",
         "Q 1:", "disc 2.375x3 hole 1.61111 on 8.5x11 | 1x1 at 0,0 by 0,0"},
        {"one label on paper of its size is a roll",
         R"(<Template brand="Q" part="1" size="Other" width="32mm" height="57mm">
              <Label-rectangle width="32mm" height="57mm"><Layout nx="1" ny="1" x0="0pt" y0="0pt" dx="32mm" dy="57mm"/></Label-rectangle>
            </Template>)",
         "Q 1:", "rectangle 1.25984x2.24409 on 1.25984x2.24409 roll | 1x1 at 0,0 by 1.25984,2.24409"},
        {"a roll by name",
         R"(<Template brand="Q" part="1" size="roll"><Label-rectangle width="2in" height="1in"><Layout/></Label-rectangle></Template>)",
         "Q 1:", "rectangle 2x1 on 2x1 roll | 1x1 at 0,0 by 0,0"},
        {"a paper neither named nor given",
         R"(<Template brand="Q" part="1" size="Z9"><Label-rectangle width="2in" height="1in"><Layout x0="1in"/></Label-rectangle></Template>)",
         "Q 1:", "rectangle 2x1 on ? | 1x1 at 1,0 by 0,0"},
        {"labels overlapping by a hair",
         R"(<Template brand="Q" part="1" size="A4"><Label-rectangle width="24mm" height="24mm"><Layout ny="2" dy="23.5mm"/></Label-rectangle></Template>)",
         "Q 1:", "rectangle 0.944882x0.944882 on 8.26772x11.6929 | 1x2 at 0,0 by 0,0.925197"},
        {"labels overlapping by more",
         R"(<Template brand="Q" part="1" size="A4"><Label-rectangle width="24mm" height="24mm"><Layout ny="2" dy="22mm"/></Label-rectangle></Template>)",
         "Q 1:", nullptr},
        {"no layout",
         R"(<Template brand="Q" part="1" size="A4"><Label-rectangle width="1in" height="1in"/></Template>)",
         "Q 1:", nullptr},
        {"no labels across",
         R"(<Template brand="Q" part="1" size="A4"><Label-rectangle width="1in" height="1in"><Layout nx="0"/></Label-rectangle></Template>)",
         "Q 1:", nullptr},
        {"a damaged length in a second layout",
         R"(<Template brand="Q" part="1" size="A4"><Label-rectangle width="1in" height="1in"><Layout/><Layout x0="1e300in"/></Label-rectangle></Template>)",
         "Q 1:", nullptr},
        {"a label smaller than a design can be",
         R"(<Template brand="Q" part="1" size="A4"><Label-round radius="0.02in"><Layout/></Label-round></Template>)",
         "Q 1:", nullptr},
    };
    for (const Case &c : cases) {
        const std::vector<StockLibrary::Product> products = readTemplates(c.templates);
        const StockLibrary::Product *p = findProduct(products, QString::fromLatin1(c.product));
        // Refused products are looked for by name, not by an empty list, and the case ends here
        // since there is no geometry to compare.
        if (!c.expected) {
            EXPECT_EQ(p, nullptr) << c.what;
            continue;
        }
        // Ends the whole test, not just this case, because the next lines dereference the product.
        ASSERT_NE(p, nullptr) << c.what;
        EXPECT_EQ(describe(p->item.exact), c.expected) << c.what;
        // geometry() must agree with the exact values held by the item. Had it been rebuilt from
        // the rounded texts, a 70 mm label would be 2.76 in wide instead of 2.75591.
        EXPECT_EQ(describe(p->item.geometry()), c.expected) << c.what;
    }
}

// Real products of the installed library: every cell's corner and the paper, against the
// values their file writes, to a hundredth of a millimetre.
TEST(StockLibrary, InstalledProductsKeepTheirExactGeometry)
{
    if (!QFileInfo(StockLibrary::kDefaultFolder).isDir())
        GTEST_SKIP() << "glabels-data is not installed";
    const std::vector<StockLibrary::Product> products = StockLibrary::read(StockLibrary::kDefaultFolder);
    // Nearly every product the library declares is listed.
    int declared = 0;
    // Counts the declared products independently of the code under test, with a plain XML reader
    // over every XML file in the folder. Equivalents are Template elements too and are counted
    // with the rest.
    for (const QFileInfo &file : QDir(StockLibrary::kDefaultFolder).entryInfoList({QStringLiteral("*.xml")})) {
        QFile f(file.filePath());
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&f);
        // atEnd() also turns true after a parse error, so a malformed file ends the loop. The
        // condition is added as 0 or 1.
        while (!xml.atEnd())
            declared += xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Template");
    }
    RecordProperty("declared", declared);
    RecordProperty("listed", int(products.size()));
    // At least 97 percent, cross-multiplied to stay in whole numbers: of 1000 declared products
    // 970 must be listed.
    EXPECT_GE(products.size() * 100, size_t(declared) * 97) << products.size() << " of " << declared;

    const double a4w = 210 * kMm, a4h = 297 * kMm, letterW = 8.5 * kInch, letterH = 11 * kInch;
    struct Expected {
        const char *product; // the name's start
        LabelShape shape;
        // In inches, with the hole given as a diameter and 0 for shapes without one.
        double width, height, hole;
        // Each grid is columns, rows, x0, y0, dx, dy. Products with several layouts list them in
        // the library's order, because they are compared index by index.
        std::vector<StockGrid> grids;
        double paperWidth, paperHeight;
        bool roll;
    } expected[] = {
        {"Avery L7160:",
         LabelShape::Rectangle,
         181.4 * kPt,
         108 * kPt,
         0,
         {{3, 7, 21.2 * kPt, 43.9 * kPt, 187.2 * kPt, 108 * kPt}},
         a4w,
         a4h,
         false},
        {"Avery 5160:",
         LabelShape::Rectangle,
         2.625 * kInch,
         1 * kInch,
         0,
         {{3, 10, 0.15625 * kInch, 0.5 * kInch, 2.78125 * kInch, 1 * kInch}},
         letterW,
         letterH,
         false},
        {"Avery L4730:",
         LabelShape::Rectangle,
         17.8 * kMm,
         10 * kMm,
         0,
         {{10, 27, 6 * kMm, 13 * kMm, 20.3 * kMm, 10 * kMm}},
         a4w,
         a4h,
         false},
        {"Avery L8658:",
         LabelShape::Rectangle,
         25.4 * kMm,
         10 * kMm,
         0,
         {{7, 27, 5 * kMm, 13 * kMm, 28.5 * kMm, 10.14 * kMm}},
         a4w,
         a4h,
         false},
        {"Hisago ELM038:",
         LabelShape::Rectangle,
         20 * kMm,
         8 * kMm,
         0,
         {{8, 25, 14.5 * kMm, 12.5 * kMm, 23 * kMm, 11 * kMm}},
         a4w,
         a4h,
         false},
        {"Herma 10801:",
         LabelShape::Rectangle,
         136.913 * kPt,
         72 * kPt,
         0, // equivalent of 4608, of 4102
         {{4, 11, 24.0945 * kPt, 24.0945 * kPt, 136.913 * kPt, 72 * kPt}},
         a4w,
         a4h,
         false},
        {"Avery 5294:",
         LabelShape::Round,
         2.5 * kInch,
         2.5 * kInch,
         0,
         {{3, 4, 0.21 * kInch, 0.425 * kInch, 2.75 * kInch, 2.515 * kInch}},
         letterW,
         letterH,
         false},
        {"Avery 5931-Disc:",
         LabelShape::Disc,
         4.625 * kInch,
         4.625 * kInch,
         1.625 * kInch,
         {{1, 2, 1.9375 * kInch, 0.6875 * kInch, 0, 5 * kInch}},
         letterW,
         letterH,
         false},
        {"Neato HandiCD-R:",
         LabelShape::Disc,
         171 * kPt,
         216 * kPt,
         116 * kPt,
         {{3, 3, 36.5 * kPt, 54 * kPt, 184.5 * kPt, 234 * kPt}},
         letterW,
         letterH,
         false},
        {"JAC F-3070:",
         LabelShape::Rectangle,
         70 * kMm,
         30 * kMm,
         0,
         {{2, 6, 2.4 * kMm, 15.1 * kMm, 75 * kMm, 35 * kMm}, {2, 6, 163.9 * kMm, 15.1 * kMm, 75 * kMm, 35 * kMm}},
         323 * kMm,
         222.25 * kMm,
         false},
        {"Dymo 11354:",
         LabelShape::Rectangle,
         32 * kMm,
         57 * kMm,
         0,
         {{1, 1, 0, 0, 32 * kMm, 57 * kMm}},
         32 * kMm,
         57 * kMm,
         true},
    };
    for (const Expected &e : expected) {
        const StockLibrary::Product *p = findProduct(products, QString::fromLatin1(e.product));
        ASSERT_NE(p, nullptr) << e.product;
        const StockGeometry g = p->item.geometry();
        EXPECT_EQ(g.shape, e.shape) << e.product;
        EXPECT_NEAR(g.labelWidth, e.width, kHundredthMm) << e.product;
        EXPECT_NEAR(g.labelHeight, e.height, kHundredthMm) << e.product;
        EXPECT_NEAR(g.holeDiameter, e.hole, kHundredthMm) << e.product;
        EXPECT_NEAR(g.paperInches.width(), e.paperWidth, kHundredthMm) << e.product;
        EXPECT_NEAR(g.paperInches.height(), e.paperHeight, kHundredthMm) << e.product;
        EXPECT_EQ(g.roll, e.roll) << e.product;
        // The counts must agree before the loop indexes both lists with the same i.
        ASSERT_EQ(g.grids.size(), e.grids.size()) << e.product;
        for (size_t i = 0; i < e.grids.size(); ++i) {
            const StockGrid &got = g.grids[i], &want = e.grids[i];
            ASSERT_EQ(got.columns, want.columns) << e.product;
            ASSERT_EQ(got.rows, want.rows) << e.product;
            // Checking every cell, not only the pitch, catches errors that add up across the
            // sheet: a pitch wrong by 0.001 mm passes by itself but is 0.026 mm off at the 27th
            // row.
            for (int r = 0; r < want.rows; ++r)
                for (int c = 0; c < want.columns; ++c) {
                    // For Avery 5160 the third column starts at 0.15625 + 2 * 2.78125 = 5.71875
                    // in.
                    EXPECT_NEAR(got.x0 + c * got.dx, want.x0 + c * want.dx, kHundredthMm) << e.product << " " << r << c;
                    EXPECT_NEAR(got.y0 + r * got.dy, want.y0 + r * want.dy, kHundredthMm) << e.product << " " << r << c;
                }
        }
    }
}
