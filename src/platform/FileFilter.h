#pragma once
#include <QString>
#include <QStringList>

// Turns the program's filter form "Label Files (*.dsgf)|*.dsgf; |All Files (*.*)|*.*|"
// into the list of Qt name filters, e.g. {"Label Files (*.dsgf)", "All Files (*)"}.
// A description that already ends in its patterns keeps its text; otherwise the
// patterns are appended in parentheses. "*.*" becomes "*" so files without an
// extension are listed too.
QStringList toQtNameFilters(const QString &filter);

// The filter of every dialog that chooses picture files to place (Clip-Art, linked pictures).
QString pictureFileFilter();
