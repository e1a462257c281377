// The text a record gives an element: value texts of column lists, the cut at 255
// characters, and counter tokens.
#include "data/table/DataTable.h"
#include "data/table/RecordText.h"

#include <gtest/gtest.h>

using namespace RecordText;

TEST(RecordTextValue, ColumnsJoinedByOneBlankSkippingBlankStarts)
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

TEST(RecordTextValue, CutAt255CharactersNeverInsideASurrogatePair)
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

TEST(RecordTextCounter, TokensStartAndStep)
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
