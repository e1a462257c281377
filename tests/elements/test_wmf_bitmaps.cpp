// Bitmaps inside Windows metafiles: a bitmap record that holds what its header says is drawn;
// one whose header claims more than the record holds is refused before libwmf reads it (libwmf
// trusts the header and read past the record, or spun for minutes on a huge claimed size).
#include "elements/WmfDecoder.h"

#include <gtest/gtest.h>

namespace {
void put16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray &b, qint64 v)
{
    put16(b, int(v & 0xFFFF));
    put16(b, int((v >> 16) & 0xFFFF));
}

QByteArray record(int function, const QByteArray &parameters)
{
    QByteArray r;
    put32(r, 3 + parameters.size() / 2);
    put16(r, function);
    return r + parameters;
}

// A placeable metafile of 1 x 1 inch whose only drawing is a STRETCHDIB of a 2 x 2 red
// bitmap over the whole picture; the bitmap header's width, height and the bytes of pixels
// the record carries are the test's.
QByteArray metafileWithBitmap(qint32 width, qint32 height, int pixelBytes)
{
    QByteArray parameters;
    put32(parameters, 0x00CC0020); // SRCCOPY
    put16(parameters, 0);          // colours given as RGB
    for (int v : {2, 2, 0, 0, 1000, 1000, 0, 0})
        put16(parameters, v); // source height, width, y, x; destination height, width, y, x
    put32(parameters, 40);
    put32(parameters, width);
    put32(parameters, height);
    put16(parameters, 1);
    put16(parameters, 24);
    put32(parameters, 0);
    put32(parameters, pixelBytes);
    for (int i = 0; i < 4; ++i)
        put32(parameters, 0);
    for (int i = 0; i < pixelBytes; ++i)
        parameters.append(i % 8 < 6 && i % 8 % 3 == 2 ? char(0xFF) : char(0)); // B G R, rows padded to 8

    QByteArray body;
    QByteArray origin, extent;
    put16(origin, 0);
    put16(origin, 0);
    put16(extent, 1000);
    put16(extent, 1000);
    body += record(0x020B, origin); // SETWINDOWORG
    body += record(0x020C, extent); // SETWINDOWEXT
    body += record(0x0F43, parameters);
    body += record(0x0000, {});

    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7);
    for (int v : {0, 0, 0, 1000, 1000, 1000})
        put16(placeable, v); // handle, left, top, right, bottom, units per inch
    put32(placeable, 0);
    int checksum = 0;
    for (int i = 0; i < placeable.size(); i += 2)
        checksum ^= uint8_t(placeable[i]) | (uint8_t(placeable[i + 1]) << 8);
    put16(placeable, checksum);

    QByteArray header;
    put16(header, 1);
    put16(header, 9);
    put16(header, 0x0300);
    put32(header, (18 + body.size()) / 2);
    put16(header, 0);
    put32(header, 3 + parameters.size() / 2);
    put16(header, 0);
    return placeable + header + body;
}
} // namespace

TEST(WmfBitmaps, ABitmapIsDrawnOnlyWhenItsRecordHoldsIt)
{
    struct Case {
        const char *what;
        qint32 width, height;
        int pixelBytes;
        bool drawn;
    } cases[] = {
        {"two rows of two pixels, rows padded to 8 bytes", 2, 2, 16, true},
        {"a header claiming 60000 x 60000 pixels", 60000, 60000, 16, false},
        {"pixels cut short", 2, 2, 8, false},
        {"no width", 0, 2, 16, false},
    };
    for (const Case &c : cases) {
        const QImage image = decodeWmf(metafileWithBitmap(c.width, c.height, c.pixelBytes));
        EXPECT_EQ(!image.isNull(), c.drawn) << c.what;
        if (c.drawn && !image.isNull()) {
            EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), qRgb(255, 0, 0)) << c.what;
        }
    }
}

TEST(WmfBitmaps, AMetafileEndingAfterItsPlaceableHeaderIsNoPicture)
{
    QByteArray placeableOnly = metafileWithBitmap(2, 2, 16).left(22);
    EXPECT_TRUE(decodeWmf(placeableOnly).isNull());
    EXPECT_TRUE(decodeWmf(metafileWithBitmap(2, 2, 16).left(30)).isNull());
}
