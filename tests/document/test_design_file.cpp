/*
 * Checks the binary design format from both sides: documents are saved and compared with byte
 * strings put together by hand, and such byte strings are written to a temporary file and opened.
 * DesignBytes lays down header, element count, element records and tail in the order the reader
 * takes them. A wrong tag or a malformed stream has to leave the same state as an empty design,
 * which expectDefaultDesign spells out. Opening also calls the data source connector, which is
 * shared by the whole program, so tests that set one take it back when they end.
 */
#include "document/DesignBytes.h"
#include "document/DocTestUtil.h"
#include "elements/CDBImage.h"
#include "elements/ElementRegistry.h"
#include "elements/LineElements.h"
#include "elements/Shapes.h"
#include "elements/TextElements.h"
#include "platform/IPrompt.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
const QString kUnexpected = QStringLiteral("Unexpected file format.");

// Opens `bytes` as a design file; the messages shown land in `rec`.
bool openBytes(CVellixDoc &doc, const QByteArray &bytes, RecordingPrompt &rec, const QString &name = "d.dsgf")
{
    // The file lives only for the duration of the call, so the path the document ends up with
    // names nothing afterwards. `rec` is the caller's and keeps its messages.
    QTemporaryDir dir;
    ScopedPrompt scope(rec);
    return doc.onOpenDocument(writeFile(dir, name, bytes));
}

// An empty design with its built-in sizes and colours; colours are 0xAARRGGBB with full alpha. A
// row count of -1 means that no table is loaded, which differs from a table with 0 rows.
void expectDefaultDesign(const CVellixDoc &doc)
{
    EXPECT_EQ(doc.elementCount(), 0);
    EXPECT_EQ(doc.pageWidth(), 400);
    EXPECT_EQ(doc.pageHeight(), 200);
    EXPECT_EQ(doc.sheetWidth(), 850);
    EXPECT_EQ(doc.sheetHeight(), 1100);
    EXPECT_EQ(doc.publicationKind(), 0);
    EXPECT_EQ(doc.shadowColor(), 0xFFC8C8C8u);
    EXPECT_EQ(doc.shadowLength(), 6);
    EXPECT_EQ(doc.frontColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(doc.descriptor().isEmpty());
    EXPECT_EQ(doc.dataRowCount(), -1);
    EXPECT_FALSE(doc.isModified());
}
} // namespace

TEST(DesignFile, EmptyDesignIsWrittenByteForByte)
{
    CVellixDoc doc;
    // Strings carry their length in one byte (0x0b for 11, 0x10 for 16), and numbers are
    // little-endian: c9000000 is 201, 90010000 is 400, 52030000 is 850. The literal is split after
    // \x04 because the d of dsgf is a hex digit and would be read as part of the escape.
    const QByteArray expected = QByteArray("\x0bTessellator\x10Orvanite Systems\x04"
                                           "dsgf") +
                                QByteArray::fromHex("c9000000"
                                                    "00000000"
                                                    "0000"
                                                    "ffffff00"
                                                    "ffffff00"
                                                    "c8c8c800"
                                                    "06000000"
                                                    "90010000"
                                                    "c8000000"
                                                    "52030000"
                                                    "4c040000"
                                                    "00000000"
                                                    "00");
    EXPECT_EQ(documentBytes(doc), expected);
    // Ties DesignBytes to the literal, since other tests build their expected bytes and their
    // input with it.
    EXPECT_EQ(documentBytes(doc), DesignBytes().header().u16(0).tail().bytes());
}

TEST(DesignFile, RepeatedClassesAreWrittenAsReferences)
{
    CVellixDoc doc;
    doc.addElement(std::make_unique<CRectangle>(QPoint(0, 0), QPoint(10, 10)));
    doc.addElement(std::make_unique<CCircle>(QPoint(5, 5), QPoint(20, 30)));
    doc.addElement(std::make_unique<CRectangle>(QPoint(1, 2), QPoint(3, 4)));
    const QByteArray bytes = documentBytes(doc);
    // A class is named in the file once and numbered; later elements of it carry 0x8000 plus that
    // number. CRectangle comes first and gets number 1, so the third element starts with 0x8001 in
    // place of the name.
    const QByteArray expected = DesignBytes()
                                    .header()
                                    .u16(3)
                                    .newClass("CRectangle")
                                    .commonBlock(0, 0, 10, 10)
                                    .newClass("CCircle")
                                    .commonBlock(5, 5, 20, 30)
                                    .u16(0x8001)
                                    .commonBlock(1, 2, 3, 4)
                                    .tail();
    EXPECT_EQ(bytes, expected);

    CVellixDoc back;
    RecordingPrompt rec;
    ASSERT_TRUE(openBytes(back, bytes, rec));
    ASSERT_EQ(back.elementCount(), 3);
    EXPECT_STREQ(back.elementAt(0)->className(), "CRectangle");
    EXPECT_STREQ(back.elementAt(1)->className(), "CCircle");
    EXPECT_EQ(back.elementAt(2)->m_bounds, (DocRect{1, 2, 3, 4}));
    EXPECT_TRUE(rec.entries().empty());
}

TEST(DesignFile, AcceptsTheThreeTagsExactly)
{
    struct Case {
        QByteArray tag;
        bool accepted;
    };
    // The match is on case and length alike: a missing letter or a trailing space is refused.
    for (const Case &c : {Case{"dsgf", true}, Case{"pubf", true}, Case{"tagf", true}, Case{"DSGF", false},
                          Case{"Dsgf", false}, Case{"dsg", false}, Case{"dsgf ", false}, Case{"", false}}) {
        SCOPED_TRACE(c.tag.constData());
        const QByteArray bytes =
            DesignBytes().header(c.tag, 201, 3).u16(1).newClass("CRectangle").commonBlock(0, 0, 10, 10).tail();
        CVellixDoc doc;
        RecordingPrompt rec;
        // Opening succeeds even with a wrong tag: the user gets a message and an empty, unmodified
        // design under the file's name. A malformed stream behind a good tag makes it return false
        // instead.
        EXPECT_TRUE(openBytes(doc, bytes, rec, QStringLiteral("Card.dsgf")));
        EXPECT_EQ(doc.title(), QStringLiteral("Card.dsgf"));
        EXPECT_FALSE(doc.isModified());
        if (c.accepted) {
            EXPECT_TRUE(rec.entries().empty());
            EXPECT_EQ(doc.elementCount(), 1);
        } else {
            EXPECT_EQ(rec.texts(), QStringList{CVellixDoc::kWrongFormatMessage});
            EXPECT_TRUE(doc.lastReadHadWrongTag());
            expectDefaultDesign(doc);
        }
    }
}

TEST(DesignFile, Version199HasNoSheetSizeNoDescriptorNoColumnList)
{
    // The fields of CText itself, which stand between the class name and the common block. At 199
    // they end without a column list.
    const QByteArray text199 = DesignBytes()
                                   .i32(1)
                                   .i32(2)
                                   .str("Hello")
                                   .i32(0)
                                   .u32(0x0000FF) // text colour red
                                   .u8(0)
                                   .u8(0)
                                   .i32(0)
                                   .str("Arial")
                                   .i32(20)
                                   .u8(1)
                                   .i32(0)
                                   .u8(0)
                                   .u8(34)
                                   .u8(0)
                                   .u8(0)
                                   .u8(0)
                                   .i32(400)
                                   .i32(0);
    DesignBytes file;
    // The header says kind 2 and the tail kind 4, so the check below can tell which of them wins.
    file.header("dsgf", 199, 2).u16(1).newClass("CText").raw(text199).commonBlock(10, 20, 110, 70);
    // The tail is spelled out field by field: three colours, the shadow length 9, the page 600 x
    // 300 and the kind. Sheet size and descriptor are absent at this version, so the document has
    // to fall back on 850 x 1100 and an empty descriptor.
    file.u32(0x00FF00).u32(0xFFFFFF).u32(0x404040).i32(9).i32(600).i32(300).i32(4);
    CVellixDoc doc;
    RecordingPrompt rec;
    ASSERT_TRUE(openBytes(doc, file, rec));
    EXPECT_TRUE(rec.entries().empty());
    EXPECT_EQ(doc.lastReadHeader().version, 199u);
    EXPECT_EQ(doc.lastReadHeader().kind, 2);
    EXPECT_EQ(doc.publicationKind(), 4); // the tail's copy is kept
    EXPECT_EQ(doc.sheetWidth(), 850);
    EXPECT_EQ(doc.sheetHeight(), 1100);
    EXPECT_EQ(doc.pageWidth(), 600);
    EXPECT_EQ(doc.frontColor(), 0xFF00FF00u);
    EXPECT_TRUE(doc.descriptor().isEmpty());
    ASSERT_EQ(doc.elementCount(), 1);
    const CElement &t = *doc.elementAt(0);
    EXPECT_EQ(t.m_text, QStringLiteral("Hello"));
    EXPECT_TRUE(t.m_columnList.isEmpty());
    // Red sits in the lowest byte in the file: 0x0000FF is read as 0xFFFF0000, with full alpha
    // added.
    EXPECT_EQ(t.m_textColor, 0xFFFF0000u);
    EXPECT_EQ(t.m_font.italic, 1);

    // Saved again: version 201 with both fields.
    const QByteArray saved = documentBytes(doc);
    // The three strings before the version take 12 + 17 + 5 = 34 bytes, each with its length byte.
    EXPECT_EQ(saved.mid(34, 4), QByteArray::fromHex("c9000000"));
    // Sheet width, sheet height and kind at four bytes each and the length byte of the empty
    // descriptor make 13.
    EXPECT_EQ(saved.right(13), QByteArray::fromHex("52030000"
                                                   "4c040000"
                                                   "04000000"
                                                   "00"));
}

TEST(DesignFile, Version200DescriptorsGetDoubleColons)
{
    struct Case {
        uint32_t version;
        QByteArray stored;
        QString read;
    };
    // At 200 a single semicolon separates the parts and is turned into a double colon. At 201 a
    // semicolon belongs to the value, as in x;y, and replacing it would damage the descriptor.
    const Case cases[] = {
        {200, "type=delimitedtext;file=/d/a.csv;delimiter=,;hascolnames=yes",
         QStringLiteral("type=delimitedtext::file=/d/a.csv::delimiter=,::hascolnames=yes")},
        {201, "type=exceldb::conn=x;y", QStringLiteral("type=exceldb::conn=x;y")},
    };
    for (const Case &c : cases) {
        CVellixDoc doc;
        RecordingPrompt rec;
        ASSERT_TRUE(openBytes(doc, DesignBytes().header("dsgf", c.version).u16(0).tail(c.version, c.stored), rec));
        EXPECT_EQ(doc.descriptor(), c.read);
        EXPECT_EQ(doc.dataRowCount(), -1); // no data layer installed: the link is kept, no message
        EXPECT_TRUE(rec.entries().empty());
        EXPECT_TRUE(documentBytes(doc).endsWith(QByteArray(1, char(c.read.size())) + c.read.toLatin1()));
    }
}

TEST(DesignFile, ReadingStampsKindAndTheDocumentsShadowOnEveryElement)
{
    CVellixDoc doc;
    doc.setShadowColor(0xFF112233);
    doc.setShadowLength(11);
    // Going through the registry takes in each class listed there; 5, 99 and 0xFFABCDEF differ
    // from what is expected below, so a value carried over from the element would show.
    for (const ElementClassInfo &info : elementClasses()) {
        ElementPtr e = info.create();
        e->m_kind = 5;
        e->m_shadowOffset = 99;
        e->m_shadowColor = 0xFFABCDEF;
        doc.addElement(std::move(e));
    }
    CVellixDoc back;
    RecordingPrompt rec;
    ASSERT_TRUE(openBytes(back, documentBytes(doc), rec));
    // Has to change together with the number of registered classes.
    ASSERT_EQ(back.elementCount(), 23);
    for (const ElementPtr &e : back.elements()) {
        EXPECT_EQ(e->m_kind, kindFromClassName(e->className())) << e->className();
        EXPECT_EQ(e->m_shadowOffset, 11);
        EXPECT_EQ(e->m_shadowColor, 0xFF112233u);
    }
    EXPECT_EQ(kindFromClassName("CElement"), ElementKind::Unknown);
    EXPECT_EQ(kindFromClassName("CDbText"), 212);
}

TEST(DesignFile, MoreThan65534ElementsUseTheLongCount)
{
    CVellixDoc doc;
    for (int i = 0; i < 70000; ++i)
        doc.addElement(std::make_unique<CLine>(QPoint(i, 0), QPoint(i + 1, 1)));
    const QByteArray bytes = documentBytes(doc);
    // Offset 42 is 34 bytes of strings plus version and kind. A count is normally two bytes; ffff
    // marks that four bytes follow, and 70000 is 0x11170, stored as 70 11 01 00. So 65534 is the
    // largest short count.
    EXPECT_EQ(bytes.mid(42, 6), QByteArray::fromHex("ffff"
                                                    "70110100"));
    CVellixDoc back;
    RecordingPrompt rec;
    ASSERT_TRUE(openBytes(back, bytes, rec));
    ASSERT_EQ(back.elementCount(), 70000);
    EXPECT_EQ(back.elementAt(69999)->m_bounds, (DocRect{69999, 0, 70000, 1}));
}

TEST(DesignFile, MalformedStreamsAreUnexpectedFormat)
{
    const DesignBytes start = DesignBytes().header().u16(1);
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // Each case starts from its own copy of the one-element header except the object reference,
    // which needs a count of 2. There CLine takes number 1 and the line itself number 2, so the
    // final 2 points back at an element already read. The last case declares two sizes of 65535
    // with four bytes of data behind them.
    const Case cases[] = {
        {"unknown class", DesignBytes(start).newClass("CEllipse").commonBlock(0, 0, 1, 1).tail()},
        {"the base class", DesignBytes(start).newClass("CElement").commonBlock(0, 0, 1, 1).tail()},
        {"class name in other case", DesignBytes(start).newClass("Crectangle").commonBlock(0, 0, 1, 1).tail()},
        {"schema 1", DesignBytes(start).newClass("CRectangle", 1).commonBlock(0, 0, 1, 1).tail()},
        {"null reference", DesignBytes(start).u16(0).commonBlock(0, 0, 1, 1).tail()},
        {"object reference",
         DesignBytes().header().u16(2).newClass("CLine").commonBlock(0, 0, 1, 1).i32(0).u16(2).tail()},
        {"no tail", DesignBytes(start).newClass("CLine").commonBlock(0, 0, 1, 1).i32(0)},
        {"picture bigger than the file",
         DesignBytes(start).newClass("CBtImage").commonBlock(0, 0, 1, 1).u32(65535).u32(65535).raw("abcd")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CVellixDoc doc;
        RecordingPrompt rec;
        EXPECT_FALSE(openBytes(doc, c.bytes, rec));
        EXPECT_EQ(rec.texts(), QStringList{kUnexpected});
        expectDefaultDesign(doc); // the half-read design is gone
    }
}

TEST(DesignFile, EmptyFileIsAnEmptyDesign)
{
    CVellixDoc doc;
    RecordingPrompt rec;
    // No bytes at all is not the same as an empty tag, which gives the wrong-format message above.
    EXPECT_TRUE(openBytes(doc, QByteArray(), rec));
    EXPECT_TRUE(rec.entries().empty());
    expectDefaultDesign(doc);
}

TEST(DesignFile, FilesThatCannotBeOpenedNameThemselves)
{
    QTemporaryDir dir;
    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {dir.filePath("missing.dsgf"), dir.filePath("missing.dsgf") + " was not found."},
        {dir.filePath("nofolder/x.dsgf"), dir.filePath("nofolder/x.dsgf") + " contains an invalid path."},
        {dir.path(), "Access to " + dir.path() + " was denied."},
        // A pipe would block the open until something writes to it.
        {dir.filePath("pipe.dsgf"), "Access to " + dir.filePath("pipe.dsgf") + " was denied."},
    };
    // The table holds only strings, so creating the pipe now is early enough; without it the last
    // case would report a missing file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.dsgf")).constData(), 0600), 0);
    for (const Case &c : cases) {
        CVellixDoc doc;
        RecordingPrompt rec;
        ScopedPrompt scope(rec);
        EXPECT_FALSE(doc.onOpenDocument(c.path));
        EXPECT_EQ(rec.texts(), QStringList{c.message});
        EXPECT_EQ(rec.entries().front().icon, PromptIcon::Warning);
    }
}

TEST(DesignFile, OpeningGivesPathTitleAndAnUnmodifiedDesign)
{
    QTemporaryDir dir;
    CVellixDoc source;
    source.setPageSize(262, 100);
    source.setPublicationKind(1);
    const QString path = writeFile(dir, "Badge.dsgf", documentBytes(source));
    CVellixDoc doc;
    // Marked as modified first, so that the unmodified state below is the work of the open.
    doc.setModified();
    int updates = 0;
    QObject::connect(&doc, &CVellixDoc::updated, [&](int hint) { updates += hint == 0; });
    ASSERT_TRUE(doc.onOpenDocument(path));
    EXPECT_EQ(doc.pathName(), path);
    EXPECT_EQ(doc.title(), QStringLiteral("Badge.dsgf"));
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.pageWidth(), 262);
    EXPECT_EQ(doc.publicationKind(), 1);
    EXPECT_EQ(updates, 1);
}

TEST(DesignFile, DataSourceIsReconnectedOnOpen)
{
    // Resets the connector even when an ASSERT leaves the test early; otherwise a later test that
    // opens a linked design could call a lambda that refers to locals already gone.
    struct Restore {
        ~Restore() { setDataSourceConnector(nullptr); }
    } restore;
    const QByteArray bytes = DesignBytes().header().u16(0).tail(201, "type=delimitedtext::file=a.csv").bytes();
    QString asked;
    setDataSourceConnector([&](const QString &descriptor, DataTable &table) {
        asked = descriptor;
        // The row of column names counts too, hence 3 rows for two records.
        table.rows = {{"Name", "City"}, {"Ann", "Oslo"}, {"Bo", "Rome"}};
        table.columnCount = 2;
        return true;
    });
    CVellixDoc doc;
    RecordingPrompt rec;
    ASSERT_TRUE(openBytes(doc, bytes, rec));
    EXPECT_EQ(asked, QStringLiteral("type=delimitedtext::file=a.csv"));
    EXPECT_EQ(doc.dataRowCount(), 3);
    EXPECT_EQ(doc.dataColumnCount(), 2);
    EXPECT_TRUE(rec.entries().empty());

    // A failing connection costs the data, not the design: the open succeeds with one message, the
    // row count stays at -1 and the descriptor is kept.
    setDataSourceConnector([](const QString &, DataTable &) { return false; });
    CVellixDoc failed;
    RecordingPrompt rec2;
    ASSERT_TRUE(openBytes(failed, bytes, rec2)); // the design itself opens
    EXPECT_EQ(rec2.texts(), QStringList{QStringLiteral("Could not connect to the database. \nPlease reconnect to the "
                                                       "database by clicking \non 'Set Database'! And ignore the "
                                                       "error messages.")});
    EXPECT_EQ(failed.dataRowCount(), -1);
    EXPECT_EQ(failed.descriptor(), QStringLiteral("type=delimitedtext::file=a.csv")); // written again on save
}

// Names and paths in any script come back as they were saved: a text, the data source's path
// and a linked picture's file and column; a design whose strings all fit Windows-1252 is
// written as before (the byte-exact tests above).
TEST(DesignFile, StringsOutsideWindows1252SurviveASave)
{
    struct Restore {
        ~Restore() { setDataSourceConnector(nullptr); }
    } restore;
    const QString text =
        QString::fromUtf8("\u2713 \u0141\u00f3d\u017a \u039a\u03cd\u03ba\u03bb\u03c9\u03c8 \u6f22\u5b57 \U0001F600");
    const QString descriptor =
        QString::fromUtf8("type=delimitedtext::file=/home/u/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b/"
                          "list.csv::delimiter=,::hascolnames=yes");
    const QString picture = QString::fromUtf8("/home/u/zdj\u0119cia/\u0142.png");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("any script.dsgf"));
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    {
        CVellixDoc doc;
        auto t = createElement(ElementKind::Text, {1, 2}, {30, 40});
        t->m_text = text;
        doc.addElement(std::move(t));
        auto linked = std::make_unique<CDBImage>();
        linked->AddPicturePath(picture);
        // The list holds a path outside Windows-1252 beside one inside it, so both kinds have to
        // come back from one element.
        linked->AddPicturePath(QStringLiteral("/plain/a.png"));
        doc.addElement(std::move(linked));
        doc.setDescriptor(descriptor);
        ASSERT_TRUE(doc.onSaveDocument(path));
    }
    QString reconnected;
    // Refusing the connection is enough here: the descriptor has been noted by then, and the
    // resulting message lands in rec.
    setDataSourceConnector([&](const QString &d, DataTable &) {
        reconnected = d;
        return false;
    });
    CVellixDoc again;
    ASSERT_TRUE(again.onOpenDocument(path));
    ASSERT_EQ(again.elementCount(), 2);
    EXPECT_EQ(again.elementAt(0)->m_text, text);
    const auto *linked = dynamic_cast<const CDBImage *>(again.elementAt(1));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->m_files, (QStringList{picture, QStringLiteral("/plain/a.png")}));
    EXPECT_EQ(again.descriptor(), descriptor);
    EXPECT_EQ(reconnected, descriptor);
}
