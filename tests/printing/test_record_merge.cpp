// The merge of a record into a cell: what each element shows in a cell (never written into
// it) and which texts take the counter.
#include "PrintTestSupport.h"
#include "elements/CDBImage.h"
#include "printing/RecordMerge.h"

#include <gtest/gtest.h>

using namespace RecordMerge;

namespace {
// The drawing context of a print cell holding record `record`.
DrawContext printCell(const DataTable &table, int record, int counter)
{
    DrawContext cell;
    cell.table = &table;
    cell.record = record;
    cell.counter = counter;
    return cell;
}
} // namespace

TEST(PrintMergeCell, ElementsShowTheRecordAndStayAsTheyAre)
{
    CVellixDoc doc;
    PrintTest::makeLabel(doc, 3);
    CDbText *db = PrintTest::addDbText(doc, QStringLiteral("0-3"));
    CText *counter = PrintTest::addText(doc, QStringLiteral("#[#num,10,2#]"));
    auto picture = std::make_unique<CDBImage>();
    picture->AddPicturePath(QStringLiteral("a.png"));
    picture->AddPicturePath(QStringLiteral("b.png"));
    CDBImage *listPicture = static_cast<CDBImage *>(doc.addElement(std::move(picture)));
    auto columnPicture = std::make_unique<CDBImage>();
    columnPicture->m_fromColumn = 1;
    columnPicture->m_column = QStringLiteral("2");
    columnPicture->m_currentFileName = QStringLiteral("first.png");
    CDBImage *fromColumn = static_cast<CDBImage *>(doc.addElement(std::move(columnPicture)));

    int next = 7;
    for (const ElementPtr &e : doc.elements())
        next = counterAfter(*e, printCell(doc.dataTable(), 1, next));
    EXPECT_EQ(next, 8); // one counter element
    const DrawContext cell = printCell(doc.dataTable(), 1, 7);
    EXPECT_EQ(shownText(*db, cell), QStringLiteral("N2 Z2"));
    EXPECT_EQ(shownText(*counter, cell), QStringLiteral("#24"));
    EXPECT_EQ(listPicture->fileToDraw(cell), QStringLiteral("b.png"));
    EXPECT_EQ(fromColumn->fileToDraw(cell), QStringLiteral("C2"));
    // Nothing was written into the elements: the design shows what it showed.
    EXPECT_EQ(db->m_text, QStringLiteral("<<Name>>"));
    EXPECT_EQ(shownText(*db, DrawContext{}), QStringLiteral("<<Name>>"));
    EXPECT_EQ(counter->m_text, QStringLiteral("#[#num,10,2#]"));
    EXPECT_EQ(shownText(*counter, DrawContext{}), QStringLiteral("#[#num,10,2#]")) << "counters count in print cells";
    EXPECT_EQ(listPicture->fileToDraw(), QStringLiteral("a.png"));
    EXPECT_EQ(fromColumn->fileToDraw(), QStringLiteral("first.png"));
    EXPECT_EQ(db->m_kind, ElementKind::DbText);

    // Beyond the last record a database text keeps its own text and a column picture its file;
    // the list picture's index goes on past its list.
    const DrawContext beyond = printCell(doc.dataTable(), 3, 0);
    EXPECT_EQ(shownText(*db, beyond), QStringLiteral("<<Name>>"));
    EXPECT_EQ(fromColumn->fileToDraw(beyond), QStringLiteral("first.png"));
    EXPECT_FALSE(listPicture->fileToDraw(beyond).has_value());
}

TEST(PrintMergeCounter, OnlyTheDesignsOwnTextTakesTheCounter)
{
    DataTable table;
    table.columnCount = 1;
    table.rows = {{QStringLiteral("Price")}, {QStringLiteral("price [#num#] each")}};
    CDbText price;
    price.m_columnList = QStringLiteral("0");
    price.m_text = QStringLiteral("<<Price>> [#num#]");
    CText own;
    own.m_text = QStringLiteral("No. [#num#]");

    // A value from the record prints as it stands and takes no number.
    const DrawContext cell = printCell(table, 0, 4);
    EXPECT_EQ(shownText(price, cell), QStringLiteral("price [#num#] each"));
    EXPECT_EQ(counterAfter(price, cell), 4);
    EXPECT_EQ(shownText(own, cell), QStringLiteral("No. 5"));
    EXPECT_EQ(counterAfter(own, cell), 5);
    // Past the last record the database text shows its own text, whose token counts.
    const DrawContext beyond = printCell(table, 1, 4);
    EXPECT_EQ(shownText(price, beyond), QStringLiteral("<<Price>> 5"));
    EXPECT_EQ(counterAfter(price, beyond), 5);
}
