// vCard contacts: the records of cards as address books and phones write them, the decoding
// rules on small cards, the failures, the descriptor and a design linked to a .vcf.
#include "DataTestSupport.h"

#include "data/DataTableCommand.h"
#include "data/sources/VCardReader.h"
#include "document/CVellixDoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

using namespace datatest;

namespace {
// A whole record: the named columns hold these texts, every other column is empty.
QStringList record(const std::map<QString, QString> &cells)
{
    // Starts with an empty text for each column, so comparing a whole row also proves that the
    // reader filled no column the test does not name.
    QStringList row(vCardColumns().size());
    for (const auto &[column, text] : cells) {
        const qsizetype at = vCardColumns().indexOf(column);
        EXPECT_GE(at, 0) << column.toStdString();
        // indexOf gives -1 for a misspelt column; the expectation above reports it, and this guard
        // keeps the write from going out of range.
        if (at >= 0)
            row[at] = text;
    }
    return row;
}

// Creates or overwrites the file; the QFile destructor flushes and closes it on return, so callers
// can load the path at once. EXPECT is used because a fatal ASSERT needs a function returning
// void.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QString vCardDescriptor(const QString &path) { return DataSourceDescriptor::vCard(path).build(); }

const QString S = QStringLiteral("Street");
} // namespace

TEST(VCard, EveryFixtureGivesOneWholeRecordPerCard)
{
    // An emoji takes two UTF-16 units in a QString, so a cut between them would leave half a
    // character; the expected title therefore stops at 254 units.
    const QString longTitle = QString(254, u'x'); // the emoji at the cut is dropped whole
    const struct {
        const char *file;
        std::vector<QStringList> records;
    } cases[] = {
        {"phone_21.vcf", // quoted-printable in UTF-8, Windows-1252 and ISO-8859-1; bare types; an agent
         {record({{"Full Name", "Dr. Jürgen Müller"},
                  {"Given Name", "Jürgen"},
                  {"Family Name", "Müller"},
                  {"Prefix", "Dr."},
                  {"Street", "Schönhauser Allee 12\nHinterhaus"},
                  {"City", "Berlin"},
                  {"Postal Code", "10435"},
                  {"Country", "Deutschland"},
                  {"Address Label", "Schönhauser Allee 12\n10435 Berlin"},
                  {"Email", "juergen@example.de"},
                  {"Phone", "+49 30 7654321"}}),
          record({{"Full Name", "Zoë Dupré"}, // no FN in 2.1: from N
                  {"Given Name", "Zoë"},
                  {"Family Name", "Dupré"},
                  {"Organization", "Café de la Paix, Cuisine"},
                  {"Title", "Chef"},
                  {"Street", "12 rue de la Paix"},
                  {"City", "Paris"},
                  {"Postal Code", "75002"},
                  {"Country", "France"},
                  {"Address Label", "12 rue de la Paix\n75002 Paris"},
                  {"Email", "zoe@example.fr"},
                  {"Phone", "+33 1 42 00 00 00"}})}},
        {"evolution_30.vcf", // escapes, folds, TYPE=PREF, a base64 photo; groups and a label of another group
         {record({{"Full Name", "Mary O'Neil"},
                  {"Given Name", "Mary"},
                  {"Family Name", "O'Neil"},
                  {"Additional Names", "Ann"},
                  {"Prefix", "Ms."},
                  {"Organization", "Acme, Inc., Research"},
                  {"Title", "Engineer; Team Lead"},
                  {"Extended Address", "Building 4"},
                  {"Street", "1 Infinite Loop"},
                  {"City", "Springfield"},
                  {"Region", "IL"},
                  {"Postal Code", "62701"},
                  {"Country", "USA"},
                  {"Address Label", "Building 4\n1 Infinite Loop\nSpringfield, IL\n62701\nUSA"},
                  {"Email", "mary@acme.example"},
                  {"Phone", "+1 555 0199"}}),
          record({{"Full Name", "Ann Lee"},
                  {"Given Name", "Ann"},
                  {"Family Name", "Lee"},
                  {"Street", "42 Harbour Road"},
                  {"City", "Cardiff"},
                  {"Postal Code", "CF10 1AA"},
                  {"Country", "United Kingdom"},
                  {"Email", "ann@example.org"},
                  {"Phone", "07700 900123"}})}},
        {"gnome_40.vcf", // PREF=n, LABEL parameters, tel: URIs, a data: photo, a cut title
         {record({{"Full Name", "Björn Ångström"},
                  {"Given Name", "Björn"},
                  {"Family Name", "Ångström"},
                  {"Organization", "Nordic Labels AB"},
                  {"Title", "Designer"},
                  {"Street", "Kungsgatan 5"},
                  {"City", "Stockholm"},
                  {"Postal Code", "111 43"},
                  {"Country", "Sweden"},
                  {"Address Label", "Kungsgatan 5\n111 43 Stockholm\nSweden"},
                  {"Email", "bjorn.a@example.se"},
                  {"Phone", "+46-70-123-45-67"}}),
          record({{"Full Name", "Long Title"}, {"Title", longTitle}})}},
        {"no_address_lf.vcf", // LF line ends, a tab fold, a card without an address
         {record({{"Full Name", "Pat Smith"},
                  {"Given Name", "Pat"},
                  {"Family Name", "Smith"},
                  {"Email", "pat@example.com"},
                  {"Phone", "+1 555 0142"}}),
          record({{"Full Name", "Sam Jones"},
                  {"Street", "7 Elm St"},
                  {"City", "Riverton"},
                  {"Region", "UT"},
                  {"Postal Code", "84065"}})}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const Loaded r = load(vCardDescriptor(fixture("vcard", c.file)));
        ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(r.messages.isEmpty());
        EXPECT_EQ(r.table.columnCount, 18);
        // One row more than the cards, because row 0 holds the column names; the count is asserted
        // first so that rows[k + 1] stays in range.
        ASSERT_EQ(r.table.rows.size(), c.records.size() + 1);
        EXPECT_EQ(r.table.rows[0], vCardColumns());
        for (size_t k = 0; k < c.records.size(); ++k)
            EXPECT_EQ(r.table.rows[k + 1], c.records[k]) << "record " << k + 1;
    }
    // record() looks columns up in this same list, so a changed order would slip through the
    // comparisons above; the literal text pins names and order.
    EXPECT_EQ(vCardColumns().join(QLatin1Char('|')),
              QStringLiteral("Full Name|Given Name|Family Name|Additional Names|Prefix|Suffix|Organization|Title|"
                             "PO Box|Extended Address|Street|City|Region|Postal Code|Country|Address Label|Email|"
                             "Phone"));
}

TEST(VCard, LinesAndValuesAreDecoded)
{
    // Each file holds one card around `lines`; `column` of its record must read `expected`.
    const struct {
        // ADR parts are separated by semicolons and Street is the third, hence the two leading
        // ones in ";;S". The lines may bring their own END and BEGIN: in the case of Ann and Bob
        // the dangling "=" must not swallow END:VCARD, so they stay two cards.
        const char *lines;
        // An address marked TYPE=pref beats PREF=2, which beats PREF=3, even when written last. A
        // LABEL joins the chosen address if their types agree: case and PREF are ignored, so WORK
        // matches work with PREF=1, while a work label beside a home address leaves the column
        // empty.
        const char *column;
        // Bytes labelled ISO-8859-1 are read as Windows-1252, where 0x80 is the euro sign. An
        // unknown escape such as \x keeps its backslash, and empty ORG parts add no separator:
        // ";Unit;;" gives "Unit".
        const char *expected;
    } cases[] = {
        {"ADR;ENCODING=QUOTED-PRINTABLE:;;Long=\r\n Road;X", "Street",
         "Long Road"},                                              // a blank after a soft break is text
        {"ADR;QUOTED-PRINTABLE:;;a=3Db=\r\nc;X", "Street", "a=bc"}, // the bare encoding of 2.1
        {"FN;QUOTED-PRINTABLE:Ann=\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Bob", "Full Name", "Ann"},
        {"FN:back\\\\slash \\N new \\x", "Full Name", "back\\slash \n new \\x"},
        {"FN:Ren\xe9", "Full Name", "René"}, // no charset and no UTF-8: Windows-1252
        {"FN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:=80 =E9", "Full Name", "€ é"},
        {"FN;CHARSET=KOI8-R:\xf0\xd5\xdb\xcb\xc9\xce", "Full Name", "Пушкин"},
        {"ADR;LABEL=\"a: b; c\";TYPE=work:;;S", "Address Label", "a: b; c"}, // quoted parameter values
        {"ADR;TYPE=home:;;Home\r\nADR;TYPE=\"work,pref\":;;Work", "Street", "Work"},
        {"ADR;PREF=3:;;Three\r\nADR;PREF=2:;;Two\r\nADR;TYPE=pref:;;Pref", "Street", "Pref"},
        {"LABEL;TYPE=home:Home label", "Address Label", "Home label"}, // no ADR: the label alone
        {"ADR;TYPE=home:;;H\r\nLABEL;TYPE=work:Work label", "Address Label", ""},
        {"ADR:;;A\r\nLABEL:Only label", "Address Label", "Only label"},
        {"ADR;TYPE=WORK:;;W\r\nLABEL;TYPE=work;PREF=1:Work label", "Address Label", "Work label"},
        {"TEL;VALUE=uri:TEL:+1-555", "Phone", "+1-555"},
        {"ORG:;Unit;;", "Organization", "Unit"},
        {"PHOTO;ENCODING=BASE64:QUJD\r\n  REVG\r\n\r\nFN:After photo", "Full Name", "After photo"},
        {"ADR;ENCODING=b:;;QUJD\r\nADR:;;Plain", "Street", "Plain"}, // a base64 value is no value
        {"AGENT:BEGIN:VCARD\\nFN:Agent\\nEND:VCARD\r\nFN:Owner", "Full Name", "Owner"},
        {"N:;;;;\r\nFN:", "Full Name", ""},
    };
    QTemporaryDir dir;
    // Some values must not leak into others: the folded base64 of PHOTO is skipped up to the FN
    // line, and the card inside AGENT, escaped onto one line, does not give its name to the owner.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        // Joined as bytes, not as a QString, so that the Windows-1252 and KOI8-R cases reach the
        // file unchanged.
        const QString path = writeFile(dir, QStringLiteral("c.vcf"),
                                       QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n") + c.lines + "\r\nEND:VCARD\r\n");
        const Loaded r = load(vCardDescriptor(path));
        ASSERT_TRUE(r.ok);
        // At least two rows, not exactly two, because the case of Ann and Bob holds a second card;
        // row 1 is the first card. The case with empty N and FN passes here too, so a card without
        // text still makes a record.
        ASSERT_GE(r.table.rows.size(), 2u);
        EXPECT_EQ(r.cell(1, int(vCardColumns().indexOf(QString::fromUtf8(c.column)))), QString::fromUtf8(c.expected));
    }
}

TEST(VCard, CardsAreFoundWhateverSurroundsThem)
{
    const struct {
        // The first literal is split after the byte-order mark because a hex escape takes in the
        // hex digits that follow: the b and e of begin would become part of \xBF.
        QByteArray bytes;
        // One name per expected record: lines outside a card are ignored, a card cut off by the
        // end of the file still counts, and a card nested in another neither adds a record nor
        // replaces the outer name.
        QStringList fullNames;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "begin:vcard\nfn:Lower\nend:vcard\n",
         {"Lower"}}, // a byte-order mark; any case
        {"FN:Outside\r\nBEGIN:VCARD\r\nFN:In\r\nEND:VCARD\r\nFN:After\r\n", {"In"}},
        {"BEGIN:VCARD\r\nFN:Cut short", {"Cut short"}},
        {"BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\n\r\nBEGIN:VCARD\r\nFN:B\r\nEND:VCARD", {"A", "B"}},
        {"BEGIN:VCARD\r\nFN:A\r\nBEGIN:VCARD\r\nFN:Nested\r\nEND:VCARD\r\nEND:VCARD\r\n", {"A"}},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const Loaded r = load(vCardDescriptor(writeFile(dir, QStringLiteral("c.vcf"), c.bytes)));
        ASSERT_TRUE(r.ok);
        QStringList names;
        // Starts at 1 to skip the column names; Full Name is column 0.
        for (size_t k = 1; k < r.table.rows.size(); ++k)
            names.append(r.table.rows[k][0]);
        EXPECT_EQ(names, c.fullNames);
    }
}

TEST(VCard, FailuresShowTheReadersMessages)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone.vcf"));
    // Holds vCard lines but no BEGIN:VCARD, so the file opens and yet has no card; that is a
    // failure with its own message, not an empty table.
    const QString empty = writeFile(dir, QStringLiteral("empty.vcf"), "VERSION:3.0\r\nFN:No card\r\n");
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {missing, QStringLiteral("The linked data source file: \n'") + missing +
                      QStringLiteral("' \ncould not be opened. \nIf it is opened by another application, please "
                                     "close it.")},
        {empty, QStringLiteral("No data found in file: ") + empty},
    };
    for (const auto &c : cases) {
        const Loaded r = load(vCardDescriptor(c.path));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messages, QStringList{c.message});
    }
    // An empty path fails without a message, as for a text file.
    const Loaded none = load(QStringLiteral("type=vcard::file="));
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.messages.isEmpty());
}

TEST(VCard, TheDescriptorRoundTripsAndAFileArgumentChoosesIt)
{
    const auto d = DataSourceDescriptor::parse(QStringLiteral("type=vcard::file=/home/ann/contacts.vcf"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->kind, DataSourceDescriptor::Kind::VCard);
    EXPECT_EQ(d->path, QStringLiteral("/home/ann/contacts.vcf"));
    EXPECT_EQ(d->build(), QStringLiteral("type=vcard::file=/home/ann/contacts.vcf"));
    // The type keyword is matched by case: vcard is accepted, VCard is not.
    EXPECT_FALSE(DataSourceDescriptor::parse(QStringLiteral("type=VCard::file=/a.vcf")));

    QTemporaryDir dir;
    const QByteArray card = "BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\n";
    const struct {
        QString file;
        QByteArray bytes;
        // c.txt and d.contacts show that the content decides when the extension does not: leading
        // line ends and blanks are skipped. In e.csv BEGIN:VCARD comes after other text, so the
        // file still gets a descriptor, but not a vCard one.
        bool vCard;
    } cases[] = {
        {QStringLiteral("a.vcf"), card, true},
        {QStringLiteral("b.VCARD"), card, true},
        {QStringLiteral("c.txt"), "\r\n  " + card, true}, // told by its start
        {QStringLiteral("d.contacts"), card, true},
        {QStringLiteral("e.csv"), "Name\r\nBEGIN:VCARD\r\n", false},
    };
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    for (const auto &c : cases) {
        const QString path = writeFile(dir, c.file, c.bytes);
        const std::optional<QString> built = DataTableCommand::descriptorForArgument(path);
        ASSERT_TRUE(built) << c.file.toStdString();
        // The descriptor carries the absolute path, so the expected one is built from it;
        // comparing the equality with the flag covers both outcomes.
        EXPECT_EQ(*built == vCardDescriptor(QFileInfo(path).absoluteFilePath()), c.vCard) << built->toStdString();
    }
    EXPECT_TRUE(rec.entries().empty());
}

TEST(VCard, ADesignLinkedToAVcfReopensWithItsDataAlsoWhenMovedBesideIt)
{
    installDataSourceConnector();
    QTemporaryDir dir;
    const QString contacts = dir.filePath(QStringLiteral("contacts.vcf"));
    ASSERT_TRUE(QFile::copy(fixture("vcard", "evolution_30.vcf"), contacts));
    // Linked where the file is, and linked where it was on another machine.
    for (const QString &linked : {contacts, QStringLiteral("/home/someone/old/contacts.vcf")}) {
        SCOPED_TRACE(linked.toStdString());
        CVellixDoc source;
        // Linking and saving have to work even when the path leads nowhere on this machine, as in
        // the second round.
        source.setDescriptor(vCardDescriptor(linked));
        // Saved in the same folder as contacts.vcf, which is what lets the second round find the
        // data; that round overwrites the design of the first.
        const QString design = dir.filePath(QStringLiteral("labels.dsgf"));
        ASSERT_TRUE(source.onSaveDocument(design));

        RecordingPrompt rec;
        ScopedPrompt scope(rec);
        // A fresh document, so descriptor and rows come from the saved design and not from what
        // source still holds.
        CVellixDoc doc;
        ASSERT_TRUE(doc.onOpenDocument(design));
        EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(QLatin1Char('|')).toStdString();
        // In both rounds the link has to name the file beside the design: the old path is not just
        // worked around for reading but replaced in the document.
        EXPECT_EQ(doc.descriptor(), vCardDescriptor(contacts));
        // Three rows are the column names and two cards, so index 2 is the second card, Ann Lee.
        // With a missing column value() would return an empty text, and the check below would fail
        // instead of reading out of range.
        ASSERT_EQ(doc.dataRowCount(), 3);
        EXPECT_EQ(doc.dataTable().rows[2].value(int(vCardColumns().indexOf(S))), QStringLiteral("42 Harbour Road"));
    }
}
