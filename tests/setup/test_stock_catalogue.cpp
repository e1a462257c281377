/*
 * Pins down the built-in stock tables and the lookups on them. Each kind from 0 to 3 has its own
 * table, while 4 to 6 share the papers; findLayout searches for an exact size in hundredths of an
 * inch, and append extends a table at run time. Names are compared to the letter, stray quotes and
 * spaces included, so tidying them up in the tables fails here.
 */
#include "setup/StockCatalogue.h"

#include <gtest/gtest.h>

TEST(StockCatalogue, TablesHoldTheirRowsInOrderWithTheNamesAsWritten)
{
    const StockCatalogue c = StockCatalogue::builtIn();
    EXPECT_EQ(c.forKind(0).size(), 21u);
    EXPECT_EQ(c.forKind(1).size(), 6u);
    EXPECT_EQ(c.forKind(2).size(), 11u);
    EXPECT_EQ(c.forKind(3).size(), 6u);
    // Compares addresses, not contents: the three kinds must return the very same table, not
    // copies of it.
    for (int kind : {4, 5, 6})
        EXPECT_EQ(&c.forKind(kind), &c.papers());
    EXPECT_EQ(c.papers().size(), 8u);
    // Kinds outside 0 to 6 give an empty table instead of an access out of range.
    EXPECT_TRUE(c.forKind(7).empty());
    EXPECT_TRUE(c.forKind(-1).empty());

    EXPECT_EQ(c.forKind(0).front().name, QStringLiteral("Address Label: 2.62 x 1.00\" - Similar to Avery 5160"));
    EXPECT_EQ(c.forKind(0).back().name,
              QStringLiteral("QSL Card: 3.50 x 5.50 - vertical (print setting: portrait )\" "));
    EXPECT_EQ(c.forKind(2)[1].name, QStringLiteral("#10 Envelope: 4 1/8 x 9 1/2\" "));
    EXPECT_EQ(c.forKind(2)[3].name, QStringLiteral("#12 Envelope: 4 3/4 x 11\")"));
    EXPECT_EQ(c.papers()[5].name, QStringLiteral("A4 Size(Landscape):  297 x 210 mm "));

    // Values stay the texts they were written as, and read as numbers where needed.
    const StockItem &first = c.forKind(0).front();
    EXPECT_EQ(first.columnGap, QStringLiteral(".14"));
    EXPECT_EQ(first.top, QStringLiteral("0.50"));
    EXPECT_FLOAT_EQ(first.columnGapInches(), 0.14f);
    EXPECT_EQ(first.rowCount(), 10);
    EXPECT_EQ(first.columnCount(), 3);
    EXPECT_EQ(first.sizeCaption(), QStringLiteral(" 2.62 x 1.00\" - Similar to Avery 5160"));
    // The 0.67" folder label carries the 0.54" height.
    EXPECT_EQ(c.forKind(0)[16].height, QStringLiteral("54"));
}

TEST(StockCatalogue, LayoutLookupTakesTheFirstExactSizeOfALabelSheetKind)
{
    // findLayout returns a pointer into this catalogue, so c must outlive every result.
    const StockCatalogue c = StockCatalogue::builtIn();
    struct Case {
        int kind, w, h;
        const char *expected; // nullptr: no layout
    } cases[] = {
        {0, 262, 100, "Address Label: 2.62 x 1.00\" - Similar to Avery 5160"},
        {0, 344, 54, "File Folder Label: 3.44 x 0.54\" - Similar to Avery 6873"},
        {1, 338, 233, "Name Badge: 3.38 x 2.33\" - Similar to Avery 5395"},
        {3, 600, 400, "Postcard: 6.00 x 4.00\" - Similar to Avery 5389"},
        {0, 261, 100, nullptr},
        {0, 338, 233, nullptr}, // a badge size is not a label
        {2, 950, 413, nullptr}, // envelopes are printed one per sheet
        {4, 850, 1100, nullptr},
    };
    // The size must match to the unit: 262 x 100 finds the address label, 261 x 100 finds nothing.
    for (const Case &k : cases) {
        const StockItem *found = c.findLayout(k.kind, k.w, k.h);
        if (!k.expected)
            EXPECT_EQ(found, nullptr) << k.kind << " " << k.w << "x" << k.h;
        else
            EXPECT_EQ(found ? found->name : QString(), QString::fromUtf8(k.expected));
    }
}

TEST(StockCatalogue, AppendedStockComesAfterTheBuiltInRows)
{
    StockCatalogue c = StockCatalogue::builtIn();
    // The row's values are texts like the built-in ones, with width and height in hundredths of an
    // inch, so "250" by "150" is what the lookup of 250 x 150 finds.
    c.append(0, {QStringLiteral("Brand L7160: 2.50 x 1.50"), "250", "150", "7", "3", "0", "0.1", "0.6", "0.3", {}});
    ASSERT_EQ(c.forKind(0).size(), 22u);
    EXPECT_EQ(c.forKind(0).back().name, QStringLiteral("Brand L7160: 2.50 x 1.50"));
    EXPECT_NE(c.findLayout(0, 250, 150), nullptr);
}
