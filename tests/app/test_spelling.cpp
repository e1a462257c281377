/*
 * Checks spelling from single words up to whole designs: cleaning and skipping, dictionary lookup,
 * the user dictionary, the run and its dialog. The run tests fill a CVellixDoc and give
 * SpellCheckRun::run a callback that receives each questioned word and returns its replacement,
 * where an empty string leaves the text alone. They then compare the texts, the user dictionary's
 * bytes and the recorded prompts. Dialogs are driven by clicking their buttons without exec(). The
 * lookups use the hunspell dictionaries installed under /usr/share/hunspell, so the languages
 * named in the tests must be present there.
 */
#include "app/SpellCheckRun.h"
#include "app/SpellingRules.h"
#include "app/ui/CLabel.h"
#include "app/ui/CSpellCheckDlg.h"
#include "document/CVellixDoc.h"
#include "elements/Shapes.h"
#include "elements/TextElements.h"
#include "platform/IPrompt.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace NsSemSDK;

namespace {

struct WordCase {
    const char *word;
    const char *checked; // what is looked up; " " for nothing
};

QString u(const char *s) { return QString::fromUtf8(s); }

// The system's en_US dictionary and a user dictionary of the test's own.
struct Dictionaries {
    // Must stay ahead of `search`, whose initialiser calls dir.path(): members are initialised in
    // the order they are declared.
    QTemporaryDir dir;
    DictionarySearch search{{QStringLiteral("/usr/share/hunspell")},
                            QStringLiteral("en_US"),
                            dir.path() + QStringLiteral("/SpellChecker/user.src")};
    // A file that does not exist gives the same empty result as an empty one. The SpellChecker
    // folder is not created here, so a test that reads back an added word also shows that adding
    // makes the folder.
    QByteArray userBytes() const
    {
        QFile f(search.userDictionary);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The document owns the element; the returned pointer is only borrowed, for checking m_text after
// a run.
CText *addText(CVellixDoc &doc, const QString &text)
{
    auto t = std::make_unique<CText>(QPoint(10, 10), QPoint(200, 60));
    t->m_text = text;
    return static_cast<CText *>(doc.addElement(std::move(t)));
}

} // namespace

TEST(SpellingRules, CleaningAndSkippingDecideWhatIsLookedUp)
{
    const WordCase cases[] = {
        {"Hello,", "Hello"},
        {"(teh)", "teh"},
        {"John's", "John"},
        {"John\u2019s", "John"},        // typographic apostrophe
        {"JOHN'S", "JOHN"},             // "'s" in any case
        {"1234", " "},                  // no letter: not looked up
        {"--", " "},                    //
        {"12.50", " "},                 //
        {"abc123", "abc123"},           // letters and digits stay together
        {"\"3D!\"", "3D"},              //
        {"[#num#]", "num"},             // the counter token is cut to its letters
        {"[#num,100,5#]", "num,100,5"}, // and its numbers
        {"21st", " "},                  // ordinals
        {"2nd", " "},
        {"103rd", " "},
        {"4th", " "},
        {"first", "first"}, // "st" removed leaves "fir"
        {"4TH", " "},
        {"john@example.com", " "},                        // e-mail address
        {"a@b.ca", "a@b.ca"},                             // not longer than 6
        {"sales@shop.co.uk", " "},                        // ".co." and two characters
        {"orvanite.com", " "},                            // no "@" at the start either
        {"www.example.org", " "},                         // web address
        {"https://example.net", " "},                     //
        {"www.example.org/path", "www.example.org/path"}, // a path after the ending
        {"www.cat.ca", "www.cat.ca"},                     // ".ca" first found in ".cat"
        {"www.example.co.ukx", "www.example.co.ukx"},     // three after ".co."
        {"<info@orvanite.biz>", " "},                     // cleaned, then skipped
    };
    for (const WordCase &c : cases)
        EXPECT_EQ(SpellingRules::skipFilter(SpellingRules::cleanWord(u(c.word))), u(c.checked)) << c.word;
}

TEST(SpellingRules, LineBreaksAndTabsSeparateWords)
{
    // Neighbouring separators count as one, so neither CR LF nor the three spaces produce an empty
    // word, and trailing ones add nothing.
    EXPECT_EQ(SpellingRules::splitWords(QStringLiteral("one\r\ntwo\tthree\rfour\nfive   six ")),
              QStringList({"one", "two", "three", "four", "five", "six"}));
    EXPECT_TRUE(SpellingRules::splitWords(QStringLiteral(" \r\n\t")).isEmpty());
}

TEST(SpellChecker, KnownFormsPassWithoutAskingUnknownWordsBringSuggestions)
{
    Dictionaries d;
    const auto db = LoadSpellCheckerDB(d.search);
    QList<SpellCheckRun::Question> asked;
    // Records the question and declines to replace anything, so the length of `asked` tells how
    // often checkWord found a word unknown.
    auto ask = [&](const SpellCheckRun::Question &q) {
        asked << q;
        return QString();
    };
    // The " " is what skipFilter returns for a word not to be looked up; it has to pass here
    // without a question.
    for (const char *known : {"hello", "HELLO", "paris", " "}) // "paris" is known as "Paris"
        EXPECT_TRUE(SpellCheckRun::checkWord(*db, u(known), QStringLiteral("text"), ask).isEmpty()) << known;
    EXPECT_TRUE(asked.isEmpty());

    SpellCheckRun::checkWord(*db, QStringLiteral("teh"), QStringLiteral("teh text"), ask);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].word, QStringLiteral("teh"));
    // The question also carries the text the word came from, unchanged, next to the word itself.
    EXPECT_EQ(asked[0].text, QStringLiteral("teh text"));
    EXPECT_TRUE(asked[0].suggestions.contains(QStringLiteral("the")));
    EXPECT_LE(asked[0].suggestions.size(), SpellCheckRun::kMaxSuggestions);

    // Words of 251 characters and more are passed over.
    SpellCheckRun::checkWord(*db, QString(251, u'q'), {}, ask);
    EXPECT_EQ(asked.size(), 1);
    // 250 characters is the longest word still looked up; together with the 251 above it fixes the
    // limit from both sides.
    SpellCheckRun::checkWord(*db, QString(250, u'q'), {}, ask);
    EXPECT_EQ(asked.size(), 2);
}

TEST(SpellChecker, TheDictionaryFollowsTheLanguageAndFallsBackToEnglish)
{
    // An encoding suffix is ignored, so "fr_FR.UTF-8" finds fr_FR. A language without any
    // dictionary, or a locale such as "C" that names none, ends at en_US.
    const struct {
        const char *language;
        const char *loaded;
    } cases[] = {
        {"de_DE", "de_DE"},       {"de_AT", "de_DE"}, // the language's own country stands in
        {"fr_FR.UTF-8", "fr_FR"}, {"es_ES", "es_ES"}, {"en_GB", "en_GB"}, {"xx_YY", "en_US"}, {"C", "en_US"},
    };
    for (const auto &c : cases) {
        // The empty user dictionary path is allowed: loading still succeeds with the system
        // dictionary alone.
        const DictionarySearch search{{QStringLiteral("/usr/share/hunspell")}, u(c.language), {}};
        EXPECT_EQ(LoadSpellCheckerDB(search)->language(), u(c.loaded)) << c.language;
    }
}

TEST(SpellChecker, UserWordsAreKnownFromTheNextLoad)
{
    Dictionaries d;
    SpellCheckRun::appendUserWord(d.search.userDictionary, QStringLiteral("Zorbix"));
    // The é makes the encoding visible: one byte E9 in Windows-1252, where UTF-8 would write C3
    // A9. As the line break is written ahead of each word, the file begins with an empty line that
    // the loader has to accept.
    SpellCheckRun::appendUserWord(d.search.userDictionary, QStringLiteral("caf\u00e9x"));
    // CR LF, the word in Windows-1252, a tab and "100"; no line break at the end.
    EXPECT_EQ(d.userBytes(), QByteArray("\r\nZorbix\t100\r\ncaf\xe9x\t100"));
    // Loaded only after both words were appended, since the database takes in the user file when
    // it is loaded.
    const auto db = LoadSpellCheckerDB(d.search);
    auto checker = CreateSpellChecker(*db, 0);
    EXPECT_EQ(checker->checkWord(QStringLiteral("Zorbix")), kKnown);
    EXPECT_EQ(checker->checkWord(QStringLiteral("caf\u00e9x")), kKnown);
    // One letter more than the added word: an entry must match as a whole, not as a beginning.
    EXPECT_EQ(checker->checkWord(QStringLiteral("Zorbixx")), kUnknown);
}

// Two misspellings, answered through the Spell Checker dialog: a suggestion taken for the
// first, the second added to the user dictionary; the next run knows it.
TEST(SpellCheckRun, DialogAnswersChangeTheTextAndTheUserDictionary)
{
    Dictionaries d;
    CVellixDoc doc;
    // The second word starts with the first, so replacing "teh" also changes it: "teh tehran"
    // becomes "the theran". Neither "tehran" nor "theran" leads to a question.
    CText *first = addText(doc, QStringLiteral("teh tehran"));
    // Stands between the two texts, so the run has to step over an element that is not a text and
    // go on to the next.
    doc.addElement(std::make_unique<CRectangle>(QPoint(0, 0), QPoint(50, 50)));
    CText *second = addText(doc, QStringLiteral("Zorbix labels,\r\nprinted"));
    RecordingPrompt messages;
    ScopedPrompt scope(messages);
    QStringList words;
    SpellCheckRun::run(doc, d.search, [&](const SpellCheckRun::Question &q) {
        words << q.word;
        // The dialog is never executed. click() runs the button's handler before returning, so
        // result() and resultText() can be read straight afterwards.
        CSpellCheckDlg dlg(q, d.search.userDictionary);
        if (q.word == u"teh") {
            EXPECT_EQ(dlg.suggestionList()->currentRow(), 0); // the first is selected
            const auto found = dlg.suggestionList()->findItems(QStringLiteral("the"), Qt::MatchExactly);
            EXPECT_FALSE(found.isEmpty());
            if (!found.isEmpty())
                dlg.suggestionList()->setCurrentItem(found[0]);
            dlg.useSelectedButton()->click();
        } else {
            // Adding writes the word to the user dictionary and accepts the dialog, but leaves the
            // design's text as it was.
            dlg.addButton()->click();
        }
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        return dlg.resultText();
    });
    EXPECT_EQ(words, QStringList({"teh", "Zorbix"}));
    // A plain substring replacement, inside other words too.
    EXPECT_EQ(first->m_text, QStringLiteral("the theran"));
    EXPECT_EQ(second->m_text, QStringLiteral("Zorbix labels,\r\nprinted"));
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(messages.texts(), QStringList({"Spelling check is completed."}));
    EXPECT_EQ(messages.entries()[0].icon, PromptIcon::Information);
    EXPECT_EQ(d.userBytes(), QByteArray("\r\nZorbix\t100"));

    doc.undo(); // the replacement is one step
    // Fetched from the document again after the undo instead of going through `first`.
    EXPECT_EQ(doc.elementAt(0)->m_text, QStringLiteral("teh tehran"));

    // A new document with the same user dictionary: this run loads the file again and finds
    // "Zorbix" in it, so nothing is asked.
    CVellixDoc next;
    addText(next, QStringLiteral("Zorbix labels"));
    int asks = 0;
    SpellCheckRun::run(next, d.search, [&](const SpellCheckRun::Question &) {
        ++asks;
        return QString();
    });
    EXPECT_EQ(asks, 0);
}

TEST(SpellCheckRun, CancelStopsTheRunAndKeepsWhatWasReplaced)
{
    Dictionaries d;
    CVellixDoc doc;
    CText *first = addText(doc, QStringLiteral("teh qwzxv"));
    // Misspelt too, so its absence from `words` proves that cancelling ends the whole run and not
    // just the current text.
    CText *second = addText(doc, QStringLiteral("mispeled"));
    RecordingPrompt messages;
    ScopedPrompt scope(messages);
    QStringList words;
    SpellCheckRun::run(doc, d.search, [&](const SpellCheckRun::Question &q) {
        words << q.word;
        // The first word is answered without a dialog, so that a replacement has already been made
        // when the cancel arrives.
        if (q.word == u"teh")
            return QStringLiteral("the");
        CSpellCheckDlg dlg(q, d.search.userDictionary);
        dlg.cancelButton()->click();
        // The string is all the callback hands back, so the run learns of the cancel from the
        // dialog's resultText().
        return dlg.resultText();
    });
    EXPECT_EQ(words, QStringList({"teh", "qwzxv"}));
    EXPECT_EQ(first->m_text, QStringLiteral("the qwzxv"));
    EXPECT_EQ(second->m_text, QStringLiteral("mispeled"));
    EXPECT_EQ(messages.texts(), QStringList({"Spelling check is canceled."}));
    EXPECT_EQ(messages.entries()[0].icon, PromptIcon::Warning);
}

TEST(SpellCheckRun, OnlyPlainTextsAreCheckedAndAnEmptyDesignCompletes)
{
    Dictionaries d;
    CVellixDoc doc;
    auto db = std::make_unique<CDbText>(QPoint(0, 0), QPoint(100, 40));
    // The cancel test shows that this word is questioned in a plain text; here the element's type
    // alone keeps it from being checked.
    db->m_text = QStringLiteral("qwzxv");
    doc.addElement(std::move(db));
    RecordingPrompt messages;
    ScopedPrompt scope(messages);
    int asks = 0;
    SpellCheckRun::run(doc, d.search, [&](const SpellCheckRun::Question &) {
        ++asks;
        return QString();
    });
    EXPECT_EQ(asks, 0);
    // The closing message appears even when there was nothing to check, and the document stays
    // unmodified.
    EXPECT_EQ(messages.texts(), QStringList({"Spelling check is completed."}));
    EXPECT_FALSE(doc.isModified());
}

TEST(SpellCheckRun, AMissingDictionaryIsReportedAsALibraryError)
{
    CVellixDoc doc;
    addText(doc, QStringLiteral("teh"));
    RecordingPrompt messages;
    ScopedPrompt scope(messages);
    // Neither the requested language nor the English fallback exists in this folder, so the
    // message names both. The failure reaches the user as a prompt and does not leave run() as an
    // exception.
    SpellCheckRun::run(doc, DictionarySearch{{QStringLiteral("/nonexistent")}, QStringLiteral("de_DE"), {}},
                       [](const SpellCheckRun::Question &) { return QString(); });
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("No spelling dictionary was found for de_DE or en_US.\n\n"
                                                  "Unexpected Dictionary Error: You may close the program and "
                                                  "try again."));
}

TEST(SpellCheckDlg, UseSelectedNeedsASuggestionAndASelection)
{
    RecordingPrompt messages;
    ScopedPrompt scope(messages);
    {
        // The braces hold the word, its text and an empty suggestion list.
        CSpellCheckDlg dlg({QStringLiteral("qwzxv"), QStringLiteral("qwzxv"), {}}, QString());
        dlg.useSelectedButton()->click();
        EXPECT_EQ(dlg.result(), 0); // stays open
        EXPECT_EQ(messages.texts(), QStringList({"No spelling suggestions found!"}));
    }
    // Drops the first dialog's message so that the comparison below sees only the second one's.
    messages.clear();
    CSpellCheckDlg dlg({QStringLiteral("teh"), QStringLiteral("teh"), {"the", "tech"}}, QString());
    // The dialog opens with its first suggestion selected. clearSelection() leaves the current row
    // in place, so the dialog must go by the selection and not by the current row to notice that
    // nothing is chosen.
    dlg.suggestionList()->clearSelection();
    dlg.useSelectedButton()->click();
    EXPECT_EQ(messages.texts(), QStringList({"Please select a suggestion!"}));
    EXPECT_TRUE(dlg.resultText().isEmpty());
    // The word stands out: red, bold, 10 points.
    EXPECT_EQ(dlg.wordLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(dlg.wordLabel()->font().weight(), QFont::Bold);
    EXPECT_EQ(dlg.wordLabel()->font().pointSize(), 10);
    // Ignoring accepts the dialog with an empty text, which the run takes as "leave the word as it
    // is".
    dlg.ignoreButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.resultText().isEmpty());
}
