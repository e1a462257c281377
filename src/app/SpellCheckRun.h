#pragma once
// Check Spelling: every plain text of a design, word by word. An unknown word is put to the
// user (the Spell Checker dialog in the program); a suggestion taken replaces the word in the
// element's text at once, as one undoable step.
#include "app/SpellCheckerLib.h"

#include <QString>
#include <QStringList>
#include <functional>

class CVellixDoc;

namespace SpellCheckRun {

inline const QString kCancelResult = QStringLiteral("Cancel_Spell_Chk");
inline const QString kCompletedMessage = QStringLiteral("Spelling check is completed.");
inline const QString kCanceledMessage = QStringLiteral("Spelling check is canceled.");
inline const QString kDictionaryErrorSuffix =
    QStringLiteral("\n\nUnexpected Dictionary Error: You may close the program and try again.");
constexpr int kMaxSuggestions = 15;
constexpr int kLongestChecked = 250; // longer words are passed over

// What the dialog is shown: the element's whole text as it now stands, the word and its
// suggestions.
struct Question {
    QString text;
    QString word;
    QStringList suggestions;
};
// The user's answer: empty to leave the word, kCancelResult to stop, else the replacement.
using Ask = std::function<QString(const Question &)>;

// The answer for one cleaned word: empty when it is known (in lower case, capitalised or as
// written) or not looked up, else what `ask` says.
QString checkWord(const NsSemSDK::SpellCheckerDB &db, const QString &word, const QString &text, const Ask &ask);

// The whole run, ending with its message through prompt().
void run(CVellixDoc &doc, const NsSemSDK::DictionarySearch &search, const Ask &ask);

// "Add to Dictionary": appends CR LF, the word, a tab and "100" to the user dictionary
// (Windows-1252), making its folder when needed. The dictionary is replaced whole, so a
// failure leaves it as it was; the failure is shown and false returned.
bool appendUserWord(const QString &path, const QString &word);

} // namespace SpellCheckRun
