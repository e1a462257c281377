/*
 * Builds the connection strings for Access and Excel files and takes values back out of them. The
 * file's extension chooses between driver forms. Reading goes two ways: entry() and file() split
 * the string into key=value entries, while password() and withPassword() search for the exact key
 * text that forAccess() writes in its Jet form.
 */
#include "data/table/ConnectionString.h"

#include <QStringList>

namespace {
// Shared by the writer and both password functions, so they must agree on it to the letter. Its
// leading semicolon also ends the Data Source entry before it.
const QString kPasswordKey = QStringLiteral(";Jet OLEDB:Database Password=");

QString folderOf(const QString &file)
{
    // The later of the two separators wins, so paths of either style or mixed ones work:
    // "C:/data\book.xls" gives "C:/data".
    const qsizetype slash = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? QString() : file.left(slash);
}

// Entries separated by ";"; a "{...}" value may hold anything but "}".
QStringList entries(const QString &connection)
{
    QStringList out;
    QString current;
    bool braced = false;
    for (QChar c : connection) {
        if (c == QLatin1Char('{'))
            braced = true;
        else if (c == QLatin1Char('}'))
            braced = false;
        // The braces themselves stay in the entry's text; only semicolons outside them split.
        if (c == QLatin1Char(';') && !braced) {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // A string ending in ";" yields a last empty entry, which entry() passes over for want of an
    // "=".
    out << current;
    return out;
}
} // namespace

namespace ConnectionString {

QString forAccess(const QString &file, const QString &password)
{
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : file.mid(dot);
    if (extension.contains(QStringLiteral("accdb")))
        return QStringLiteral("Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=") + file;
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file + kPasswordKey + password +
           QStringLiteral(";");
}

QString excelDriverId(const QString &excelVersion)
{
    const QString v = excelVersion.trimmed();
    if (v == QStringLiteral("Excel 5.0/7.0"))
        return QStringLiteral("DriverId=22");
    if (v == QStringLiteral("Excel 3.0/4.0"))
        return QStringLiteral("DriverId=278");
    // Any other version text, an empty one included, gets this id.
    return QStringLiteral("DriverId=790");
}

QString forExcel(const QString &file, const QString &excelVersion)
{
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : file.mid(dot);
    const QString tail =
        QStringLiteral(";Dbq=") + file + QStringLiteral(";DefaultDir=") + folderOf(file) + QStringLiteral(";");
    // An OpenDocument spreadsheet takes the newer driver's form, as a version-less workbook.
    if (extension.contains(QStringLiteral("xlsx")) ||
        extension.compare(QStringLiteral(".ods"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Driver={Microsoft Excel Driver (*.xls, *.xlsx, *.xlsm, *.xlsb)};READONLY=TRUE;") + tail;
    // The version matters only in this form; the tail's leading semicolon ends the DriverId entry.
    return QStringLiteral("Driver={Microsoft Excel Driver (*.xls)};READONLY=TRUE;") + excelDriverId(excelVersion) +
           tail;
}

QString entry(const QString &connection, const QString &key, bool *found)
{
    for (const QString &e : entries(connection)) {
        const qsizetype eq = e.indexOf(QLatin1Char('='));
        // Keys match whatever their case, and the first match wins. The split is at the first "=",
        // so a value may hold more of them; it is returned untrimmed.
        if (eq > 0 && e.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            if (found)
                *found = true;
            return e.mid(eq + 1);
        }
    }
    // `found` tells a missing key from one whose value is empty.
    if (found)
        *found = false;
    return {};
}

QString file(const QString &connection)
{
    // "Data Source" is tried first, then "DBQ", which also matches the "Dbq" of forExcel().
    for (const char *key : {"Data Source", "DBQ"}) {
        bool found = false;
        const QString value = entry(connection, QLatin1String(key), &found);
        if (found)
            return value.trimmed();
    }
    return {};
}

QString password(const QString &connection)
{
    const qsizetype at = connection.indexOf(kPasswordKey);
    if (at < 0)
        return {};
    const qsizetype start = at + kPasswordKey.size();
    const qsizetype end = connection.indexOf(QLatin1Char(';'), start);
    // Without a closing semicolon the length -1 makes mid() take the rest of the string.
    return connection.mid(start, end < 0 ? -1 : end - start);
}

QString withPassword(const QString &connection, const QString &replacement)
{
    const qsizetype at = connection.indexOf(kPasswordKey);
    if (at < 0)
        return connection;
    const qsizetype start = at + kPasswordKey.size();
    qsizetype end = connection.indexOf(QLatin1Char(';'), start);
    if (end < 0)
        end = connection.size();
    // Only the value is exchanged, the key and what follows stay: "Password=old;" with "new"
    // becomes "Password=new;". A string without the key was returned unchanged above.
    return connection.left(start) + replacement + connection.mid(end);
}

} // namespace ConnectionString
