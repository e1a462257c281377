/*
 * Writes elements to bytes and reads them back, and compares the bytes with layouts written out by
 * hand, so that both directions of Serialize are held to one file format. The two helpers give the
 * path: record() runs Serialize on a writing archive, readRecord() creates an element by class
 * name and runs Serialize on a reading one. The archive's version decides which fields exist, so
 * both sides have to use the same one. Broken or cut input has to end in a CArchiveException.
 */
#include "document/DesignBytes.h"
#include "elements/ElementSamples.h"
#include "elements/Shapes.h"

#include <gtest/gtest.h>

namespace {
// An archive built on a QByteArray writes, and one built on a pointer and a size reads. Serialize
// serves both directions, which is why e can't be const here.
QByteArray record(CElement &e, uint32_t version = 201)
{
    QByteArray out;
    CArchive ar(out);
    ar.setVersion(version);
    e.Serialize(ar);
    return out;
}

ElementPtr readRecord(const char *className, const QByteArray &bytes, uint32_t version = 201)
{
    ElementPtr e = findElementClass(className)->create();
    CArchive ar(bytes.constData(), bytes.size());
    ar.setVersion(version);
    e->Serialize(ar);
    // A reader that takes too few bytes would pass unnoticed in a single record but would shift
    // whatever follows it in a file, so the record has to be used up exactly. The class name has
    // to be registered, as the lookup result isn't tested.
    EXPECT_EQ(ar.bytesLeft(), 0) << className;
    return e;
}

} // namespace

TEST(ElementRecords, EveryClassRoundTripsEveryStoredField)
{
    // A class added to the table has to raise this count, and its sample then goes through the
    // round trip below.
    ASSERT_EQ(elementClasses().size(), 23u);
    for (const ElementClassInfo &info : elementClasses()) {
        for (bool columnMode : {false, true}) {
            ElementPtr e = sampleElement(info, 3, columnMode);
            const QByteArray bytes = record(*e);
            ElementPtr back = readRecord(info.name, bytes);
            expectSameStoredFields(*e, *back);
            // The kind comes from the class that was created, not from the record: a text and a
            // database text write the same bytes and still differ in kind.
            EXPECT_EQ(back->m_kind, info.kind);
            EXPECT_EQ(record(*back), bytes) << info.name; // and writes the same bytes again
        }
    }
}

TEST(ElementRecords, RecordSizesPerClass)
{
    // Shapes hold the common block only; the others add their own fields after it.
    for (const ElementClassInfo &info : elementClasses()) {
        ElementPtr e = info.create();
        const qsizetype size = record(*e).size();
        if (dynamic_cast<CShape *>(e.get())) {
            EXPECT_EQ(size, 60) << info.name;
        }
    }
    // The elements are empty, so these sizes are the fixed part of each record. A freehand line
    // adds a 4-byte point count of zero, a picture two 4-byte sizes without pixels, and a linked
    // picture its width, height, mode and file count.
    EXPECT_EQ(record(*findElementClass("CLine")->create()).size(), 64);
    EXPECT_EQ(record(*findElementClass("CFreehandLine")->create()).size(), 64);
    EXPECT_EQ(record(*findElementClass("CBtImage")->create()).size(), 68);
    EXPECT_EQ(record(*findElementClass("CDBImage")->create()).size(), 60 + 16);
    EXPECT_EQ(record(*findElementClass("CBarcode")->create()).size(), 60 + 4 + 4 + 1 + 4 + 1);
}

TEST(ElementRecords, CommonBlockStoresColourValues)
{
    CRectangle r(QPoint(100, 200), QPoint(400, 500));
    r.m_lineColor = 0xFF8080FF;
    r.m_angle = 30;
    const QByteArray bytes = record(r);
    ASSERT_EQ(bytes.size(), 60);
    // A colour is stored red first, then green, blue and a zero byte: 0xFF8080FF becomes 80 80 ff
    // 00. The alpha byte isn't kept, so the reader puts 0xFF back.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("8080ff00")); // a rectangle starts with its line colour
    // The bounds start at byte 16 as left, top, right, bottom, with the low byte first: 90 01 is
    // 0x190 = 400 and f4 01 is 500. The angle follows at byte 40, where 1e is 30.
    EXPECT_EQ(bytes.mid(16, 16), QByteArray::fromHex("64000000c800000090010000f4010000"));
    EXPECT_EQ(bytes.mid(40, 4), QByteArray::fromHex("1e000000"));
    EXPECT_EQ(readRecord("CRectangle", bytes)->m_lineColor, 0xFF8080FFu);

    // Black stored as 0 reads back opaque; a stray high byte is dropped.
    QByteArray black = bytes;
    black.replace(0, 4, QByteArray::fromHex("000000ff"));
    EXPECT_EQ(readRecord("CRectangle", black)->m_lineColor, 0xFF000000u);
}

TEST(ElementRecords, ShortRectangleBlockIsAFormatError)
{
    CRectangle r(QPoint(1, 2), QPoint(3, 4));
    const QByteArray bytes = record(r);
    // Tries each length from 0 to 59, so the cut falls between fields as well as inside them. A
    // new element is used each time, because a failed read may already have filled some fields.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        ElementPtr e = std::make_unique<CRectangle>();
        CArchive ar(bytes.constData(), cut);
        EXPECT_THROW(e->Serialize(ar), CArchiveException) << cut;
    }
}

TEST(ElementRecords, PictureRecordIsArgbRowByRow)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFFFF0000); // opaque red
    image.setPixel(1, 0, 0x800000FF); // half-transparent blue
    CBtImage e(QPoint(10, 10), makePicture(image), 400, 200);
    const QByteArray bytes = record(e);
    // The picture follows the 60-byte common block. Width and height have their low byte first,
    // but a pixel is written as alpha, red, green, blue, so copying the image's memory on a
    // little-endian machine would give the wrong order.
    EXPECT_EQ(bytes.mid(60), QByteArray::fromHex("02000000"
                                                 "01000000"
                                                 "ffff0000"
                                                 "800000ff"));
    const ElementPtr back = readRecord("CBtImage", bytes);
    const auto &picture = *static_cast<CBtImage &>(*back).picture();
    EXPECT_EQ(picture.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(picture.pixel(1, 0), 0x800000FFu); // alpha survives
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32);

    // Rows from the top: a 1 x 2 picture writes its top pixel first.
    QImage tall(1, 2, QImage::Format_ARGB32);
    tall.setPixel(0, 0, 0x11223344);
    tall.setPixel(0, 1, 0x55667788);
    CBkgImage bkg(makePicture(tall), 850, 1100);
    EXPECT_EQ(record(bkg).mid(60), QByteArray::fromHex("01000000"
                                                       "02000000"
                                                       "11223344"
                                                       "55667788"));

    // A picture in another pixel format is stored as 32-bit ARGB.
    QImage rgb(1, 1, QImage::Format_RGB888);
    rgb.setPixel(0, 0, qRgb(1, 2, 3));
    // The image goes in as RGB888, without makePicture. Byte 68 lies behind the common block and
    // the two sizes, and the pixel there has gained an opaque alpha byte.
    CBkgImage converted(std::make_shared<const QImage>(rgb), 10, 10);
    EXPECT_EQ(record(converted).mid(68), QByteArray::fromHex("ff010203"));
}

TEST(ElementRecords, NoPictureAndTheEmptyPictureAreStoredAsZeroByZero)
{
    CBkgImage none(nullptr, 400, 200);
    CBtImage empty(QPoint(10, 10), emptyPicture(), 400, 200);
    EXPECT_EQ(record(none).mid(60), QByteArray::fromHex("0000000000000000"));
    EXPECT_EQ(record(empty).mid(60), QByteArray::fromHex("0000000000000000"));
    const ElementPtr back = readRecord("CBkgImage", record(none));
    // After loading, a missing picture is an object that is there but has no pixels. The two cases
    // write the same bytes, so the difference between them is lost in a file, and code that uses a
    // loaded background has to test isNull() as well as the pointer.
    const PicturePtr &picture = static_cast<CBkgImage &>(*back).picture();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isNull()); // the empty picture
}

TEST(ElementRecords, HugePictureClaimIsRejectedBeforeAllocating)
{
    QByteArray bytes = record(*std::make_unique<CBtImage>());
    // Removes the two zero sizes and claims 65535 x 65535 pixels instead. That is about 17 GB, a
    // byte count too large for 32 bits, while only 16 bytes follow. The claim has to be compared
    // with the bytes left, in a type wide enough for the product.
    bytes.chop(8);
    bytes += QByteArray::fromHex("ffff0000ffff0000") + QByteArray(16, 'x');
    ElementPtr e = std::make_unique<CBtImage>();
    CArchive ar(bytes.constData(), bytes.size());
    EXPECT_THROW(e->Serialize(ar), CArchiveException);
}

TEST(ElementRecords, TextRecordStartsWithTheTextBlock)
{
    CText t(QPoint(0, 0), QPoint(100, 50));
    t.m_text = QStringLiteral("Text");
    t.m_hAlign = 1;
    const QByteArray bytes = record(t);
    // In a text record the common block comes last, after the text and font fields, whereas
    // picture records begin with it. The empty string before the text colour is the column list,
    // which is present because record() writes version 201 by default.
    const QByteArray expected = DesignBytes()
                                    .i32(1)
                                    .i32(0)
                                    .str("Text")
                                    .i32(0)
                                    .str("")
                                    .u32(0) // text colour black
                                    .u8(0)  // character set
                                    .u8(0)  // clip precision
                                    .i32(0) // escapement
                                    .str("Arial Narrow")
                                    .i32(12)  // height
                                    .u8(0)    // italic
                                    .i32(0)   // orientation
                                    .u8(0)    // output precision
                                    .u8(32)   // pitch and family
                                    .u8(0)    // quality
                                    .u8(0)    // strike-out
                                    .u8(0)    // underline
                                    .i32(400) // weight
                                    .i32(0);  // width
    EXPECT_EQ(bytes.left(expected.size()), expected);
    EXPECT_EQ(bytes.size(), expected.size() + 60);

    // A database text writes the very same bytes; only its class name differs in a file.
    CDbText db(QPoint(0, 0), QPoint(100, 50));
    db.m_text = QStringLiteral("Text");
    db.m_hAlign = 1;
    EXPECT_EQ(record(db), bytes);
}

TEST(ElementRecords, ColumnListFieldDependsOnTheVersion)
{
    // 201: a string; 200: a uint32 printed as a number; 199: no field at all.
    auto textBlock = [](uint32_t version) {
        DesignBytes b;
        b.i32(0).i32(0).str("<<Name>>").i32(0);
        if (version >= 201)
            b.str("1-4");
        else if (version == 200)
            b.u32(3);
        // These fields come in the same order as in the text record test. Values that differ from
        // the constructor's defaults, such as 16, 34 and 700, show that they were really read.
        b.u32(0).u8(0).u8(0).i32(0).str("Arial").i32(16).u8(0).i32(0).u8(0).u8(34).u8(0).u8(0).u8(0).i32(700).i32(0);
        return b.commonBlock(0, 0, 10, 10).bytes();
    };
    struct Case {
        uint32_t version;
        QString columns;
    };
    for (const Case &c : {Case{201, QStringLiteral("1-4")}, Case{200, QStringLiteral("3")}, Case{199, QString()}}) {
        const ElementPtr e = readRecord("CDbText", textBlock(c.version), c.version);
        EXPECT_EQ(e->m_columnList, c.columns) << c.version;
        EXPECT_EQ(e->m_text, QStringLiteral("<<Name>>"));
        // The weight and pitch lie behind the column list. If the reader took the wrong number of
        // bytes for that field, they would be read from the wrong place.
        EXPECT_EQ(e->m_font.weight, 700);
        EXPECT_EQ(e->m_font.pitchAndFamily, 34);
    }
}

TEST(ElementRecords, FaceNameIsCutTo31CharactersWhenRead)
{
    CText t(QPoint(0, 0), QPoint(10, 10));
    t.m_font.faceName = QString(40, QLatin1Char('F'));
    // The writer stores the full 40 characters. The reader has to take them all from the stream
    // and cut afterwards, because stopping at 31 would leave bytes over, which readRecord()
    // reports.
    const ElementPtr back = readRecord("CText", record(t));
    EXPECT_EQ(back->m_font.faceName, QString(31, QLatin1Char('F')));
}

TEST(ElementRecords, LinkedPictureRecordInBothModes)
{
    CDBImage list;
    list.m_pictureWidth = 2;
    list.m_pictureHeight = 3;
    list.AddPicturePath(QStringLiteral("a.png"));
    list.AddPicturePath(QStringLiteral("b.png"));
    EXPECT_EQ(list.fileCount(), 2);
    // In list mode the third number is 0 and is followed by a file count and that many paths. In
    // column mode it is 1 and only the column string follows, so the paths in m_files are dropped
    // on saving.
    EXPECT_EQ(record(list).mid(60), DesignBytes().u32(2).u32(3).u32(0).u32(2).str("a.png").str("b.png").bytes());

    CDBImage column;
    column.m_pictureWidth = 2;
    column.m_pictureHeight = 3;
    column.m_fromColumn = 1;
    column.m_column = QStringLiteral("4");
    column.m_files = {QStringLiteral("ignored.png")};
    EXPECT_EQ(record(column).mid(60), DesignBytes().u32(2).u32(3).u32(1).str("4").bytes());
    EXPECT_TRUE(static_cast<CDBImage &>(*readRecord("CDBImage", record(column))).m_files.isEmpty());
}

TEST(ElementRecords, CountsLargerThanTheRecordAreFormatErrors)
{
    // A point count or a file count the rest of the stream can't hold.
    QByteArray points = record(*std::make_unique<CClosedCurve>());
    // Byte 60 is where the point count starts, directly after the common block, and it becomes
    // 2147483647. The file count is at byte 72, after the width, height and mode, and all its bits
    // are set, which would be -1 in a signed type. Neither value may be used to reserve memory or
    // to run a loop.
    points.replace(60, 4, QByteArray::fromHex("ffffff7f"));
    QByteArray files = record(*std::make_unique<CDBImage>());
    files.replace(72, 4, QByteArray::fromHex("ffffffff"));
    for (const auto &[name, bytes] : {std::pair{"CClosedCurve", points}, std::pair{"CDBImage", files}}) {
        ElementPtr e = findElementClass(name)->create();
        CArchive ar(bytes.constData(), bytes.size());
        EXPECT_THROW(e->Serialize(ar), CArchiveException) << name;
    }
}
