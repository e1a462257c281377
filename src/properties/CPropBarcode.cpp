/*
 * Builds the barcode page and carries values between its boxes and an ElementProperties record.
 * loadValues() fills the boxes and remembers the element's column list, which readValues() needs
 * to give back a link to several columns, so an element has to be loaded before it is read. Edits
 * by the user end in notifyChanged(); typed data gets there only once editing finishes with the
 * text changed.
 */
#include "properties/CPropBarcode.h"

#include "data/table/RecordText.h"
#include "elements/BarcodeSymbology.h"
#include "platform/TextCut.h"
#include "properties/CColorPickerCombo.h"
#include "properties/FieldRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A list of several columns ("0-2") as the names it joins: "Name + City". Each index is read
// as the merge reads it; one the table has no column for shows as its number.
QString joinedColumnNames(const QString &columnList, const QStringList &names)
{
    // In a table of three columns, "0-7" gives the first column's name followed by " + 7".
    QStringList parts;
    for (const QString &index : columnList.split(QLatin1Char('-'))) {
        const int column = RecordText::readNumber(index);
        parts << (column >= 0 && column < names.size() ? names[column] : QString::number(column));
    }
    return parts.join(QStringLiteral(" + "));
}
} // namespace

CPropBarcode::CPropBarcode(QWidget *parent) : CPropPage(QStringLiteral("Barcode"), parent)
{
    auto *grid = new QGridLayout(this);
    int r = 0;
    m_symbology = new QComboBox(this);
    // The entries keep the table's order because the list index itself is stored as the element's
    // symbology.
    for (const BarcodeSymbology &s : barcodeSymbologies())
        m_symbology->addItem(QString::fromLatin1(s.name));
    addRow(grid, r, QStringLiteral("&Symbology:"), m_symbology);
    m_data = new QLineEdit(this);
    m_data->setMaxLength(kMaxElementText);
    m_data->setToolTip(QStringLiteral("Use [#num#] for counter"));
    addRow(grid, r, QStringLiteral("&Data:"), m_data);
    m_column = new QComboBox(this);
    addRow(grid, r, QStringLiteral("Data &column:"), m_column);
    // The longest symbology or column name would widen the page past the Properties bar:
    // the lists take a fixed width and show long entries in their open list.
    for (QComboBox *list : {m_symbology, m_column}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(12);
    }
    m_humanReadable = new QCheckBox(QStringLiteral("Show &human-readable text"), this);
    grid->addWidget(m_humanReadable, r++, 0, 1, 2);
    m_bars = new CColorPickerCombo(this);
    addRow(grid, r, QStringLiteral("&Bar color:"), m_bars);
    m_background = new CColorPickerCombo(this);
    addRow(grid, r, QStringLiteral("Bac&kground:"), m_background);
    m_rotation = numberEdit(&FieldRules::rotation);
    addRow(grid, r, QStringLiteral("Rotation(Degree):"), m_rotation);
    m_lock = new QCheckBox(QStringLiteral("Lock shape"), this);
    grid->addWidget(m_lock, r++, 0, 1, 2);
    m_apply = endGrid(grid, r);

    auto announce = [this] { notifyChanged(); };
    connect(m_symbology, &QComboBox::activated, this, announce);
    connect(m_column, &QComboBox::activated, this, announce);
    // Unlike activated(), which answers only the user's choice, toggled() also fires when
    // loadValues() changes the box.
    connect(m_humanReadable, &QCheckBox::toggled, this, announce);
    connect(m_bars, &CColorPickerCombo::colorChosen, this, announce);
    connect(m_background, &CColorPickerCombo::colorChosen, this, announce);
    connect(m_lock, &QCheckBox::toggled, this, announce);
    connect(m_data, &QLineEdit::editingFinished, this, [this] {
        // Editing finishes on Enter and again when the focus leaves, so the modified flag lets one
        // edit through once. It is cleared before the notice, which keeps a focus change during
        // that call from announcing the same text twice.
        if (m_data->isModified()) {
            m_data->setModified(false);
            notifyChanged();
        }
    });
}

void CPropBarcode::loadValues(const ElementProperties &p)
{
    // A symbology outside the list selects nothing, and readValues() then leaves the record's
    // number alone instead of replacing it.
    m_symbology->setCurrentIndex(p.symbology >= 0 && p.symbology < m_symbology->count() ? p.symbology : -1);
    m_data->setText(p.text);
    m_data->setModified(false);
    m_column->clear();
    m_column->addItem(kNoColumn);
    m_column->addItems(p.fieldNames);
    m_loadedColumns = p.columnList;
    m_joinedItem = -1;
    // A column list without a single field number means several columns are joined. Their entry
    // goes last, so the indexes of the plain columns don't move.
    if (!p.columnList.isEmpty() && p.dataField < 0) {
        m_column->addItem(joinedColumnNames(p.columnList, p.fieldNames));
        m_joinedItem = m_column->count() - 1;
    }
    // Entry 0 is typed data, which shifts each column up by one: field 2 selects entry 3. In a
    // table of three columns the joined entry is number 4.
    m_column->setCurrentIndex(p.columnList.isEmpty() ? 0 : p.dataField >= 0 ? p.dataField + 1 : m_joinedItem);
    m_humanReadable->setChecked(p.humanReadable != 0);
    m_bars->loadColor(p.lineColor);
    m_background->loadColor(p.fillColor);
    m_rotation->setText(QString::number(p.angle));
    m_lock->setChecked(p.locked != 0);
}

void CPropBarcode::readValues(ElementProperties &p) const
{
    if (m_symbology->currentIndex() >= 0)
        p.symbology = m_symbology->currentIndex();
    p.text = m_data->text();
    const int column = m_column->currentIndex();
    // Neither the joined entry nor an empty selection stands for one column, so the loaded list
    // goes back unchanged and the field number stays -1.
    if (column < 0 || column == m_joinedItem) {
        p.columnList = m_loadedColumns;
        p.dataField = -1;
    } else {
        // The shift from loading is undone: entry 3 gives the list "2" and field 2, while entry 0
        // gives an empty list and -1, which ends the link.
        p.columnList = column == 0 ? QString() : QString::number(column - 1);
        p.dataField = column - 1;
    }
    p.humanReadable = m_humanReadable->isChecked() ? 1 : 0;
    p.lineColor = m_bars->color();
    p.fillColor = m_background->color();
    p.angle = numberIn(m_rotation);
    p.locked = m_lock->isChecked() ? 1 : 0;
}
