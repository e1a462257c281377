// The property sheet's edit as a document operation: which pages an element gets, what its
// values are, and how writing them back makes one undoable step.
#include "document/CVellixDoc.h"
#include "document/ElementProperties.h"
#include "elements/ElementRegistry.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// The default corners give a box 100 wide and 60 high. read() passes the document's current data
// table, so a data source has to be set before the properties of a database text are read.
struct PropertiesFixture : ::testing::Test {
    CVellixDoc doc;
    CElement *add(int16_t kind, QPoint a = {20, 30}, QPoint b = {120, 90})
    {
        return doc.addElement(createElement(kind, a, b));
    }
    ElementProperties read(const CElement *e) const { return readProperties(*e, doc.dataTable()); }
};
} // namespace

TEST(PropertyPages, EachKindGetsItsPageSet)
{
    EXPECT_EQ(propertyPagesFor(ElementKind::Unknown), PropertyPages::Blank);
    for (const ElementClassInfo &cls : elementClasses()) {
        // Whatever is not a line, text, database text or barcode is expected to get the shape
        // pages. A newly registered class with pages of its own needs a branch here.
        const PropertyPages expected = cls.kind == ElementKind::Line ? PropertyPages::Line
                                       : cls.kind == ElementKind::Text || cls.kind == ElementKind::DbText
                                           ? PropertyPages::Text
                                       : cls.kind == ElementKind::Barcode ? PropertyPages::Barcode
                                                                          : PropertyPages::Shape;
        EXPECT_EQ(propertyPagesFor(cls.kind), expected) << cls.name;
    }
}

TEST_F(PropertiesFixture, ShapeValuesAreOneStepAndUndoGivesThemBack)
{
    CElement *e = add(ElementKind::Rectangle);
    // A copy from before the edit, because applyProperties changes e itself and leaves nothing to
    // compare the undo with.
    const ElementPtr before = e->Clone();
    ElementProperties p = read(e);
    EXPECT_EQ(p.width, 100);
    EXPECT_EQ(p.height, 60);
    // Left 5 and width 40 put the right edge at 45. Top and height are not touched, so the box
    // still runs from 30 to 90 vertically.
    p.left = 5;
    p.width = 40;
    p.fillColor = 0xFFFF0000;
    p.fillStyle = 7;
    p.angle = 30;
    QSignalSpy redraws(&doc, &CVellixDoc::updated);
    ASSERT_TRUE(doc.applyProperties(e, p));
    EXPECT_EQ(redraws.size(), 1);
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(e->GetBounds(), (DocRect{5, 30, 45, 90}));
    EXPECT_EQ(e->m_fillColor, 0xFFFF0000);
    EXPECT_EQ(e->m_fillStyle, 7);
    EXPECT_EQ(e->m_angle, 30);

    doc.undo();
    // Fetched again after the undo, as e is not relied on to be the object now in the design.
    const CElement *restored = doc.elementAt(0);
    EXPECT_EQ(restored->GetBounds(), before->GetBounds());
    EXPECT_EQ(restored->m_fillColor, before->m_fillColor);
    EXPECT_FALSE(doc.canUndo()) << "the apply was exactly one step";
}

TEST_F(PropertiesFixture, ValuesThatChangeNothingMakeNoStep)
{
    CElement *e = add(ElementKind::Circle);
    QSignalSpy redraws(&doc, &CVellixDoc::updated);
    // The values just read go straight back, so reading and writing must agree exactly. A value
    // altered on the way would show up as a step.
    EXPECT_FALSE(doc.applyProperties(e, read(e)));
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(redraws.size(), 0);
}

TEST_F(PropertiesFixture, TheLockAloneIsNoStepAndLeavesTheDesignUnmodified)
{
    CElement *e = add(ElementKind::Rectangle);
    ElementProperties p = read(e);
    p.locked = 1;
    // True means that something was changed, not that there is a step to undo: the lock is set,
    // yet history and modified flag stay as they were.
    EXPECT_TRUE(doc.applyProperties(e, p));
    EXPECT_EQ(e->m_locked, 1);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.isModified());
}

TEST_F(PropertiesFixture, AnElementOutsideTheDesignIsLeftAlone)
{
    // Owned by the test and never added to the document. Its changed width must be refused, and a
    // null element gets the same answer.
    ElementPtr loose = createElement(ElementKind::Rectangle, {0, 0}, {10, 10});
    ElementProperties p = read(loose.get());
    p.width = 50;
    EXPECT_FALSE(doc.applyProperties(loose.get(), p));
    EXPECT_FALSE(doc.applyProperties(nullptr, p));
    EXPECT_EQ(loose->GetBounds().width(), 10);
}

TEST_F(PropertiesFixture, ALineIsStoredWithItsCornersInOrder)
{
    CElement *e = add(ElementKind::Line, {10, 10}, {100, 10});
    ElementProperties p = read(e);
    EXPECT_EQ(p.pages, PropertyPages::Line);
    // Both pairs are given the wrong way round: 200 to 50 across and 40 to 20 down. They are
    // stored as 50 to 200 and 20 to 40, while the direction stays the 3 that was entered and is
    // not turned with the corners.
    p.left = 200;
    p.right = 50;
    p.top = 40;
    p.bottom = 20;
    p.lineDirection = 3;
    p.lineWidth = 4;
    ASSERT_TRUE(doc.applyProperties(e, p));
    EXPECT_EQ(e->GetBounds(), (DocRect{50, 20, 200, 40}));
    EXPECT_EQ(e->m_lineDirection, 3);
    EXPECT_EQ(e->m_lineWidth, 4);
}

TEST_F(PropertiesFixture, TextValuesIncludingTheFont)
{
    CElement *e = add(ElementKind::Text);
    ElementProperties p = read(e);
    // Longer than an element may hold, so applying the values must cut it to kMaxElementText.
    p.text = QString(300, QLatin1Char('x'));
    p.font.faceName = QStringLiteral("DejaVu Sans");
    p.font.height = 16;
    p.font.weight = 700;
    p.textColor = 0xFF0000FF;
    p.verticalText = 1;
    p.hAlign = 2;
    ASSERT_TRUE(doc.applyProperties(e, p));
    EXPECT_EQ(e->m_text.size(), kMaxElementText);
    EXPECT_EQ(e->m_font.faceName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(e->m_font.height, 16);
    EXPECT_EQ(e->m_font.weight, 700);
    EXPECT_EQ(e->m_textColor, 0xFF0000FFu);
    EXPECT_EQ(e->m_verticalText, 1);
    EXPECT_EQ(e->m_hAlign, 2);
}

TEST_F(PropertiesFixture, DatabaseTextShowsTheChosenFieldAndAMergedOneKeepsItsColumns)
{
    DataTable table;
    // The first row supplies the field names, so Name is field 0 and City is field 1.
    table.rows = {{QStringLiteral("Name"), QStringLiteral("City")}, {QStringLiteral("Ann"), QStringLiteral("Oslo")}};
    table.columnCount = 2;
    doc.setDataSource(QStringLiteral("type=delimitedtext::file=x.csv"), table);

    CElement *single = add(ElementKind::DbText);
    single->m_columnList = QStringLiteral("0");
    ElementProperties p = read(single);
    EXPECT_EQ(p.fieldNames, (QStringList{QStringLiteral("Name"), QStringLiteral("City")}));
    EXPECT_EQ(p.dataField, 0);
    // Choosing another field rewrites two things together: the column list becomes "1" and the
    // shown text is built from the field's name as <<City>>.
    p.dataField = 1;
    ASSERT_TRUE(doc.applyProperties(single, p));
    EXPECT_EQ(single->m_columnList, QStringLiteral("1"));
    EXPECT_EQ(single->m_text, QStringLiteral("<<City>>"));

    CElement *merged = add(ElementKind::DbText);
    merged->m_columnList = QStringLiteral("0-1");
    merged->m_text = QStringLiteral("<<Name>>+<<City>>");
    ElementProperties m = read(merged);
    // The list "0-1" names two columns, which no single field can stand for, so the field reads as
    // -1.
    EXPECT_EQ(m.dataField, -1);
    // Only the font changes while dataField is still -1. That value must leave columns and text
    // alone, or changing the font of a merged text would lose its columns.
    m.font.underline = 1;
    ASSERT_TRUE(doc.applyProperties(merged, m));
    EXPECT_EQ(merged->m_columnList, QStringLiteral("0-1"));
    EXPECT_EQ(merged->m_text, QStringLiteral("<<Name>>+<<City>>"));
    EXPECT_EQ(merged->m_font.underline, 1);
}
