/*
 * Builds the About box in its constructor on a grid: the picture on the left, the name, version
 * and manual link in the rows beside it, and the OK button below both columns. The widgets are
 * children of the dialog, which deletes them, so the pointer given out by link() is valid only as
 * long as the dialog.
 */
#include "app/ui/CAboutDlg.h"

#include "app/HelpPages.h"
#include "app/ui/CLabel.h"

#include "LabelVersion.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>

namespace {
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kLinkBlue = 0xFF0000FF;
} // namespace

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Tessellator Pro"));
    auto *grid = new QGridLayout(this);

    auto *picture = new QLabel(this);
    picture->setPixmap(QIcon(QStringLiteral(":/icons/label.svg")).pixmap(64, 64));
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);

    auto *name = new CLabel(QStringLiteral("Tessellator Pro  "), this);
    name->setTextColor(kBlack);
    name->setBold(true);
    name->setFontSize(11);
    grid->addWidget(name, 0, 1);
    // The version macro must be a string literal, because it is joined to "Version " at compile
    // time.
    grid->addWidget(new QLabel(QStringLiteral("Version " LABEL_VERSION_STRING), this), 1, 1);

    m_link = new CLabel(QStringLiteral("Tessellator Pro User Manual"), this);
    m_link->setTextColor(kLinkBlue);
    m_link->setFontSize(9);
    // font() gives a read-only reference, so the underline is set on a copy that is then put back.
    QFont f = m_link->font();
    f.setUnderline(true);
    m_link->setFont(f);
    m_link->setLink(CLabel::LinkMode::Web, HelpPages::url(HelpPages::Page::Contents).toString());
    grid->addWidget(m_link, 2, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The button box doesn't close a dialog by itself; without this connection OK would do
    // nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, 3, 0, 1, 2);
}
