// The desktop files pass the freedesktop.org tools, and the file types reach the MIME
// database with their globs and the design file's first bytes as magic.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString kDesktopDir = QStringLiteral(LABEL_DESKTOP_DIR);

// A status of -1 stands for a tool that did not start, ran out of time or crashed, so a check for
// 0 fails in those cases too.
struct ToolRun {
    int status = -1;
    QString output;
};

ToolRun run(const QString &program, const QStringList &args)
{
    QProcess p;
    // Standard error is merged in, so a tool's complaints appear in the output that the tests
    // examine and print.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// A file that cannot be opened reads as empty, which makes the content checks below fail instead
// of passing unnoticed.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(DesktopIntegration, DesktopFileIsValid)
{
    const ToolRun r =
        run(QStringLiteral("desktop-file-validate"), {kDesktopDir + QStringLiteral("/tessellator.desktop")});
    EXPECT_EQ(r.status, 0) << r.output.toStdString();
    EXPECT_TRUE(r.output.trimmed().isEmpty()) << r.output.toStdString(); // no warnings or hints either
    const QByteArray desktop = readAll(kDesktopDir + QStringLiteral("/tessellator.desktop"));
    EXPECT_TRUE(desktop.contains("MimeType=application/x-tessellator-design;application/x-tessellator-template;"));
    EXPECT_TRUE(desktop.contains("Exec=label %f"));
}

TEST(DesktopIntegration, MimeTypesReachTheDatabaseWithGlobsAndMagic)
{
    // The database is built in a temporary directory, so the user's own MIME database is neither
    // read nor changed. The tool expects its source files in a packages subfolder.
    QTemporaryDir mime;
    QDir(mime.path()).mkpath(QStringLiteral("packages"));
    ASSERT_TRUE(QFile::copy(kDesktopDir + QStringLiteral("/tessellator-mime.xml"),
                            mime.path() + QStringLiteral("/packages/tessellator.xml")));
    const ToolRun r = run(QStringLiteral("update-mime-database"), {QStringLiteral("-V"), mime.path()});
    ASSERT_EQ(r.status, 0) << r.output.toStdString();
    // The output is searched as well, so an error that is reported but leaves the exit status at 0
    // still fails the test.
    EXPECT_FALSE(r.output.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << r.output.toStdString();

    const QByteArray globs = readAll(mime.path() + QStringLiteral("/globs2"));
    EXPECT_TRUE(globs.contains("application/x-tessellator-design:*.dsgf"));
    for (const char *ext : {"lbft", "bdgt", "enft", "post", "lhft", "flyt", "sgnt"})
        EXPECT_TRUE(globs.contains(QByteArray("application/x-tessellator-template:*.") + ext)) << ext;

    // The magic: offset 0, 12 bytes, the length byte 11 and "Tessellator", as every design
    // written by the program begins (a fixture design shows it).
    const QByteArray magic = readAll(mime.path() + QStringLiteral("/magic"));
    const QByteArray header = QByteArray("\x0b", 1) + "Tessellator";
    // The length 43 is given because the literal holds a zero byte, where a plain C string would
    // end. The two bytes after "=" are the value's length, high byte first: 12, for the length
    // byte plus 11 letters.
    EXPECT_TRUE(magic.contains(QByteArray("[60:application/x-tessellator-design]\n>0=\x00\x0c", 43) + header));
    EXPECT_TRUE(readAll(QStringLiteral(LABEL_FIXTURES "/designs/three-shapes.dsgf")).startsWith(header));
    // The template type must be a subclass of the design type, so a program that handles designs
    // is also offered for templates.
    EXPECT_TRUE(readAll(mime.path() + QStringLiteral("/subclasses"))
                    .contains("application/x-tessellator-template application/x-tessellator-design"));
}

TEST(DesktopIntegration, IconIsRenderedInEveryThemeSize)
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Both %1 marks are filled by the one arg call. A missing file loads as a null image of
        // size 0 x 0 and fails the size check.
        const QImage icon(QStringLiteral(LABEL_ICONS_BUILD_DIR "/%1x%1/apps/tessellator.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
    }
}
