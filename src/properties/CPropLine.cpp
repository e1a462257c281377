/*
 * Builds the controls for a straight line and moves its values between them and ElementProperties.
 * loadValues fills the controls while the base class mutes change signals; a user action then ends
 * in notifyChanged, and readValues collects the result. Values the controls cannot show, such as a
 * width outside 1 to 30 or an unknown dash style, survive a load and read unchanged. The lock box
 * disables only the four corner fields.
 */
#include "properties/CPropLine.h"

#include "platform/IPrompt.h"
#include "properties/CColorPickerCombo.h"
#include "properties/FieldRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

CPropLine::CPropLine(QWidget *parent) : CPropPage(QStringLiteral("Line"), parent)
{
    auto *grid = new QGridLayout(this);
    int r = 0;
    m_color = new CColorPickerCombo(this);
    addRow(grid, r, QStringLiteral("Line color:"), m_color);
    m_width = new QSpinBox(this);
    m_width->setRange(1, 30);
    // Without keyboard tracking valueChanged waits for Enter or loss of focus, so typing 15 does
    // not first announce a width of 1.
    m_width->setKeyboardTracking(false);
    addRow(grid, r, QStringLiteral("Line width:"), m_width);
    m_style = new QComboBox(this);
    m_style->addItems(dashStyleNames());
    addRow(grid, r, QStringLiteral("Line style:"), m_style);

    auto *directions = new QGroupBox(this);
    auto *dirLayout = new QVBoxLayout(directions);
    auto *group = new QButtonGroup(this);
    const QString names[4] = {QStringLiteral("Horizontal [---]"), QStringLiteral("Vertical [|]"),
                              QStringLiteral("Diagonal Up [/]"), QStringLiteral("Diagonal Down [\\]")};
    for (int d = 0; d < 4; ++d) {
        m_direction[size_t(d)] = new QRadioButton(names[d], directions);
        // The button id equals the lineDirection value, so the order of the names must match the
        // stored values.
        group->addButton(m_direction[size_t(d)], d);
        dirLayout->addWidget(m_direction[size_t(d)]);
    }
    grid->addWidget(directions, r++, 0, 1, 2);

    const QString boundNames[4] = {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Right"),
                                   QStringLiteral("Bottom")};
    for (int i = 0; i < 4; ++i) {
        m_bounds[size_t(i)] = numberEdit(&FieldRules::lineBound, [this](QLineEdit *e) { boundCommitted(e); });
        addRow(grid, r, boundNames[i], m_bounds[size_t(i)]);
    }
    m_lock = new QCheckBox(QStringLiteral("Lock shape"), this);
    grid->addWidget(m_lock, r++, 0, 1, 2);
    m_apply = endGrid(grid, r);

    connect(m_color, &CColorPickerCombo::colorChosen, this, [this] { notifyChanged(); });
    // valueChanged and toggled also fire when loadValues sets the controls; notifyChanged drops
    // those calls.
    connect(m_width, &QSpinBox::valueChanged, this, [this] { notifyChanged(); });
    connect(m_style, &QComboBox::activated, this, [this] { notifyChanged(); });
    connect(group, &QButtonGroup::idClicked, this, [this] { notifyChanged(); });
    connect(m_lock, &QCheckBox::toggled, this, [this] {
        followLock();
        notifyChanged();
    });
}

// A line needs two distinct corners: four equal values would make it a point.
void CPropLine::boundCommitted(QLineEdit *edit)
{
    const int v = numberIn(m_bounds[0]);
    for (QLineEdit *b : m_bounds)
        if (numberIn(b) != v)
            return;
    // With 100 in all four fields, the one just edited becomes 105. This runs before numberEdit
    // announces the change, so listeners read the corrected value.
    prompt().message(kSameValuesMessage, PromptIcon::Warning);
    edit->setText(QString::number(v + 5));
}

void CPropLine::followLock()
{
    for (QLineEdit *b : m_bounds)
        b->setEnabled(!m_lock->isChecked());
}

void CPropLine::loadValues(const ElementProperties &p)
{
    m_color->loadColor(p.lineColor);
    // Kept before the spin box clamps it, so that readValues can recognise an untouched width.
    m_loadedWidth = p.lineWidth;
    m_width->setValue(p.lineWidth);
    // An unknown style selects nothing, and readValues then leaves p.dashStyle as it was.
    m_style->setCurrentIndex(p.dashStyle >= 0 && p.dashStyle < m_style->count() ? p.dashStyle : -1);
    for (int d = 0; d < 4; ++d)
        m_direction[size_t(d)]->setChecked(p.lineDirection == d);
    const int32_t values[4] = {p.left, p.top, p.right, p.bottom};
    for (int i = 0; i < 4; ++i)
        m_bounds[size_t(i)]->setText(QString::number(values[i]));
    m_lock->setChecked(p.locked != 0);
    // toggled stays silent when the lock state is the same as before, so the fields are set here
    // explicitly.
    followLock();
}

void CPropLine::readValues(ElementProperties &p) const
{
    p.lineColor = m_color->color();
    const int width = m_width->value();
    // A stored width of 50 shows as 30; while the box still says 30, 50 is written back. Choosing
    // 12 writes 12.
    p.lineWidth = width == std::clamp(m_loadedWidth, 1, 30) ? m_loadedWidth : width;
    p.dashStyle = m_style->currentIndex() >= 0 ? m_style->currentIndex() : p.dashStyle;
    for (int d = 0; d < 4; ++d)
        if (m_direction[size_t(d)]->isChecked())
            p.lineDirection = d;
    p.left = numberIn(m_bounds[0]);
    p.top = numberIn(m_bounds[1]);
    p.right = numberIn(m_bounds[2]);
    p.bottom = numberIn(m_bounds[3]);
    p.locked = m_lock->isChecked() ? 1 : 0;
}
