#pragma once
// Text in design files, the clipboard and delimited files is Windows-1252;
// in memory it is QString.
#include <QByteArray>
#include <QString>

namespace CodePage {
// Every byte maps to one character; the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same value.
QString fromCp1252(const char *data, qsizetype size);
inline QString fromCp1252(const QByteArray &bytes) { return fromCp1252(bytes.constData(), bytes.size()); }

// Characters Windows-1252 cannot hold become '?'; `exact`, when given, says whether there were none.
QByteArray toCp1252(const QString &text, bool *exact = nullptr);
} // namespace CodePage
