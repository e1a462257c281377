#include "properties/CPropText.h"

#include "platform/IPrompt.h"
#include "platform/TextCut.h"
#include "properties/CTextBox.h"
#include "properties/FieldRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

const QString CPropText::kCounterHelp = QStringLiteral(
    "You can use [#num#] in your normal text element \nto print label count or serial number.\ne.g. to print 1 "
    "of 100, 2 of 100 etc. type this in text box:\n\n  [#num#] of 100 \n\n-------------------------------\n"
    "General format is [#num,start,increment#].\ne.g. To start counter at 500 with increment of 5,\n like 500, "
    "505, 510,....type this in text box:\n\n  [#num,500,5#]\n\nOther examples:\n---------------------\n This "
    "label is [#num#] of 100\n  Serial# [#num,1,2#] / 100\n  Label - [#num,500#]");

namespace {
// Fixes the second argument, as numberEdit needs a rule that takes the typed text alone.
QString textSize(const QString &typed) { return FieldRules::size(typed, QStringLiteral("25")); }

const QString kVerticalAlign = QStringLiteral("Vertical Align");
const QString kHorizontalAlign = QStringLiteral("Horizontal Align");
// The index of a name is the stored vAlign or hAlign value, 0 to 2, so neither list may be
// reordered.
const QString kVerticalNames[3] = {QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom")};
const QString kHorizontalNames[3] = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};
} // namespace

CPropText::CPropText(QWidget *parent) : CPropPage(QStringLiteral("Text"), parent)
{
    auto *grid = new QGridLayout(this);
    int r = 0;
    m_caption = new QLabel(kTextCaption, this);
    grid->addWidget(m_caption, r++, 0, 1, 4);
    m_text = new CTextBox(this);
    m_caption->setBuddy(m_text);
    grid->addWidget(m_text, r++, 0, 1, 4);
    m_dataField = new QComboBox(this);
    grid->addWidget(m_dataField, r++, 0, 1, 4);
    m_addDataSource = new QPushButton(QStringLiteral("Add/Update Data Source"), this);
    m_addDataSource->setAutoDefault(false);
    grid->addWidget(m_addDataSource, r++, 0, 1, 4);
    m_counterNote = new QLabel(QStringLiteral("Use [#num#] for counter"), this);
    m_help = new QPushButton(QStringLiteral("Help!"), this);
    m_help->setAutoDefault(false);
    auto *counter = new QHBoxLayout;
    counter->addWidget(m_counterNote, 1);
    counter->addWidget(m_help);
    grid->addLayout(counter, r++, 0, 1, 4);

    auto pair = [&](const QString &a, QLineEdit *ea, const QString &b, QLineEdit *eb) {
        auto *la = new QLabel(a, this);
        la->setBuddy(ea);
        auto *lb = new QLabel(b, this);
        lb->setBuddy(eb);
        grid->addWidget(la, r, 0);
        grid->addWidget(ea, r, 1);
        grid->addWidget(lb, r, 2);
        grid->addWidget(eb, r++, 3);
    };
    m_left = numberEdit(&FieldRules::position);
    m_top = numberEdit(&FieldRules::position);
    pair(QStringLiteral("Left:"), m_left, QStringLiteral("Top:"), m_top);
    m_width = numberEdit(&textSize);
    m_height = numberEdit(&textSize);
    pair(QStringLiteral("Width:"), m_width, QStringLiteral("Height:"), m_height);

    auto makeGroup = [&](const QString &title, const QString(&names)[3], std::array<QRadioButton *, 3> &buttons) {
        auto *box = new QGroupBox(title, this);
        auto *layout = new QVBoxLayout(box);
        auto *group = new QButtonGroup(box);
        for (int i = 0; i < 3; ++i) {
            buttons[size_t(i)] = new QRadioButton(names[i], box);
            group->addButton(buttons[size_t(i)], i);
            layout->addWidget(buttons[size_t(i)]);
        }
        connect(group, &QButtonGroup::idClicked, this, [this] { notifyChanged(); });
        return box;
    };
    m_firstGroup = makeGroup(kVerticalAlign, kVerticalNames, m_first);
    m_secondGroup = makeGroup(kHorizontalAlign, kHorizontalNames, m_second);
    grid->addWidget(m_firstGroup, r, 0, 1, 2);
    grid->addWidget(m_secondGroup, r++, 2, 1, 2);

    m_lock = new QCheckBox(QStringLiteral("Lock text"), this);
    grid->addWidget(m_lock, r, 0, 1, 2);
    m_vertical = new QCheckBox(QStringLiteral("Place Vertically"), this);
    grid->addWidget(m_vertical, r++, 2, 1, 2);
    auto *rotationLabel = new QLabel(QStringLiteral("Rotation(Degree):"), this);
    m_rotation = numberEdit(&FieldRules::rotation);
    rotationLabel->setBuddy(m_rotation);
    grid->addWidget(rotationLabel, r, 0, 1, 2);
    grid->addWidget(m_rotation, r++, 2, 1, 2);
    // Apply checks the length too: the field may hold a text loaded from elsewhere.
    m_apply = applyButton([this] { cutLongText(); });
    grid->addWidget(m_apply, r++, 2, 1, 2, Qt::AlignRight);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(m_text, &CTextBox::edited, this, [this] { cutLongText(); });
    connect(m_text, &CTextBox::committed, this, [this] { notifyChanged(); });
    connect(m_dataField, &QComboBox::activated, this, [this] { notifyChanged(); });
    connect(m_addDataSource, &QPushButton::clicked, this, &CPropText::setDatabaseRequested);
    connect(m_help, &QPushButton::clicked, this, [] { prompt().message(kCounterHelp, PromptIcon::Information); });
    connect(m_lock, &QCheckBox::toggled, this, [this] {
        followLock();
        notifyChanged();
    });
    connect(m_vertical, &QCheckBox::toggled, this, [this] {
        relabel();
        notifyChanged();
    });
}

void CPropText::cutLongText()
{
    if (m_dbText || m_text->text().size() <= kMaxElementText)
        return;
    prompt().message(kTextTooLongMessage, PromptIcon::Warning);
    m_text->setText(leftOnCharacter(m_text->text(), kMaxElementText));
    m_text->moveCursor(QTextCursor::End);
}

void CPropText::followLock()
{
    // Text, column, alignment and direction stay editable on a locked element; only place, size
    // and rotation are held.
    for (QLineEdit *e : {m_left, m_top, m_width, m_height, m_rotation})
        e->setEnabled(!m_lock->isChecked());
}

// Vertical text runs its lines top to bottom, so the groups swap titles; each keeps its member.
void CPropText::relabel()
{
    const bool vertical = m_vertical->isChecked();
    m_firstGroup->setTitle(vertical ? kHorizontalAlign : kVerticalAlign);
    m_secondGroup->setTitle(vertical ? kVerticalAlign : kHorizontalAlign);
    // Only the captions change. With vAlign 2 the first group shows "Bottom" chosen; once vertical
    // is ticked the same button reads "Right" and still stores vAlign 2.
    for (int i = 0; i < 3; ++i) {
        m_first[size_t(i)]->setText(vertical ? kHorizontalNames[i] : kVerticalNames[i]);
        m_second[size_t(i)]->setText(vertical ? kVerticalNames[i] : kHorizontalNames[i]);
    }
}

void CPropText::loadValues(const ElementProperties &p)
{
    m_dbText = p.kind == ElementKind::DbText;
    m_caption->setText(m_dbText ? kFieldCaption : kTextCaption);
    m_caption->setBuddy(m_dbText ? static_cast<QWidget *>(m_dataField) : m_text);
    m_text->setVisible(!m_dbText);
    m_counterNote->setVisible(!m_dbText);
    m_help->setVisible(!m_dbText);
    m_dataField->setVisible(m_dbText);
    m_addDataSource->setVisible(m_dbText);
    m_text->setText(m_dbText ? QString() : p.text);
    m_dataField->clear();
    if (m_dbText) {
        m_dataField->addItems(p.fieldNames);
        m_dataField->setCurrentIndex(p.dataField);
    }
    m_left->setText(QString::number(p.left));
    m_top->setText(QString::number(p.top));
    m_width->setText(QString::number(p.width));
    m_height->setText(QString::number(p.height));
    for (int i = 0; i < 3; ++i) {
        m_first[size_t(i)]->setChecked(p.vAlign == i);
        m_second[size_t(i)]->setChecked(p.hAlign == i);
    }
    m_lock->setChecked(p.locked != 0);
    m_vertical->setChecked(p.verticalText != 0);
    m_rotation->setText(QString::number(p.angle));
    followLock();
    relabel();
}

void CPropText::readValues(ElementProperties &p) const
{
    // The member of the other mode stays as passed in, so database text keeps its p.text and typed
    // text keeps its p.dataField.
    if (m_dbText)
        p.dataField = m_dataField->currentIndex();
    else
        p.text = m_text->text();
    p.left = numberIn(m_left);
    p.top = numberIn(m_top);
    p.width = numberIn(m_width);
    p.height = numberIn(m_height);
    for (int i = 0; i < 3; ++i) {
        // The first group always writes vAlign and the second hAlign, whatever titles relabel has
        // given them. A group with nothing checked leaves its value alone.
        if (m_first[size_t(i)]->isChecked())
            p.vAlign = i;
        if (m_second[size_t(i)]->isChecked())
            p.hAlign = i;
    }
    p.locked = m_lock->isChecked() ? 1 : 0;
    p.verticalText = m_vertical->isChecked() ? 1 : 0;
    p.angle = numberIn(m_rotation);
}
