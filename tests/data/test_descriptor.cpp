/*
 * Checks the text form of a data source from both directions. Fixed strings are parsed and
 * compared field by field, descriptors are built into text and parsed again, and the connection
 * strings carried inside them are built and then searched for file and password. The last two
 * tests hand such text to the loader, which must refuse malformed input silently and load a real
 * colon-separated file. The tests share no changing state, so they can run in any order.
 */
#include "data/DataSourceLoader.h"
#include "data/table/ConnectionString.h"
#include "data/table/DataSourceDescriptor.h"
#include "platform/IPrompt.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using Kind = DataSourceDescriptor::Kind;

// One input and the fields expected from it. What first and second are compared with depends on
// kind, so a single row type serves databases, delimited text and contacts.
struct ParseCase {
    const char *text;
    // When false, parse must give no value, and the fields after this one are fillers that are not
    // compared.
    bool known;
    Kind kind;
    const char *first;  // connection or path
    const char *second; // query or delimiter
    // Compared for DelimitedText rows alone; the false in other rows is a filler.
    bool header;
};

// "sqlstring={?A?}" has 15 characters, so cutting 12 and 2 leaves "A", while "sqlstring={?}" has
// 13 and gives an empty query. The header flag needs exactly "yes": "YES" and "yes " both count as
// no. In "delimiter=::::hascolnames=yes" an empty part stands where the flag is expected, so the
// header is false although the text says yes.
const ParseCase kParseCases[] = {
    {"type=exceldb::conn=Driver={X};Dbq=/d/a.xls;::sqlstring={?SELECT * FROM [Sheet1$]?}", true, Kind::ExcelDb,
     "Driver={X};Dbq=/d/a.xls;", "SELECT * FROM [Sheet1$]", false},
    {"type=accessdb::conn=Provider=P;Data Source=/d/a.mdb;::sqlstring={?SELECT * FROM T?}", true, Kind::AccessDb,
     "Provider=P;Data Source=/d/a.mdb;", "SELECT * FROM T", false},
    // The query is cut by position: 12 characters off the front, 2 off the end.
    {"type=accessdb::conn=C::xxxxxxxxxxxxSELECT 1xx", true, Kind::AccessDb, "C", "SELECT 1", false},
    {"type=accessdb::conn=C::sqlstring={?", true, Kind::AccessDb, "C", "", false},
    {"type=accessdb::conn=C::sqlstring={?A?}", true, Kind::AccessDb, "C", "A", false},
    {"type=accessdb::conn=C::sqlstring={?}", true, Kind::AccessDb, "C", "", false}, // shorter than 14: empty
    {"type=delimitedtext::file=/d/a.csv::delimiter=,::hascolnames=yes", true, Kind::DelimitedText, "/d/a.csv", ",",
     true},
    {"type=delimitedtext::file=/d/a.csv::delimiter=tab::hascolnames=no", true, Kind::DelimitedText, "/d/a.csv", "tab",
     false},
    {"type=delimitedtext::file=/d/a.csv::delimiter=::hascolnames=yes ", true, Kind::DelimitedText, "/d/a.csv", "",
     false},
    {"type=delimitedtext::file=/d/a.csv::delimiter=;::hascolnames=YES", true, Kind::DelimitedText, "/d/a.csv", ";",
     false},
    {"type=delimitedtext::file=::delimiter=,::hascolnames=yes", true, Kind::DelimitedText, "", ",", true},
    // The colon: "delimiter=" + ":" + "::" reads as the colon, and only that.
    {"type=delimitedtext::file=/d/a.txt::delimiter=:::hascolnames=yes", true, Kind::DelimitedText, "/d/a.txt", ":",
     true},
    {"type=delimitedtext::file=/d/a.txt::delimiter=:::hascolnames=no", true, Kind::DelimitedText, "/d/a.txt", ":",
     false},
    {"type=delimitedtext::file=/d/a.txt::delimiter=:::", true, Kind::DelimitedText, "/d/a.txt", ":", false},
    {"type=delimitedtext::file=/d/a.txt::delimiter=::hascolnames=yes", true, Kind::DelimitedText, "/d/a.txt", "", true},
    {"type=delimitedtext::file=/d/a.txt::delimiter=::::hascolnames=yes", true, Kind::DelimitedText, "/d/a.txt", "",
     false},
    {"type=vcard::file=/d/contacts.vcf", true, Kind::VCard, "/d/contacts.vcf", "", false},
    {"type=vcard::file=", true, Kind::VCard, "", "", false},
    {"type=vcard", true, Kind::VCard, "", "", false},
    {"type=AccessDB::conn=C::sqlstring={?SELECT * FROM T?}", false, Kind::AccessDb, "", "", false},
    {"type=accessdb ::conn=C", false, Kind::AccessDb, "", "", false},
    {"", false, Kind::AccessDb, "", "", false},
};
} // namespace

TEST(DataSourceDescriptor, ParsesEveryFormByPosition)
{
    for (const ParseCase &c : kParseCases) {
        // The checks below don't print the input, so the trace names the row that failed.
        SCOPED_TRACE(c.text);
        const auto d = DataSourceDescriptor::parse(QString::fromUtf8(c.text));
        // ASSERT rather than EXPECT, because the lines below dereference d, which must hold a
        // value by then.
        ASSERT_EQ(d.has_value(), c.known);
        if (!c.known)
            continue;
        EXPECT_EQ(d->kind, c.kind);
        if (c.kind == Kind::VCard) {
            EXPECT_EQ(d->path, QString::fromUtf8(c.first));
        } else if (c.kind == Kind::DelimitedText) {
            EXPECT_EQ(d->path, QString::fromUtf8(c.first));
            EXPECT_EQ(d->delimiter, QString::fromUtf8(c.second));
            EXPECT_EQ(d->hasColumnNames, c.header);
        } else {
            EXPECT_EQ(d->connection, QString::fromUtf8(c.first));
            EXPECT_EQ(d->query, QString::fromUtf8(c.second));
        }
    }
}

TEST(DataSourceDescriptor, BuildsWhatItParses)
{
    const QString conn = ConnectionString::forExcel(QStringLiteral("/data/book.xlsx"), QStringLiteral("Excel 2007"));
    // The spaces before the query and the newline after it must not reach the built text, which
    // the next check shows.
    const QString built = DataSourceDescriptor::excelDb(conn, QStringLiteral("  SELECT * FROM [Sheet1$]\n")).build();
    // The connection keeps its own closing semicolon in front of "::sqlstring". This Excel 2007
    // form carries no DriverId, unlike the .xls form tested further down.
    EXPECT_EQ(built,
              QStringLiteral("type=exceldb::conn=Driver={Microsoft Excel Driver (*.xls, *.xlsx, *.xlsm, *.xlsb)};"
                             "READONLY=TRUE;;Dbq=/data/book.xlsx;DefaultDir=/data;::sqlstring={?SELECT * FROM "
                             "[Sheet1$]?}"));
    EXPECT_EQ(DataSourceDescriptor::parse(built)->query, QStringLiteral("SELECT * FROM [Sheet1$]"));
    EXPECT_EQ(DataSourceDescriptor::delimitedText(QStringLiteral("/a.csv"), QStringLiteral("tab"), false).build(),
              QStringLiteral("type=delimitedtext::file=/a.csv::delimiter=tab::hascolnames=no"));
    // Seven delimiters with both header settings give 14 round trips. The colon is the hard one:
    // it builds "delimiter=:::hascolnames=", where stopping at the first "::" would read an empty
    // delimiter. The empty one must stay distinct from it, with two colons instead of three.
    for (const char *delimiter : {",", ";", ":", "|", "tab", "t", ""})
        for (bool header : {true, false}) {
            const auto d = DataSourceDescriptor::parse(
                DataSourceDescriptor::delimitedText(QStringLiteral("/a.txt"), QString::fromUtf8(delimiter), header)
                    .build());
            EXPECT_EQ(d->delimiter, QString::fromUtf8(delimiter));
            EXPECT_EQ(d->hasColumnNames, header) << delimiter;
        }
}

TEST(DataSourceDescriptor, SelectCheckTrimsAndIgnoresCase)
{
    EXPECT_TRUE(isSelectQuery(QStringLiteral("select * from t")));
    EXPECT_TRUE(isSelectQuery(QStringLiteral("\n  SELECT a FROM t  ")));
    // A newline ahead of the word is trimmed, but one directly after SELECT makes the check fail.
    EXPECT_FALSE(isSelectQuery(QStringLiteral("SELECT\n* FROM t")));
    EXPECT_FALSE(isSelectQuery(QStringLiteral("DELETE FROM t")));
    EXPECT_FALSE(isSelectQuery(QString()));
}

TEST(ConnectionString, BuildsTheFourForms)
{
    // The lower-case .accdb ending selects the driver form, and the password passed in does not
    // appear in the result.
    EXPECT_EQ(ConnectionString::forAccess(QStringLiteral("C:\\db\\a.accdb"), QStringLiteral("pw")),
              QStringLiteral("Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=C:\\db\\a.accdb"));
    EXPECT_EQ(ConnectionString::forAccess(QStringLiteral("/db/a.mdb"), QStringLiteral("pw")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/db/a.mdb;Jet OLEDB:Database Password=pw;"));
    // The extension test is case-sensitive: ".ACCDB" takes the Jet form.
    EXPECT_TRUE(ConnectionString::forAccess(QStringLiteral("/db/a.ACCDB"), {}).startsWith(QStringLiteral("Provider=")));
    // DefaultDir is the file's folder without a closing separator, and backslashes stay as given:
    // C:\x\b.xls gives C:\x.
    EXPECT_EQ(ConnectionString::forExcel(QStringLiteral("C:\\x\\b.xls"), QStringLiteral("Excel 5.0/7.0")),
              QStringLiteral("Driver={Microsoft Excel Driver (*.xls)};READONLY=TRUE;DriverId=22;Dbq=C:\\x\\b.xls;"
                             "DefaultDir=C:\\x;"));
    // The trailing space in "Excel 2002/2003 " belongs to the version text being tested.
    const struct {
        const char *version;
        const char *id;
    } ids[] = {{"Excel 2002/2003 ", "DriverId=790"}, {"Excel 2000", "DriverId=790"},
               {"Excel 97", "DriverId=790"},         {"Excel 2007", "DriverId=790"},
               {"Excel 5.0/7.0", "DriverId=22"},     {"Excel 3.0/4.0", "DriverId=278"}};
    for (const auto &c : ids)
        EXPECT_EQ(ConnectionString::excelDriverId(QString::fromUtf8(c.version)), QString::fromUtf8(c.id)) << c.version;
}

TEST(ConnectionString, FindsTheFileAndPasswordInEveryForm)
{
    // The value ends at the next semicolon or at the end of the text, so the password "se;cret"
    // comes back as "se". The file is found behind "Data Source=", "DBQ=" and "Dbq=", spaces in
    // the path are kept, and a connection without a password gives an empty one.
    const struct {
        const char *connection;
        const char *file;
        const char *password;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/db/a.mdb;Jet OLEDB:Database Password=se;cret;", "/db/a.mdb",
         "se"},
        {"Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=/db/b.accdb", "/db/b.accdb", ""},
        {"Driver={Microsoft Excel Driver (*.xls, *.xlsx, *.xlsm, *.xlsb)};READONLY=TRUE;;Dbq=/x/c "
         "d.xlsx;DefaultDir=/x;",
         "/x/c d.xlsx", ""},
        {"Driver={Microsoft Excel Driver (*.xls)};READONLY=TRUE;DriverId=790;Dbq=/x/e.xls;DefaultDir=/x;", "/x/e.xls",
         ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ConnectionString::file(QString::fromUtf8(c.connection)), QString::fromUtf8(c.file)) << c.connection;
        EXPECT_EQ(ConnectionString::password(QString::fromUtf8(c.connection)), QString::fromUtf8(c.password));
    }
}

TEST(DataSourceLoader, MalformedDescriptorsFailWithoutAMessage)
{
    // Declared before the scope that refers to it, so it is destroyed after it.
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    // In turn: a type in the wrong case, an empty path, a query that is no SELECT, the bare word
    // SELECT, and text with no type at all.
    for (const char *text : {"type=AccessDB::conn=x::sqlstring={?SELECT * FROM T?}",
                             "type=delimitedtext::file=::delimiter=,::hascolnames=yes",
                             "type=exceldb::conn=Dbq=/nowhere.xls::sqlstring={?DELETE FROM [a$]?}",
                             "type=exceldb::conn=Dbq=/nowhere.xls::sqlstring={?SELECT?}", "nonsense"}) {
        // A new loader for each text, so that no result depends on the one before.
        DataSourceLoader loader;
        EXPECT_FALSE(loader.ConnectDescriptor(QString::fromUtf8(text), false)) << text;
    }
    EXPECT_TRUE(rec.entries().empty());
}

// The "':' Separated" choice of the data-source dialog loads its file.
TEST(DataSourceLoader, ColonSeparatedDescriptorLoads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colon.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("name:city\r\nAnn:Oslo");
    // Closing writes out the buffered bytes before the loader opens the file by its path.
    f.close();
    DataSourceLoader loader;
    ASSERT_TRUE(
        loader.ConnectDescriptor(DataSourceDescriptor::delimitedText(path, QStringLiteral(":"), true).build(), false));
    // The header line stays in rows as the first row, and the last line counts although no line
    // end follows it.
    EXPECT_EQ(loader.table().rows, (std::vector<QStringList>{{"name", "city"}, {"Ann", "Oslo"}}));
}
