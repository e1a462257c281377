/*
 * Checks the two steps of changing a design's size. PublicationSize::accept turns the dialog's
 * choice and raw texts into a size in hundredths of an inch, or gives no size and one message;
 * PublicationSize::change then scales a document to such a size. The first step runs from a table
 * with the messages read back from a RecordingPrompt, the second on documents built in memory
 * whose element bounds are compared afterwards.
 */
#include "setup/PublicationSize.h"

#include "SetupTestSupport.h"
#include "platform/IPrompt.h"
#include "setup/NewPublication.h"

#include <gtest/gtest.h>

TEST(PublicationSize, OkRulesInterchangeOrTakeTheNewSizeWithinItsRange)
{
    // The range is 5 to 2500 hundredths of an inch, and fractions are cut off, not rounded: 10 cm
    // is 393.7 and gives 393, 0.13 cm is 5.1 and passes as 5, 0.12 cm is 4.7 and is refused.
    struct Case {
        bool interchange;
        const char *w, *h;
        bool cm;
        QSize expected; // empty: refused
    } cases[] = {
        {true, "abc", "", false, QSize(200, 400)}, // the edits do not matter
        {false, "10", "10", true, QSize(393, 393)},
        {false, "25", "25", false, QSize(2500, 2500)},
        {false, "0.05", "0.05", false, QSize(5, 5)},
        {false, "25.5", "1", false, QSize()},
        {false, "0.04", "1", false, QSize()},
        {false, "63.5", "0.13", true, QSize(2500, 5)},
        {false, "63.6", "1", true, QSize()},
        {false, "0.12", "1", true, QSize()},
        {false, "", "1", false, QSize()},
    };
    for (const Case &k : cases) {
        // A new prompt for each row, so that texts() holds that row's messages alone.
        RecordingPrompt p;
        ScopedPrompt scope(p);
        const std::optional<QSize> size = PublicationSize::accept(
            QSize(400, 200), k.interchange, QString::fromLatin1(k.w), QString::fromLatin1(k.h), k.cm);
        if (k.expected.isEmpty()) {
            EXPECT_FALSE(size) << k.w << " x " << k.h;
            EXPECT_EQ(p.texts(), QStringList{NewPublication::kSizeRangeMessage});
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences the optional.
            ASSERT_TRUE(size) << k.w << " x " << k.h;
            EXPECT_EQ(*size, k.expected) << k.w << " x " << k.h;
            EXPECT_TRUE(p.texts().isEmpty());
        }
    }
    EXPECT_EQ(PublicationSize::editText(400), QStringLiteral("4.00"));
    EXPECT_EQ(PublicationSize::editText(1169), QStringLiteral("11.69"));
}

TEST(PublicationSize, ChangeScalesEveryElementOfBothSidesWithoutAnUndoStep)
{
    CVellixDoc doc;
    doc.addElement(std::make_unique<CRectangle>(QPoint(10, 20), QPoint(110, 120)));
    CElement *back = doc.addElement(std::make_unique<CRectangle>(QPoint(0, 0), QPoint(400, 200)));
    back->m_side = 2;
    // From 400 x 200 to 200 x 400 halves x and doubles y, so 10, 20, 110, 120 becomes 5, 40, 55,
    // 240.
    PublicationSize::change(doc, QSize(200, 400));
    EXPECT_EQ(doc.pageWidth(), 200);
    EXPECT_EQ(doc.pageHeight(), 400);
    EXPECT_EQ(boundsOf(*doc.elementAt(0)), std::make_tuple(5, 40, 55, 240));
    EXPECT_EQ(boundsOf(*back), std::make_tuple(0, 0, 200, 400));
    EXPECT_TRUE(doc.isModified());
    EXPECT_FALSE(doc.canUndo());
}

TEST(PublicationSize, DesignWithoutSizeOrFarElementsScalesSafely)
{
    CVellixDoc doc;
    doc.setPageSize(0, 200); // a damaged file
    doc.addElement(std::make_unique<CRectangle>(QPoint(10, 20), QPoint(110, 120)));
    // A width of 0 gives no factor to scale by, so the element must keep its bounds.
    PublicationSize::change(doc, QSize(300, 300));
    EXPECT_EQ(boundsOf(*doc.elementAt(0)), std::make_tuple(10, 20, 110, 120));

    CVellixDoc far;
    far.setPageSize(5, 5);
    far.addElement(std::make_unique<CRectangle>(QPoint(0, 0), QPoint(2000000000, 10)));
    // The factor is 2500 / 5 = 500, which takes 2000000000 far past 32 bits; the edge has to stop
    // at the largest value instead of wrapping round.
    PublicationSize::change(far, QSize(2500, 5));
    EXPECT_EQ(far.elementAt(0)->GetBounds().right, std::numeric_limits<int32_t>::max());
}
