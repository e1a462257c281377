#include "DataTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace datatest;

namespace {
QString memberList() { return fixture("excel", "member_list_libreoffice.xlsx"); }

unsigned long queryError(const QString &query, QString *text = nullptr)
{
    CADODatabase db;
    EXPECT_TRUE(db.OpenConnection(ConnectionString::forExcel(memberList(), QString())));
    CADORecordset rs(&db);
    EXPECT_FALSE(rs.OpenQuery(query)) << query.toStdString();
    if (text)
        *text = rs.LastErrorText();
    return rs.LastErrorCode();
}
} // namespace

TEST(QuerySafety, OnlyReadingIsAllowed)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside.db"));
    const struct {
        QString query;
        unsigned long code;
    } cases[] = {
        {QStringLiteral("SELECT * FROM [Member List$]; DELETE FROM [Member List$]"), SourceErrorCode::PermissionDenied},
        {QStringLiteral("SELECT 1; SELECT 2"), SourceErrorCode::PermissionDenied},
        {QStringLiteral("ATTACH DATABASE '%1' AS x").arg(outside), SourceErrorCode::PermissionDenied},
        {QStringLiteral("SELECT * FROM pragma_database_list"), SourceErrorCode::PermissionDenied},
        {QStringLiteral("SELECT load_extension('/tmp/evil.so')"), SourceErrorCode::PermissionDenied},
        {QStringLiteral("SELECT readfile('/etc/passwd')"), SourceErrorCode::CommandError},
        {QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c"),
         SourceErrorCode::PermissionDenied},
        {QStringLiteral("SELECT * FROM [No such sheet$]"), SourceErrorCode::NoSuchTable},
        {QStringLiteral("SELECT FROM WHERE"), SourceErrorCode::CommandError},
    };
    for (const auto &c : cases)
        EXPECT_EQ(queryError(c.query), c.code) << c.query.toStdString();
    EXPECT_FALSE(QFile::exists(outside));
}

TEST(QuerySafety, RefusedStatementsReachTheUserAsQueryErrors)
{
    const QString query = QStringLiteral("SELECT * FROM [Member List$]; DROP TABLE [Member List$]");
    const Loaded r = load(excelDescriptor(memberList(), query));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0], QStringLiteral("Query = ") + query +
                                 QStringLiteral("\nCADORecordset Error\n\tCode = 80040e09\n\tCode meaning = IDispatch "
                                                "error #3081\n\tSource = SQLite\n\tDescription = Only a single SELECT "
                                                "statement can be run.\n"));
    // The sheet is still whole afterwards.
    const Loaded again = load(excelDescriptor(memberList(), QStringLiteral("SELECT * FROM [Member List$]")));
    EXPECT_EQ(again.table.rowCount(), 21);
}

TEST(QuerySafety, ATrailingSemicolonIsStillOneStatement)
{
    const Loaded r = load(excelDescriptor(memberList(), QStringLiteral("SELECT Name FROM [Member List$];  ")));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.table.rowCount(), 21);
}

TEST(QuerySafety, ErrorCodeMeanings)
{
    EXPECT_EQ(errorCodeMeaning(0x80004005), QStringLiteral("Unspecified error"));
    EXPECT_EQ(errorCodeMeaning(0x80040E14), QStringLiteral("IDispatch error #3092"));
    EXPECT_EQ(errorCodeMeaning(0x80040200), QStringLiteral("IDispatch error #0"));
    EXPECT_EQ(errorCodeMeaning(0x800401FF), QStringLiteral("Unknown error 0x800401FF"));
}
