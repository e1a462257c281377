#pragma once
// The Select Data Source dialog. Its state and work are the DataSourceSelection it owns
// (the loading operations ConnectDescriptor, LoadFromDatabase, ListAccessTables...); the
// dialog shows that state and turns its controls into its calls.
#include "data/DataSourceSelection.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CBrowDataSource : public QDialog {
    Q_OBJECT
public:
    // Opens on the document's descriptor (empty: none).
    explicit CBrowDataSource(const QString &descriptor, QWidget *parent = nullptr);
    ~CBrowDataSource() override;

    DataSourceSelection &selection() { return m_selection; }
    // After OK: the descriptor built and the table loaded from it.
    const QString &builtDescriptor() const { return m_selection.builtDescriptor(); }
    DataTable takeTable() { return m_selection.takeTable(); }

    QComboBox *typeList() const { return m_type; }
    QLineEdit *fileNameBox() const { return m_file; }
    QPushButton *browseButton() const { return m_browse; }
    QComboBox *versionList() const { return m_version; }
    QLineEdit *passwordBox() const { return m_password; }
    QComboBox *tableList() const { return m_tables; }
    QCheckBox *useSqlBox() const { return m_useSql; }
    QPlainTextEdit *queryBox() const { return m_query; }
    QComboBox *delimiterList() const { return m_delimiters; }
    QLineEdit *delimiterBox() const { return m_delimiter; }
    QCheckBox *firstRowBox() const { return m_firstRow; }

public Q_SLOTS:
    void accept() override;

private:
    void build();
    void connectControls();
    // Takes what the user typed into the selection.
    void takeTyped();
    // Shows the selection's state.
    void refresh();

    DataSourceSelection m_selection;
    QComboBox *m_type;
    QLineEdit *m_file;
    QPushButton *m_browse;
    QLabel *m_versionLabel;
    QComboBox *m_version;
    QLineEdit *m_password;
    QLabel *m_tableLabel;
    QComboBox *m_tables;
    QCheckBox *m_useSql;
    QPlainTextEdit *m_query;
    QLabel *m_delimiterLabel;
    QComboBox *m_delimiters;
    QLineEdit *m_delimiter;
    QCheckBox *m_firstRow;
    QDialogButtonBox *m_buttons;
};
