#include "elements/CDBImage.h"

#include <gtest/gtest.h>

// What the view and exports show of a linked picture: the first record.
TEST(LinkedPictureRecord, ShowsTheFirstRecordsFileOrTheListsFirst)
{
    DataTable table;
    table.columnCount = 2;
    table.rows = {{"name", "photo"}, {"Ann", "/pics/ann.png"}, {"Bob", "/pics/bob.png"}};

    CDBImage byColumn;
    byColumn.m_fromColumn = 1;
    byColumn.m_column = QStringLiteral("1");
    byColumn.m_currentPicture = 3;
    byColumn.ShowFirstRecord(table);
    EXPECT_EQ(byColumn.m_currentFileName, QStringLiteral("/pics/ann.png"));
    EXPECT_EQ(byColumn.m_currentPicture, 0);

    byColumn.ShowFirstRecord(DataTable{}); // no data source: no file
    EXPECT_TRUE(byColumn.m_currentFileName.isEmpty());
    EXPECT_FALSE(byColumn.fileToDraw().has_value());

    byColumn.m_column = QStringLiteral("7"); // a column the table does not have
    byColumn.ShowFirstRecord(table);
    EXPECT_TRUE(byColumn.m_currentFileName.isEmpty());

    CDBImage byList;
    byList.AddPicturePath(QStringLiteral("/pics/a.png"));
    byList.AddPicturePath(QStringLiteral("/pics/b.png"));
    byList.m_currentPicture = 1;
    byList.ShowFirstRecord(table);
    EXPECT_EQ(byList.fileToDraw(), QStringLiteral("/pics/a.png"));
}
