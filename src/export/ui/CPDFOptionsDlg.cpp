/*
 * Builds the PDF Options dialog and turns its controls into the values the getters return. The
 * constructor fills the controls, taking the vector choice from the settings. OK goes to accept(),
 * which passes the entries to PdfOptions::confirm and copies them into the result members only
 * when it agrees. Until then the getters give the defaults, so read them only after the dialog was
 * accepted.
 */
#include "export/ui/CPDFOptionsDlg.h"

#include "export/PdfOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

// The settings are held by reference and written again in accept(), so they must outlive the
// dialog.
CPDFOptionsDlg::CPDFOptionsDlg(int sides, QSettings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_sides(sides)
{
    setWindowTitle(QStringLiteral("PDF Options"));
    setObjectName(QStringLiteral("CPDFOptionsDlg"));

    auto *fileGroup = new QGroupBox(QStringLiteral("File Name"), this);
    m_edit = new QLineEdit(fileGroup);
    m_edit->setObjectName(QStringLiteral("fileName")); // control 1144
    m_edit->setMinimumWidth(320);
    m_browse = new QPushButton(QStringLiteral("Browse..."), fileGroup); // control 1142
    auto *fileLayout = new QGridLayout(fileGroup);
    fileLayout->addWidget(new QLabel(QStringLiteral("Choose File Name"), fileGroup), 0, 0, 1, 2);
    fileLayout->addWidget(m_edit, 1, 0);
    fileLayout->addWidget(m_browse, 1, 1);
    connect(m_browse, &QPushButton::clicked, this, &CPDFOptionsDlg::browse);

    auto *pagesGroup = new QGroupBox(QStringLiteral("Pages To Export"), this);
    m_all = new QRadioButton(QStringLiteral("Export All Pages"), pagesGroup);        // 1162
    m_current = new QRadioButton(QStringLiteral("Export Current Page"), pagesGroup); // 1163
    // Radio buttons with the same parent exclude each other, so accept() has to read only this
    // one.
    m_all->setChecked(true);
    auto *pagesLayout = new QVBoxLayout(pagesGroup);
    pagesLayout->addWidget(m_all);
    pagesLayout->addWidget(m_current);

    auto *qualityGroup = new QGroupBox(QStringLiteral("Print Quality"), this);
    m_qualityList = new QComboBox(qualityGroup); // control 1164
    // Quality q sits at index q - 1, which accept() relies on when it adds 1 back.
    for (int q = 1; q <= 6; ++q)
        m_qualityList->addItem(QString::number(q));
    // Index 2 is the entry "3", the lowest quality the advice below recommends for printing.
    m_qualityList->setCurrentIndex(2);
    auto *qualityLayout = new QGridLayout(qualityGroup);
    qualityLayout->addWidget(m_qualityList, 0, 0);
    qualityLayout->addWidget(new QLabel(QStringLiteral("1 = Draft quality\n6 = Best quality"), qualityGroup), 0, 1);
    auto *advice =
        new QLabel(QStringLiteral("For printing choose at least 3. \nHigher quality will produce bigger file size."),
                   qualityGroup);
    qualityLayout->addWidget(advice, 1, 0, 1, 2);

    m_vectorBox = new QCheckBox(QStringLiteral("Keep texts and shapes sharp (vector PDF)"), this);
    // Set before toggled is connected, so the group's first enabled state has to be set by hand
    // below.
    m_vectorBox->setChecked(PdfOptions::vectorChosen(m_settings));
    // A vector PDF has no page images, so it has no quality to choose.
    qualityGroup->setEnabled(!m_vectorBox->isChecked());
    // With the group as context object the connection ends when the group is destroyed, so the
    // captured pointer is not used after that.
    connect(m_vectorBox, &QCheckBox::toggled, qualityGroup, [qualityGroup](bool on) { qualityGroup->setEnabled(!on); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPDFOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *middle = new QHBoxLayout;
    middle->addWidget(pagesGroup);
    middle->addWidget(qualityGroup);
    auto *all = new QVBoxLayout(this);
    all->addWidget(fileGroup);
    all->addLayout(middle);
    all->addWidget(m_vectorBox);
    all->addWidget(buttons);
}

void CPDFOptionsDlg::browse()
{
    const QString chosen = PdfOptions::browse();
    // An empty result keeps the name already typed.
    if (!chosen.isEmpty())
        m_edit->setText(chosen);
}

void CPDFOptionsDlg::accept()
{
    // The entries are gathered in locals, so a refused OK leaves the result members as they were.
    QString name = m_edit->text();
    const bool all = m_all->isChecked();
    const int quality = m_qualityList->currentIndex() + 1;
    const bool vector = m_vectorBox->isChecked();
    // The question about long exports is about page images; a vector PDF makes none.
    if (vector ? !PdfOptions::confirm(name, all, 1, 1) : !PdfOptions::confirm(name, all, quality, m_sides))
        return;
    m_fileName = name;
    m_exportAll = all;
    m_quality = quality;
    m_vector = vector;
    // The choice is remembered only here, so Cancel or a refused OK doesn't change the setting.
    PdfOptions::setVectorChosen(m_settings, vector);
    // The base version closes the dialog with Accepted; an unqualified call would come back into
    // this method.
    QDialog::accept();
}
