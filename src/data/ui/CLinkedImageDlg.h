#pragma once
// Add Images: where a linked picture takes its pictures from, a list of picture files or
// a data column holding file names. The logic is the LinkedImageEditor it owns.
#include "data/LinkedImageChoice.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class CLinkedImageDlg : public QDialog {
    Q_OBJECT
public:
    CLinkedImageDlg(const LinkedImageChoice &choice, const QStringList &columnNames, QWidget *parent = nullptr);

    LinkedImageEditor &editor() { return m_editor; }
    LinkedImageChoice choice() const { return m_editor.choice(); }

    QRadioButton *filesButton() const { return m_filesMode; }
    QRadioButton *columnButton() const { return m_columnMode; }
    QTreeWidget *fileList() const { return m_files; }
    QComboBox *columnList() const { return m_columns; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *clearAllButton() const { return m_clearAll; }

public Q_SLOTS:
    void accept() override;

private:
    void showFiles(int selected);
    void showMode();

    LinkedImageEditor m_editor;
    QRadioButton *m_filesMode;
    QRadioButton *m_columnMode;
    QTreeWidget *m_files;
    QComboBox *m_columns;
    QPushButton *m_add;
    QPushButton *m_clear;
    QPushButton *m_clearAll;
};
