// Data sources that are no files, and queries that run away: a pipe blocked the program in
// open() for ever, a device filled its memory, a query of slow rows ran far past its time
// limit and one of long values past any memory. Each fails with its message instead.
#include "DataTestSupport.h"

#include <QTemporaryDir>
#include <sys/stat.h>

using namespace datatest;

namespace {
QString databaseError(const QString &description)
{
    return QStringLiteral("CADODataBase Error\n\tCode = 80004005\n\tCode meaning = Unspecified error\n\tSource = "
                          "Data access\n\tDescription = ") +
           description + QLatin1Char('\n');
}

QString textFileError(const QString &path, const char *what)
{
    return QStringLiteral("The linked data source file: \n'") + path + QStringLiteral("' \ncould not be opened. \n") +
           QLatin1String(what);
}
} // namespace

TEST(HostileSources, NoFilesAndRunawayQueriesFailWithTheirMessage)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("names.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = QStringLiteral("/dev/zero");
    const QString members = fixture("excel", "member_list_libreoffice.xlsx");
    // Each row one megabyte-sized replace: 20 rows take far longer than the limit below, but
    // are fewer than the steps between two looks at the clock used to be.
    const QString slowRows =
        QStringLiteral("SELECT length(replace(hex(zeroblob(4000000+Len(Name)-Len(Name))), '0', '1')) AS n "
                       "FROM [Member List$]");
    // 8 million characters a record, 20 records: within the value limit and SQLite's heap.
    const QString longValues = QStringLiteral("SELECT hex(zeroblob(4000000+Len(Name)-Len(Name))) FROM [Member List$]");

    const struct {
        const char *name;
        QString descriptor;
        int timeLimitMs;
        bool cancel;
        QString message;
    } cases[] = {
        {"delimited text from a pipe", DataSourceDescriptor::delimitedText(pipe, QStringLiteral(","), true).build(),
         5000, false, textFileError(pipe, "It is a pipe, not a regular file.")},
        {"delimited text from a device", DataSourceDescriptor::delimitedText(device, QStringLiteral(","), true).build(),
         5000, false, textFileError(device, "It is a device, not a regular file.")},
        {"contacts from a pipe", DataSourceDescriptor::vCard(pipe).build(), 5000, false,
         textFileError(pipe, "It is a pipe, not a regular file.")},
        {"a workbook that is a pipe", excelDescriptor(pipe, QStringLiteral("SELECT * FROM [Sheet1$]")), 5000, false,
         databaseError(QStringLiteral("The file '%1' can't be read. It is a pipe, not a regular file.").arg(pipe))},
        {"a database that is a device", accessDescriptor(device, QStringLiteral("SELECT * FROM Names")), 5000, false,
         databaseError(QStringLiteral("The file '/dev/zero' can't be read. It is a device, not a regular file."))},
        {"a folder as workbook", excelDescriptor(dir.path(), QStringLiteral("SELECT * FROM [Sheet1$]")), 5000, false,
         databaseError(
             QStringLiteral("The file '%1' can't be read. It is a folder, not a regular file.").arg(dir.path()))},
        {"slow rows past the time limit", excelDescriptor(members, slowRows), 50, false,
         recordsetErrorText(slowRows, "80040e31", "IDispatch error #3121", "SQLite",
                            QStringLiteral("The query was stopped after 0.05 seconds. Check the query for joins that "
                                           "multiply rows."))},
        {"slow rows cancelled", excelDescriptor(members, slowRows), 60000, true,
         recordsetErrorText(slowRows, "80040e4e", "IDispatch error #3150", "SQLite",
                            QStringLiteral("The query was cancelled."))},
        {"long values in every record", excelDescriptor(members, longValues), 60000, false,
         recordsetErrorText(longValues, "8007000e", "Not enough storage is available to complete this operation.",
                            "Data access",
                            QStringLiteral("The result of the query is too large to load: its values hold more than "
                                           "100000000 characters."))},
    };
    for (const auto &c : cases) {
        const ScopedTimeLimit limit(c.timeLimitMs);
        StopAtOnce monitor;
        QueryBounds::setMonitor(c.cancel ? &monitor : nullptr);
        const Loaded r = load(c.descriptor);
        QueryBounds::setMonitor(nullptr);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.table.empty()) << c.name;
        ASSERT_EQ(r.messages.size(), 1) << c.name;
        EXPECT_EQ(r.messages[0].toStdString(), c.message.toStdString()) << c.name;
    }
}
