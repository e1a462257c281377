/*
 * Offers six print resolutions in a list and returns the chosen one as a number. The constructor
 * preselects the row that fits the value passed in, and resolution() reads the list when asked, so
 * no separate choice is stored.
 */
#include "printing/ui/CResolutionDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CResolutionDlg::CResolutionDlg(int resolution, QWidget *parent) : QDialog(parent), m_passed(resolution)
{
    setWindowTitle(QStringLiteral("Print Resolution - DPI"));
    setObjectName(QStringLiteral("CResolutionDlg"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("resolutions")); // control 1115
    for (const char *dpi : {"100", "200", "300", "400", "500", "600"})
        m_list->addItem(QString::fromLatin1(dpi));
    // The height of seven rows is measured from the first item, so the items have to be in the
    // list by now.
    m_list->setMaximumHeight(m_list->sizeHintForRow(0) * 7);
    // Row 0 is 100 dpi, so 300 gives row 2. Integer division rounds down: 250 selects 200. Values
    // such as 50 or 700 fall outside the list, and this line's check then selects nothing.
    const int row = resolution / 100 - 1;
    if (row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);

    auto *choice = new QHBoxLayout;
    choice->addWidget(m_list);
    choice->addWidget(new QLabel(QStringLiteral("Dots / inch"), this), 0, Qt::AlignTop);

    auto *note = new QGroupBox(QStringLiteral("Note"), this);
    auto *noteLayout = new QVBoxLayout(note);
    for (const char *text :
         {"If you want to print your publication from this image at your local store (e.g. Kinko's), "
          "we recommend an image resolution of at least 300 dpi (dots/inch).",
          "Images with higher DPI resolution produces better print quality, but the image file size "
          "becomes bigger."}) {
        auto *label = new QLabel(QString::fromLatin1(text), note);
        label->setWordWrap(true);
        noteLayout->addWidget(label);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *all = new QVBoxLayout(this);
    all->addWidget(new QLabel(QStringLiteral("Select a print resolution (DPI):"), this));
    all->addLayout(choice);
    all->addWidget(note);
    all->addWidget(buttons);
    setMinimumWidth(360);
}

// With no row selected the passed value comes back unchanged, so a resolution outside the list
// survives unless the user picks another.
int CResolutionDlg::resolution() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->text().toInt() : m_passed;
}
