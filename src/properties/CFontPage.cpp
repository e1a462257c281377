/*
 * Edits a font record and a text colour through a form with a live sample. loadValues fills the
 * controls from the element's properties; a user's change to the font runs fontChanged, which
 * rebuilds m_font from the controls, redraws the sample and announces the change, and readValues
 * hands the result back. The colour is not part of the record, so it is announced directly and
 * read from its own list. fontChanged does nothing while loading() is true, because filling the
 * controls sets off some of the same signals.
 */
#include "properties/CFontPage.h"

#include "properties/CColorPickerCombo.h"
#include "properties/FieldRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

const QStringList CFontPage::kSizes = {
    QStringLiteral("5"),  QStringLiteral("6"),  QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
    QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
    QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"),
    QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("55"), QStringLiteral("65"), QStringLiteral("75"),
    QStringLiteral("85"), QStringLiteral("99")};
// Both order and wording matter: styleName picks an entry by position, while fontChanged searches
// the text for "Bold" and "Italic".
const QStringList CFontPage::kStyles = {QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                                        QStringLiteral("Bold Italic")};

QStringList CFontPage::installedFamilies()
{
    QStringList names;
    for (QString family : QFontDatabase::families()) {
        // A family offered by two foundries is listed as "Name [Foundry]": one name is enough.
        const qsizetype bracket = family.indexOf(QStringLiteral(" ["));
        // Above zero rather than not negative, so a name that begins with the bracket is not cut
        // to nothing. The cut comes before removeDuplicates, which could not match the names
        // otherwise.
        if (bracket > 0)
            family.truncate(bracket);
        names << family;
    }
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString CFontPage::styleName(const LogFont &f)
{
    // Weights are reduced to two groups: 600 shows as Regular and 900 as Bold. The next font
    // change on the page then stores 400 or 700 in their place.
    const bool bold = f.weight >= 700;
    return bold && f.italic ? kStyles[3] : bold ? kStyles[1] : f.italic ? kStyles[2] : kStyles[0];
}

CFontPage::CFontPage(QWidget *parent) : CPropPage(QStringLiteral("Font"), parent)
{
    auto *grid = new QGridLayout(this);
    int r = 0;
    m_face = new QComboBox(this);
    m_face->addItems(installedFamilies());
    m_face->setMaxVisibleItems(20);
    // The width follows the minimum length set below instead of the longest family name.
    m_face->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_face->setMinimumContentsLength(14);
    addRow(grid, r, QStringLiteral("&Font:"), m_face, 2);
    m_style = new QComboBox(this);
    m_style->addItems(kStyles);
    addRow(grid, r, QStringLiteral("Font St&yle:"), m_style, 2);
    m_size = new QComboBox(this);
    m_size->setEditable(true);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    m_size->addItems(kSizes);
    m_size->lineEdit()->setMaxLength(32);
    // A typed size is taken as typed: "1" and Enter must not complete to "10".
    m_size->setCompleter(nullptr);
    addRow(grid, r, QStringLiteral("&Size:"), m_size, 2);
    m_strikeOut = new QCheckBox(QStringLiteral("Stri&keout"), this);
    m_underline = new QCheckBox(QStringLiteral("&Underline"), this);
    grid->addWidget(m_strikeOut, r, 0);
    m_sample = new QLabel(QStringLiteral("Ab"), this);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setMinimumSize(90, 70);
    // The sample spans two rows beside the two check boxes, so r moves on once for Underline and
    // once more after it.
    grid->addWidget(m_sample, r, 1, 2, 2);
    grid->addWidget(m_underline, ++r, 0);
    ++r;
    m_color = new CColorPickerCombo(this);
    addRow(grid, r, QStringLiteral("Font Color:"), m_color, 2);
    m_apply = endGrid(grid, r, 2);

    connect(m_face, &QComboBox::activated, this, &CFontPage::fontChanged);
    connect(m_style, &QComboBox::activated, this, &CFontPage::fontChanged);
    connect(m_size, &QComboBox::activated, this, &CFontPage::fontChanged);
    // A typed size arrives here, on Enter or when the field loses the focus; a size picked from
    // the list arrives through activated.
    connect(m_size->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!loading())
            fontChanged();
    });
    connect(m_strikeOut, &QCheckBox::toggled, this, &CFontPage::fontChanged);
    connect(m_underline, &QCheckBox::toggled, this, &CFontPage::fontChanged);
    connect(m_color, &CColorPickerCombo::colorChosen, this, [this] { notifyChanged(); });
}

// The record is rebuilt from the controls: weight and italic come from the style alone.
void CFontPage::fontChanged()
{
    if (loading())
        return;
    // The corrected text is put back into the box before it is used, so the box shows the size the
    // record is made from. Setting the text does not send activated, so this method is not entered
    // again.
    const QString size = FieldRules::fontSize(m_size->currentText());
    if (size != m_size->currentText())
        m_size->setCurrentText(size);
    m_font.underline = m_underline->isChecked() ? 1 : 0;
    m_font.strikeOut = m_strikeOut->isChecked() ? 1 : 0;
    m_font.faceName = m_face->currentText().left(LogFont::kMaxFaceName);
    // The record holds whole numbers. Should the size rule let a fraction through, 10.5 is stored
    // as 11.
    m_font.height = int32_t(std::lround(size.toDouble()));
    // Start from plain and let each word of the style add its part: "Bold Italic" ends with 700
    // and 1, "Regular" stays at 400 and 0.
    m_font.weight = 400;
    m_font.italic = 0;
    const QString style = m_style->currentText();
    if (style.contains(QStringLiteral("Italic")))
        m_font.italic = 1;
    if (style.contains(QStringLiteral("Bold")))
        m_font.weight = 700;
    showSample();
    notifyChanged();
}

void CFontPage::showSample()
{
    QFont f(m_font.faceName);
    // QFont does not accept a point size of zero or less, so the sample uses at least 1; the
    // height in the record is not touched.
    f.setPointSizeF(std::max(1.0, double(m_font.height)));
    f.setBold(m_font.weight >= 700);
    f.setItalic(m_font.italic != 0);
    f.setUnderline(m_font.underline != 0);
    f.setStrikeOut(m_font.strikeOut != 0);
    m_sample->setFont(f);
}

// Setting the check boxes sends toggled, which is connected to fontChanged. This relies on
// loading() being true meanwhile; otherwise a half-filled form would be written over m_font.
void CFontPage::loadValues(const ElementProperties &p)
{
    m_font = p.font;
    // A face this machine lacks is still the element's: list it so it is kept.
    if (!m_font.faceName.isEmpty() && m_face->findText(m_font.faceName, Qt::MatchFixedString) < 0)
        m_face->insertItem(0, m_font.faceName);
    // This match ignores case, so "arial" selects an installed "Arial" and adds no second entry. A
    // name that is not found leaves the list without a selection.
    m_face->setCurrentIndex(m_face->findText(m_font.faceName, Qt::MatchFixedString));
    m_style->setCurrentIndex(int(kStyles.indexOf(styleName(m_font))));
    m_size->setCurrentText(QString::number(m_font.height));
    m_strikeOut->setChecked(m_font.strikeOut != 0);
    m_underline->setChecked(m_font.underline != 0);
    m_color->loadColor(p.textColor);
    showSample();
}

void CFontPage::readValues(ElementProperties &p) const
{
    // The whole record goes back, so fields without a control on this page keep the values they
    // were loaded with.
    p.font = m_font;
    p.textColor = m_color->color();
}
