#include "data/table/CellTextBlocks.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

// Cells made in shared blocks must behave as ordinary strings: equal to their text,
// zero-terminated, independent when changed, and alive as long as any copy is.
TEST(CellTextBlocks, CellsBehaveAsOrdinaryStrings)
{
    QStringList copies;
    QString widened;
    {
        CellTextBlocks blocks(8); // small blocks so a few cells span several
        std::vector<QString> cells;
        const char16_t *texts[] = {u"abc", u"", u"de", u"fghij", u"k", u"a text longer than one block"};
        for (const char16_t *t : texts)
            cells.push_back(blocks.make(QStringView(t)));
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i], QStringView(texts[i]));
            EXPECT_EQ(cells[i].utf16()[cells[i].size()], 0u) << i;
        }
        EXPECT_FALSE(cells[1].isNull());
        EXPECT_TRUE(blocks.make(QStringView()).isNull());

        // Changing a cell leaves its neighbours in the same block alone.
        cells[0].append(u"XYZ");
        cells[2][0] = u'Q';
        cells[3].prepend(u"<<");
        EXPECT_EQ(cells[0], u"abcXYZ");
        EXPECT_EQ(cells[2], u"Qe");
        EXPECT_EQ(cells[3], u"<<fghij");
        EXPECT_EQ(cells[4], u"k");

        copies << cells[4] << cells[5];
        widened = cells[4];
    } // the maker and the other cells are gone; the copies hold their blocks

    EXPECT_EQ(copies, QStringList({QStringLiteral("k"), QStringLiteral("a text longer than one block")}));
    // Now the only owner of its block: it may grow there, over text nobody holds.
    copies[0].clear();
    widened.append(QStringLiteral("+more text than the block had room for"));
    widened.squeeze();
    EXPECT_EQ(widened, u"k+more text than the block had room for");
}
