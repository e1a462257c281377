/*
 * Puts data source descriptors through protectDescriptor and unprotectDescriptor and checks both
 * the stored text and what comes back from it. The key lives in a file that every test moves into
 * its own temporary folder, so a test decides which key is in force and whether one exists yet.
 * The last test hands a protected descriptor straight to the connector and expects the records.
 */
#include "DataTestSupport.h"
#include "data/table/DescriptorProtection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace datatest;

namespace {
// The destructor sets an empty path, not the one in force before, so two overrides must not
// overlap. Declared after the QTemporaryDir, it ends first, before the folder is removed.
struct KeyFileOverride {
    explicit KeyFileOverride(const QString &path) { setDescriptorKeyFile(path); }
    ~KeyFileOverride() { setDescriptorKeyFile({}); }
};
} // namespace

TEST(DescriptorProtection, PasswordRoundTripsAndIsNeverStoredInClear)
{
    QTemporaryDir dir;
    // The settings folder doesn't exist yet, so storing the key has to make it too.
    KeyFileOverride key(dir.filePath(QStringLiteral("settings/descriptor.key")));
    const QString clear =
        accessDescriptor(QStringLiteral("/db/a.mdb"), QStringLiteral("SELECT * FROM T"), QStringLiteral("s3cret pass"));
    const QString stored = protectDescriptor(clear);
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(stored.contains(QStringLiteral(";Jet OLEDB:Database Password=protected:")));
    // The rest of the descriptor is untouched and still parses the same way.
    const auto d = DataSourceDescriptor::parse(stored);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->query, QStringLiteral("SELECT * FROM T"));
    EXPECT_EQ(ConnectionString::file(d->connection), QStringLiteral("/db/a.mdb"));
    EXPECT_NE(protectDescriptor(clear), stored); // a fresh nonce every time
    EXPECT_EQ(unprotectDescriptor(stored), clear);
    // The mask keeps the read and write bits of group and others; none may be set.
    EXPECT_EQ(QFile(descriptorKeyFile()).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST(DescriptorProtection, ClearPasswordsOfOlderFilesAndOtherFormsPassUnchanged)
{
    QTemporaryDir dir;
    KeyFileOverride key(dir.filePath(QStringLiteral("descriptor.key")));
    const QString old =
        accessDescriptor(QStringLiteral("/db/a.mdb"), QStringLiteral("SELECT * FROM T"), QStringLiteral("pw"));
    EXPECT_EQ(unprotectDescriptor(old), old);
    for (const QString &d :
         {accessDescriptor(QStringLiteral("/db/a.mdb"), QStringLiteral("SELECT * FROM T")),
          accessDescriptor(QStringLiteral("/db/a.accdb"), QStringLiteral("SELECT * FROM T")),
          DataSourceDescriptor::delimitedText(QStringLiteral("/a.csv"), QStringLiteral(","), true).build()})
        EXPECT_EQ(protectDescriptor(d), d);
    EXPECT_FALSE(QFile::exists(descriptorKeyFile())); // no key is made when nothing needs one
}

TEST(DescriptorProtection, AnotherUsersKeyGivesAnEmptyPassword)
{
    QTemporaryDir dir;
    const QString clear =
        accessDescriptor(QStringLiteral("/db/a.mdb"), QStringLiteral("SELECT * FROM T"), QStringLiteral("pw"));
    QString stored;
    {
        // The inner scope ends this override before the next begins; ending later, it would reset
        // the path to two.key.
        KeyFileOverride key(dir.filePath(QStringLiteral("one.key")));
        stored = protectDescriptor(clear);
    }
    KeyFileOverride other(dir.filePath(QStringLiteral("two.key")));
    protectDescriptor(clear); // makes the second key
    EXPECT_EQ(ConnectionString::password(unprotectDescriptor(stored)), QString());
}

TEST(DescriptorProtection, AProtectedDescriptorLoadsDirectly)
{
    QTemporaryDir dir;
    KeyFileOverride key(dir.filePath(QStringLiteral("descriptor.key")));
    const QString stored =
        protectDescriptor(accessDescriptor(fixture("access", "V2003_with-password.mdb"),
                                           QStringLiteral("SELECT * FROM Table1"), QStringLiteral("password")));
    installDataSourceConnector();
    DataTable table;
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    ASSERT_TRUE(dataSourceConnector()(stored, table));
    // The row of column names counts: four rows are three records, and rows[2] is the second of
    // them.
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.rows[2][1], QStringLiteral("Two"));
    // A descriptor that is refused leaves the table loaded before as it was.
    EXPECT_FALSE(dataSourceConnector()(QStringLiteral("type=unknown"), table));
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_TRUE(rec.entries().empty());
    // The connector is shared by the whole process, so it is taken out again for the tests that
    // follow.
    setDataSourceConnector({});
}
