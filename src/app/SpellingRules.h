#pragma once
// How Check Spelling takes a text apart: the words of a text, the cleaning of a word and
// the words it passes over (ordinals, e-mail and web addresses). A word cleaned or skipped
// away becomes a single space, which the checker takes as known.
#include <QString>
#include <QStringList>

namespace SpellingRules {

// Line breaks and tabs become spaces; the words are the non-empty pieces between spaces.
QStringList splitWords(const QString &text);
// From the first to the last ASCII letter or digit, without a final "'s" (either apostrophe);
// " " when the word holds no ASCII letter.
QString cleanWord(const QString &word);
// " " for an ordinal (21st), an e-mail address or a web address; otherwise the word.
QString skipFilter(const QString &word);

} // namespace SpellingRules
