/*
 * Supplies the load guard and the shared widgets of the property pages. showValues raises
 * m_loading around loadValues, and notifyChanged emits changed() only while it is down, so filling
 * controls never looks like a user edit. Number fields filter characters during typing and apply
 * their rule when editing ends.
 */
#include "properties/CPropPage.h"

#include <QGridLayout>

#include "properties/FieldRules.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CPropPage::CPropPage(const QString &title, QWidget *parent) : QWidget(parent), m_title(title) {}

// The flag is a plain bool, not a counter: a nested call would clear it before the outer load
// ends.
void CPropPage::showValues(const ElementProperties &p)
{
    m_loading = true;
    loadValues(p);
    m_loading = false;
}

void CPropPage::notifyChanged()
{
    if (!m_loading)
        Q_EMIT changed();
}

QLineEdit *CPropPage::numberEdit(QString (*rule)(const QString &), std::function<void(QLineEdit *)> committed)
{
    // The explicit std::function argument selects the other overload; passing the bare pointer
    // would call this one again.
    return numberEdit(std::function<QString(const QString &)>(rule), std::move(committed));
}

QLineEdit *CPropPage::numberEdit(std::function<QString(const QString &)> rule,
                                 std::function<void(QLineEdit *)> committed)
{
    auto *edit = new QLineEdit(this);
    // Eleven characters are just enough for -2147483648.
    edit->setMaxLength(11);
    // textEdited fires for user edits only, so the setText below does not re-enter this handler.
    // Typing "a" after the 2 of "123" gives "12a3" with the cursor at 3; the text returns to "123"
    // with the cursor at 2.
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &typed) {
        const QString kept = FieldRules::keepDigitsAndMinus(typed);
        if (kept == typed)
            return;
        // The cursor stays after the last character kept before it.
        const int cursor = int(FieldRules::keepDigitsAndMinus(typed.left(edit->cursorPosition())).size());
        edit->setText(kept);
        edit->setCursorPosition(cursor);
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, rule, committed] {
        // A field can lose focus while a page is being loaded; its half-loaded text must be
        // neither corrected nor announced.
        if (m_loading)
            return;
        const QString corrected = rule(edit->text());
        if (corrected != edit->text())
            edit->setText(corrected);
        // Runs after the rule, so it sees the corrected text, and before the announcement, so it
        // can still change it.
        if (committed)
            committed(edit);
        notifyChanged();
    });
    return edit;
}

QPushButton *CPropPage::endGrid(QGridLayout *grid, int row, int applyColumn)
{
    QPushButton *apply = applyButton();
    grid->addWidget(apply, row, applyColumn, Qt::AlignRight);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(1, 1);
    return apply;
}

QPushButton *CPropPage::applyButton(std::function<void()> check)
{
    auto *button = new QPushButton(QStringLiteral("Apply"), this);
    // In a dialog an auto-default button would be pressed by Enter in a field.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, check] {
        if (check)
            check();
        notifyChanged();
    });
    return button;
}

int CPropPage::numberIn(const QLineEdit *edit) { return int(FieldRules::leadingNumber(edit->text())); }

CPropBlank::CPropBlank(QWidget *parent) : CPropPage(QStringLiteral("Properties"), parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *inner = new QVBoxLayout(frame);
    auto *label = new QLabel(kText, frame);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    inner->addWidget(label);
    layout->addWidget(frame);
    layout->addStretch();
}

QStringList dashStyleNames()
{
    // A name's position is the dash style value that the pages store, so the order must not
    // change.
    return {QStringLiteral("Solid Line"), QStringLiteral("Dashed Line"), QStringLiteral("Dotted Line"),
            QStringLiteral("Dash Dot"), QStringLiteral("Dash Dot Dot")};
}

void CPropPage::addRow(QGridLayout *grid, int &row, const QString &label, QWidget *field, int fieldColumns)
{
    auto *l = new QLabel(label, this);
    l->setBuddy(field);
    grid->addWidget(l, row, 0);
    // The row advances only here, after the label has used it, so label and field share one row.
    grid->addWidget(field, row++, 1, 1, fieldColumns);
}
