// Every output the program writes, onto a disk that takes no more bytes and onto a device
// that refuses every write (/dev/full): the job fails with its message and the good file
// already in place is left exactly as it was, with no temporary file beside it.
//
// The full disk is a file-size limit on the process (platform/FileSizeLimit.h).
#include "app/AppSettings.h"
#include "app/SpellCheckRun.h"
#include "data/DataExport.h"
#include "document/CVellixDoc.h"
#include "export/ImageExportCommand.h"
#include "export/PdfExportCommand.h"
#include "export/PdfKit.h"
#include "platform/FileSizeLimit.h"
#include "platform/IPrompt.h"
#include "printing/PrintCommand.h"
#include "printing/PrintTestSupport.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace PrintTest;

namespace {
// A file that cannot be opened reads as empty, so an old file that a job has deleted fails the
// comparison with the good contents instead of passing unnoticed.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A path that does not exist counts as no device. The test asks twice: before the jobs, to know
// whether the device half can run, and after each one, to see that the node is still a device.
bool isCharacterDevice(const char *path)
{
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

// The expected message texts; %1 stands for the path of the target, filled in when a job's result
// is checked.
const QString kPastEnd = QStringLiteral("An attempt was made to access %1 past its end.");
const QString kDiskFull = QStringLiteral("Disk full while accessing %1.");
const QString kFailedToSave = QStringLiteral("Failed to save.");
} // namespace

TEST(OutputFailures, AFailedWriteIsReportedAndLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The library path is set on no object and so outlasts this test; the last line sets it again
    // for the tests that follow.
    PdfKit::setLibraryPath(QStringLiteral(LABEL_PROGRAM_DIR "/libPDFGen.so"));
    CVellixDoc design;
    makeLabel(design);
    addBox(design, {20, 20, 100, 50});
    addText(design, QStringLiteral("Sharp words"));
    const QString designPath = dir.filePath(QStringLiteral("design.dsgf"));
    // The design is saved before any limit is on, and outside the "old" directory, whose listing
    // must show the good file alone.
    ASSERT_TRUE(design.onSaveDocument(designPath));

    // One job to be made to fail. The command-line jobs return an exit code, so their lambdas turn
    // 0 into true.
    struct Output {
        const char *name;
        std::function<bool(const QString &target)> write; // true on success
        QString fullDiskMessage;                          // %1: the target
        QString deviceMessage;                            // empty: the output is never a device
    };
    const Output outputs[] = {
        {"--print",
         [&](const QString &t) {
             return PrintCommand::run({designPath, "--to", t}) == 0;
         },
         kPastEnd, kDiskFull},
        // The page images are written first, and fail first on the full disk.
        {"--export-pdf",
         [&](const QString &t) {
             return PdfExportCommand::run({designPath, t}) == 0;
         },
         kFailedToSave, kDiskFull},
        {"--export-pdf --vector",
         [&](const QString &t) {
             return PdfExportCommand::run({designPath, t, "--vector"}) == 0;
         },
         kPastEnd, kDiskFull},
        {"--export-image",
         [&](const QString &t) {
             return ImageExportCommand::run({designPath, t, "--dpi", "100"}) == 0;
         },
         kFailedToSave, kFailedToSave},
        {"design save", [&](const QString &t) { return CVellixDoc().onSaveDocument(t); }, kPastEnd, kDiskFull},
        {"data export", [](const QString &t) { return DataExport::write(addressTable(5), t, QLatin1Char(',')); },
         DataExport::kCannotCreate, DataExport::kCannotCreate},
        {"user dictionary", [](const QString &t) { return SpellCheckRun::appendUserWord(t, QStringLiteral("Zorbix")); },
         kPastEnd, QString()},
        {"settings",
         [](const QString &t) {
             AppSettings settings(t);
             settings.saveViewOptions(ViewOptions());
             return settings.sync();
         },
         AppSettings::kNotSaved, QString()},
    };

    RecordingPrompt recorder;
    ScopedPrompt scoped(recorder);
    // These 4017 bytes (17 of section and key, then 4000) make a truncated or partly overwritten
    // file easy to tell from the old one. The settings job opens this same file as its settings,
    // hence the INI lines at the start.
    const QByteArray good = QByteArray("[Options]\nkept=1\n") + QByteArray(4000, 'g');
    const bool haveFull = isCharacterDevice("/dev/full");
    // QDir::System is needed for device nodes to be listed at all; Hidden also catches a temporary
    // file with a leading dot.
    const QStringList devBefore =
        QDir(QStringLiteral("/dev")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const Output &o : outputs) {
        const QString target = dir.filePath(QStringLiteral("old/good.out"));
        // mkpath also succeeds when the directory exists, so every round can call it.
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("old"))));
        {
            // The block closes the file, and so flushes it, before the limit comes on.
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(good) == good.size());
        }
        recorder.clear();
        bool written = true;
        {
            // The limit holds for the whole process, so it covers the job alone: the checks' own
            // output and the next round's good file are written without it.
            const FileSizeLimit full(64);
            written = o.write(target);
        }
        EXPECT_FALSE(written) << o.name;
        EXPECT_EQ(readAll(target), good) << o.name;
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("old"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("good.out")})
            << o.name << ": nothing left beside the old file";
        // An assertion, not an expectation, because last() on an empty list is undefined.
        ASSERT_FALSE(recorder.texts().isEmpty()) << o.name;
        // Only the last message counts; a job may show others before it. arg() is called only for
        // texts with %1, since Qt logs a warning when there is no marker to replace.
        EXPECT_EQ(recorder.texts().last(),
                  o.fullDiskMessage.contains(QLatin1String("%1")) ? o.fullDiskMessage.arg(target) : o.fullDiskMessage)
            << o.name;

        if (o.deviceMessage.isEmpty() || !haveFull)
            continue;
        recorder.clear();
        // The device opens normally and refuses the bytes with "no space left". No size limit is
        // on here, so the failure comes from the device itself.
        const QString device = QStringLiteral("/dev/full");
        EXPECT_FALSE(o.write(device)) << o.name << " onto /dev/full";
        ASSERT_FALSE(recorder.texts().isEmpty()) << o.name;
        EXPECT_EQ(recorder.texts().last(),
                  o.deviceMessage.contains(QLatin1String("%1")) ? o.deviceMessage.arg(device) : o.deviceMessage)
            << o.name << " onto /dev/full";
        // A job that wrote a temporary file and renamed it over its target would put a regular
        // file in the device's place.
        EXPECT_TRUE(isCharacterDevice("/dev/full")) << o.name << ": the device is written, never replaced";
    }
    EXPECT_EQ(QDir(QStringLiteral("/dev")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), devBefore)
        << "no file was made beside the device";
    PdfKit::setLibraryPath(QString());
}
