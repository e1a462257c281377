// The file writer every output goes through: a new file takes the old one's place only on
// commit, with the old one's permissions; anything else leaves the old file and no
// temporary file. The failures of real writes are in tests/app/test_output_failures.cpp.
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// A file that cannot be opened reads as empty bytes, so a check against non-empty contents also
// fails when the file is gone.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The QFile flushes and closes when it goes out of scope, so the bytes are on disk once this
// returns. A failed ASSERT ends just this helper, not the calling test.
void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Hidden and system entries are listed too, so a temporary file with a leading dot cannot escape
// the checks.
QStringList filesIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
} // namespace

TEST(SafeFile, CommitReplacesTheFileWholeAndKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.txt"));
    writePlain(target, QByteArray(200000, 'o'));
    // The mode is set outright, so the check at the end does not depend on the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);

    SafeFile file(target);
    ASSERT_TRUE(file.open());
    // Large and small pieces, and a seek back to patch the start, as writers do.
    const QByteArray big(150000, 'n');
    ASSERT_EQ(file.write(big), big.size());
    ASSERT_EQ(file.write("tail"), 4);
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write("HEAD"), 4);
    EXPECT_EQ(readAll(target), QByteArray(200000, 'o')) << "the old file stands until the commit";
    // The target and the temporary file that takes the new bytes.
    EXPECT_EQ(filesIn(dir).size(), 2);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(file.error(), 0);

    // "HEAD" overwrites the first 4 of the 150000 n's, so 149996 remain before "tail". The result
    // is 150004 bytes, shorter than the old 200000, so any leftover of the old file would show.
    EXPECT_EQ(readAll(target), QByteArray("HEAD") + big.mid(4) + "tail");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("out.txt")});
}

TEST(SafeFile, AFileNotCommittedLeavesTheOldOneAndNoTrace)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("keep.txt"));
    writePlain(target, "old");
    for (const bool closeFirst : {false, true}) {
        // Declared inside the loop so that its destructor has run, without a commit, before the
        // folder is checked.
        SafeFile file(target);
        ASSERT_TRUE(file.open());
        file.write(QByteArray(100000, 'x'));
        if (closeFirst)
            file.close(); // a writer that closes the device does not commit it
    }
    EXPECT_EQ(readAll(target), QByteArray("old"));
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("keep.txt")});
}

TEST(SafeFile, ALinkKeepsPointingAtTheReplacedFile)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    writePlain(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    // writeAll gives 0 on success and an errno value on failure.
    EXPECT_EQ(SafeFile::writeAll(link, "new"), 0);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), QByteArray("new"));
}

TEST(SafeFile, TargetsThatCannotBeWrittenTellWhy)
{
    QTemporaryDir dir;
    struct Case {
        QString path;
        int error;
    };
    // A folder, a file in a missing folder and an empty path; open() and writeAll() must report
    // the same errno for each.
    const Case cases[] = {
        {dir.path(), EISDIR},
        {dir.filePath(QStringLiteral("no/such/folder/out.txt")), ENOENT},
        {QString(), ENOENT},
    };
    for (const Case &c : cases) {
        SafeFile file(c.path);
        EXPECT_FALSE(file.open()) << qPrintable(c.path);
        EXPECT_EQ(file.error(), c.error) << qPrintable(c.path);
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(SafeFile::writeAll(c.path, "x"), c.error) << qPrintable(c.path);
    }
    EXPECT_TRUE(filesIn(dir).isEmpty());
    SafeFile reading(dir.filePath(QStringLiteral("r.txt")));
    // A ReadWrite open is refused even though the folder could take the file.
    EXPECT_FALSE(reading.open(QIODevice::ReadWrite));
    EXPECT_EQ(reading.error(), EINVAL);
    EXPECT_TRUE(SafeFile::isDevice(QStringLiteral("/dev/null")));
    EXPECT_FALSE(SafeFile::isDevice(dir.path()));
    EXPECT_FALSE(SafeFile::isDevice(dir.filePath(QStringLiteral("absent"))));
}
