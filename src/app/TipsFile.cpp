/*
 * Reads the tips file and cuts its text into separate tips, with load() fetching the bytes and
 * parse() doing the rest.
 */
#include "app/TipsFile.h"

#include "platform/CodePage.h"
#include "platform/IPrompt.h"

#include <QFile>

namespace TipsFile {

QStringList parse(const QByteArray &cp1252)
{
    QString text = CodePage::fromCp1252(cp1252);
    // Splitting an empty text would give one empty tip instead of none.
    if (text.isEmpty())
        return {};
    // Line breaks are reduced to a single LF before the tips are cut apart.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QStringLiteral("::"));
}

QStringList load(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        prompt().message(kOpenFailedMessage, PromptIcon::Warning);
        return {};
    }
    return parse(f.readAll());
}

} // namespace TipsFile
