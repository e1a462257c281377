#pragma once
// What the View Data dialog does, without widgets. It works on its own copy of the data
// table, so Cancel leaves the document's table as it was; OK hands the copy back. The
// record list is `model()`; the current record (0-based as listed) and column choose the
// value the edit area shows.
#include "data/table/DataTable.h"
#include "data/table/DataTableModel.h"

class DataEntryEditor {
public:
    static inline const QString kInitialTitle = QStringLiteral("Data Edit:");
    static inline const QString kNoSelection = QStringLiteral("No record is selected.");

    explicit DataEntryEditor(DataTable table);

    const DataTable &table() const { return m_table; }
    DataTable takeTable() { return std::move(m_table); }
    DataTableModel &model() { return m_model; }
    int recordCount() const { return m_table.empty() ? 0 : m_table.rowCount() - 1; }

    // --- the edit area ---
    int currentRecord() const { return m_record; } // -1: none
    int currentColumn() const { return m_column; }
    QString title() const;        // "Data Edit:" or "Edit Data: " + the column's name
    QString currentValue() const; // the value as stored (line breaks kept)
    bool prevEnabled() const { return m_prev; }
    bool saveEnabled() const { return m_save; }
    bool nextEnabled() const { return m_next; }

    // A click on a record (-1: beside the rows): its first column is shown for editing.
    void clickRecord(int record);
    // Writes `value` into the current record's current column.
    void save(const QString &value);
    // Saves, then moves to the next or previous column while there is one.
    void next(const QString &value);
    void prev(const QString &value);

    // --- records ---
    // Appends a record holding the column names.
    void addRecord();
    // Deletes the `selected` record (-1: the message). Returns the record to select after it:
    // the one that moved into its place, -1 when the last one went.
    int deleteRecord(int selected);
    // Keeps the column names only.
    void deleteAll();

private:
    void disableButtons();

    DataTable m_table;
    DataTableModel m_model;
    int m_record = -1;
    int m_column = 0;
    bool m_prev = false;
    bool m_save = false;
    bool m_next = false;
};
