#pragma once
// The application-wide folders and values that every part of the program may read:
// the program folder and the fixed folders below it, the working folder that file
// dialogs start in and write back to, and the image resolution.
#include <QString>

class AppContext {
public:
    // The folder of the running executable, or the one set for tests.
    static QString programFolder();
    static void setProgramFolder(const QString &folder); // empty restores the executable's folder

    // A folder below the program folder; its name is matched whatever its case
    // ("Backgrounds" is also written "BackGrounds").
    static QString programSubfolder(const QString &name);

    // Start-up steps 1 to 3: Graphics and Backgrounds folders, working folder = Documents.
    void initialiseFolders();

    QString graphicsFolder;
    QString backgroundsFolder;
    QString workingFolder;
    int imageResolution = 300;

    QString samplesFolder() const { return programSubfolder(QStringLiteral("Samples")); }
    QString templatesFolder() const { return programSubfolder(QStringLiteral("Templates")); }
    QString ldbFolder() const { return programSubfolder(QStringLiteral("LDB")); }
    QString tipsFile() const { return programFolder() + QStringLiteral("/tips.dat"); }
};

// The one application context of the run.
AppContext &appContext();
