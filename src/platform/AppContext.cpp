/*
 * Works out the program's folders from one base, the override if set or else the executable's
 * folder, and keeps the single shared context. The subfolder getters search the disk at each call,
 * while initialiseFolders() stores its results, so an override has to be set before it.
 */
#include "platform/AppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString g_programFolderOverride;
}

QString AppContext::programFolder()
{
    if (!g_programFolderOverride.isEmpty())
        return g_programFolderOverride;
    // applicationDirPath() resolves the link in <prefix>/bin to the real executable.
    return QCoreApplication::applicationDirPath();
}

void AppContext::setProgramFolder(const QString &folder) { g_programFolderOverride = folder; }

QString AppContext::programSubfolder(const QString &name)
{
    const QString base = programFolder();
    const QString exact = base + QLatin1Char('/') + name;
    if (QFileInfo(exact).isDir())
        return exact;
    // On a case-sensitive file system the exact name can miss "BackGrounds", so the entries are
    // compared without case.
    const QStringList entries = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return base + QLatin1Char('/') + e;
    // With no match the caller still gets a full path, though no such folder exists.
    return exact;
}

void AppContext::initialiseFolders()
{
    graphicsFolder = programSubfolder(QStringLiteral("Graphics"));
    backgroundsFolder = programSubfolder(QStringLiteral("Backgrounds"));
    workingFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

AppContext &appContext()
{
    static AppContext context;
    return context;
}
