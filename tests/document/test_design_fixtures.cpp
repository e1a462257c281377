// Small design files in tests/fixtures/designs, written by this program's writer and checked
// by hand. Each is rebuilt here and must come out byte for byte the same; reading it must give
// the document back. LABEL_WRITE_DESIGN_FIXTURES=1 writes them anew (then check them by hand).
#include "document/DesignBytes.h"
#include "document/DesignDump.h"
#include "document/DocTestUtil.h"
#include "elements/CDBImage.h"
#include "elements/LineElements.h"
#include "elements/PictureElements.h"
#include "elements/Shapes.h"
#include "elements/TextElements.h"
#include "platform/IPrompt.h"

#include <QCryptographicHash>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {
QString fixture(const QString &name) { return QStringLiteral(LABEL_FIXTURES "/designs/") + name; }

// The circle between two rectangles makes the third element refer back to a class already written.
// Its line colour and angle are set so that they show in the file, and the command line test looks
// for this colour in the dump.
void threeShapes(CVellixDoc &doc)
{
    doc.addElement(std::make_unique<CRectangle>(QPoint(10, 10), QPoint(110, 60)));
    doc.addElement(std::make_unique<CCircle>(QPoint(120, 10), QPoint(170, 60)));
    auto r = std::make_unique<CRectangle>(QPoint(10, 70), QPoint(60, 90));
    r->m_lineColor = 0xFF8080FF;
    r->m_angle = 30;
    doc.addElement(std::move(r));
}

// Two pixels with different alpha, red and blue values make the byte order visible. The bounds
// follow from the picture's size: it starts at 10, 10 and ends at 12, 11. The last two arguments
// match the default page size.
void picture(CVellixDoc &doc)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFFFF0000);
    image.setPixel(1, 0, 0x800000FF);
    doc.addElement(std::make_unique<CBtImage>(QPoint(10, 10), makePicture(image), 400, 200));
}

void textAndLines(CVellixDoc &doc)
{
    doc.setPageSize(262, 100);
    doc.setPublicationKind(1);
    doc.setBackColor(0xFFFFFFE0);
    // names.csv need not exist: with no connector installed the link is only kept, and opening
    // shows no message.
    doc.setDescriptor(QStringLiteral("type=delimitedtext::file=names.csv::delimiter=,::hascolnames=yes"));
    auto text = std::make_unique<CText>(QPoint(5, 5), QPoint(200, 30));
    text->m_text = QStringLiteral("Caf\u00e9");
    text->m_hAlign = 1;
    doc.addElement(std::move(text));
    auto db = std::make_unique<CDbText>(QPoint(5, 40), QPoint(200, 60));
    db->m_text = QStringLiteral("<<Name>>");
    db->m_columnList = QStringLiteral("0");
    db->m_side = 2;
    doc.addElement(std::move(db));
    doc.addElement(std::make_unique<CLine>(QPoint(0, 95), QPoint(262, 95)));
    auto curve = std::make_unique<CClosedCurve>(QPoint(0, 0), QPoint(0, 0));
    // The last point repeats the first, and the dump test expects all four points back.
    for (QPoint p : {QPoint(210, 10), QPoint(250, 20), QPoint(230, 50), QPoint(210, 10)})
        curve->AddPoint(p);
    // Set by hand to the smallest and largest coordinates of the points above.
    curve->m_bounds = {210, 10, 250, 50};
    doc.addElement(std::move(curve));
    auto linked = std::make_unique<CDBImage>();
    // The bounds and the picture size agree, 250 - 210 = 40 and 90 - 60 = 30. Both are given here,
    // so a.png need not exist.
    linked->m_bounds = {210, 60, 250, 90};
    linked->m_pictureWidth = 40;
    linked->m_pictureHeight = 30;
    linked->AddPicturePath(QStringLiteral("a.png"));
    doc.addElement(std::move(linked));
}

// A file name and the function that fills a new, empty document with the design this file must
// hold.
struct Fixture {
    const char *file;
    std::function<void(CVellixDoc &)> build;
};

// A new fixture needs a build function and a row here, then one run with the variable set to write
// its file.
const Fixture kFixtures[] = {
    {"empty.dsgf", [](CVellixDoc &) {}},
    {"three-shapes.dsgf", threeShapes},
    {"picture-2x1.dsgf", picture},
    {"text-and-lines.dsgf", textAndLines},
};
} // namespace

TEST(DesignFixtures, WriterReproducesEveryFixture)
{
    for (const Fixture &f : kFixtures) {
        CVellixDoc doc;
        f.build(doc);
        const QByteArray bytes = documentBytes(doc);
        // In this mode the file is written just before it is compared, so the first comparison
        // can't find a wrong byte. That is why the new files need checking by hand.
        if (qEnvironmentVariableIsSet("LABEL_WRITE_DESIGN_FIXTURES")) {
            // Lives only in this block, so the file is flushed and closed before it is read back
            // below.
            QFile out(fixture(f.file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        EXPECT_EQ(readFile(fixture(f.file)), bytes) << f.file;

        CVellixDoc back;
        RecordingPrompt rec;
        ScopedPrompt scope(rec);
        ASSERT_TRUE(back.onOpenDocument(fixture(f.file))) << f.file;
        // Reading and saving again must lose nothing, which also covers fields that no other check
        // looks at.
        EXPECT_EQ(documentBytes(back), bytes) << f.file;
        EXPECT_TRUE(rec.entries().empty());
    }
}

TEST(DesignFixtures, HandCheckedBytes)
{
    // The empty design, as stated field by field.
    EXPECT_EQ(readFile(fixture("empty.dsgf")), DesignBytes().header().u16(0).tail().bytes());
    // The picture: its record ends in width 2, height 1, then A R G B of each pixel.
    const QByteArray picture = readFile(fixture("picture-2x1.dsgf"));
    // The numbers 10, 10, 12 and 11 are the bounds. Whole numbers are little-endian but each pixel
    // starts with its alpha, so 0x800000FF is stored as 80 00 00 ff.
    const QByteArray expected = DesignBytes()
                                    .header()
                                    .u16(1)
                                    .newClass("CBtImage")
                                    .u32(0)
                                    .u32(0)
                                    .u32(0)
                                    .i32(0)
                                    .i32(10)
                                    .i32(10)
                                    .i32(12)
                                    .i32(11)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(1)
                                    .hex("02000000"
                                         "01000000"
                                         "ffff0000"
                                         "800000ff")
                                    .tail();
    EXPECT_EQ(picture, expected);
}

TEST(DesignFixtures, DumpPrintsTheDocumentAsJson)
{
    CVellixDoc doc;
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    ASSERT_TRUE(doc.onOpenDocument(fixture("text-and-lines.dsgf")));
    const QByteArray json = DesignDump::toJson(doc);
    // Only these parts are searched for, but the match includes the space after each colon, so a
    // change in the JSON layout fails here too. The accented letter is expected as UTF-8, c3 a9.
    for (const char *part :
         {"\"application\": \"Tessellator\"", "\"tag\": \"dsgf\"", "\"version\": 201", "\"kind\": 1",
          "\"kindInTail\": 1", "\"backColor\": \"#FFFFFFE0\"", "\"class\": \"CDbText\"", "\"columnList\": \"0\"",
          "\"text\": \"Caf\xc3\xa9\"", "\"faceName\": \"Arial Narrow\"", "\"lineDirection\": 3",
          "\"points\": [[210, 10], [250, 20], [230, 50], [210, 10]]", "\"files\": [\"a.png\"]", "\"fromColumn\": 0",
          "\"shadowColor\": \"#FFC8C8C8\"", "\"bounds\": [210, 60, 250, 90]", "\"sheetHeight\": 1100"})
        EXPECT_TRUE(json.contains(part)) << part;

    CVellixDoc pic;
    ASSERT_TRUE(pic.onOpenDocument(fixture("picture-2x1.dsgf")));
    const QByteArray picJson = DesignDump::toJson(pic);
    // SHA-256 of ff ff 00 00 80 00 00 ff
    const QByteArray sha =
        QCryptographicHash::hash(QByteArray::fromHex("ffff0000800000ff"), QCryptographicHash::Sha256).toHex();
    // The hash covers the pixel bytes alone, in the file's order and without width and height, so
    // the width is checked apart from it.
    EXPECT_TRUE(picJson.contains("\"pixelsSha256\": \"" + sha + "\"")) << picJson.constData();
    EXPECT_TRUE(picJson.contains("\"pictureWidth\": 2"));
}

// The linked picture's sizes and column flag are uint32 in the record: the dump shows them so.
TEST(DesignFixtures, DumpShowsUint32FieldsUnsigned)
{
    CVellixDoc doc;
    auto linked = std::make_unique<CDBImage>();
    // The fields are signed in memory. Shown unsigned, -1 becomes 4294967295 and -2 becomes
    // 4294967294.
    linked->m_pictureWidth = -1;
    // The value is one more than int32_t can hold, so the cast makes it the lowest negative
    // number. The dump must turn it back into 2147483648.
    linked->m_pictureHeight = int32_t(0x80000000u);
    linked->m_fromColumn = -2;
    linked->m_column = QStringLiteral("0");
    doc.addElement(std::move(linked));
    const QByteArray json = DesignDump::toJson(doc);
    for (const char *part :
         {"\"pictureWidth\": 4294967295", "\"pictureHeight\": 2147483648", "\"fromColumn\": 4294967294"})
        EXPECT_TRUE(json.contains(part)) << part;
}

TEST(DesignFixtures, CommandLineDumpAndRoundTrip)
{
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral(LABEL_EXECUTABLE), {QStringLiteral("--dump"), fixture("three-shapes.dsgf")});
    // The wait is limited to 30 seconds, so a program that hangs fails the test instead of
    // blocking it.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().contains("\"lineColor\": \"#FF8080FF\""));

    const QString out = dir.filePath("out.dsgf");
    p.start(QStringLiteral(LABEL_EXECUTABLE), {QStringLiteral("--roundtrip"), fixture("text-and-lines.dsgf"), out});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    // The input was written by the same writer, so a round trip must give back the same bytes.
    EXPECT_EQ(readFile(out), readFile(fixture("text-and-lines.dsgf")));

    // Strings, version, kind and element count take 34 + 4 + 4 + 2 = 44 bytes, so the cut at 50
    // falls inside the first element: the header is good and the content is broken.
    const QString bad = writeFile(dir, "bad.dsgf", readFile(fixture("three-shapes.dsgf")).left(50));
    p.start(QStringLiteral(LABEL_EXECUTABLE), {QStringLiteral("--dump"), bad});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("Unexpected file format."));
    // A failed read prints no partial JSON, so whoever reads the output never gets half a design.
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}
