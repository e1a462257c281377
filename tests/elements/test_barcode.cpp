// The barcode element: every symbology drawn through --export-image scans back to its data,
// postal codes draw the encoder's bars, bad data draws the error box, the record, the dump
// and the encoding that is made once per value.
#include "BarcodeScan.h"
#include "DrawProbe.h"

#include "document/CVellixDoc.h"
#include "document/DesignDump.h"
#include "elements/BarcodeDrawing.h"
#include "elements/BarcodeSymbology.h"
#include "elements/CBarcode.h"
#include "export/ImageExportCommand.h"
#include "platform/CArchive.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <zint.h>

namespace {
// Adds a barcode covering `r` and returns a pointer into the document, which owns the element. The
// far corner is worked out from the width and height because QRect::bottomRight() lies one short:
// QRect(20, 40, 360, 120) has to reach (380, 160), not (379, 159).
CBarcode *addBarcode(CVellixDoc &doc, const char *symbology, const QString &data, QRect r, int angle = 0)
{
    auto b = std::make_unique<CBarcode>(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    b->m_symbology = barcodeSymbologyIndex(QString::fromLatin1(symbology));
    b->m_text = data;
    b->m_angle = angle;
    return static_cast<CBarcode *>(doc.addElement(std::move(b)));
}

// The front side of a 4 x 2 inch design holding one barcode, through `label --export-image`
// at its default 300 dots an inch.
QImage exported(const char *symbology, const QString &data, int angle = 0)
{
    QTemporaryDir dir;
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    const bool matrix = barcodeSymbology(barcodeSymbologyIndex(QString::fromLatin1(symbology)))->isMatrix();
    addBarcode(doc, symbology, data, matrix ? QRect(120, 20, 160, 160) : QRect(20, 40, 360, 120), angle);
    const QString design = dir.filePath(QStringLiteral("code.dsgf"));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // an image.
    EXPECT_TRUE(doc.onSaveDocument(design));
    const QString png = dir.filePath(QStringLiteral("code.png"));
    EXPECT_EQ(ImageExportCommand::run({design, png}), 0);
    // The picture is loaded here, before the temporary directory goes away; it is null if the
    // export wrote nothing readable.
    return QImage(png);
}

// The bars of zint's own encoding of `data`, as barStates reads drawn ones.
QString zintStates(int symbology, const char *data)
{
    zint_symbol *s = ZBarcode_Create();
    s->symbology = symbology;
    // Results below ZINT_ERROR are warnings, for which the symbol is still encoded.
    EXPECT_LT(ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(data), int(strlen(data))), ZINT_ERROR);
    // zint packs eight modules into a byte, lowest bit first: column 10 is bit 2 of byte 1.
    auto set = [s](int row, int column) { return (s->encoded_data[row][column >> 3] >> (column & 7)) & 1; };
    QString states;
    for (int x = 0; x < s->width; ++x) {
        // A column without a set module is the gap between two bars. Every other column counts as
        // one bar, which holds for these codes because their bars are one module wide.
        bool any = false;
        for (int y = 0; y < s->rows; ++y)
            any = any || set(y, x);
        if (!any)
            continue;
        // The first row is the ascender and the last one the descender, so POSTNET's half bars,
        // set only at the bottom, come out as D.
        const bool up = set(0, x), down = set(s->rows - 1, x);
        states += up && down ? QLatin1Char('F') : up ? QLatin1Char('A') : down ? QLatin1Char('D') : QLatin1Char('T');
    }
    ZBarcode_Delete(s);
    return states;
}

struct ScanCase {
    const char *symbology;
    const char *data;
    const char *scanned; // what a scanner reads: the check digits the standard adds included
};
} // namespace

TEST(Barcode, EverySymbologyScansBackToItsDataFromTheExportedImage)
{
    // Where the data has no check digit the scan shows the one added: for 400638133393 the digits
    // weighted 1 and 3 in turn add up to 20 + 3 * 23 = 89, and 1 brings that to 90. The square
    // brackets of GS1-128 mark the identifiers and are not part of the scanned text. The strings
    // broken before an e keep that letter out of the hex escape.
    const ScanCase cases[] = {
        {"Code 128", "Shipment 4711/A", "Shipment 4711/A"},
        {"GS1-128", "[01]09501101530003[10]AB12",
         "01095011015300031"
         "0AB12"},
        {"Code 39", "LABEL-39", "LABEL-39"},
        {"EAN-13", "400638133393", "4006381333931"},
        {"EAN-13", "4006381333931", "4006381333931"}, // with its check digit
        {"EAN-8", "9638507", "96385074"},
        {"UPC-A", "03600029145", "036000291452"},
        {"UPC-E", "0425261", "04252614"},
        {"ITF-14", "1540014128876", "15400141288763"},
        {"ITF-14", "15400141288763", "15400141288763"},
        {"Interleaved 2 of 5", "12345678", "12345678"},
        {"Codabar", "A40156B", "A40156B"},
        {"QR Code", "https://example.com/parcel?id=8812", "https://example.com/parcel?id=8812"},
        {"QR Code",
         "Gr\xc3\xbc\xc3\x9f"
         "e aus K\xc3\xb6ln",
         "Gr\xc3\xbc\xc3\x9f"
         "e aus K\xc3\xb6ln"},
        {"Data Matrix", "ASSET-000123", "ASSET-000123"},
        {"PDF417", "Name: Ann Example; Badge 17", "Name: Ann Example; Badge 17"},
        {"Aztec", "Boarding 12C", "Boarding 12C"},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(std::string(c.symbology) + " " + c.data);
        const QImage image = exported(c.symbology, QString::fromUtf8(c.data));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(scanCode(image), QString::fromUtf8(c.scanned));
    }
}

TEST(Barcode, TurnedCodesStillScan)
{
    // At 30 degrees the modules no longer line up with the pixels; at 180 the linear code runs
    // from right to left.
    EXPECT_EQ(scanCode(exported("QR Code", QStringLiteral("turned"), 30)), QStringLiteral("turned"));
    EXPECT_EQ(scanCode(exported("Code 128", QStringLiteral("ABC-180"), 180)), QStringLiteral("ABC-180"));
}

TEST(Barcode, PostalCodesDrawTheEncodersBars)
{
    // POSTNET 12345: frame bar, five digits and the check digit 5, frame bar; full and half bars.
    const QString postnet = QStringLiteral("F"
                                           "DDDFF"
                                           "DDFDF"
                                           "DDFFD"
                                           "DFDDF"
                                           "DFDFD"
                                           "DFDFD"
                                           "F");
    // Checks zint's bars against a pattern written out by hand before they serve as the measure
    // for the drawing below. The check digit is 5 because 1 + 2 + 3 + 4 + 5 = 15 and 20 is the
    // next multiple of ten.
    EXPECT_EQ(zintStates(BARCODE_POSTNET, "12345"), postnet);

    struct Postal {
        const char *name;
        int zintId;
        const char *data;
    } const codes[] = {
        {"POSTNET", BARCODE_POSTNET, "12345"},
        {"USPS Intelligent Mail", BARCODE_USPS_IMAIL, "01234567094987654321"},
        {"Royal Mail 4-State", BARCODE_RM4SCC, "SN34RD1A"},
    };
    for (const Postal &p : codes) {
        SCOPED_TRACE(p.name);
        CBarcode b(QPoint(0, 0), QPoint(600, 60));
        b.m_symbology = barcodeSymbologyIndex(QString::fromLatin1(p.name));
        b.m_text = QString::fromLatin1(p.data);
        // The scale of 2 fills the 1200 x 120 canvas with the 600 x 60 element. barStates needs a
        // light column between neighbouring bars, or it would take them for one.
        const QImage image = drawElement(QSize(1200, 120), QPointF(0, 0), b, 2.0);
        EXPECT_EQ(barStates(image), zintStates(p.zintId, p.data));
    }
}

TEST(Barcode, DataTheSymbologyCannotTakeGivesTheEncodersError)
{
    // A check digit that comes with the data is tested, not replaced: 4006381333932 is refused
    // because 400638133393 calls for 1. Length and characters are judged by the symbology, so
    // digits alone are fine for EAN-13 yet fail as Codabar, which needs its start letter.
    struct Bad {
        const char *symbology;
        QString data;
        const char *error; // the start of the error text
    } const cases[] = {
        {"EAN-13", QStringLiteral("40063813339A"), "Error 284: Invalid character in data"},
        {"EAN-13", QStringLiteral("12345"), "Input wrong length for EAN-13 (12 digits, or 13 with the check digit)"},
        {"EAN-13", QStringLiteral("4006381333932"), "Invalid check digit '2', expecting '1'"},
        {"UPC-A", QStringLiteral("036000291453"), "Invalid check digit '3', expecting '2'"},
        {"GS1-128", QStringLiteral("[01]09501101530004"), "Error 261: AI (01) position 14: Bad checksum"},
        {"Codabar", QStringLiteral("40156"), "Error 358: Does not begin with"},
        {"QR Code", QString(8000, QLatin1Char('x')), "Error 561: Input too long"},
    };
    for (const Bad &c : cases) {
        SCOPED_TRACE(std::string(c.symbology) + " " + c.data.left(20).toStdString());
        CBarcode b(QPoint(0, 0), QPoint(200, 60));
        b.m_symbology = barcodeSymbologyIndex(QString::fromLatin1(c.symbology));
        b.m_text = c.data;
        EXPECT_TRUE(b.HasBadData({}));
        // encoded() returns an object for bad data too, with the reason in its error text; only
        // the start is compared.
        EXPECT_TRUE(b.encoded()->error.startsWith(QString::fromLatin1(c.error))) << b.encoded()->error.toStdString();
    }
}

TEST(Barcode, BadDataDrawsAHatchedBoxWithTheErrorAndNoCode)
{
    CBarcode b(QPoint(0, 0), QPoint(400, 120));
    b.m_symbology = barcodeSymbologyIndex(QStringLiteral("EAN-13"));
    b.m_text = QStringLiteral("ABCDEFGHIJKL");
    b.m_lineColor = 0xFFC00000;
    const QImage image = drawElement(QSize(400, 120), QPointF(0, 0), b);
    EXPECT_TRUE(scanCode(image).isEmpty());
    // Hatching in the corner band, the outline, and the message in the middle band.
    int hatchInk = 0;
    // Row 12 runs above the message. Of the 380 pixels looked at, more than 20 reddish ones show
    // that there are hatch lines, and fewer than 200 that the box is not filled solid.
    for (int x = 10; x < 390; ++x)
        hatchInk += qRed(image.pixel(x, 12)) > 150 && qGreen(image.pixel(x, 12)) < 150 ? 1 : 0;
    EXPECT_GT(hatchInk, 20);
    EXPECT_LT(hatchInk, 200);
    EXPECT_EQ(image.pixel(0, 60), 0xFFC00000u);
    // This canvas shows x 40 to 360 and y 30 to 90 of the element, so the outline is outside it
    // and the ink comes from within the box.
    EXPECT_FALSE(inkBounds(drawElement(QSize(320, 60), QPointF(40, 30), b)).isEmpty());

    // Empty data (an empty cell) is no error: nothing is drawn.
    b.m_text.clear();
    EXPECT_FALSE(b.HasBadData({}));
    EXPECT_TRUE(allWhite(drawElement(QSize(400, 120), QPointF(0, 0), b)));

    b.m_text = QStringLiteral("400638133393");
    EXPECT_FALSE(b.HasBadData({}));
    EXPECT_EQ(scanCode(drawElement(QSize(800, 240), QPointF(0, 0), b, 2.0)), QStringLiteral("4006381333931"));
}

TEST(Barcode, LinearCodesStretchAndMatrixCodesKeepTheirShapeCentred)
{
    const QSizeF symbol(100, 50);
    // A linear code is stretched by each axis on its own: 300 / 100 = 3 across and 60 / 50 = 1.2
    // down, so (100, 50) lands on (10 + 300, 20 + 60).
    const QTransform linear = barcodePlacement(symbol, QRectF(10, 20, 300, 60), false);
    EXPECT_EQ(linear.map(QPointF(0, 0)), QPointF(10, 20));
    EXPECT_EQ(linear.map(QPointF(100, 50)), QPointF(310, 80));
    // A matrix code takes the smaller factor, 1.2, for both axes and becomes 120 x 60. The 180
    // left over is split into 90 on either side, which puts its left edge at 10 + 90 = 100.
    const QTransform matrix = barcodePlacement(symbol, QRectF(10, 20, 300, 60), true);
    EXPECT_EQ(matrix.map(QPointF(0, 0)), QPointF(100, 20));
    EXPECT_EQ(matrix.map(QPointF(100, 50)), QPointF(220, 80));

    // A QR code in a wide element: square modules in the middle, the sides left blank.
    CBarcode qr(QPoint(0, 0), QPoint(300, 100));
    qr.m_symbology = barcodeSymbologyIndex(QStringLiteral("QR Code"));
    qr.m_text = QStringLiteral("centred");
    const QRect ink = inkBounds(drawElement(QSize(300, 100), QPointF(0, 0), qr));
    EXPECT_NEAR(ink.center().x(), 150, 2);
    EXPECT_NEAR(ink.width(), ink.height(), 1);
    EXPECT_LT(ink.height(), 100) << "the quiet zone lies inside the bounds";
}

TEST(Barcode, EncodesAgainOnlyWhenWhatItEncodesChanges)
{
    CBarcode b(QPoint(0, 0), QPoint(200, 60));
    b.m_text = QStringLiteral("one");
    // The counter runs on across tests, so only the difference from this point means anything.
    const uint64_t before = barcodeEncodings();
    const EncodedBarcodePtr first = b.encoded();
    EXPECT_EQ(b.encoded(), first);
    auto copy = b.Clone();
    EXPECT_EQ(static_cast<CBarcode &>(*copy).encoded(), first) << "a clone shares the encoding";
    EXPECT_EQ(barcodeEncodings(), before + 1);
    // The changes build on each other, and each must cost exactly one encoding: one for the first
    // value and three here make the 4 below.
    for (auto change : std::initializer_list<std::function<void()>>{
             [&] { b.m_text = QStringLiteral("two"); }, [&] { b.m_humanReadable = 0; },
             [&] { b.m_symbology = barcodeSymbologyIndex(QStringLiteral("QR Code")); }}) {
        change();
        EXPECT_NE(b.encoded(), first);
    }
    EXPECT_EQ(barcodeEncodings(), before + 4);
}

TEST(Barcode, RecordFollowsTheCommonBlock)
{
    CBarcode b(QPoint(1, 2), QPoint(3, 4));
    b.m_symbology = 10;
    b.m_text = QStringLiteral("QR");
    b.m_humanReadable = 0;
    b.m_columnList = QStringLiteral("2");
    QByteArray bytes;
    {
        CArchive ar(bytes);
        b.Serialize(ar);
    }
    // 60 bytes of common block, then the layout number, the symbology, the text with its length
    // byte, the human-readable flag and the column list with its length byte.
    ASSERT_EQ(bytes.size(), 60 + 4 + 4 + 3 + 4 + 2);
    EXPECT_EQ(bytes.mid(60).toHex(), QByteArray("01000000"
                                                "0a000000"
                                                "025152"
                                                "00000000"
                                                "0132"));

    // Byte 60 is the low byte of the layout number, so 1 becomes 2.
    bytes[60] = 2; // a later layout this program does not know
    CArchive in(bytes.constData(), bytes.size());
    CBarcode back;
    EXPECT_THROW(back.Serialize(in), CArchiveException);
}

TEST(Barcode, DumpShowsTheSymbologyByName)
{
    CVellixDoc doc;
    CBarcode *b = addBarcode(doc, "Royal Mail 4-State", QStringLiteral("SN34RD1A"), QRect(0, 0, 200, 60));
    b->m_columnList = QStringLiteral("1-0");
    const QJsonObject e = QJsonDocument::fromJson(DesignDump::toJson(doc))
                              .object()[QStringLiteral("elements")]
                              .toArray()
                              .first()
                              .toObject();
    EXPECT_EQ(e[QStringLiteral("class")].toString(), QStringLiteral("CBarcode"));
    EXPECT_EQ(e[QStringLiteral("symbology")].toString(), QStringLiteral("Royal Mail 4-State"));
    EXPECT_EQ(e[QStringLiteral("data")].toString(), QStringLiteral("SN34RD1A"));
    // Not set by this test, so 1 is the value a new barcode starts with.
    EXPECT_EQ(e[QStringLiteral("humanReadable")].toInt(), 1);
    EXPECT_EQ(e[QStringLiteral("columnList")].toString(), QStringLiteral("1-0"));
}

TEST(Barcode, ADesignHoldingBarcodesReadsBackUnchanged)
{
    QTemporaryDir dir;
    CVellixDoc doc;
    doc.setPageSize(400, 200);
    CBarcode *linked = addBarcode(doc, "Data Matrix", QStringLiteral("<<Code>> [#num#]"), QRect(10, 10, 80, 80), 45);
    linked->m_columnList = QStringLiteral("2");
    linked->m_humanReadable = 0;
    linked->m_lineColor = 0xFF203040;
    addBarcode(doc, "UPC-E", QStringLiteral("0425261"), QRect(100, 10, 200, 60));
    const QString first = dir.filePath(QStringLiteral("a.dsgf")), second = dir.filePath(QStringLiteral("b.dsgf"));
    ASSERT_TRUE(doc.onSaveDocument(first));
    CVellixDoc back;
    ASSERT_TRUE(back.onOpenDocument(first));
    ASSERT_EQ(back.elementCount(), 2);
    ASSERT_TRUE(back.onSaveDocument(second));
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Equal bytes catch a field that is lost or altered on the way through the reader. The
    // separate checks below cover what two equal files can't show: that the values are the ones
    // set at the start.
    EXPECT_EQ(a.readAll(), b.readAll());
    const auto *read = dynamic_cast<const CBarcode *>(back.elementAt(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_kind, ElementKind::Barcode);
    EXPECT_EQ(read->m_text, QStringLiteral("<<Code>> [#num#]"));
    EXPECT_EQ(read->m_columnList, QStringLiteral("2"));
    EXPECT_EQ(read->m_angle, 45);
}
