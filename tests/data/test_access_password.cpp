// The database password kept in an Access file's header: the right one opens the database,
// a wrong or missing one fails as the database engine fails, and an encrypted .accdb says so.
#include "DataTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace datatest;

namespace {
// A copy of a fixture with `bytes` XORed into its header at `offset`. The fixtures below have
// no password, so their masked password field XORed with a text stores that text.
QString patchedCopy(const QTemporaryDir &dir, const char *fixtureName, qsizetype offset, const QByteArray &bytes)
{
    QFile in(fixture("access", fixtureName));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray data = in.readAll();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        data[offset + i] = char(data[offset + i] ^ bytes[i]);
    const QString path = dir.filePath(QString::fromUtf8(fixtureName));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(data);
    return path;
}

QByteArray utf16(const QString &text) { return {reinterpret_cast<const char *>(text.utf16()), text.size() * 2}; }

const QString kNotValid = QStringLiteral("\tCode = 80040e4d\n\tCode meaning = IDispatch error #3149\n\tSource = Access "
                                         "database reader\n\tDescription = Not a valid password.\n");
} // namespace

TEST(AccessPassword, OnlyTheStoredPasswordOpensTheDatabase)
{
    QTemporaryDir dir;
    const QString jet4 = fixture("access", "V2003_with-password.mdb");
    const QString jet3 = patchedCopy(dir, "testV1997.mdb", 0x42, "Secret");
    const QString jet4Made = patchedCopy(dir, "DateTestDatabase.mdb", 0x42, utf16(QString::fromUtf8("pässwörd")));
    // What follows the terminating zero is not part of the password.
    QTemporaryDir other;
    const QString jet3Tail = patchedCopy(other, "testV1997.mdb", 0x42, QByteArray("Secret\0junk", 11));
    const struct {
        QString file;
        const char *query;
        const char *password;
        bool opens;
    } cases[] = {
        {jet4, "SELECT * FROM Table1", "password", true},
        {jet4, "SELECT * FROM Table1", "wrong", false},
        {jet4, "SELECT * FROM Table1", "", false},
        {jet4, "SELECT * FROM Table1", "Password", false},
        {jet4, "SELECT * FROM Table1", "password ", false},
        {jet3, "SELECT * FROM Table1", "Secret", true},
        {jet3, "SELECT * FROM Table1", "secret", false},
        {jet3, "SELECT * FROM Table1", "", false},
        {jet3Tail, "SELECT * FROM Table1", "Secret", true},
        {jet3Tail, "SELECT * FROM Table1", "Secretjunk", false},
        {jet4Made, "SELECT * FROM DateTest", "pässwörd", true},
        {jet4Made, "SELECT * FROM DateTest", "passwort", false},
        // A database without a password opens whatever is given.
        {fixture("access", "testV1997.mdb"), "SELECT * FROM Table1", "anything", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " / " + c.password);
        const Loaded r = load(accessDescriptor(c.file, QString::fromUtf8(c.query), QString::fromUtf8(c.password)));
        EXPECT_EQ(r.ok, c.opens);
        if (c.opens) {
            EXPECT_GT(r.table.rowCount(), 1);
            continue;
        }
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_EQ(r.messages[0], QStringLiteral("CADODataBase Error\n") + kNotValid);
    }
}

TEST(AccessPassword, AnEncryptedAccdbFailsWithAClearMessage)
{
    QTemporaryDir dir;
    const QString path = patchedCopy(dir, "ASampleDatabase.accdb", 0x3E, QByteArray::fromHex("5a"));
    const Loaded r = load(accessDescriptor(path, QStringLiteral("SELECT * FROM [Asset Items]")));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0],
              QStringLiteral("CADODataBase Error\n\tCode = 80040e21\n\tCode meaning = IDispatch error "
                             "#3105\n\tSource = Access database reader\n\tDescription = The database '") +
                  path +
                  QStringLiteral("' is encrypted with a password and can't be read. Remove the "
                                 "password in the database program, then connect again.\n"));
}
