/*
 * Edits an element by its top-left place, width, height and angle, each in a number field that
 * corrects itself when editing ends. The lock box switches those five fields off while staying
 * usable itself. Loading writes the numbers as text, and reading parses them back.
 */
#include "properties/CPropShapeGeneral.h"

#include "properties/FieldRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Fixes the second argument, giving the one-argument form that numberEdit takes as a rule.
QString shapeSize(const QString &typed) { return FieldRules::size(typed, QStringLiteral("15")); }
} // namespace

CPropShapeGeneral::CPropShapeGeneral(QWidget *parent) : CPropPage(QStringLiteral("General"), parent)
{
    auto *grid = new QGridLayout(this);
    auto row = [&](int r, const QString &label, QLineEdit *edit) {
        auto *l = new QLabel(label, this);
        l->setBuddy(edit);
        grid->addWidget(l, r, 0);
        grid->addWidget(edit, r, 1);
    };
    m_left = numberEdit(&FieldRules::position);
    row(0, QStringLiteral("Left:"), m_left);
    m_top = numberEdit(&FieldRules::position);
    row(1, QStringLiteral("Top:"), m_top);
    m_width = numberEdit(&shapeSize);
    row(2, QStringLiteral("Width:"), m_width);
    m_height = numberEdit(&shapeSize);
    row(3, QStringLiteral("Height:"), m_height);
    m_rotation = numberEdit(&FieldRules::rotation);
    row(4, QStringLiteral("Rotation (Degree): "), m_rotation);
    m_lock = new QCheckBox(QStringLiteral("Lock Shape"), this);
    grid->addWidget(m_lock, 5, 0, 1, 2);
    // Rows 0 to 5 are numbered by hand above; a new row must also move this one, or it would share
    // a row with Apply.
    m_apply = endGrid(grid, 6);
    connect(m_lock, &QCheckBox::toggled, this, [this] {
        // The fields follow the box even during a load; only the announcement is muted then.
        followLock();
        notifyChanged();
    });
}

void CPropShapeGeneral::followLock()
{
    const bool free = !m_lock->isChecked();
    for (QLineEdit *e : {m_left, m_top, m_width, m_height, m_rotation})
        e->setEnabled(free);
}

void CPropShapeGeneral::loadValues(const ElementProperties &p)
{
    m_left->setText(QString::number(p.left));
    m_top->setText(QString::number(p.top));
    m_width->setText(QString::number(p.width));
    m_height->setText(QString::number(p.height));
    m_rotation->setText(QString::number(p.angle));
    m_lock->setChecked(p.locked != 0);
    // Covers a load that leaves the lock box unchanged and so emits no toggled.
    followLock();
}

void CPropShapeGeneral::readValues(ElementProperties &p) const
{
    // Writes place and size only; p.right and p.bottom keep what the caller passed in.
    p.left = numberIn(m_left);
    p.top = numberIn(m_top);
    p.width = numberIn(m_width);
    p.height = numberIn(m_height);
    p.angle = numberIn(m_rotation);
    p.locked = m_lock->isChecked() ? 1 : 0;
}
