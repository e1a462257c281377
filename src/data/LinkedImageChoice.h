#pragma once
// Where a linked picture takes its pictures from, as the Add Images dialog edits it: its
// own list of picture files (one per printed record) or a data column holding file names.
// LinkedImageEditor is the dialog's logic without widgets.
#include <QString>
#include <QStringList>

struct LinkedImageChoice {
    bool fromColumn = false;
    QString column;    // column mode: the column's index in decimal
    QStringList files; // files mode: full paths, in list order
};

class LinkedImageEditor {
public:
    // `columnNames`: the data table's column names (none without a data table).
    LinkedImageEditor(const LinkedImageChoice &choice, const QStringList &columnNames);

    const QStringList &columnNames() const { return m_columnNames; }
    const QStringList &files() const { return m_files; }
    bool fromColumn() const { return m_fromColumn; }
    void setFromColumn(bool on) { m_fromColumn = on; }
    // The column list's entry (-1: none).
    int columnIndex() const { return m_column; }
    void setColumnIndex(int index) { m_column = index; }

    // Add: the picture files chosen, each put at the top of the list in the order the file
    // dialog gives them; the dialog starts in the Graphics folder, which then names the last
    // file chosen. False when the user cancelled.
    bool addFiles();
    // Clear: removes the entry `selected`; the entry that moves into its place (-1 if none).
    // Without a selected entry: the message, and -1.
    int clearSelected(int selected);
    // Clear All, after the question; true when the list was emptied.
    bool clearAll();

    // OK: the checks and questions; false keeps the dialog open.
    bool accept();
    // The result after accept().
    LinkedImageChoice choice() const;

private:
    QStringList m_columnNames;
    QStringList m_files;
    bool m_fromColumn = false;
    int m_column = -1;
};
