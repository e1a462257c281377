#include "app/ui/CSpellCheckDlg.h"

#include "app/ui/CLabel.h"
#include "platform/IPrompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr QRgb kWordColor = 0xFFFF0000; // red
constexpr int kWordPoints = 10;
} // namespace

CSpellCheckDlg::CSpellCheckDlg(const SpellCheckRun::Question &question, const QString &userDictionary, QWidget *parent)
    : QDialog(parent), m_userDictionary(userDictionary)
{
    setWindowTitle(QStringLiteral("Spell Checker"));
    auto *grid = new QGridLayout(this);

    grid->addWidget(new QLabel(QStringLiteral("Your Text:"), this), 0, 0);
    m_text = new QPlainTextEdit(question.text, this);
    m_text->setReadOnly(true);
    m_text->setMaximumHeight(90);
    grid->addWidget(m_text, 1, 0, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Possible wrong spelling:"), this), 2, 0);
    m_word = new CLabel(question.word, this);
    m_word->setTextColor(kWordColor);
    m_word->setBold(true);
    m_word->setFontSize(kWordPoints);
    m_word->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(m_word, 3, 0);

    grid->addWidget(new QLabel(QStringLiteral("Spelling Suggestions:"), this), 4, 0);
    m_suggestions = new QListWidget(this);
    m_suggestions->addItems(question.suggestions);
    if (m_suggestions->count() > 0)
        m_suggestions->setCurrentRow(0);
    grid->addWidget(m_suggestions, 5, 0);

    auto *buttons = new QVBoxLayout;
    m_ignore = new QPushButton(QStringLiteral("Ignore"), this);
    m_use = new QPushButton(QStringLiteral("Use Selected"), this);
    m_add = new QPushButton(QStringLiteral("Add to Dictionary"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel Spell Check"), this);
    for (QPushButton *b : {m_ignore, m_use, m_add, m_cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    m_ignore->setDefault(true);
    buttons->addStretch();
    grid->addLayout(buttons, 5, 1);

    connect(m_ignore, &QPushButton::clicked, this, [this] {
        m_result.clear();
        accept();
    });
    connect(m_use, &QPushButton::clicked, this, &CSpellCheckDlg::onUseSelected);
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, &CSpellCheckDlg::onUseSelected);
    connect(m_add, &QPushButton::clicked, this, &CSpellCheckDlg::onAdd);
    connect(m_cancel, &QPushButton::clicked, this, &CSpellCheckDlg::reject);
}

void CSpellCheckDlg::onUseSelected()
{
    if (m_suggestions->count() == 0) {
        prompt().message(kNoSuggestionsMessage, PromptIcon::Warning);
        return;
    }
    QListWidgetItem *item = m_suggestions->currentItem();
    if (!item || !item->isSelected()) {
        prompt().message(kSelectMessage, PromptIcon::Warning);
        return;
    }
    m_result = item->text();
    accept();
}

void CSpellCheckDlg::onAdd()
{
    SpellCheckRun::appendUserWord(m_userDictionary, m_word->text());
    m_result.clear();
    accept();
}

void CSpellCheckDlg::reject()
{
    m_result = SpellCheckRun::kCancelResult;
    QDialog::reject();
}

SpellCheckRun::Ask CSpellCheckDlg::asker(const QString &userDictionary, QWidget *parent)
{
    return [userDictionary, parent](const SpellCheckRun::Question &q) {
        CSpellCheckDlg dlg(q, userDictionary, parent);
        dlg.exec();
        return dlg.resultText();
    };
}
