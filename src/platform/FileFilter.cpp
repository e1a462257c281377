/*
 * Splits a '|'-separated filter string into description and pattern pairs and rebuilds each pair
 * as one Qt name filter, in the same order, so an index into one list fits the other.
 */
#include "platform/FileFilter.h"

namespace {
QStringList patternsOf(const QString &field)
{
    QStringList out;
    for (const QString &p : field.split(QLatin1Char(';'))) {
        const QString t = p.trimmed();
        // A trailing separator, as in "*.jpg; *.jpeg; ", leaves a blank piece that must not become
        // a pattern.
        if (!t.isEmpty())
            out << t;
    }
    return out;
}
} // namespace

QStringList toQtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // A single closing '|' leaves one empty part without a partner, which the i + 1 bound skips.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        if (description.isEmpty())
            break; // "||" ends the list
        const QStringList patterns = patternsOf(parts[i + 1]);
        QStringList qtPatterns;
        for (const QString &p : patterns)
            qtPatterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        const QString joined = qtPatterns.join(QLatin1Char(' '));

        // "Label Files (*.dsgf)" already names its patterns: keep the words, put Qt's patterns in.
        const QString ownList = QLatin1Char('(') + patterns.join(QLatin1Char(';')) + QLatin1Char(')');
        // Both spellings use the patterns before "*.*" becomes "*", since the description still
        // reads "(*.*)".
        const QString ownListSpaced = QLatin1Char('(') + patterns.join(QLatin1String("; ")) + QLatin1Char(')');
        QString text;
        // "JPEG Files (*.jpg;*.jpeg)" with "*.jpg; *.jpeg" matches here and becomes "JPEG Files
        // (*.jpg *.jpeg)".
        if (description.endsWith(ownList))
            text = description.left(description.size() - ownList.size()) + QLatin1Char('(') + joined + QLatin1Char(')');
        else if (description.endsWith(ownListSpaced))
            text = description.left(description.size() - ownListSpaced.size()) + QLatin1Char('(') + joined +
                   QLatin1Char(')');
        else
            text = description + QStringLiteral(" (") + joined + QLatin1Char(')');
        result << text;
    }
    return result;
}

QString pictureFileFilter()
{
    // The first description lists bare extensions, so it matches neither spelling and gets its
    // patterns appended.
    return QStringLiteral(
        "All supported formats(jpg,bmp,gif,png,wmf,tif)|*.jpg; *.jpeg; *.bmp; *.gif; *.png; *.wmf; *.tif; |JPEG "
        "Files (*.jpg;*.jpeg)|*.jpg; *.jpeg|Bitmap Files (*.bmp)|*.bmp|Gif Files (*.gif)|*.gif|PNG Files "
        "(*.png)|*.png|Metafiles (*.wmf)|*.wmf|Tiff Files (*.tif)|*.tif||");
}
