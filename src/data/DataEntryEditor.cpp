/*
 * Edits a private copy of a data table one value at a time, and adds or deletes whole records. Row
 * 0 holds the column names, so record r is row r + 1. Changes to the set of rows run inside the
 * model's refill() and drop the current record, so a record must be clicked again before saving
 * has an effect.
 */
#include "data/DataEntryEditor.h"

#include "platform/IPrompt.h"

// The model is given the member, not the moved-from parameter; this relies on m_table being
// declared before m_model.
DataEntryEditor::DataEntryEditor(DataTable table) : m_table(std::move(table)), m_model(m_table) {}

QString DataEntryEditor::title() const
{
    if (m_record < 0 || m_table.empty())
        return kInitialTitle;
    return QStringLiteral("Edit Data: ") + m_table.rows.front().value(m_column);
}

QString DataEntryEditor::currentValue() const
{
    if (m_record < 0 || m_record >= recordCount())
        return {};
    return m_table.rows[size_t(m_record) + 1].value(m_column);
}

void DataEntryEditor::disableButtons() { m_prev = m_save = m_next = false; }

void DataEntryEditor::clickRecord(int record)
{
    if (record < 0 || record >= recordCount()) {
        m_record = -1;
        disableButtons();
        return;
    }
    m_record = record;
    m_column = 0;
    m_prev = m_save = m_next = true;
}

void DataEntryEditor::save(const QString &value)
{
    if (m_record < 0 || m_record >= recordCount() || m_column >= m_table.columnCount)
        return;
    m_table.rows[size_t(m_record) + 1][m_column] = value;
    m_model.valueChanged(m_record, m_column);
}

void DataEntryEditor::next(const QString &value)
{
    save(value);
    m_prev = true;
    // On the last column the value is still saved, but the column stays and only then is the
    // button switched off. prev() does the same at column 0.
    if (m_column + 1 < m_table.columnCount)
        ++m_column;
    else
        m_next = false;
}

void DataEntryEditor::prev(const QString &value)
{
    save(value);
    m_next = true;
    if (m_column > 0)
        --m_column;
    else
        m_prev = false;
}

void DataEntryEditor::addRecord()
{
    if (m_table.empty())
        return;
    m_model.refill([this] { m_table.rows.push_back(m_table.rows.front()); });
    m_record = -1;
    disableButtons();
}

int DataEntryEditor::deleteRecord(int selected)
{
    if (selected < 0 || selected >= recordCount()) {
        prompt().message(kNoSelection, PromptIcon::None);
        return -1;
    }
    m_model.refill([&] { m_table.rows.erase(m_table.rows.begin() + selected + 1); });
    m_record = -1;
    disableButtons();
    // Of three records, deleting 1 leaves two and returns 1, the record that moved up; deleting 2
    // returns -1.
    return selected < recordCount() ? selected : -1;
}

void DataEntryEditor::deleteAll()
{
    if (m_table.empty())
        return;
    // Keeps row 0, the column names.
    m_model.refill([this] { m_table.rows.resize(1); });
    m_record = -1;
    disableButtons();
}
