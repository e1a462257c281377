/*
 * Runs the built program as a separate process with --data-table and checks its exit code and
 * output. A success exits with 0 and prints a JSON object with "columns" and "rows"; a failed load
 * exits with 1 and writes to standard error; a missing argument exits with 2. runLabel does the
 * running, and the arguments are plain file paths or descriptor strings.
 */
#include "DataTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace datatest;

namespace {
struct ProcessRun {
    int exit;
    QByteArray out;
    QByteArray err;
};

// Blocks until the process ends, for at most 60 seconds, and then collects both output streams.
// LABEL_EXECUTABLE is a macro that must expand to the path of the program as a string literal.
ProcessRun runLabel(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(LABEL_EXECUTABLE), args);
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}
} // namespace

TEST(DataTableCommand, PrintsTheTableOfAFileOrDescriptor)
{
    // `records` leaves out the row of names, so ASampleDatabase.accdb has 65 here; -1 skips the
    // count. The pipe-separated .dat file is split at commas, so its whole heading is one column
    // name.
    const struct {
        QString argument;
        QString firstColumn;
        int records;
    } cases[] = {
        {fixture("text", "pipe_ragged.dat"), QStringLiteral("Code|Description|Qty"), 4}, // .dat: comma
        {fixture("text", "tab_separated.tab"), QStringLiteral("Name"), -1},
        {fixture("excel", "member_list_libreoffice.xlsx"), QStringLiteral("Name"), 20},
        {fixture("access", "ASampleDatabase.accdb"), QStringLiteral("Asset No"), 65},
        {fixture("vcard", "gnome_40.vcf"), QStringLiteral("Full Name"), 2},
        {DataSourceDescriptor::delimitedText(fixture("text", "cp1252.csv"), QStringLiteral(","), false).build(),
         QStringLiteral("Column 1"), -1},
    };
    for (const auto &c : cases) {
        const ProcessRun r = runLabel({QStringLiteral("--data-table"), c.argument});
        ASSERT_EQ(r.exit, 0) << c.argument.toStdString() << r.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(json.value(QStringLiteral("columns")).toArray().at(0).toString(), c.firstColumn);
        if (c.records >= 0) {
            EXPECT_EQ(json.value(QStringLiteral("rows")).toArray().size(), c.records);
        }
    }
}

TEST(DataTableCommand, FailuresExitWithTheMessage)
{
    const ProcessRun missing = runLabel({QStringLiteral("--data-table"), QStringLiteral("/no/such/file.csv")});
    EXPECT_EQ(missing.exit, 1);
    EXPECT_TRUE(missing.err.contains("could not be opened."));
    QTemporaryDir dir;
    QFile notAWorkbook(dir.filePath(QStringLiteral("list.xls")));
    ASSERT_TRUE(notAWorkbook.open(QIODevice::WriteOnly));
    notAWorkbook.write("Name,City\r\n");
    // Closing flushes the buffered bytes; otherwise the child process could find an empty file.
    // The content is plain text under an .xls name, so the workbook reader has to refuse it.
    notAWorkbook.close();
    const ProcessRun old = runLabel({QStringLiteral("--data-table"), notAWorkbook.fileName()});
    EXPECT_EQ(old.exit, 1);
    EXPECT_TRUE(old.err.contains("CADODataBase Error"));
    const ProcessRun bad =
        runLabel({QStringLiteral("--data-table"), QStringLiteral("type=exceldb::conn=x::sqlstring={?DROP?}")});
    EXPECT_EQ(bad.exit, 1);
    EXPECT_FALSE(bad.err.isEmpty());
    EXPECT_EQ(runLabel({QStringLiteral("--data-table")}).exit, 2);
}
