/*
 * Edits border, fill, pattern and shadow, and enables controls by element kind and by the
 * transparent box. The kind is remembered from the last load, because updateEnabling also runs
 * when the user toggles transparency later. Colour choices refresh the samples in the pattern list
 * before the change is announced. Reading covers disabled controls too, and the kind itself is
 * never written back.
 */
#include "properties/CPropShape.h"

#include "properties/CColorPickerCombo.h"
#include "properties/CGradientPatternCbo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Pictures and freeform lines have no fill, pattern or shadow of their own to edit.
bool hasFillControls(int16_t kind)
{
    return kind != ElementKind::BtImage && kind != ElementKind::DBImage && kind != ElementKind::FreehandLine;
}
} // namespace

CPropShape::CPropShape(QWidget *parent) : CPropPage(QStringLiteral("Pattern"), parent)
{
    auto *grid = new QGridLayout(this);
    int r = 0;
    m_borderColor = new CColorPickerCombo(this);
    addRow(grid, r, QStringLiteral("Border color:"), m_borderColor);
    m_borderWidth = new QSpinBox(this);
    // Unlike the width on the Line page, 0 is allowed here.
    m_borderWidth->setRange(0, 20);
    m_borderWidth->setKeyboardTracking(false);
    addRow(grid, r, QStringLiteral("Border width:"), m_borderWidth);
    m_borderStyle = new QComboBox(this);
    m_borderStyle->addItems(dashStyleNames());
    addRow(grid, r, QStringLiteral("Border Style:"), m_borderStyle);
    m_fillColor = new CColorPickerCombo(this);
    addRow(grid, r, QStringLiteral("Fill color:"), m_fillColor);
    m_fillPattern = new CGradientPatternCbo(this);
    addRow(grid, r, QStringLiteral("Fill Pattern:"), m_fillPattern);
    m_patternColor = new CColorPickerCombo(this);
    addRow(grid, r, QStringLiteral("Pattern Color:"), m_patternColor);
    m_editImageList = new QPushButton(QStringLiteral("Edit Image List"), this);
    m_editImageList->setAutoDefault(false);
    grid->addWidget(m_editImageList, r++, 1);
    m_shadow = new QCheckBox(QStringLiteral("Show Shadow"), this);
    grid->addWidget(m_shadow, r++, 0, 1, 2);
    m_transparent = new QCheckBox(QStringLiteral("Transparent Fill"), this);
    grid->addWidget(m_transparent, r++, 0, 1, 2);
    m_apply = endGrid(grid, r);

    for (CColorPickerCombo *c : {m_borderColor, m_fillColor, m_patternColor})
        connect(c, &CColorPickerCombo::colorChosen, this, [this] {
            // The samples are updated first, so the page is consistent when changed() goes out.
            // Only the fill and pattern colours feed them.
            updateSamples();
            notifyChanged();
        });
    connect(m_borderWidth, &QSpinBox::valueChanged, this, [this] { notifyChanged(); });
    connect(m_borderStyle, &QComboBox::activated, this, [this] { notifyChanged(); });
    connect(m_fillPattern, &CGradientPatternCbo::fillStyleChosen, this, [this] { notifyChanged(); });
    connect(m_shadow, &QCheckBox::toggled, this, [this] { notifyChanged(); });
    connect(m_transparent, &QCheckBox::toggled, this, [this] {
        updateEnabling();
        notifyChanged();
    });
    // Only forwards the click; the page itself announces no change for it.
    connect(m_editImageList, &QPushButton::clicked, this, &CPropShape::editImageListRequested);
}

void CPropShape::updateSamples() { m_fillPattern->setSampleColors(m_fillColor->color(), m_patternColor->color()); }

// An opaque shape has its fill controls enabled; ticking transparent disables them, shadow
// included, but leaves the box itself usable so it can be unticked. A BtImage or FreehandLine
// loses them and the box as well; a DBImage does too, but gains the image list button. The border
// controls stay enabled throughout.
void CPropShape::updateEnabling()
{
    const bool fill = hasFillControls(m_kind);
    const bool opaque = !m_transparent->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_fillColor, m_patternColor, m_fillPattern, m_shadow})
        w->setEnabled(fill && opaque);
    m_transparent->setEnabled(fill);
    m_editImageList->setEnabled(m_kind == ElementKind::DBImage);
}

void CPropShape::loadValues(const ElementProperties &p)
{
    // Set before the transparent box below, whose toggled signal may already call updateEnabling.
    m_kind = p.kind;
    m_borderColor->loadColor(p.lineColor);
    m_loadedWidth = p.lineWidth;
    m_borderWidth->setValue(p.lineWidth);
    // An unknown style shows as no selection, which readValues takes as "keep the stored one".
    m_borderStyle->setCurrentIndex(p.dashStyle >= 0 && p.dashStyle < m_borderStyle->count() ? p.dashStyle : -1);
    m_fillColor->loadColor(p.fillColor);
    m_patternColor->loadColor(p.patternColor);
    m_fillPattern->setFillStyle(p.fillStyle);
    m_shadow->setChecked(p.shadow != 0);
    m_transparent->setChecked(p.transparentFill != 0);
    updateSamples();
    // Needed even when the box did not toggle: going from an opaque shape to an opaque picture
    // changes only the kind.
    updateEnabling();
}

void CPropShape::readValues(ElementProperties &p) const
{
    p.lineColor = m_borderColor->color();
    const int width = m_borderWidth->value();
    // A stored 35 shows as 20, and clamping 35 gives 20 as well, so 35 is kept. If the user picks
    // 12, the two differ and 12 is written.
    p.lineWidth = width == std::clamp(m_loadedWidth, 0, 20) ? m_loadedWidth : width;
    p.dashStyle = m_borderStyle->currentIndex() >= 0 ? m_borderStyle->currentIndex() : p.dashStyle;
    p.fillColor = m_fillColor->color();
    p.patternColor = m_patternColor->color();
    p.fillStyle = m_fillPattern->fillStyle();
    p.shadow = m_shadow->isChecked() ? 1 : 0;
    p.transparentFill = m_transparent->isChecked() ? 1 : 0;
}
