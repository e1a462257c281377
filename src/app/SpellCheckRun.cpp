/*
 * Puts the unknown words of a design's plain texts to the user and writes the answers back. run
 * loads one dictionary for the whole pass; checkElement cuts up and cleans each text and hands its
 * words to checkWord, whose return value steers the loop: empty goes on, kCancelResult ends the
 * run, anything else is a replacement. Replacements made before a cancel stay. appendUserWord
 * stands apart and rewrites the user's word file.
 */
#include "app/SpellCheckRun.h"

#include "app/SpellingRules.h"
#include "document/CVellixDoc.h"
#include "document/FileErrors.h"
#include "platform/CodePage.h"
#include "platform/IBusyIndicator.h"
#include "platform/IPrompt.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

namespace SpellCheckRun {

using namespace NsSemSDK;

QString checkWord(const SpellCheckerDB &db, const QString &word, const QString &text, const Ask &ask)
{
    if (word.size() > kLongestChecked)
        return {};
    const std::unique_ptr<ISpellCheck> checker = CreateSpellChecker(db, 0);
    const QString lower = word.toLower();
    const QString capitalised = lower.left(1).toUpper() + lower.mid(1);
    // One known form is enough: "BERLIN" is tried as "berlin", "Berlin" and "BERLIN", so a name in
    // capitals passes.
    for (const QString &form : {lower, capitalised, word}) {
        if (checker->checkWord(form) == kKnown)
            return {};
    }
    // Has to come before the second check, which fills no list otherwise.
    checker->prepareSuggestions();
    std::unique_ptr<SuggestionList> list;
    const int result = checker->checkWord(word, &list);
    if (result == kKnown || result == kNotChecked)
        return {};
    Question q{text, word, {}};
    // The list may still be null; the question then goes out without suggestions. Of 20
    // suggestions the first 15 are kept.
    for (int i = 0; list && i < list->count() && i < kMaxSuggestions; ++i)
        q.suggestions << list->suggestion(i);
    return ask(q);
}

namespace {

// false when the user cancelled.
bool checkElement(CVellixDoc &doc, CElement &element, const SpellCheckerDB &db, const Ask &ask)
{
    // Optional, so that the callback below can end the busy state for the dialog and start it
    // again for the next lookup.
    std::optional<WhileBusy> busy(std::in_place);
    // The words come from the text as it was; the dialog shows it as changed so far.
    for (const QString &piece : SpellingRules::splitWords(element.m_text)) {
        const QString word = SpellingRules::skipFilter(SpellingRules::cleanWord(piece.trimmed()));
        const QString answer = checkWord(db, word, element.m_text, [&](const Question &q) {
            busy.reset(); // the dialog gets the ordinary pointer
            const QString a = ask(q);
            busy.emplace();
            return a;
        });
        if (answer == kCancelResult)
            return false;
        if (!answer.isEmpty()) {
            doc.edit([&] {
                element.m_text.replace(word, answer);
                return true;
            });
        }
    }
    return true;
}

} // namespace

void run(CVellixDoc &doc, const DictionarySearch &search, const Ask &ask)
{
    try {
        // Loaded before the elements are looked at, so a missing dictionary is reported even for a
        // design without texts.
        const std::unique_ptr<SpellCheckerDB> db = LoadSpellCheckerDB(search);
        for (int i = 0; i < doc.elementCount(); ++i) {
            CElement *e = doc.elementAt(i);
            if (e->m_kind != ElementKind::Text)
                continue;
            if (!checkElement(doc, *e, *db, ask)) {
                prompt().message(kCanceledMessage, PromptIcon::Warning);
                return;
            }
        }
        prompt().message(kCompletedMessage, PromptIcon::Information);
    } catch (const std::exception &e) {
        prompt().message(QString::fromStdString(e.what()) + kDictionaryErrorSuffix, PromptIcon::Error);
    }
}

bool appendUserWord(const QString &path, const QString &word)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The words so far and the new one are written as a new file that takes the old one's
    // place only when whole: a failed append never cuts the dictionary short.
    QByteArray bytes;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly)) {
            prompt().message(FileErrors::readMessage(path, EACCES), PromptIcon::Warning);
            return false;
        }
        bytes = old.readAll();
        // readAll returns what it got before an error; without this check a partly read dictionary
        // would replace the whole one.
        if (old.error() != QFileDevice::NoError) {
            prompt().message(FileErrors::readMessage(path, EIO), PromptIcon::Warning);
            return false;
        }
    }
    // The line break goes in front, so a new dictionary begins with an empty line.
    bytes += QByteArray("\r\n") + CodePage::toCp1252(word) + QByteArray("\t100");
    if (const int error = SafeFile::writeAll(path, bytes)) {
        prompt().message(FileErrors::writeMessage(path, FileErrors::openError(path, error)), PromptIcon::Warning);
        return false;
    }
    return true;
}

} // namespace SpellCheckRun
