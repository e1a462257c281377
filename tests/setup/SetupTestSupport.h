#pragma once
// Helpers of the publication setup tests: a program folder of the test's own with Templates
// and Backgrounds, small templates and pictures written into it, element bounds as tuples.
#include "document/CVellixDoc.h"
#include "elements/Shapes.h"
#include "platform/AppContext.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <tuple>

inline std::tuple<int, int, int, int> boundsOf(const CElement &e)
{
    const DocRect r = e.GetBounds();
    return {r.left, r.top, r.right, r.bottom};
}

// A program folder with empty Templates and Backgrounds for the life of the object, and a
// per-user data folder of its own (tests running side by side share the environment's), so
// only what a test writes is listed.
class ProgramFolderFixture {
public:
    ProgramFolderFixture() : m_oldDataHome(qgetenv("XDG_DATA_HOME")), m_oldHome(qgetenv("HOME"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Templates"));
        QDir(m_dir.path()).mkpath(QStringLiteral("Backgrounds"));
        QDir(m_dir.path()).mkpath(QStringLiteral("userdata"));
        // Test mode puts the data folder under HOME, the program under XDG_DATA_HOME.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("userdata")).toLocal8Bit());
        qputenv("HOME", m_dir.filePath(QStringLiteral("userdata")).toLocal8Bit());
        AppContext::setProgramFolder(m_dir.path());
        QDir(userTemplates()).removeRecursively();
    }
    ~ProgramFolderFixture()
    {
        AppContext::setProgramFolder({});
        QDir(userTemplates()).removeRecursively();
        qputenv("XDG_DATA_HOME", m_oldDataHome);
        qputenv("HOME", m_oldHome);
    }
    static QString userTemplates()
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Templates");
    }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // A template of `kind` and page size with one rectangle at `bounds`, saved under Templates
    // (or `folder`).
    QString writeTemplate(const QString &name, QSize page, DocRect bounds, const QString &folder = {}) const
    {
        CVellixDoc doc;
        doc.setPageSize(page.width(), page.height());
        doc.addElement(std::make_unique<CRectangle>(bounds.topLeft(), bounds.bottomRight()));
        const QString dir = folder.isEmpty() ? path(QStringLiteral("Templates")) : folder;
        QDir().mkpath(dir);
        const QString file = dir + QLatin1Char('/') + name;
        doc.onSaveDocument(file);
        return file;
    }
    // A plain picture of one colour under Backgrounds.
    QString writeBackground(const QString &name, QColor colour, QSize size = {40, 20}) const
    {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(colour);
        const QString file = path(QStringLiteral("Backgrounds/") + name);
        picture.save(file);
        return file;
    }

private:
    QByteArray m_oldDataHome;
    QByteArray m_oldHome;
    QTemporaryDir m_dir;
};
