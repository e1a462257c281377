#include "app/ui/COptionsGeneral.h"

#include "properties/CColorPickerCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

COptionsGeneral::COptionsGeneral(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);

    auto *shadow = new QGroupBox(QStringLiteral("Shadow"), this);
    auto *shadowForm = new QFormLayout(shadow);
    m_shadowColor = new CColorPickerCombo(shadow);
    m_shadowLength = new QComboBox(shadow);
    m_shadowLength->addItems(OptionsGeneral::shadowLengthNames());
    shadowForm->addRow(QStringLiteral("Color"), m_shadowColor);
    shadowForm->addRow(QStringLiteral("Length"), m_shadowLength);
    layout->addWidget(shadow);

    auto *background = new QGroupBox(QStringLiteral("Background Color"), this);
    auto *backgroundLayout = new QHBoxLayout(background);
    m_background = new CColorPickerCombo(background);
    auto *note = new QLabel(
        QStringLiteral("[To See background color, you may have to remove background image, if any.]"), background);
    note->setWordWrap(true);
    backgroundLayout->addWidget(m_background);
    backgroundLayout->addWidget(note, 1);
    layout->addWidget(background);

    auto *grid = new QGroupBox(QStringLiteral("Grid"), this);
    auto *gridForm = new QFormLayout(grid);
    m_displayGrid = new QCheckBox(QStringLiteral("Display Grid"), grid);
    m_gridColor = new CColorPickerCombo(grid);
    m_gridSize = new QComboBox(grid);
    m_gridSize->addItems(OptionsGeneral::gridSizeNames());
    m_dotted = new QRadioButton(QStringLiteral("Dotted Grid"), grid);
    m_solid = new QRadioButton(QStringLiteral("Solid Grid"), grid);
    auto *types = new QHBoxLayout;
    types->addWidget(m_dotted);
    types->addWidget(m_solid);
    gridForm->addRow(m_displayGrid);
    gridForm->addRow(QStringLiteral("Grid Color"), m_gridColor);
    gridForm->addRow(QStringLiteral("Grid Size"), m_gridSize);
    gridForm->addRow(types);
    layout->addWidget(grid);

    m_innerBorder = new QCheckBox(QStringLiteral("Display Inner Border"), this);
    m_showTip = new QCheckBox(QStringLiteral("Show Tip at Startup"), this);
    layout->addWidget(m_innerBorder);
    layout->addWidget(m_showTip);
    layout->addStretch();

    connect(m_displayGrid, &QCheckBox::toggled, this, &COptionsGeneral::followGridCheck);
}

void COptionsGeneral::followGridCheck()
{
    const bool on = m_displayGrid->isChecked();
    m_gridColor->setEnabled(on);
    m_gridSize->setEnabled(on);
}

void COptionsGeneral::load(const OptionsGeneral::Values &v)
{
    m_shadowColor->loadColor(v.shadowColor);
    m_shadowLength->setCurrentIndex(v.shadowLengthIndex);
    m_background->loadColor(v.backgroundColor);
    m_displayGrid->setChecked(v.displayGrid);
    m_gridColor->loadColor(v.gridColor);
    m_gridSize->setCurrentIndex(v.gridSizeIndex);
    (v.gridType == 0 ? m_dotted : m_solid)->setChecked(true);
    m_innerBorder->setChecked(v.innerBorder);
    m_showTip->setChecked(v.showTip);
    followGridCheck();
}

OptionsGeneral::Values COptionsGeneral::values() const
{
    OptionsGeneral::Values v;
    v.shadowColor = m_shadowColor->color();
    v.shadowLengthIndex = m_shadowLength->currentIndex();
    v.backgroundColor = m_background->color();
    v.displayGrid = m_displayGrid->isChecked();
    v.gridColor = m_gridColor->color();
    v.gridSizeIndex = m_gridSize->currentIndex();
    v.gridType = m_dotted->isChecked() ? 0 : 1;
    v.innerBorder = m_innerBorder->isChecked();
    v.showTip = m_showTip->isChecked();
    return v;
}

COptionsSheet::COptionsSheet(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Options"));
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    m_page = new COptionsGeneral(tabs);
    tabs->addTab(m_page, QStringLiteral("General"));
    layout->addWidget(tabs);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
