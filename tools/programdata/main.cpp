// Writes the program's own templates, background pictures and samples:
//   label_programdata FOLDER   (normally programdata/ of the source tree)
// Everything is drawn here with the program's own document writer, so the files are ours and
// the same on every run.
#include "Builder.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: label_programdata FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool ok = ProgramData::writeBackgrounds(root + QStringLiteral("/Backgrounds"));
    ok = ProgramData::writeTemplates(root + QStringLiteral("/Templates")) && ok;
    ok = ProgramData::writeSamples(root + QStringLiteral("/Samples")) && ok;
    return ok ? 0 : 1;
}
