/*
 * Checks that a design finds its data file in its own folder when the file isn't where the
 * descriptor says. The first test hands descriptors straight to the lookup and compares the
 * rewritten text. The second goes the whole way: it saves a design that names its data by a bare
 * file name, opens it again, and expects the rows to be loaded and the descriptor to hold the full
 * path. The data source connector has to be installed before that design is opened.
 */
#include "document/DataFileLookup.h"

#include "data/DataSourceLoader.h"
#include "data/table/DataSourceDescriptor.h"
#include "document/CVellixDoc.h"
#include "platform/IPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString text(const QString &path)
{
    return DataSourceDescriptor::delimitedText(path, QStringLiteral(","), true).build();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(DataFileLookup, MissingDataFileIsTakenFromTheDesignsFolder)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("addresses.csv"));
    write(csv, "Name\r\nJane\r\n");
    // Only the last part of a path is looked up, and both `/` and `\` separate parts:
    // `C:\Data\addresses.csv` leads to addresses.csv in the folder. In the Excel descriptor just
    // the Dbq value changes, while DefaultDir keeps its old folder.
    struct Case {
        QString descriptor;
        QString expected; // empty: left as it is
    } cases[] = {
        {text(QStringLiteral("addresses.csv")), text(csv)},
        {text(QStringLiteral("/gone/away/addresses.csv")), text(csv)},
        {text(QStringLiteral("C:\\Data\\addresses.csv")), text(csv)},
        {text(csv), {}},                               // where it says
        {text(QStringLiteral("/gone/other.csv")), {}}, // nothing of that name here
        {QStringLiteral("type=exceldb::conn=Driver={Microsoft Excel Driver (*.xls)};READONLY=TRUE;DriverId=790;"
                        "Dbq=/old/addresses.csv;DefaultDir=/old;::sqlstring={?SELECT * FROM [Sheet1$]?}"),
         QStringLiteral("type=exceldb::conn=Driver={Microsoft Excel Driver (*.xls)};READONLY=TRUE;DriverId=790;"
                        "Dbq=%1;DefaultDir=/old;::sqlstring={?SELECT * FROM [Sheet1$]?}")
             .arg(csv)},
        {QStringLiteral("type=unknown::file=addresses.csv"), {}},
        {DataSourceDescriptor::vCard(QStringLiteral("D:\\Contacts\\addresses.csv")).build(),
         DataSourceDescriptor::vCard(csv).build()},
    };
    for (const Case &k : cases)
        EXPECT_EQ(DataFileLookup::relocated(k.descriptor, dir.path()), k.expected) << k.descriptor.toStdString();
}

TEST(DataFileLookup, DesignShippedWithItsDataOpensLinked)
{
    installDataSourceConnector();
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("addresses.csv")), "Name,City\r\nJane,Springfield\r\nJohn,Riverton\r\n");
    CVellixDoc source;
    source.setDescriptor(text(QStringLiteral("addresses.csv")));
    const QString design = dir.filePath(QStringLiteral("labels.dsgf"));
    ASSERT_TRUE(source.onSaveDocument(design));

    RecordingPrompt p;
    ScopedPrompt scope(p);
    CVellixDoc doc;
    ASSERT_TRUE(doc.onOpenDocument(design));
    EXPECT_TRUE(p.texts().isEmpty()) << p.texts().join(QLatin1Char('|')).toStdString();
    // The header and two records make 3 rows. ASSERT is needed because the next line reads row 2.
    ASSERT_GE(doc.dataRowCount(), 3);
    EXPECT_EQ(doc.dataTable().rows[2].value(1), QStringLiteral("Riverton"));
    EXPECT_EQ(doc.descriptor(), text(dir.filePath(QStringLiteral("addresses.csv"))));
    EXPECT_EQ(doc.pathName(), design);
}
