#pragma once
// "Spell Checker": the element's text, the unknown word in red and the suggestions; the
// user ignores the word, takes a suggestion, adds the word to the user dictionary or stops.
#include "app/SpellCheckRun.h"

#include <QDialog>

class CLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class CSpellCheckDlg : public QDialog {
    Q_OBJECT
public:
    inline static const QString kNoSuggestionsMessage = QStringLiteral("No spelling suggestions found!");
    inline static const QString kSelectMessage = QStringLiteral("Please select a suggestion!");

    // `userDictionary`: the file "Add to Dictionary" appends to.
    CSpellCheckDlg(const SpellCheckRun::Question &question, const QString &userDictionary, QWidget *parent = nullptr);

    // Empty (Ignore, Add to Dictionary), the suggestion taken, or the cancel result.
    QString resultText() const { return m_result; }

    // Asks through this dialog, modally.
    static SpellCheckRun::Ask asker(const QString &userDictionary, QWidget *parent);

    QListWidget *suggestionList() const { return m_suggestions; }
    CLabel *wordLabel() const { return m_word; }
    QPlainTextEdit *textView() const { return m_text; }
    QPushButton *ignoreButton() const { return m_ignore; }
    QPushButton *useSelectedButton() const { return m_use; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *cancelButton() const { return m_cancel; }

    void reject() override; // Esc and the title bar's close: Cancel Spell Check

private:
    void onUseSelected();
    void onAdd();

    QString m_userDictionary;
    QString m_result;
    QPlainTextEdit *m_text = nullptr;
    CLabel *m_word = nullptr;
    QListWidget *m_suggestions = nullptr;
    QPushButton *m_ignore = nullptr;
    QPushButton *m_use = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_cancel = nullptr;
};
