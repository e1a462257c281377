#pragma once
// The page of the "Options" dialog: default shadow, background colour of the side shown,
// grid, inner border and the tip at start-up. COptionsSheet holds it with OK and Cancel.
#include "app/OptionsGeneral.h"

#include <QDialog>
#include <QWidget>

class CColorPickerCombo;
class QCheckBox;
class QComboBox;
class QRadioButton;

class COptionsGeneral : public QWidget {
    Q_OBJECT
public:
    explicit COptionsGeneral(QWidget *parent = nullptr);

    void load(const OptionsGeneral::Values &values);
    OptionsGeneral::Values values() const;

    CColorPickerCombo *shadowColor() const { return m_shadowColor; }
    QComboBox *shadowLength() const { return m_shadowLength; }
    CColorPickerCombo *backgroundColor() const { return m_background; }
    QCheckBox *displayGrid() const { return m_displayGrid; }
    CColorPickerCombo *gridColor() const { return m_gridColor; }
    QComboBox *gridSize() const { return m_gridSize; }
    QRadioButton *dottedGrid() const { return m_dotted; }
    QRadioButton *solidGrid() const { return m_solid; }
    QCheckBox *innerBorder() const { return m_innerBorder; }
    QCheckBox *showTip() const { return m_showTip; }

private:
    void followGridCheck();

    CColorPickerCombo *m_shadowColor = nullptr;
    QComboBox *m_shadowLength = nullptr;
    CColorPickerCombo *m_background = nullptr;
    QCheckBox *m_displayGrid = nullptr;
    CColorPickerCombo *m_gridColor = nullptr;
    QComboBox *m_gridSize = nullptr;
    QRadioButton *m_dotted = nullptr;
    QRadioButton *m_solid = nullptr;
    QCheckBox *m_innerBorder = nullptr;
    QCheckBox *m_showTip = nullptr;
};

// "Options": the one page, OK and Cancel, no Apply.
class COptionsSheet : public QDialog {
    Q_OBJECT
public:
    explicit COptionsSheet(QWidget *parent = nullptr);
    COptionsGeneral *page() const { return m_page; }

private:
    COptionsGeneral *m_page = nullptr;
};
