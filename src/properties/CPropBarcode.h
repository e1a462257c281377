#pragma once
// "Barcode": symbology, data (typed, or from a column of the linked table), human-readable
// text, bar and background colours, rotation and lock of a barcode.
#include "properties/CPropPage.h"

class CColorPickerCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CPropBarcode : public CPropPage {
    Q_OBJECT
public:
    static inline const QString kNoColumn = QStringLiteral("(typed data)");

    explicit CPropBarcode(QWidget *parent = nullptr);
    void readValues(ElementProperties &p) const override;

    QComboBox *symbology() const { return m_symbology; }
    QLineEdit *data() const { return m_data; }
    // kNoColumn first, then the columns of the linked table; a barcode linked to several
    // columns adds one last entry that names them ("Name + City") and keeps them.
    QComboBox *dataColumn() const { return m_column; }
    QCheckBox *humanReadable() const { return m_humanReadable; }
    CColorPickerCombo *barColor() const { return m_bars; }
    CColorPickerCombo *backgroundColor() const { return m_background; }
    QLineEdit *rotation() const { return m_rotation; }
    QCheckBox *lock() const { return m_lock; }
    QPushButton *apply() const { return m_apply; }

protected:
    void loadValues(const ElementProperties &p) override;

private:
    QComboBox *m_symbology;
    QLineEdit *m_data;
    QComboBox *m_column;
    QCheckBox *m_humanReadable;
    CColorPickerCombo *m_bars;
    CColorPickerCombo *m_background;
    QLineEdit *m_rotation;
    QCheckBox *m_lock;
    QPushButton *m_apply;
    QString m_loadedColumns; // a list of several columns is kept while its entry is chosen
    int m_joinedItem = -1;   // that entry, or -1
};
