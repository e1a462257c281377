// Finding stock rows by text, paper and shape, in listed order, and the sheet preview's geometry.
#include "setup/StockFinder.h"

#include "StockFixture.h"
#include "setup/SheetPicture.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {
using Paper = StockFinder::Paper;
using Shape = StockFinder::Shape;

std::vector<int> range(int first, int last)
{
    std::vector<int> v(size_t(last - first + 1));
    std::iota(v.begin(), v.end(), first);
    return v;
}

std::vector<int> join(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST(StockFinder, FindsRowsByTextPaperAndShapeInListedOrder)
{
    const StockCatalogue c = StockFixture::catalogue();
    const StockFinder finder(c.forKind(0), 0);
    // Library rows by maker (in any letter case) and part, numbers by value, after the built-in.
    const std::vector<int> library{30, 27, 28, 26, 29, 24, 25, 23, 22, 21};
    struct Case {
        const char *text;
        Paper paper;
        Shape shape;
        std::vector<int> rows;
    } cases[] = {
        {"", Paper::All, Shape::All, join(range(0, 20), library)},
        {"L7160", Paper::All, Shape::All, {22}},
        {"l7160", Paper::All, Shape::All, {22}},
        // Anywhere in the name: the built-in "Similar to Avery 5160" and the part 15160 too.
        {"5160", Paper::All, Shape::All, {0, 24, 23}},
        {"  AVERY   8160 ", Paper::All, Shape::All, {25}},
        {"avery 5160", Paper::All, Shape::All, {0, 24, 23}},
        // Description and categories.
        {"mailing", Paper::All, Shape::All, {22}},
        {"business card", Paper::All, Shape::All, {30}},
        {"media", Paper::All, Shape::All, {27}},
        {"nothing like it", Paper::All, Shape::All, {}},
        // Words never match across the name and the description.
        {"5160: 2.63 x 1.00 Address", Paper::All, Shape::All, {24, 23}},
        {"1.00address", Paper::All, Shape::All, {}},
        // A4 within a millimetre, also landscape; 1.5 mm off is another paper; a roll is Other.
        {"", Paper::A4, Shape::All, {26, 22, 21}},
        {"", Paper::Letter, Shape::All, join(range(0, 20), {27, 24, 25, 23})},
        {"", Paper::Other, Shape::All, {30, 28, 29}},
        {"", Paper::All, Shape::Round, {26}},
        {"", Paper::All, Shape::Oval, {28}},
        {"", Paper::All, Shape::CD, {27}},
        {"acme", Paper::All, Shape::Rectangle, {30, 29}},
        {"avery", Paper::A4, Shape::Rectangle, {22}},
        {"L7160", Paper::Letter, Shape::All, {}},
    };
    for (const Case &k : cases)
        EXPECT_EQ(finder.find({QString::fromUtf8(k.text), k.paper, k.shape}), k.rows)
            << k.text << " paper " << int(k.paper) << " shape " << int(k.shape);
}

TEST(StockFinder, PaperOfKindsWithoutSheetsIsTheRowsOwnSize)
{
    const StockCatalogue c = StockCatalogue::builtIn();
    const StockFinder papers(c.forKind(5), 5);
    EXPECT_EQ(papers.find({{}, Paper::A4, Shape::All}), (std::vector<int>{1, 5}));
    EXPECT_EQ(papers.find({{}, Paper::Letter, Shape::All}), (std::vector<int>{0, 4}));
    EXPECT_EQ(papers.find({{}, Paper::Other, Shape::All}), (std::vector<int>{2, 3, 6, 7}));
    // An envelope is its own sheet: never on Letter.
    const StockFinder envelopes(c.forKind(2), 2);
    EXPECT_TRUE(envelopes.find({{}, Paper::Letter, Shape::All}).empty());
    EXPECT_EQ(envelopes.find({QStringLiteral("#10"), Paper::Other, Shape::All}), std::vector<int>{1});

    const StockGeometry envelope = StockCatalogue::sheetOf(c.forKind(2)[1], 2);
    EXPECT_EQ(envelope.paperInches, QSizeF(9.5, 4.13));
    ASSERT_EQ(envelope.cellCount(), 1);
    EXPECT_EQ(envelope.grids.front().x0, 0);
    // A label row keeps its sheet layout, on Letter.
    const StockGeometry label = StockCatalogue::sheetOf(c.forKind(0)[0], 0);
    EXPECT_EQ(label.cellCount(), 30);
    EXPECT_EQ(label.paperInches, QSizeF(8.5, 11));
}

TEST(SheetPicture, PaperFitsTheBoxCentredWithEveryCellInPlace)
{
    StockGeometry g;
    g.labelWidth = 2;
    g.labelHeight = 1;
    g.paperInches = QSizeF(8.5, 11);
    g.grids = {{2, 3, 0.5, 1, 3, 1.5}, {1, 1, 6, 9, 0, 0}};
    // 20 pixels an inch: the height fills the box, the width is centred in its 200 pixels.
    const SheetPicture p = SheetPicture::of(g, QRectF(10, 10, 200, 220));
    EXPECT_DOUBLE_EQ(p.scale, 20);
    EXPECT_EQ(p.paper, QRectF(25, 10, 170, 220));
    const std::vector<QRectF> cells{{35, 30, 40, 20}, {95, 30, 40, 20}, {35, 60, 40, 20},  {95, 60, 40, 20},
                                    {35, 90, 40, 20}, {95, 90, 40, 20}, {145, 190, 40, 20}};
    EXPECT_EQ(p.cells, cells);
    EXPECT_FALSE(p.elliptic);

    // A CD on landscape paper: the width fills the box; discs with their hole.
    g.shape = LabelShape::Disc;
    g.labelWidth = g.labelHeight = 4;
    g.holeDiameter = 1.5;
    g.paperInches = QSizeF(11, 8.5);
    g.grids = {{2, 1, 1, 2, 5, 0}};
    const SheetPicture cd = SheetPicture::of(g, QRectF(0, 0, 110, 110));
    EXPECT_DOUBLE_EQ(cd.scale, 10);
    EXPECT_EQ(cd.paper, QRectF(0, 12.5, 110, 85));
    EXPECT_EQ(cd.cells, (std::vector<QRectF>{{10, 32.5, 40, 40}, {60, 32.5, 40, 40}}));
    EXPECT_FALSE(cd.elliptic);
    EXPECT_DOUBLE_EQ(cd.discDiameter, 40);
    EXPECT_DOUBLE_EQ(cd.holeDiameter, 15);
    // A disc cut to a card: the cell is the card, the disc its full diameter.
    g.labelWidth = 2.5;
    EXPECT_DOUBLE_EQ(SheetPicture::of(g, QRectF(0, 0, 110, 110)).discDiameter, 40);
    g.shape = LabelShape::Ellipse;
    EXPECT_TRUE(SheetPicture::of(g, QRectF(0, 0, 110, 110)).elliptic);
    EXPECT_EQ(SheetPicture::of(g, QRectF(0, 0, 110, 110)).discDiameter, 0);

    g.paperInches = QSizeF();
    EXPECT_TRUE(SheetPicture::of(g, QRectF(0, 0, 110, 110)).cells.empty());
}
