#include "document/DataFileLookup.h"

#include "data/table/ConnectionString.h"
#include "data/table/DataSourceDescriptor.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The file of that name in the folder, when the named one is missing and that one is there.
QString besideTheDesign(const QString &named, const QString &designFolder)
{
    if (named.isEmpty() || designFolder.isEmpty() || (QFileInfo(named).isAbsolute() && QFileInfo::exists(named)))
        return {};
    // Names from any system: a folder written with "\" is cut there too.
    const QString name = QFileInfo(QString(named).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    const QString candidate = QDir(designFolder).filePath(name);
    return !name.isEmpty() && QFileInfo(candidate).isFile() ? candidate : QString();
}
} // namespace

QString DataFileLookup::relocated(const QString &descriptor, const QString &designFolder)
{
    std::optional<DataSourceDescriptor> d = DataSourceDescriptor::parse(descriptor);
    if (!d)
        return {};
    if (d->namesFile()) {
        const QString found = besideTheDesign(d->path, designFolder);
        if (found.isEmpty())
            return {};
        d->path = found;
        return d->build();
    }
    const QString file = ConnectionString::file(d->connection);
    const QString found = besideTheDesign(file, designFolder);
    if (found.isEmpty())
        return {};
    d->connection.replace(file, found);
    return d->build();
}
