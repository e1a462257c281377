#include "data/DataSourceLoader.h"
#include "data/sources/CCSVParser.h"
#include "platform/IPrompt.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using Grid = std::vector<std::vector<QString>>;

// Copies cell by cell. Null and empty strings compare equal in Qt, so a missing cell matches q("")
// here; where the difference matters, test the table itself with isNull().
Grid gridOf(const DataTable &t)
{
    Grid g;
    for (const QStringList &row : t.rows)
        g.emplace_back(row.begin(), row.end());
    return g;
}

// Carries everything out of loadBytes, since the loader, the prompt and the file are gone once it
// returns.
struct LoadResult {
    bool ok = false;
    DataTable table;
    QStringList messages;
};

// The recording prompt is installed before the load and covers just this call, so messages go into
// the result and not to a prompt the calling test has set up.
LoadResult loadBytes(const QByteArray &bytes, const QString &delimiter, bool header)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.csv"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    // Closing writes out buffered bytes, so the loader, which opens the path itself, sees the
    // whole file.
    f.close();
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceLoader loader;
    LoadResult r;
    r.ok = loader.LoadDelimitedFile(path, delimiter, header);
    // Taken after a failed load as well; check ok before using the table.
    r.table = loader.takeTable();
    r.messages = rec.texts();
    return r;
}

QString q(const char *s) { return QString::fromUtf8(s); }

// `text` as UTF-16 bytes, little- or big-endian, with or without a byte-order mark.
QByteArray utf16(const QString &text, bool littleEndian, bool bom)
{
    QByteArray out;
    // The mark is encoded like any other character, so it comes out as FF FE in little-endian and
    // FE FF in big-endian order. The loop runs over UTF-16 units, so an emoji gives two units and
    // four bytes.
    for (QChar c : (bom ? QStringLiteral("\uFEFF") : QString()) + text) {
        // U+0141 splits into low byte 41 and high byte 01: little-endian writes 41 01, big-endian
        // 01 41.
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        out.append(littleEndian ? lo : hi);
        out.append(littleEndian ? hi : lo);
    }
    return out;
}

// The first row of the expected grid holds the column names, and its length is also the expected
// column count.
struct EdgeCase {
    const char *name;
    QByteArray bytes;
    const char *delimiter;
    bool header;
    Grid expected;
};
} // namespace

// A CR LF anywhere makes that pair the line end for the whole file. So in "1,2\n3,4" of such a
// file the second field is "2\n3", and the 4 is dropped as a third field in a two-column table.
// Without any CR LF, each LF ends a line. The names row sets the width: longer records are cut and
// shorter ones filled up.
TEST(DelimitedText, EdgeCases)
{
    // Made longer than the 255 UTF-16 units a field may keep. In the emoji case, 254 units plus a
    // two-unit emoji make 256, so the emoji is dropped whole; 253 plus two make exactly 255, so it
    // stays.
    const QString field300 = QString(300, QLatin1Char('x'));
    // In the case with "x ""y"",z",w the first quote opens quoted mode, and the doubled one after
    // "x " adds a quote and ends that mode. The pair after y adds nothing, so the comma behind it
    // splits. The quote after z opens quoted mode again, which keeps ",w" in the second field.
    const EdgeCase cases[] = {
        {"a last CR LF gives no empty record", "a,b\r\n1,2\r\n", ",", true, {{q("a"), q("b")}, {q("1"), q("2")}}},
        {"a last LF gives no empty record", "a,b\n1,2\n", ",", true, {{q("a"), q("b")}, {q("1"), q("2")}}},
        {"LF line ends without a last one",
         "a,b\n1,2\n3,4",
         ",",
         true,
         {{q("a"), q("b")}, {q("1"), q("2")}, {q("3"), q("4")}}},
        {"blank LF lines inside give empty records", "a\n\n1\n\n", ",", true, {{q("a")}, {q("")}, {q("1")}, {q("")}}},
        {"a CR LF file keeps a lone LF in its value",
         "a,b\r\n1,2\n3,4\r\n",
         ",",
         true,
         {{q("a"), q("b")}, {q("1"), q("2\n3")}}},
        {"blank lines inside give empty records",
         "a,b\r\n\r\n1,2",
         ",",
         true,
         {{q("a"), q("b")}, {q(""), q("")}, {q("1"), q("2")}}},
        {"blank header line: FIELD names",
         "  \r\n\t\r\nx,y,z\r\n1,2,3",
         ",",
         true,
         {{q("FIELD0"), q("FIELD1"), q("FIELD2")},
          {q(""), q(""), q("")},
          {q("x"), q("y"), q("z")},
          {q("1"), q("2"), q("3")}}},
        {"without header: Column names and one more row",
         "a,b\r\nc,d",
         ",",
         false,
         {{q("Column 1"), q("Column 2")}, {q("a"), q("b")}, {q("c"), q("d")}}},
        {"extra fields dropped, missing ones empty",
         "a,b\r\n1,2,3,4\r\n5",
         ",",
         true,
         {{q("a"), q("b")}, {q("1"), q("2")}, {q("5"), q("")}}},
        {"300 characters kept as 255",
         QByteArray("h\r\n") + QByteArray(300, 'x'),
         ",",
         true,
         {{q("h")}, {field300.left(255)}}},
        {"tab word splits at tabs", "a\tb\r\nat\tt", "tab", true, {{q("a"), q("b")}, {q("at"), q("t")}}},
        {"letter t splits at t", "atb\r\nxty", "t", true, {{q("a"), q("b")}, {q("x"), q("y")}}},
        {"quoted delimiter", "h1;h2\r\n\"a\";\"b;c\"", ";", true, {{q("h1"), q("h2")}, {q("a"), q("b;c")}}},
        {"collapsed delimiters", "h1,h2,h3\r\na,,b", ",", true, {{q("h1"), q("h2"), q("h3")}, {q("a"), q("b"), q("")}}},
        {"leading delimiter gives an empty first field",
         "h1,h2\r\n,a",
         ",",
         true,
         {{q("h1"), q("h2")}, {q(""), q("a")}}},
        {"quotes only switch quoted mode", "h\r\na\"b,c\"d", ",", true, {{q("h")}, {q("ab,cd")}}},
        {"doubled quote ends the quoted section",
         "h1,h2\r\n\"x \"\"y\"\",z\",w",
         ",",
         true,
         {{q("h1"), q("h2")}, {q("x \"y"), q("z,w")}}},
        {"doubled quote then delimiter ends the field",
         "h1,h2\r\n\"a\"\",b\",c",
         ",",
         true,
         {{q("h1"), q("h2")}, {q("a\""), q("b,c")}}},
        {"trailing delimiter adds no field", "h1,h2\r\na,", ",", true, {{q("h1"), q("h2")}, {q("a"), q("")}}},
        {"white space kept inside fields",
         "h1,h2\r\n  a , b  ",
         ",",
         true,
         {{q("h1"), q("h2")}, {q("  a "), q(" b  ")}}},
        {"empty delimiter: one field per line", "a,b\r\nc,d", "", true, {{q("a,b")}, {q("c,d")}}},
        {"Windows-1252 bytes", "N\r\n\x80\xe9\x93", ",", true, {{q("N")}, {QString::fromUtf8("€é“")}}},
        {"UTF-8 without a byte-order mark", "Name\nZo\xC3\xAB\n", ",", true, {{q("Name")}, {q("Zoë")}}},
        {"UTF-8 that breaks off at the end is Windows-1252",
         "N\r\nZo\xC3\xAB\xC3",
         ",",
         true,
         {{q("N")}, {q("ZoÃ«Ã")}}},
        {"an overlong UTF-8 form is Windows-1252", "N\n\xC0\xAF\n", ",", true, {{q("N")}, {q("À¯")}}},
        {"a UTF-16 surrogate written as UTF-8 is Windows-1252",
         "N\n\xED\xA0\x80\n",
         ",",
         true,
         {{q("N")}, {q("í\u00A0€")}}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBFName\r\n\xC5\x9C",
         ",",
         true,
         {{q("Name")}, {QString::fromUtf8("Ŝ")}}},
        {"lone quote is an empty field", "h\r\n\"", ",", true, {{q("h")}, {q("")}}},
        {"UTF-16LE with a byte-order mark (spreadsheet Unicode Text)",
         utf16(q("Name\tCity\r\n\u0141\u00f3d\u017a\t\u6771\u4eac \U0001F600\r\n"), true, true),
         "tab",
         true,
         {{q("Name"), q("City")}, {q("\u0141\u00f3d\u017a"), q("\u6771\u4eac \U0001F600")}}},
        {"UTF-16BE with a byte-order mark",
         utf16(q("A,B\r\n\u041c\u0438\u0440,2"), false, true),
         ",",
         true,
         {{q("A"), q("B")}, {q("\u041c\u0438\u0440"), q("2")}}},
        {"UTF-16LE without a byte-order mark",
         utf16(q("A,B\r\n\u03b1,\u03b2"), true, false),
         ",",
         true,
         {{q("A"), q("B")}, {q("\u03b1"), q("\u03b2")}}},
        {"UTF-16BE without a byte-order mark",
         utf16(q("A\r\nx"), false, false),
         ",",
         false,
         {{q("Column 1")}, {q("A")}, {q("x")}}},
        {"UTF-16 with LF line ends", utf16(q("A\n\u03b1\n"), true, true), ",", true, {{q("A")}, {q("\u03b1")}}},
        {"the 255 cut keeps an emoji whole or drops it",
         "\xEF\xBB\xBFh,i\r\n" + QByteArray(254, 'x') + "\xF0\x9F\x98\x80," + QByteArray(253, 'x') + "\xF0\x9F\x98\x80",
         ",",
         true,
         {{q("h"), q("i")}, {QString(254, QLatin1Char('x')), QString(253, QLatin1Char('x')) + q("\U0001F600")}}},
    };
    for (const EdgeCase &c : cases) {
        // Names the failing case in the output, since all of them share the checks below.
        SCOPED_TRACE(c.name);
        const LoadResult r = loadBytes(c.bytes, QString::fromUtf8(c.delimiter), c.header);
        // A failed load ends the whole test here, so the cases after it don't run.
        ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(gridOf(r.table), c.expected);
        EXPECT_EQ(r.table.columnCount, int(c.expected[0].size()));
    }
}

TEST(DelimitedText, MessagesForMissingAndEmptyFiles)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceLoader loader;
    EXPECT_FALSE(loader.LoadDelimitedFile(QStringLiteral("/no/such/file.csv"), QStringLiteral(","), true));
    // Lines holding just spaces and tabs count as no data. This call records into its own prompt,
    // which is why the outer one still has a single entry, from the missing file.
    const LoadResult blank = loadBytes("  \r\n\t\r\n", QStringLiteral(","), true);
    EXPECT_FALSE(blank.ok);
    ASSERT_EQ(rec.entries().size(), 1u);
    EXPECT_EQ(rec.entries()[0].text,
              QStringLiteral("The linked data source file: \n'/no/such/file.csv' \ncould not be "
                             "opened. \nIf it is opened by another application, please close it."));
    EXPECT_EQ(rec.entries()[0].icon, PromptIcon::None);
    ASSERT_EQ(blank.messages.size(), 1);
    // The temporary folder's name differs from run to run, so the two ends of the message are
    // checked without the middle of the path.
    EXPECT_TRUE(blank.messages[0].startsWith(QStringLiteral("No data found in file: /")));
    EXPECT_TRUE(blank.messages[0].endsWith(QStringLiteral("/data.csv")));
}

// A zero byte used to end the text silently; the file is refused instead, naming the line.
TEST(DelimitedText, ZeroByteRefusesTheFileNamingItsLine)
{
    const struct {
        const char *name;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"CR LF lines", QByteArray("a,b\r\n1,2\0\r\n3,4", 14), 2},
        {"LF lines", QByteArray("a\nb\nc\0", 7), 3},
        {"a CR LF file counts only its pairs", QByteArray("a\nb\r\n\0", 7), 2},
        {"UTF-16", utf16(q("A\r\nx") + QChar(0) + q("\r\ny"), true, true), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult r = loadBytes(c.bytes, QStringLiteral(","), true);
        EXPECT_FALSE(r.ok);
        // One message per refused file, however many zeros it holds.
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_TRUE(r.messages[0].startsWith(QStringLiteral("The linked data source file: \n'/")));
        EXPECT_TRUE(r.messages[0].endsWith(
            QStringLiteral("/data.csv' \ncould not be loaded. \nLine %1 holds a zero byte: it is not a text file.")
                .arg(c.line)))
            << r.messages[0].toStdString();
    }
}

TEST(DelimitedText, FailedLoadKeepsThePreviousTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.csv"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("a,b\r\n1,2");
    f.close();
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    DataSourceLoader loader;
    ASSERT_TRUE(loader.LoadDelimitedFile(path, QStringLiteral(","), true));
    // Fails on the same loader that has just loaded a table, so a load that cleared its table
    // first would show up below.
    EXPECT_FALSE(loader.LoadDelimitedFile(dir.filePath(QStringLiteral("missing.csv")), QStringLiteral(","), true));
    // Two rows are the names and one record.
    EXPECT_EQ(loader.table().rowCount(), 2);
}

// The file is read in 64 KiB pieces: a line end, a long line, a zero byte or a UTF-8
// character falling on or near a piece's edge must read as if the file were whole.
TEST(DelimitedText, PieceEdgesDontShowInTheTable)
{
    constexpr int kPiece = 64 * 1024;
    // Six neighbouring positions, 65533 to 65538, put the CR, the LF and each byte of a character
    // before, on and after the boundary at 65536.
    for (int edge = kPiece - 3; edge <= kPiece + 2; ++edge) {
        SCOPED_TRACE(edge);
        // "h" line, then a filler line whose CR LF starts at `edge`, then "y,z".
        QByteArray bytes = "h,i\r\n";
        // "h,i" and its CR LF take 5 bytes, so a filler of edge - 5 puts the CR exactly at edge.
        bytes += QByteArray(edge - bytes.size(), 'x') + "\r\ny,z";
        const LoadResult r = loadBytes(bytes, QStringLiteral(","), true);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(gridOf(r.table), Grid({{q("h"), q("i")}, {QString(255, QLatin1Char('x')), q("")}, {q("y"), q("z")}}));

        // A CR on the edge without an LF after it stays in the field.
        QByteArray lone = "h\r\n" + QByteArray(edge - 3, 'x') + "\rz\r\nw";
        const LoadResult l = loadBytes(lone, QStringLiteral(""), true);
        ASSERT_EQ(l.table.rowCount(), 3);
        EXPECT_EQ(l.table.rows[2][0], q("w"));

        // A two-byte UTF-8 character on the edge (a run of delimiters counts as one), with
        // a byte-order mark and without one (the first pass checks UTF-8 across pieces).
        for (const QByteArray &mark : {QByteArray("\xEF\xBB\xBF"), QByteArray("   ")}) {
            // Mark, first line and "x" take 3 + 5 + 1 = 9 bytes, so edge - 9 commas put the first
            // byte of é at edge. The comma run counts as one delimiter, and the second é is
            // dropped as a third field.
            QByteArray utf8 = mark + "h,i\r\nx" + QByteArray(edge - 9, ',') + "\xC3\xA9,\xC3\xA9\r\nend";
            const LoadResult u = loadBytes(utf8, QStringLiteral(","), false);
            // Without a header the made-up names are row 0 and "h,i" is row 1, so the line under
            // test is row 2.
            EXPECT_EQ(gridOf(u.table).at(2), std::vector<QString>({q("x"), QString::fromUtf8("\xC3\xA9")}));
            EXPECT_EQ(u.table.rowCount(), 4);
        }

        // An LF on the edge, and the lone LF of a file without CR LF ending a line there.
        QByteArray unix = "h,i\n" + QByteArray(edge - 4, 'x') + "\ny,z\n";
        const LoadResult x = loadBytes(unix, QStringLiteral(","), true);
        EXPECT_EQ(gridOf(x.table), Grid({{q("h"), q("i")}, {QString(255, QLatin1Char('x')), q("")}, {q("y"), q("z")}}));
    }

    // A line several pieces long, and a zero byte in a later piece.
    QByteArray longLine = "a,b,c\r\n1," + QByteArray(3 * kPiece, 'x') + ",3\r\n4,5,6";
    longLine += QByteArray("\r\n7,8") + '\0' + "\r\n9,9";
    const LoadResult r = loadBytes(longLine, QStringLiteral(","), true);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].endsWith(QStringLiteral("Line 4 holds a zero byte: it is not a text file.")));
}

// UTF-16 pieces start at odd offsets after the 3 bytes that tell the encoding: a code unit,
// a surrogate pair or a CR LF split between pieces must not show.
TEST(DelimitedText, Utf16PieceEdgesDontShowInTheTable)
{
    constexpr int kPiece = 64 * 1024;
    const QString emoji = q("\U0001F600");
    // Counted in UTF-16 units, so half the piece size is where the byte boundary falls.
    for (int edge = kPiece / 2 - 3; edge <= kPiece / 2 + 2; ++edge) {
        SCOPED_TRACE(edge);
        // The first 6 units and edge - 6 commas put "a" at unit edge, the emoji's two halves right
        // after it, and then the CR LF. Moving edge carries each of them across the boundary.
        const QString text = q("h,i\r\nx") + QString(edge - 6, QLatin1Char(',')) + q("a") + emoji + q("\r\nend");
        const LoadResult r = loadBytes(utf16(text, true, true), QStringLiteral(","), true);
        EXPECT_EQ(gridOf(r.table), Grid({{q("h"), q("i")}, {q("x"), q("a") + emoji}, {q("end"), q("")}}));
    }
}

// Values repeating the one above share its text; the table must not show it.
TEST(DelimitedText, RepeatedValuesStayIndependentCells)
{
    // "x,,y" and "x,y" read the same because a run of delimiters counts as one, so each record
    // repeats the one above and leaves the third cell missing.
    LoadResult r = loadBytes("a,b,c\r\nx,,y\r\nx,y\r\nx,,y", QStringLiteral(","), true);
    ASSERT_EQ(r.table.rowCount(), 4);
    EXPECT_EQ(
        gridOf(r.table),
        Grid({{q("a"), q("b"), q("c")}, {q("x"), q("y"), q("")}, {q("x"), q("y"), q("")}, {q("x"), q("y"), q("")}}));
    EXPECT_TRUE(r.table.rows[3][2].isNull()); // a missing cell stays null next to a shared one
    // Appending must give this cell its own text first; otherwise the x in the rows above and
    // below would change too.
    r.table.rows[2][0].append(u'!');
    EXPECT_EQ(r.table.rows[1][0], q("x"));
    EXPECT_EQ(r.table.rows[2][0], q("x!"));
    EXPECT_EQ(r.table.rows[3][0], q("x"));
    // A copy taken from the table has to stay valid after the table is cleared.
    const QString kept = r.table.rows[3][1];
    r.table.clear();
    EXPECT_EQ(kept, q("y"));
}

TEST(CCSVParser, SplitsLikeTheReader)
{
    CCSVParser p;
    CsvParserOptions o;
    o.delimiter = u',';
    // An empty line has no fields at all, while a single delimiter gives one empty field: the one
    // before it counts, the one after it is dropped.
    EXPECT_EQ(p.SplitLine(u"", o), 0);
    EXPECT_EQ(p.SplitLine(u",", o), 1);
    EXPECT_EQ(p.field(0), u"");
    // With the default options the two commas count as one and the last comma adds no field,
    // leaving a and b.
    EXPECT_EQ(p.SplitLine(u"a,,b,", o), 2);
    EXPECT_EQ(p.field(1), u"b");
    // With both options off each comma splits: a, empty, b, empty. They stay off for the
    // keepQuotes check below, which reuses the same options object.
    o.collapseDelimiters = false;
    o.dropTrailingEmptyField = false;
    EXPECT_EQ(p.SplitLine(u"a,,b,", o), 4);
    o.keepQuotes = true;
    EXPECT_EQ(p.SplitLine(u"\"a,b\"", o), 1);
    EXPECT_EQ(p.field(0), u"a,b\""); // the opening quote was skipped before the field began
}
