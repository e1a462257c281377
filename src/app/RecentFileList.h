#pragma once
// The four most recently used designs, kept under "Recent File List" as "File1".."File4".
#include <QStringList>

class QSettings;

class RecentFileList {
public:
    static constexpr int kSize = 4;

    void load(QSettings &settings);
    void save(QSettings &settings) const;

    // Puts the path first; a path already listed moves up instead of appearing twice.
    void add(const QString &path);
    void remove(const QString &path);
    const QStringList &paths() const { return m_paths; }

private:
    QStringList m_paths;
};
