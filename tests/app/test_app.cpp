/*
 * Tests the program's start-up and open commands at three levels. Folder and command logic runs
 * in-process, with a temporary program folder and a scripted file chooser in place of the real
 * ones. Command line behaviour is checked first through the parser and then by running the built
 * executable and reading its exit code and streams. The last test checks the fonts of the machine
 * it runs on.
 */
#include "app/AppCommands.h"
#include "app/CommandLine.h"
#include "app/ui/CVellixApp.h"
#include "platform/AppContext.h"
#include "platform/IFileChooser.h"
#include "view/CMainFrame.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// The program folder is shared by the whole process, so it is set back to an empty string at the
// end of the scope; otherwise later tests would look in a deleted temporary folder.
struct ProgramFolderOverride {
    explicit ProgramFolderOverride(const QString &f) { AppContext::setProgramFolder(f); }
    ~ProgramFolderOverride() { AppContext::setProgramFolder({}); }
};
} // namespace

TEST(AppContext, FoldersSitBelowTheProgramFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Graphics"));
    QDir(dir.path()).mkpath(QStringLiteral("BackGrounds")); // written either way: found whatever its case
    // Declared after dir, so the override is undone before the directory is removed.
    ProgramFolderOverride folder(dir.path());
    AppContext c;
    c.initialiseFolders();
    EXPECT_EQ(c.graphicsFolder, dir.path() + QStringLiteral("/Graphics"));
    EXPECT_EQ(c.backgroundsFolder, dir.path() + QStringLiteral("/BackGrounds"));
    // Samples was not created above: its path is expected whether or not the folder exists.
    EXPECT_EQ(c.samplesFolder(), dir.path() + QStringLiteral("/Samples"));
    EXPECT_EQ(c.imageResolution, 300);
    EXPECT_FALSE(c.workingFolder.isEmpty());
}

TEST(AppContext, TheBuildPutsTheProgramDataBesideTheExecutable)
{
    // The names are checked in exactly this spelling, which matters on a case-sensitive file
    // system. The streamed name tells which folder is missing.
    for (const char *name : {"Templates", "Backgrounds", "Graphics", "Samples", "LDB"})
        EXPECT_TRUE(QFileInfo(QStringLiteral(LABEL_PROGRAM_DIR "/") + QLatin1String(name)).isDir()) << name;
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(LABEL_PROGRAM_DIR "/tips.dat")));
}

TEST(AppCommands, OpenStartsInTheWorkingFolderAndStoresTheChoice)
{
    AppContext c;
    c.workingFolder = QStringLiteral("/home/user/Documents");
    ScriptedFileChooser chooser;
    // Declared after the chooser, so the scope ends while the chooser it refers to still exists.
    ScopedFileChooser scope(chooser);
    chooser.scriptAnswer(QStringLiteral("/tmp/designs/card.dsgf"));
    QStringList opened;
    EXPECT_TRUE(AppCommands::open(c, [&](const QString &p) {
        opened << p;
        return true;
    }));
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(chooser.requests().size(), 1u);
    const FileChoice &r = chooser.requests()[0];
    EXPECT_EQ(r.filter, QStringLiteral("Label Files (*.dsgf)|*.dsgf; |All Files (*.*)|*.*|"));
    EXPECT_EQ(r.startFolder, QStringLiteral("/home/user/Documents"));
    EXPECT_EQ(r.mode, FileChoice::Mode::OpenOne);
    EXPECT_EQ(opened, QStringList{QStringLiteral("/tmp/designs/card.dsgf")});
    // The next dialog (Save As too) starts where this one ended.
    EXPECT_EQ(c.workingFolder, QStringLiteral("/tmp/designs/card.dsgf"));
}

TEST(AppCommands, CancelledOpenChangesNothing)
{
    AppContext c;
    c.workingFolder = QStringLiteral("/w");
    // No answer is scripted, which is how this test plays a user who cancels. The callback must
    // then not run, and the working folder must stay as it was.
    ScriptedFileChooser chooser;
    ScopedFileChooser scope(chooser);
    bool called = false;
    EXPECT_FALSE(AppCommands::open(c, [&](const QString &) {
        called = true;
        return true;
    }));
    EXPECT_FALSE(called);
    EXPECT_EQ(c.workingFolder, QStringLiteral("/w"));
}

// Three files are chosen and the callback refuses the second. The result is 2 while all three were
// tried, so the count covers successes only and one failure does not stop the rest. Unlike open,
// this command leaves the working folder alone.
TEST(AppCommands, ExploreSamplesOpensEveryChoiceAndKeepsTheWorkingFolder)
{
    QTemporaryDir dir;
    ProgramFolderOverride folder(dir.path());
    AppContext c;
    c.workingFolder = QStringLiteral("/w");
    ScriptedFileChooser chooser;
    ScopedFileChooser scope(chooser);
    chooser.scriptAnswer(
        QStringList{QStringLiteral("/s/a.dsgf"), QStringLiteral("/s/b.dsgf"), QStringLiteral("/s/c.dsgf")});
    QStringList opened;
    EXPECT_EQ(AppCommands::exploreSamples(c,
                                          [&](const QString &p) {
                                              opened << p;
                                              return p != QStringLiteral("/s/b.dsgf");
                                          }),
              2);
    EXPECT_EQ(opened.size(), 3);
    const FileChoice &r = chooser.requests().at(0);
    EXPECT_EQ(r.mode, FileChoice::Mode::OpenMany);
    EXPECT_EQ(r.filter, QStringLiteral("Label Files (*.dsgf)|*.dsgf||"));
    EXPECT_EQ(r.startFolder, dir.path() + QStringLiteral("/Samples"));
    EXPECT_EQ(c.workingFolder, QStringLiteral("/w"));
}

TEST(CommandLineParse, PositionalsOptionsAndErrors)
{
    auto p = CommandLine::parse({"in.dsgf", "out.png", "--dpi", "150"}, {"--dpi", "--side"});
    EXPECT_TRUE(p.error.isEmpty());
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(p.positional, (QStringList{"in.dsgf", "out.png"}));
    EXPECT_EQ(p.option("--dpi"), QStringLiteral("150"));
    // "--side" is a known option that was not given, so the caller's fallback comes back.
    EXPECT_EQ(p.option("--side", "1"), QStringLiteral("1"));
    // The two errors differ: here a known option lacks its value, on the next line the option is
    // not in the known list.
    EXPECT_FALSE(CommandLine::parse({"--dpi"}, {"--dpi"}).error.isEmpty());
    EXPECT_FALSE(CommandLine::parse({"--bogus"}, {"--dpi"}).error.isEmpty());
}

namespace {
struct ProcessResult {
    int code;
    QString out;
    QString err;
};
// Runs the built program and waits up to 60 seconds for it. The two output streams are kept apart
// so a test can tell a normal answer from an error message.
ProcessResult runLabel(const QStringList &args,
                       const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LABEL_EXECUTABLE), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}
} // namespace

TEST(CommandLineProgram, HelpVersionAndUsageErrors)
{
    const ProcessResult help = runLabel({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Usage: label")));
    const ProcessResult version = runLabel({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, QStringLiteral("Version 3.2.0\n"));
    // Usage errors have exit code 2 and write to standard error, apart from the 1 expected when
    // there is no display.
    const ProcessResult bad = runLabel({"--no-such-command"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("unknown command")));
}

TEST(CommandLineProgram, WithoutADisplayItSaysSoInOneLine)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // This variable can select a Qt platform that needs no display, such as offscreen, and the
    // program would then start normally.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const ProcessResult r = runLabel({}, env);
    EXPECT_EQ(r.code, 1);
    // Exactly one newline means a single line of explanation.
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("display")));
}

TEST(Fonts, ArialNarrowResolvesToARealNarrowFamily)
{
    // Without the font packages Qt draws empty boxes and nothing else notices.
    QFont narrow(QStringLiteral("Arial Narrow"));
    QFont regular(QStringLiteral("Arial"));
    narrow.setPixelSize(100);
    regular.setPixelSize(100);
    // QFontInfo reports the family actually used, while QFont::family() would only repeat the one
    // asked for.
    const QString family = QFontInfo(narrow).family();
    EXPECT_TRUE(family.contains(QStringLiteral("Narrow"))) << family.toStdString();
    const qreal narrowWidth = QFontMetricsF(narrow).horizontalAdvance(QStringLiteral("Narrow labels"));
    const qreal regularWidth = QFontMetricsF(regular).horizontalAdvance(QStringLiteral("Narrow labels"));
    // A zero width would satisfy the comparison below without any text being measured.
    EXPECT_GT(narrowWidth, 0);
    // If both names fell back to the same font the widths would be equal and this would fail.
    EXPECT_LT(narrowWidth, regularWidth * 0.9);
}
