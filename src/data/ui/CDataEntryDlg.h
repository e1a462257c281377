#pragma once
// The View Data dialog: the records of a copy of the data table in a list, an edit area for
// one value at a time, adding and deleting records, and Export Data. OK hands the edited
// copy back; Cancel drops it.
#include "data/DataEntryEditor.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class CDataEntryDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDataEntryDlg(DataTable table, QWidget *parent = nullptr);
    ~CDataEntryDlg() override;

    DataEntryEditor &editor() { return m_editor; }
    DataTable takeTable() { return m_editor.takeTable(); }

    QTableView *recordList() const { return m_list; }
    QPlainTextEdit *valueBox() const { return m_value; }
    QGroupBox *editGroup() const { return m_group; }
    QLineEdit *exportDelimiterBox() const { return m_exportDelimiter; }
    QPushButton *prevButton() const { return m_prev; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *deleteAllButton() const { return m_deleteAll; }
    QPushButton *exportButton() const { return m_export; }

private:
    void build();
    void connectControls();
    // Shows the edit area's state (title, value, buttons).
    void showEditArea();
    // Selects a record in the list without making it the record edited.
    void selectQuietly(int record);
    int selectedRecord() const;

    DataEntryEditor m_editor;
    QTableView *m_list;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_deleteAll;
    QLineEdit *m_exportDelimiter;
    QPushButton *m_export;
    QGroupBox *m_group;
    QPlainTextEdit *m_value;
    QPushButton *m_prev;
    QPushButton *m_save;
    QPushButton *m_next;
    bool m_quiet = false;
};
