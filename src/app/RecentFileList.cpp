/*
 * Keeps a short list of design paths, newest first, which load() fills from the settings and
 * save() writes back. add() and remove() change only the list in memory, so save() must follow for
 * a change to last.
 */
#include "app/RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("Recent File List");
}

void RecentFileList::load(QSettings &settings)
{
    m_paths.clear();
    settings.beginGroup(kGroup);
    for (int i = 1; i <= kSize; ++i) {
        const QString p = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!p.isEmpty() && !m_paths.contains(p))
            m_paths << p;
    }
    settings.endGroup();
}

void RecentFileList::save(QSettings &settings) const
{
    settings.beginGroup(kGroup);
    for (int i = 1; i <= kSize; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        // Unused slots are removed, or paths left from a longer list would come back at the next
        // load.
        if (i <= m_paths.size())
            settings.setValue(key, m_paths[i - 1]);
        else
            settings.remove(key);
    }
    settings.endGroup();
    settings.sync();
}

void RecentFileList::add(const QString &path)
{
    // The absolute form lets a relative and a full path to one file match; remove() converts the
    // same way.
    const QString full = QFileInfo(path).absoluteFilePath();
    m_paths.removeAll(full);
    m_paths.prepend(full);
    while (m_paths.size() > kSize)
        m_paths.removeLast();
}

void RecentFileList::remove(const QString &path) { m_paths.removeAll(QFileInfo(path).absoluteFilePath()); }
