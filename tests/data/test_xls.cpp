// The .xls reader: each workbook against its .xlsx copy, the older formats with their code
// pages, cached formula results, dates, Booleans, and damaged files.
#include "DataTestSupport.h"
#include "XlsBuilder.h"
#include "data/sources/XlsReader.h"
#include "data/sources/XlsStream.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace datatest;
using namespace xlstest;

namespace {
// An existing file of that name is replaced, since opening a QFile just for writing truncates it.
// Tests that reuse a name must therefore load each file before they write the next.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // The file is flushed and closed when f goes out of scope on return, so the caller can load
    // the path at once.
    return path;
}

// The sheet is named without the dollar sign here, while test_workbooks.cpp writes it with one;
// both forms must find the sheet. The brackets let names with blanks or dots through.
Loaded loadSheet(const QString &path, const QString &sheet)
{
    return load(excelDescriptor(path, QStringLiteral("SELECT * FROM [%1$]").arg(sheet)));
}

// A BIFF8 label cell.
QByteArray label(int row, int column, const QString &text)
{
    // No format number is passed, so the cell takes the default of cellHead.
    return record(0x0204, cellHead(row, column) + unicodeString(text));
}

// One value per column under the names c0, c1, ... : each column then has one type.
QByteArray headerRow(int columns)
{
    // Must cover as many columns as the data row below it, because expectRow compares the exact
    // column count.
    QByteArray out;
    for (int c = 0; c < columns; ++c)
        out += label(0, c, QStringLiteral("c%1").arg(c));
    return out;
}

// For sheets with one data row. A failed ASSERT in here leaves this helper but not the test that
// called it.
void expectRow(const Loaded &r, const std::vector<const char *> &texts)
{
    ASSERT_EQ(r.table.rowCount(), 2);
    // Equal widths are needed before the loop, which takes its column numbers from the expected
    // texts.
    ASSERT_EQ(r.table.columnCount, int(texts.size()));
    for (size_t c = 0; c < texts.size(); ++c)
        EXPECT_EQ(r.cell(1, int(c)), QString::fromUtf8(texts[c])) << "column " << c;
}
} // namespace

TEST(XlsTwins, EachWorkbookReadsLikeItsXlsxCopy)
{
    // The expected values aren't spelled out: the .xlsx copy provides them, so a difference may
    // come from either reader.
    const struct {
        const char *stem;
        const char *sheet;
    } pairs[] = {
        {"member_list_libreoffice", "Member List"}, // numbers, dates, BOOLERR Booleans, UTF-16 text
        {"calamine_issues", "datatypes"},           // formula text and Boolean results, a date
        {"calamine_issues", "Sheet1"},              // only a formula, below an empty row
        {"calamine_issues", "issue2"},
        {"calamine_issues", "issue5"},
        {"calamine_issues", "issue6"},
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(std::string(p.stem) + " / " + p.sheet);
        const QString stem = QString::fromUtf8(p.stem), sheet = QString::fromUtf8(p.sheet);
        // The joined name is a temporary that lives to the end of the whole expression, long
        // enough for the pointer passed to fixture.
        const Loaded xls = loadSheet(fixture("excel", (p.stem + std::string(".xls")).c_str()), sheet);
        const Loaded xlsx = loadSheet(fixture("excel", (p.stem + std::string(".xlsx")).c_str()), sheet);
        ASSERT_TRUE(xls.ok) << xls.messages.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(xlsx.ok) << xlsx.messages.join(QLatin1Char('\n')).toStdString();
        // Two empty tables would match without comparing anything.
        ASSERT_GT(xlsx.table.rowCount(), 0);
        // Both dimensions must agree before the loops, which use the .xlsx table's size to address
        // cells in both tables.
        ASSERT_EQ(xls.table.rowCount(), xlsx.table.rowCount());
        ASSERT_EQ(xls.table.columnCount, xlsx.table.columnCount);
        for (int r = 0; r < xlsx.table.rowCount(); ++r)
            for (int c = 0; c < xlsx.table.columnCount; ++c)
                EXPECT_EQ(xls.cell(r, c), xlsx.cell(r, c)) << "row " << r << ", column " << c;
    }
}

TEST(XlsFixtures, FormulaResultsDatesAndBooleansOfRealFiles)
{
    // In roo_1904_base.xls the first row already holds a date. It becomes the column name, which
    // is why an expected cell there has row 0 and why the two rows are one name and one value.
    const struct {
        const char *file;
        const char *sheet;
        int rowCount;
        std::vector<Cell> cells;
    } cases[] = {
        // The 1904 date system, and a second date that is a formula.
        {"roo_1904_base.xls", "A compléter", 2, {{0, 0, "2009-06-15 00:00:00"}, {1, 0, "2009-06-28 00:00:00"}}},
        {"member_list_libreoffice.xls", "Member List", 21, {{1, 5, "2019-03-14 00:00:00"}, {1, 6, "T"}, {2, 6, "F"}}},
        {"calamine_issues.xls", "datatypes", 6, {{2, 0, "ab"}, {3, 0, "F"}, {5, 0, "2016-10-20 00:00:00"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const Loaded r = loadSheet(fixture("excel", c.file), QString::fromUtf8(c.sheet));
        ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.table.rowCount(), c.rowCount);
        expectCells(r, c.cells);
    }
}

TEST(XlsOlderFormats, Excel3To7WorkbooksAreRead)
{
    // The same sheet saved as Excel 3.0, 4.0 (bare streams, one sheet named after the file)
    // and 5.0 (Mac Roman, 1904 dates); and a BIFF5 export that names no code page.
    const std::vector<Cell> asxls = {{0, 1, "Hi"},
                                     {0, 2, "10.22"},
                                     {1, 2, "2007-02-22 00:00:00"},
                                     {2, 2, "2002-01-19 00:00:00"},
                                     {3, 2, "Saturday"},
                                     {1, 3, "14.75431760235675327"},
                                     {1, 4, "43.041075725336860103"},
                                     {9, 0, "10."},
                                     {9, 1, "today?"},
                                     {9, 2, "1385729.2339999999385"}};
    // The three as3xls files must give identical cells, although the Excel 5.0 one counts its
    // dates from 1904. In the export without a code page, "25250." is a number and ends in a
    // point, while "9788837089733" has none and so was stored as text.
    const struct {
        const char *file;
        const char *sheet;
        int rowCount;
        std::vector<Cell> cells;
    } cases[] = {
        {"as3xls_BIFF3.xls", "as3xls_BIFF3", 10, asxls},
        {"as3xls_BIFF4.xls", "as3xls_BIFF4", 10, asxls},
        {"as3xls_BIFF5.xls", "Sheet1", 10, asxls},
        {"Test_git_issue_231_NoCodePage.xls",
         "file excel senza nome",
         5,
         {{0, 10, "collana"},
          {1, 0, "25250."},
          {1, 1, "MAMMA OGGI CUCINO IO!"},
          {1, 4, ""},
          {1, 6, "14.900000000000000355"},
          {1, 7, "9788837089733"},
          {1, 9, "2016-02-15 00:00:00"},
          {3, 1, "L'amicizia e l'amore. SV06"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const Loaded r = loadSheet(fixture("excel", c.file), QString::fromUtf8(c.sheet));
        ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.table.rowCount(), c.rowCount);
        EXPECT_TRUE(rectangular(r.table));
        expectCells(r, c.cells);
    }
    // Asks the reader itself for the name it gives a bare stream: the file name without its
    // extension, plus a dollar sign.
    XlsReader reader;
    SourceError error;
    ASSERT_TRUE(reader.open(fixture("excel", "as3xls_BIFF4.xls"), error));
    // Guards the access to the first entry below.
    ASSERT_EQ(reader.tables().size(), 1u);
    EXPECT_EQ(reader.tables()[0].name, QStringLiteral("as3xls_BIFF4$"));
}

TEST(XlsOlderFormats, TextIsReadInTheWorkbooksCodePage)
{
    QTemporaryDir dir;
    // The bytes are what the file stores and text is how they must read. The same byte differs by
    // code page: 0x8E is é in Mac Roman, where Windows-1252 has 0xE9. The Windows-1250 literal is
    // split before its d, because d is a hex digit and would be taken into the escape \xF3.
    const struct {
        const char *what;
        int biff;     // 3 (bare stream) or 5 (OLE2)
        int codePage; // -1: no CODEPAGE record
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {"no code page: Windows-1252", 5, -1, "\xE9t\xE9 \x80 \x9C", "été € œ"},
        {"Windows-1252", 5, 1252, "\xE9t\xE9 \x80", "été €"},
        {"Windows-1251", 5, 1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {"Windows-1250", 5, 1250,
         "\xB3\xF3"
         "d\x9F",
         "łódź"},
        {"Mac Roman", 5, 10000, "\x8E\x8A", "éä"},
        {"DOS Latin-1", 5, 850, "\x82\x81", "éü"},
        {"Shift-JIS", 5, 932, "\x93\xFA\x96\x7B", "日本"},
        {"Excel 3.0 Mac Roman", 3, 0x8000, "\x8E", "é"},
        {"Excel 3.0 Windows-1252", 3, 0x8001, "\xE9\x80", "é€"},
        {"Excel 3.0 without a code page", 3, -1, "\xE9", "é"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A negative number leaves the record out altogether, so the reader must fall back to its
        // default.
        const QByteArray codePage = c.codePage < 0 ? QByteArray() : record(0x0042, u16(c.codePage));
        // Before BIFF8 a label is a 16-bit length and plain bytes, with no flag for the character
        // width, so unicodeString can't be used. The length counts bytes: the two Japanese
        // characters need four.
        const QByteArray cell = record(0x0204, cellHead(1, 0) + u16(int(c.bytes.size())) + c.bytes);
        const QByteArray header = record(0x0204, cellHead(0, 0) + u16(4) + QByteArray("Name"));
        QString path, sheet = QStringLiteral("Sheet1");
        if (c.biff == 3) {
            // Excel 3.0 has no container and no list of sheets. The stream opens directly with the
            // sheet's own start record, then come the code page and the cells, and record 0x000A
            // ends it.
            const QByteArray bof = record(0x0209, u16(0) + u16(0x0010) + u16(0));
            path = writeFile(dir, QStringLiteral("old.xls"), bof + codePage + header + cell + record(0x000A, {}));
            // The sheet has no name of its own and takes that of old.xls.
            sheet = QStringLiteral("old");
        } else {
            // BIFF5 keeps its workbook in a stream called Book, BIFF8 in one called Workbook.
            path = writeFile(dir, QStringLiteral("book.xls"),
                             oleFile(workbookStream(codePage, header + cell, false), "Book"));
        }
        const Loaded r = loadSheet(path, sheet);
        ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
        expectRow(r, {c.text});
    }
}

TEST(XlsFormulas, CachedResultsReadLikePlainCells)
{
    QTemporaryDir dir;
    // Text results come in the STRING record after the formula, perhaps after a shared-formula
    // record, and a long one runs on into a CONTINUE record that switches to two-byte characters.
    const QByteArray longText = record(0x0207, u16(7) + u8(0) + QByteArray("M")) +
                                record(0x003C, u8(1) + unicodeChars(QStringLiteral("ünchen"), true));
    // Columns 0 to 8 of row 1 in order. Kind 0 is a text whose STRING record must follow; kind 1
    // is a Boolean, with 1 for T and 0 for F; kind 2 is an error and kind 3 an empty result, and
    // both read as empty text. The long text announces 7 characters: one comes before the CONTINUE
    // record and six after it. The last number uses format 1, a date, so 39941.5 becomes noon on
    // 2009-05-08.
    const QByteArray cells = headerRow(9) + formulaNumber(0x0006, 1, 0, 2.5) + formulaSpecial(0x0006, 1, 1, 0) +
                             record(0x0207, unicodeString(QStringLiteral("ab"))) + formulaSpecial(0x0006, 1, 2, 0) +
                             record(0x04BC, QByteArray(10, '\0')) +
                             record(0x0207, unicodeString(QStringLiteral("Größe €"), true)) +
                             formulaSpecial(0x0006, 1, 3, 0) + longText + formulaSpecial(0x0006, 1, 4, 1, 1) +
                             formulaSpecial(0x0006, 1, 5, 1, 0) + formulaSpecial(0x0006, 1, 6, 2, 0x07) +
                             formulaSpecial(0x0006, 1, 7, 3) + formulaNumber(0x0006, 1, 8, 39941.5, 1);
    const QString path =
        writeFile(dir, QStringLiteral("formulas.xls"), oleFile(workbookStream(styles({0, 14}), cells)));
    expectRow(loadSheet(path, QStringLiteral("Sheet1")),
              {"2.5", "ab", "Größe €", "München", "T", "F", "", "", "2009-05-08 12:00:00"});
}

TEST(XlsValues, DatesKeepTheirTimeAndBooleansReadTF)
{
    QTemporaryDir dir;
    // XF 1 shows only the date (built-in 14), XF 2 a custom date, XF 3 only the time, XF 4 "0.00".
    const QByteArray globals =
        record(0x041E, u16(164) + unicodeString(QStringLiteral("yyyy\\-mm\\-dd"))) + styles({0, 14, 164, 20, 2});
    // 11 hours and 62 seconds are 39662 seconds of the day. The fraction has no exact binary form,
    // yet the text must show the full second.
    const double serial = 39941.0 + (11 * 3600 + 62) / 86400.0; // 2009-05-08 11:01:02
    // RK values in one row: 125.5 as the integer 12550 over 100, and -7 (-28 is -7 shifted left by 2).
    const QByteArray mulRk = record(0x00BD, u16(1) + u16(7) + u16(0) + u32(uint32_t(12550 << 2) | 3) + u16(0) +
                                                u32(uint32_t(-28) | 2) + u16(8));
    // A BOOLERR record ends in a value and a flag: 1 with flag 0 is T, 0 with flag 0 is F, and
    // flag 1 makes the value an error code, which reads as empty. The RK row fills columns 7 and
    // 8. In an RK value bit 1 marks an integer and bit 0 a division by 100, so 12550 with both
    // bits set gives 125.5. Half a day in a time-only format gives 12:00:00 on day zero.
    const QByteArray cells =
        headerRow(9) + record(0x0203, cellHead(1, 0, 1) + f64(serial)) +
        record(0x0203, cellHead(1, 1, 2) + f64(serial)) + record(0x0203, cellHead(1, 2, 3) + f64(0.5)) +
        record(0x0203, cellHead(1, 3, 4) + f64(2.5)) + record(0x0205, cellHead(1, 4) + u8(1) + u8(0)) +
        record(0x0205, cellHead(1, 5) + u8(0) + u8(0)) + record(0x0205, cellHead(1, 6) + u8(0x07) + u8(1)) + mulRk;
    const QString path = writeFile(dir, QStringLiteral("values.xls"), oleFile(workbookStream(globals, cells)));
    expectRow(loadSheet(path, QStringLiteral("Sheet1")), {"2009-05-08 11:01:02", "2009-05-08 11:01:02",
                                                          "1899-12-30 12:00:00", "2.5", "T", "F", "", "125.5", "-7."});

    // In the 1904 date system the same serial is four years and a day later.
    const QString path1904 = writeFile(dir, QStringLiteral("values1904.xls"),
                                       oleFile(workbookStream(record(0x0022, u16(1)) + globals, cells)));
    const Loaded r = loadSheet(path1904, QStringLiteral("Sheet1"));
    ASSERT_TRUE(r.ok);
    // Day 0 of the 1904 system lies 1462 days later, which moves 2009-05-08 to 2013-05-09; the
    // time of day stays the same.
    EXPECT_EQ(r.cell(1, 0), QStringLiteral("2013-05-09 11:01:02"));
}

TEST(XlsMalformed, DamagedFilesFailWithTheirReason)
{
    QTemporaryDir dir;
    const char *damaged = "is damaged and can't be read.";
    const char *unsupported = "can't be read: only Excel 3.0 to 2003 (.xls) and Excel 2007 (.xlsx) workbooks";
    // A valid header and one number. Cases that add their fault to these records fail because of
    // that fault and nothing else.
    const QByteArray fine = headerRow(1) + record(0x0203, cellHead(1, 0) + f64(1));
    // Holds a single string, so the index 3 used below is past its end.
    const QByteArray sst = record(0x00FC, u32(1) + u32(1) + unicodeString(QStringLiteral("only")));
    // Some cases cut a valid file or stream. 700 bytes of the compound file end in the sector
    // after its 512-byte header. Without its last 4 bytes the stream lacks the end record of the
    // sheet. Cut 4 bytes after the first end record, it keeps the workbook's globals, whose sheet
    // offset then points past the end.
    const QByteArray good = workbookStream({}, fine);
    // The rest break a single rule each. A record header claims 100 bytes that don't follow.
    // Column 256 is one past the last of BIFF8, 255. A number has 4 of its 8 bytes. The RK row
    // holds one value from column 0 but gives 5 as its last column. A text result announces 9
    // characters and brings 2.
    const struct {
        const char *what;
        QByteArray file;
        const char *reason;
    } cases[] = {
        {"not a workbook", "Name,City\r\nAnn,Oslo\r\n", unsupported},
        {"an Excel 2.1 file", record(0x0009, u16(0) + u16(0x0010)) + record(0x000A, {}), unsupported},
        {"an OLE2 file without a workbook stream", oleFile(good, "WordDocument"), unsupported},
        {"a compound file cut short", oleFile(good).left(700), damaged},
        {"a record longer than the stream", oleFile(workbookStream({}, fine + u16(0x0203) + u16(100))), damaged},
        {"a sheet without its end", oleFile(good.left(good.size() - 4)), damaged},
        {"a shared string past the table",
         oleFile(workbookStream(sst, headerRow(1) + record(0x00FD, cellHead(1, 0) + u32(3)))), damaged},
        {"a shared string longer than the table",
         oleFile(workbookStream(record(0x00FC, u32(1) + u32(1) + u16(50) + u8(0) + "abc"), fine)), damaged},
        {"a cell beyond the last column", oleFile(workbookStream({}, record(0x0203, cellHead(0, 256) + f64(1)))),
         damaged},
        {"a number cut short", oleFile(workbookStream({}, record(0x0203, cellHead(0, 0) + u32(0)))), damaged},
        {"a row of RK values whose last column disagrees",
         oleFile(workbookStream({}, record(0x00BD, u16(0) + u16(0) + u16(0) + u32(2) + u16(5)))), damaged},
        {"a text result cut short",
         oleFile(workbookStream({}, fine + formulaSpecial(0x0006, 1, 1, 0) + record(0x0207, u16(9) + u8(0) + "ab"))),
         damaged},
        {"a sheet offset past the stream",
         oleFile(workbookStream({}, fine).left(good.indexOf(QByteArray("\x0A\x00\x00\x00", 4)) + 4)), damaged},
        {"a password-protected workbook", oleFile(workbookStream(record(0x002F, u16(0)), fine)),
         "is protected by a password and can't be read."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one file name; each is loaded right after it is written.
        const Loaded r = loadSheet(writeFile(dir, QStringLiteral("broken.xls"), c.file), QStringLiteral("Sheet1"));
        EXPECT_FALSE(r.ok);
        // One message for one fault, and the text below is taken from it, so it must exist.
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_TRUE(r.messages[0].contains(QString::fromUtf8(c.reason))) << r.messages[0].toStdString();
    }
}

namespace {
// Opens `path` and reads every sheet; false at the first failure, whose text goes to `error`.
bool readWhole(const QString &path, SourceError &error)
{
    // Uses the reader without the query layer, so the outcome is the reader's own.
    XlsReader reader;
    if (!reader.open(path, error))
        return false;
    // Opening isn't enough: damage within the cells of a sheet may not show until that sheet is
    // read. Each sheet gets a fresh table, so nothing carries over from the one before.
    for (const SourceTableEntry &t : reader.tables()) {
        SourceTable table;
        if (!reader.readTable(t.name, table, error))
            return false;
    }
    return true;
}

// Damaged bytes may end in any of the three reasons. A stream cut to nothing is no longer
// recognisable as a workbook, and a changed record type can look like the mark of a protected one.
// Any other text counts as a failure of the test.
bool isOurFailure(const SourceError &e)
{
    return e.description.contains(QStringLiteral("is damaged and can't be read.")) ||
           e.description.contains(QStringLiteral("can't be read: only Excel")) ||
           e.description.contains(QStringLiteral("is protected by a password"));
}

// Covers bare streams (Excel 3.0 and 4.0) as well as OLE2 files, so both ways through rewrap are
// used.
const char *const kXlsFixtures[] = {"Test_OpenOffice.xls",
                                    "Test_git_issue_231_NoCodePage.xls",
                                    "as3xls_BIFF3.xls",
                                    "as3xls_BIFF4.xls",
                                    "as3xls_BIFF5.xls",
                                    "calamine_issues.xls",
                                    "member_list_libreoffice.xls",
                                    "roo_1904_base.xls"};

// The file again with its workbook stream replaced: bare for Excel 3.0/4.0, else in OLE2.
QByteArray rewrap(const QByteArray &original, const QByteArray &stream, bool biff8)
{
    // These four bytes open every OLE2 file. An original without them is a bare stream, and its
    // changed stream is then the whole file.
    if (!original.startsWith("\xD0\xCF\x11\xE0"))
        return stream;
    // The container is built anew and is intact, so the damage lies in the workbook stream alone.
    // The stream name has to fit the version.
    return oleFile(stream, biff8 ? "Workbook" : "Book");
}
} // namespace

TEST(XlsMalformed, AWorkbookCutShortNeverGivesPartOfItsTable)
{
    QTemporaryDir dir;
    for (const char *name : kXlsFixtures) {
        SCOPED_TRACE(name);
        QFile f(fixture("excel", name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        QByteArray stream;
        // Gives the workbook stream for either kind of file, so cuts fall in the records and not
        // in the container.
        ASSERT_EQ(readXlsStream(f.fileName(), stream), XlsStreamResult::Ok);
        // The stream starts with a record type and a length of two bytes each, then the version,
        // low byte first. BIFF8 is 0x0600, hence 00 and then 06.
        const bool biff8 = stream.size() > 6 && stream[4] == 0x00 && stream[5] == 0x06;
        const QString path = dir.filePath(QStringLiteral("cut.xls"));
        // About 40 cuts a file: a stream of 4000 bytes is cut at 0, 101, 202 and so on up to 3939.
        // The full length is never reached, so failure is the right result every time.
        for (qsizetype cut = 0; cut < stream.size(); cut += 1 + stream.size() / 40) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(rewrap(original, stream.left(cut), biff8));
            out.close();
            SourceError error;
            // Holds also for a cut exactly between two records, where what remains looks well
            // formed: the missing end must be noticed, or the user would get a shorter table
            // without a word.
            EXPECT_FALSE(readWhole(path, error)) << "cut at " << cut;
            EXPECT_TRUE(isOurFailure(error)) << error.description.toStdString();
        }
    }
}

TEST(XlsMalformed, FlippedBytesFailCleanlyOrRead)
{
    // Run under AddressSanitizer this finds reads outside a record; a fixed seed keeps it repeatable.
    QTemporaryDir dir;
    // The standard fixes the numbers of this generator for a given seed. Taking remainders keeps
    // the changes the same everywhere, which the library's distributions don't promise.
    std::mt19937 random(20261214);
    const QString path = dir.filePath(QStringLiteral("flipped.xls"));
    for (const char *name : kXlsFixtures) {
        QFile f(fixture("excel", name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        QByteArray stream;
        ASSERT_EQ(readXlsStream(f.fileName(), stream), XlsStreamResult::Ok);
        const bool biff8 = stream.size() > 6 && stream[4] == 0x00 && stream[5] == 0x06;
        for (int i = 0; i < 25; ++i) {
            // A fresh copy each time, so changes don't pile up from one round to the next.
            QByteArray mutant = stream;
            // One to four bytes are changed: rounds 0 to 3 change 1, 2, 3 and 4 bytes, and round 4
            // starts again with 1.
            for (int n = 0; n < 1 + i % 4; ++n)
                mutant[qsizetype(random() % uint32_t(mutant.size()))] = char(random() & 0xFF);
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(rewrap(original, mutant, biff8));
            out.close();
            SourceError error;
            // Reading successfully is allowed, since a changed byte may just alter a value; only
            // the reason of a failure is checked.
            if (!readWhole(path, error)) {
                EXPECT_TRUE(isOurFailure(error)) << name << ": " << error.description.toStdString();
            }
        }
    }
}
