// Bold, italics and underline of the selected texts, and merging database texts.
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"

#include <gtest/gtest.h>

namespace {
struct TextEditFixture : ::testing::Test {
    CVellixDoc doc; // 400 units wide

    // Text and columns are set directly on the element after it is added, so preparing a test
    // takes no undo step.
    CElement *add(int16_t kind, DocRect r, const QString &text = {}, const QString &columns = {})
    {
        CElement *e = doc.addElement(createElement(kind, {r.left, r.top}, {r.right, r.bottom}));
        e->m_text = text;
        e->m_columnList = columns;
        return e;
    }
    // Calls select from the end of the list to its start, so the element named first is the last
    // one handed to the document. The tests depend on this: the text named first decides the
    // reported style, and it is the one that takes in the others in a merge.
    void selectInClickOrder(std::initializer_list<CElement *> order)
    {
        doc.clearSelection();
        std::vector<CElement *> v(order);
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            doc.select(*it);
    }
};
} // namespace

TEST_F(TextEditFixture, StylesChangeOnlyTextsAndReportTheLastTextsState)
{
    CElement *plain = add(ElementKind::Text, {0, 0, 80, 30}, QStringLiteral("a"));
    CElement *heavy = add(ElementKind::Text, {0, 40, 80, 70}, QStringLiteral("b"));
    CElement *shape = add(ElementKind::Rectangle, {100, 0, 150, 50});
    CElement *data = add(ElementKind::DbText, {100, 60, 200, 90}, QStringLiteral("<<x>>"), QStringLiteral("0"));
    plain->m_font.weight = 400;
    heavy->m_font.weight = 900; // not the bold weight: becomes bold
    // Copies to compare with later: both elements are selected along with the texts, but their
    // fonts must not change.
    const LogFont shapeFont = shape->m_font, dataFont = data->m_font;
    selectInClickOrder({heavy, shape, data, plain});

    ASSERT_TRUE(doc.selectionHasStyledText());
    // Only 700 counts as bold. So 400 and 900 both become 700 at the first toggle, and the second
    // one takes plain back to 400.
    EXPECT_EQ(doc.toggleFontStyle(CVellixDoc::FontStyle::Bold), std::optional<bool>(true));
    EXPECT_EQ(plain->m_font.weight, 700);
    EXPECT_EQ(heavy->m_font.weight, 700);
    EXPECT_EQ(doc.toggleFontStyle(CVellixDoc::FontStyle::Bold), std::optional<bool>(false));
    EXPECT_EQ(plain->m_font.weight, 400);

    // Now the two texts differ. Each one flips by itself: plain goes from 0 to 1 and heavy from 1
    // to 0, and the false that comes back is heavy's.
    heavy->m_font.italic = 1;
    // The state follows the text changed last: the one selected first.
    EXPECT_EQ(doc.toggleFontStyle(CVellixDoc::FontStyle::Italic), std::optional<bool>(false));
    EXPECT_EQ(plain->m_font.italic, 1);
    EXPECT_EQ(doc.toggleFontStyle(CVellixDoc::FontStyle::Underline), std::optional<bool>(true));
    EXPECT_EQ(shape->m_font, shapeFont);
    EXPECT_EQ(data->m_font, dataFont);

    // Takes back the underline alone, because each toggle is a step of its own.
    doc.undo();
    EXPECT_EQ(doc.elementAt(0)->m_font.underline, 0);
}

TEST_F(TextEditFixture, NoTextSelectedMeansNoStep)
{
    doc.select(add(ElementKind::Rectangle, {0, 0, 10, 10}));
    add(ElementKind::Rectangle, {0, 0, 10, 10});
    // An empty result, not false: false would mean that a text was changed and the style is now
    // off.
    EXPECT_FALSE(doc.toggleFontStyle(CVellixDoc::FontStyle::Bold).has_value());
    EXPECT_FALSE(doc.canUndo());
}

TEST_F(TextEditFixture, MergingJoinsColumnListsInSelectionOrder)
{
    CElement *first = add(ElementKind::DbText, {10, 10, 110, 40}, QStringLiteral("<<First>>"), QStringLiteral("0"));
    CElement *last = add(ElementKind::DbText, {10, 50, 90, 80}, QStringLiteral("<<Last>>"), QStringLiteral("2-3"));
    CElement *city = add(ElementKind::DbText, {10, 90, 70, 120}, QStringLiteral("<<City>>"), QStringLiteral("5"));
    // The order decides both results: the lists "0", "2-3" and "5" are joined with dashes to
    // "0-2-3-5", and the texts with plus signs.
    selectInClickOrder({first, last, city});
    ASSERT_TRUE(doc.canMergeSelection());

    ASSERT_TRUE(doc.mergeSelectedTexts());
    ASSERT_EQ(doc.elementCount(), 1);
    // The text named first is the one that survives, as the same object. It keeps its place and
    // height and grows to the right.
    EXPECT_EQ(doc.elementAt(0), first);
    EXPECT_EQ(first->m_columnList, QStringLiteral("0-2-3-5"));
    EXPECT_EQ(first->m_text, QStringLiteral("<<First>>+<<Last>>+<<City>>"));
    EXPECT_EQ(first->GetBounds(), (DocRect{10, 10, 250, 40})); // 100 + 80 + 60 wide
    EXPECT_TRUE(doc.selection().empty());

    // One undo brings back the two removed texts and also the first one's own column list.
    doc.undo();
    EXPECT_EQ(doc.elementCount(), 3);
    EXPECT_EQ(doc.elementAt(0)->m_columnList, QStringLiteral("0"));
}

TEST_F(TextEditFixture, MergingStaysOnThePageAndKeepsLockedTexts)
{
    // 80 and 140 wide, so the merged text would run from 300 to 520. It is cut at the page's right
    // edge, 400.
    CElement *a = add(ElementKind::DbText, {300, 10, 380, 40}, QStringLiteral("<<A>>"), QStringLiteral("1"));
    CElement *b = add(ElementKind::DbText, {10, 50, 150, 80}, QStringLiteral("<<B>>"), QStringLiteral("4"));
    // The lock keeps b from being removed, but its column still goes into the merged list.
    b->m_locked = 1;
    selectInClickOrder({a, b});
    ASSERT_TRUE(doc.mergeSelectedTexts());
    EXPECT_EQ(a->GetBounds().right, 400);
    EXPECT_EQ(a->m_columnList, QStringLiteral("1-4"));
    EXPECT_EQ(doc.elementCount(), 2); // the locked text stays where it is
}

TEST_F(TextEditFixture, OnlyTwoOrMoreDatabaseTextsMerge)
{
    CElement *data = add(ElementKind::DbText, {0, 0, 50, 20}, {}, QStringLiteral("0"));
    CElement *text = add(ElementKind::Text, {0, 30, 50, 50});
    selectInClickOrder({data});
    EXPECT_FALSE(doc.canMergeSelection());
    // A single plain text in the selection rules out the merge; it is not skipped. The refused
    // merge takes no step and removes nothing.
    selectInClickOrder({data, text});
    EXPECT_FALSE(doc.canMergeSelection());
    EXPECT_FALSE(doc.mergeSelectedTexts());
    EXPECT_FALSE(doc.canUndo());
    EXPECT_EQ(doc.elementCount(), 2);
}

// The 255-character cut of a pasted text never leaves half of an emoji.
TEST_F(TextEditFixture, PastedTextIsCutOnACharacterBoundary)
{
    // This character lies outside the basic plane, so a QString stores it as two units, and a cut
    // between them would leave half of it.
    const QString emoji = QString::fromUtf8("\U0001F600");
    // With 254 x the emoji fills units 255 and 256, so a cut at 255 would split it and it goes
    // altogether. With 253 x it ends exactly at 255 and stays, and only the y is lost.
    const struct {
        QString text;
        QString kept;
    } cases[] = {
        {QString(254, QLatin1Char('x')) + emoji + QLatin1Char('y'), QString(254, QLatin1Char('x'))},
        {QString(253, QLatin1Char('x')) + emoji + QLatin1Char('y'), QString(253, QLatin1Char('x')) + emoji},
    };
    for (const auto &c : cases) {
        const CElement *e = doc.pasteText(c.text);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_text, c.kept);
    }
}
