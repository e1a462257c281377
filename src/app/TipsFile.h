#pragma once
// The tips of the Tip of the Day: program folder + "/tips.dat", Windows-1252 text, the tips
// separated by "::" (an empty tip follows a final "::"). Line breaks inside a tip stay.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TipsFile {

inline const QString kOpenFailedMessage =
    QStringLiteral("File could not be opened. \nIf it is opened by another application, please close it.");
inline const QString kNotFoundText = QStringLiteral("File tips.dat not found!");

QStringList parse(const QByteArray &cp1252);
// The tips of a file; a file that can't be opened shows kOpenFailedMessage and gives none.
QStringList load(const QString &path);

} // namespace TipsFile
