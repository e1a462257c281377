// The merge of a record into a cell: value texts of column lists, the cut at 255
// characters, counter tokens, and what each element shows in a cell (never written into it).
#include "PrintTestSupport.h"
#include "elements/CDBImage.h"
#include "printing/RecordMerge.h"

#include <gtest/gtest.h>

using namespace RecordMerge;

TEST(PrintMergeValueText, ColumnsJoinedByOneBlankSkippingBlankStarts)
{
    DataTable t;
    t.columnCount = 11;
    t.rows.push_back(QStringList(11, QStringLiteral("h")));
    QStringList rec(11);
    rec[1] = QStringLiteral("one");
    rec[2] = QStringLiteral("two");
    rec[10] = QStringLiteral("ten");
    t.rows.push_back(rec);
    QStringList blankFirst = rec;
    blankFirst[1] = QString();
    t.rows.push_back(blankFirst);
    QStringList padded = rec;
    padded[1] = QStringLiteral("  one ");
    t.rows.push_back(padded);

    struct Case {
        const char *list;
        int record;
        const char *text;
    } cases[] = {
        {"1-10-2", 0, "one ten two"},
        {"1-10-2", 1, "ten two"},     // an empty first value adds no blank
        {"1-10-2", 2, "one ten two"}, // the text so far is trimmed before each value
        {"2", 0, "two"},
        {"1-99", 0, "one "}, // a column the table lacks is empty: only its blank
        {"1-10-2", 7, ""},   // no such record
    };
    for (const Case &c : cases)
        EXPECT_EQ(valueText(QString::fromLatin1(c.list), t, c.record), QString::fromLatin1(c.text)) << c.list;
}

TEST(PrintMergeValueText, CutAt255CharactersNeverInsideASurrogatePair)
{
    const QString plain(300, QLatin1Char('x'));
    EXPECT_EQ(cutValueText(plain).size(), 255);
    EXPECT_EQ(cutValueText(QStringLiteral("short")), QStringLiteral("short"));
    // A character outside the basic plane straddling the cut is dropped whole.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    const QString straddling = QString(254, QLatin1Char('x')) + clef + QStringLiteral("tail");
    const QString cut = cutValueText(straddling);
    EXPECT_EQ(cut, QString(254, QLatin1Char('x')));
    EXPECT_FALSE(cut.back().isHighSurrogate());
}

TEST(PrintMergeCounter, TokensStartAndStep)
{
    struct Case {
        const char *text;
        int counter;
        const char *result;
    } cases[] = {
        {"No. [#num,100,5#]", 0, "No. 100"},
        {"No. [#num,100,5#]", 1, "No. 105"},
        {"No. [#num,100,5#]", 2, "No. 110"},
        {"[#num#] and [#num#]", 3, "4 and 4"}, // every occurrence, the same number
        {"[#num,#]", 0, "1"},                  // an empty start counts from 1
        {"[#num,#]", 2, "3"},
        {"[#num,50#]", 2, "52"},
        {"[#num, 7 , 3 #]", 1, "10"},            // blanks inside the token are ignored
        {"[#num,,10#]", 2, "21"},                // empty start, step 10
        {"[#NUM#]", 5, "[#NUM#]"},               // capitals are detected but there is no token to replace
        {"a #] then [#num#]", 0, "a #] then 1"}, // a stray end before the token
        {"plain", 4, "plain"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(applyCounter(QString::fromLatin1(c.text), c.counter), QString::fromLatin1(c.result)) << c.text;

    EXPECT_TRUE(hasCounterToken(QStringLiteral("x [#Num#]")));
    EXPECT_TRUE(hasCounterToken(QStringLiteral("[# num , 4#]")));
    EXPECT_FALSE(hasCounterToken(QStringLiteral("[#number#]")));
}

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
