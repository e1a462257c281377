/*
 * Lets the user either swap a publication's width and height or type a new size, and hands the
 * outcome back through newSize(). The constructor builds the controls with the old size filled in,
 * applyEnabling keeps the typing fields in step with the radio buttons, and accept gives all the
 * inputs to PublicationSize::accept, closing only when a size comes back.
 */
#include "setup/ui/CPubSizeDlg.h"

#include "setup/PublicationSize.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// m_newSize starts as the old size, so newSize() returns the unchanged size unless OK went
// through.
CPubSizeDlg::CPubSizeDlg(QSize oldSize, QWidget *parent) : QDialog(parent), m_oldSize(oldSize), m_newSize(oldSize)
{
    setWindowTitle(QStringLiteral("Change Publication Size"));
    m_interchange = new QRadioButton(QStringLiteral("Interchange width and height"), this);
    m_apply = new QRadioButton(QStringLiteral("Apply a new size"), this);
    m_width = new QLineEdit(PublicationSize::editText(oldSize.width()), this);
    m_height = new QLineEdit(PublicationSize::editText(oldSize.height()), this);
    m_unit = new QComboBox(this);
    m_unit->addItems({QStringLiteral("Inch"), QStringLiteral("cm")});
    m_unit->setCurrentIndex(0);
    m_interchange->setChecked(true);

    auto *size = new QGridLayout;
    size->addWidget(new QLabel(QStringLiteral("Width:"), this), 0, 0);
    size->addWidget(m_width, 0, 1);
    size->addWidget(new QLabel(QStringLiteral("Height:"), this), 1, 0);
    size->addWidget(m_height, 1, 1);
    size->addWidget(m_unit, 0, 2);
    size->setContentsMargins(24, 0, 0, 0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPubSizeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPubSizeDlg::reject);

    auto *all = new QVBoxLayout(this);
    all->addWidget(m_interchange);
    all->addWidget(m_apply);
    all->addLayout(size);
    all->addWidget(buttons);

    // One signal is enough: the two radio buttons share a parent and exclude each other, so
    // m_apply toggles whichever is clicked. The direct call below sets the starting state, in
    // which the size fields are disabled.
    connect(m_apply, &QRadioButton::toggled, this, &CPubSizeDlg::applyEnabling);
    applyEnabling();
}

CPubSizeDlg::~CPubSizeDlg()
{
    // The buttons go after this dialog's own part: they may not call back into it then.
    m_apply->disconnect(this);
}

void CPubSizeDlg::applyEnabling()
{
    const bool custom = m_apply->isChecked();
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    m_unit->setEnabled(custom);
}

void CPubSizeDlg::accept()
{
    // Index 1 is "cm" by the order of addItems in the constructor; reordering the units would
    // change what this test means.
    const std::optional<QSize> size = PublicationSize::accept(m_oldSize, m_interchange->isChecked(), m_width->text(),
                                                              m_height->text(), m_unit->currentIndex() == 1);
    if (!size)
        return;
    m_newSize = *size;
    QDialog::accept();
}
