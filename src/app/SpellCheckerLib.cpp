/*
 * Finds a Hunspell dictionary, loads it together with the user's words and checks words against
 * it. LoadSpellCheckerDB() settles on the first candidate name that has its files, and
 * CreateSpellChecker() wraps the loaded handle in a checker that refers to it without owning it.
 * Words pass through the handle's encode() on the way to Hunspell and suggestions through decode()
 * on the way back, so both depend on the encoding found at load time.
 */
#include "app/SpellCheckerLib.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <hunspell/hunspell.hxx>

namespace NsSemSDK {

namespace {

const QString kFallbackLanguage = QStringLiteral("en_US");

bool hasDictionary(const QString &folder, const QString &name)
{
    // Hunspell is given both files, so a lone .aff or .dic counts as no dictionary.
    return QFileInfo::exists(folder + QLatin1Char('/') + name + QStringLiteral(".aff")) &&
           QFileInfo::exists(folder + QLatin1Char('/') + name + QStringLiteral(".dic"));
}

// The dictionary names to try for a language, best first: the exact name, the language's
// own country ("de" -> "de_DE"), the bare language, any other country of it.
QStringList candidateNames(const QString &language, const QStringList &folders)
{
    // "de_AT.UTF-8" gives de_AT, de_DE, de, then the other de_ names found in the folders, and
    // en_US last. add() drops blanks and repeats, so the earliest place of a name counts.
    QStringList names;
    auto add = [&](const QString &n) {
        if (!n.isEmpty() && !names.contains(n))
            names << n;
    };
    const QString exact = language.section(QLatin1Char('.'), 0, 0); // "de_DE.UTF-8"
    const QString lang = exact.section(QLatin1Char('_'), 0, 0).toLower();
    add(exact);
    if (!lang.isEmpty()) {
        add(lang + QLatin1Char('_') + lang.toUpper());
        add(lang);
        for (const QString &folder : folders) {
            const QStringList found =
                QDir(folder).entryList({lang + QStringLiteral("_*.aff")}, QDir::Files, QDir::Name);
            // Cutting four characters takes off ".aff": "de_CH.aff" becomes "de_CH". Whether its
            // .dic exists is tested later by hasDictionary().
            for (const QString &f : found)
                add(f.chopped(4));
        }
    }
    add(kFallbackLanguage);
    return names;
}

// The words of a user dictionary: one a line, each before its tab ("word\t100").
QStringList readUserWords(const QString &path)
{
    QFile f(path);
    // A user dictionary that is missing or can't be read counts as having no words, so loading
    // goes on without it.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    const QString text = CodePage::fromCp1252(f.readAll());
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // A line without a tab is taken whole, and trimming removes the CR left by splitting at
        // LF.
        const QString word = line.section(QLatin1Char('\t'), 0, 0).trimmed();
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

// Keeps a reference to the dictionary handle, which must therefore outlive the checker. Once
// prepareSuggestions() is called, suggestions stay on for the checker's lifetime.
class HunspellChecker final : public ISpellCheck {
public:
    explicit HunspellChecker(const SpellCheckerDB &db) : m_db(db) {}

    int checkWord(const QString &word, std::unique_ptr<SuggestionList> *suggestions) override
    {
        if (word.trimmed().isEmpty())
            return kKnown; // blanks stand for words the caller passed over
        const std::string bytes = m_db.encode(word);
        if (m_db.engine().spell(bytes))
            return kKnown;
        // For a known word, or before prepareSuggestions(), the caller's pointer is left as it
        // was, so callers must allow for a null list.
        if (m_prepared && suggestions) {
            QStringList words;
            for (const std::string &s : m_db.engine().suggest(bytes))
                words << m_db.decode(s);
            *suggestions = std::make_unique<SuggestionList>(words);
        }
        return kUnknown;
    }

    void prepareSuggestions() override { m_prepared = true; }

private:
    const SpellCheckerDB &m_db;
    bool m_prepared = false;
};

} // namespace

QString userDictionaryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/SpellChecker/user.src");
}

DictionarySearch defaultSearch(const QString &ldbFolder)
{
    DictionarySearch s;
    // An empty folder would make the search look in the root, as in "/en_US.aff".
    if (!ldbFolder.isEmpty())
        s.folders << ldbFolder;
    s.folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell/dicts");
    s.language = QLocale::system().name();
    s.userDictionary = userDictionaryPath();
    return s;
}

// Defined here because the header only declares Hunspell, and unique_ptr needs the complete type
// to destroy it.
SpellCheckerDB::~SpellCheckerDB() = default;

std::string SpellCheckerDB::encode(const QString &text) const
{
    // Hunspell takes bytes in its dictionary's own encoding: "é" is two bytes in UTF-8 but one in
    // Latin-1.
    return m_utf8 ? text.toStdString() : text.toLatin1().toStdString();
}

QString SpellCheckerDB::decode(const std::string &bytes) const
{
    return m_utf8 ? QString::fromStdString(bytes) : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::unique_ptr<SpellCheckerDB> LoadSpellCheckerDB(const DictionarySearch &search)
{
    for (const QString &name : candidateNames(search.language, search.folders)) {
        for (const QString &folder : search.folders) {
            if (!hasDictionary(folder, name))
                continue;
            const QString base = folder + QLatin1Char('/') + name;
            // The constructor is private and open to this function only as a friend, so
            // make_unique can't be used.
            std::unique_ptr<SpellCheckerDB> db(new SpellCheckerDB);
            db->m_engine = std::make_unique<Hunspell>(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                                      QFile::encodeName(base + QStringLiteral(".dic")).constData());
            db->m_language = name;
            // The dictionaries Debian ships are UTF-8; older ones are Latin-1.
            db->m_utf8 = QString::fromStdString(db->m_engine->get_dict_encoding()).toUpper() == QStringLiteral("UTF-8");
            // Must follow the setting of m_utf8, which encode() reads. The words go into the
            // engine in memory, not into the dictionary files.
            for (const QString &word : readUserWords(search.userDictionary))
                db->m_engine->add(db->encode(word));
            return db;
        }
    }
    // Reached only when no candidate, en_US included, has both files in one of the folders.
    throw SpellCheckerError(QStringLiteral("No spelling dictionary was found for %1 or %2.")
                                .arg(search.language, kFallbackLanguage)
                                .toStdString());
}

std::unique_ptr<ISpellCheck> CreateSpellChecker(const SpellCheckerDB &db, int)
{
    return std::make_unique<HunspellChecker>(db);
}

} // namespace NsSemSDK
