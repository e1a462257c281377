#pragma once
// The spelling library the program calls: dictionaries, a checker, word checks with
// suggestions. It runs over Hunspell with the dictionary of the user's language, found in
// the program's LDB folder or among the system's dictionaries, plus the user's own words.
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class Hunspell;

namespace NsSemSDK {

// What the library throws; what() is the text shown to the user.
class SpellCheckerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the dictionaries are looked for, which language, and the user's own word list.
struct DictionarySearch {
    QStringList folders;    // searched in order for <language>.aff and .dic
    QString language;       // "de_DE"; another country of the language, then en_US, stand in
    QString userDictionary; // "user.src": words added by the user; may be missing
};

// The search for the dictionaries below `ldbFolder`: that folder first, then the system's
// Hunspell folders; the locale's language; the user dictionary of the per-user data folder.
DictionarySearch defaultSearch(const QString &ldbFolder);
// QStandardPaths::AppDataLocation + "/SpellChecker/user.src".
QString userDictionaryPath();

// The dictionary handle: loaded once per run.
class SpellCheckerDB {
public:
    ~SpellCheckerDB();
    Hunspell &engine() const { return *m_engine; }
    QString language() const { return m_language; }
    // Text in the dictionary's encoding and back.
    std::string encode(const QString &text) const;
    QString decode(const std::string &bytes) const;

private:
    friend std::unique_ptr<SpellCheckerDB> LoadSpellCheckerDB(const DictionarySearch &search);
    SpellCheckerDB() = default;
    std::unique_ptr<Hunspell> m_engine;
    QString m_language;
    bool m_utf8 = true;
};

// Loads the dictionary and the user's words. Throws SpellCheckerError when no dictionary
// of the language or of en_US can be found.
std::unique_ptr<SpellCheckerDB> LoadSpellCheckerDB(const DictionarySearch &search);
inline std::unique_ptr<SpellCheckerDB> LoadSpellCheckerDB(const QString &ldbFolder)
{
    return LoadSpellCheckerDB(defaultSearch(ldbFolder));
}

// The suggestions of one check, in the library's order.
class SuggestionList {
public:
    explicit SuggestionList(QStringList words) : m_words(std::move(words)) {}
    int count() const { return int(m_words.size()); }
    QString suggestion(int index) const { return m_words.value(index); }

private:
    QStringList m_words;
};

// Results of a check.
constexpr int kNotChecked = 0; // nothing to look up (an empty or over-long word)
constexpr int kKnown = 1;
constexpr int kUnknown = 2;

class ISpellCheck {
public:
    virtual ~ISpellCheck() = default;
    // kKnown, kNotChecked or kUnknown. After prepareSuggestions(), an unknown word also
    // fills `suggestions` when it is given.
    virtual int checkWord(const QString &word, std::unique_ptr<SuggestionList> *suggestions = nullptr) = 0;
    virtual void prepareSuggestions() = 0;
};

// A checker over the loaded dictionary; `flags` is reserved (0).
std::unique_ptr<ISpellCheck> CreateSpellChecker(const SpellCheckerDB &db, int flags);

} // namespace NsSemSDK
