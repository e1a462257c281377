// The frames a source reader's child process answers with: what goes in comes out, and
// a damaged frame is refused without allocating what its counts claim.
#include "data/isolation/SourceFrames.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using namespace SourceFrames;

namespace {
// Comparing with == treats a null QString and an empty one as equal, so isNull() is compared as
// well.
bool sameValue(const SourceValue &a, const SourceValue &b)
{
    // Bit for bit, so NaN, -0 and infinities count as carried too.
    return a.kind == b.kind && std::memcmp(&a.number, &b.number, sizeof a.number) == 0 && a.text == b.text &&
           a.text.isNull() == b.text.isNull();
}

// The body of the one frame in `frame`; fails the test when it isn't whole.
QByteArrayView bodyOf(const QByteArray &frame)
{
    // The view owns no bytes, so the frame must outlive it. A temporary frame passed in a call
    // lasts to the end of that full expression, long enough for decode() to read the body.
    QByteArrayView body;
    EXPECT_EQ(peekFrame(frame, body), FrameStatus::Complete);
    EXPECT_EQ(body.size() + kLengthBytes, frame.size());
    return body;
}

// One column of every type, with values at the edges: the lowest 32-bit integer, negative zero,
// NaN, infinity, a null text and a character outside the basic plane. One record is shorter than
// the table and one is empty. Some cells differ in kind from their column, such as the infinity
// under Int32, so the kind must travel with the value.
SourceTable everyKind()
{
    SourceTable t;
    t.columns = {{QStringLiteral("Flag"), SourceType::Boolean}, {QStringLiteral("N"), SourceType::Int32},
                 {QStringLiteral("X"), SourceType::Double},     {QStringLiteral("When"), SourceType::Date},
                 {QStringLiteral("Name"), SourceType::Text},    {QStringLiteral("Any"), SourceType::Variant}};
    t.rows = {
        {SourceValue::boolean(true), SourceValue::integer(-2147483648.0), SourceValue::real(0.1),
         SourceValue::oleDate(45000.75), SourceValue::textValue(QStringLiteral("Zoë \U0001F600 \"q\"")),
         SourceValue::null()},
        {SourceValue::boolean(false), SourceValue::integer(255), SourceValue::real(-0.0),
         SourceValue::dateText(QStringLiteral("1899-12-30 00:00:00")), SourceValue::textValue(QString()),
         SourceValue::real(std::numeric_limits<double>::quiet_NaN())},
        {SourceValue::null(), SourceValue::real(std::numeric_limits<double>::infinity())}, // a short record
        {},
    };
    return t;
}
} // namespace

TEST(SourceFrames, EveryValueKindAndColumnTypeComesBackUnchanged)
{
    const SourceTable sent = everyKind();
    Message got;
    ASSERT_TRUE(decode(bodyOf(encodeTable(sent)), got));
    ASSERT_EQ(got.kind, Kind::Table);
    ASSERT_EQ(got.table.columns.size(), sent.columns.size());
    for (size_t c = 0; c < sent.columns.size(); ++c) {
        EXPECT_EQ(got.table.columns[c].name, sent.columns[c].name);
        EXPECT_EQ(got.table.columns[c].type, sent.columns[c].type);
    }
    ASSERT_EQ(got.table.rows.size(), sent.rows.size());
    for (size_t r = 0; r < sent.rows.size(); ++r) {
        // A short record must come back short, not filled up with nulls. The size is asserted
        // first because the loop below indexes both records.
        ASSERT_EQ(got.table.rows[r].size(), sent.rows[r].size()) << r;
        for (size_t c = 0; c < sent.rows[r].size(); ++c)
            EXPECT_TRUE(sameValue(got.table.rows[r][c], sent.rows[r][c])) << r << "," << c;
    }
}

TEST(SourceFrames, TheOtherMessagesComeBackUnchanged)
{
    Message got;
    // A table with neither columns nor records is still a valid message.
    ASSERT_TRUE(decode(bodyOf(encodeTable({})), got));
    EXPECT_EQ(got.kind, Kind::Table);
    EXPECT_TRUE(got.table.columns.empty());
    EXPECT_TRUE(got.table.rows.empty());

    const std::vector<SourceTableEntry> tables = {{QStringLiteral("Members"), QStringLiteral("TABLE")},
                                                  {QStringLiteral("MSysObjects"), QStringLiteral("SYSTEM TABLE")},
                                                  {QStringLiteral("Sheet 1$"), QStringLiteral("LINK")}};
    Message list;
    ASSERT_TRUE(decode(bodyOf(encodeTables(tables)), list));
    ASSERT_EQ(list.kind, Kind::Tables);
    ASSERT_EQ(list.tables.size(), 3u);
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(list.tables[i].name, tables[i].name);
        EXPECT_EQ(list.tables[i].type, tables[i].type);
    }

    Message error;
    ASSERT_TRUE(decode(bodyOf(encodeError({SourceErrorCode::NoSuchTable, QStringLiteral("The sheet 'x$' can't be "
                                                                                        "read.")})),
                       error));
    EXPECT_EQ(error.kind, Kind::Error);
    EXPECT_EQ(error.error.code, SourceErrorCode::NoSuchTable);
    EXPECT_EQ(error.error.description, QStringLiteral("The sheet 'x$' can't be read."));

    Message request;
    // A request to read a table uses the same framing as the answers.
    ASSERT_TRUE(decode(bodyOf(encodeReadTable(QStringLiteral("Member List$"))), request));
    EXPECT_EQ(request.kind, Kind::ReadTable);
    EXPECT_EQ(request.tableName, QStringLiteral("Member List$"));
}

TEST(SourceFrames, AFrameIsWholeOnlyWithAllItsBytes)
{
    const QByteArray frame = encodeTable(everyKind());
    QByteArrayView body;
    // The cuts leave nothing, part of the length, the length alone, half the frame, and all but
    // the last byte. Each must ask for more bytes and not report damage.
    for (qsizetype cut : {qsizetype(0), qsizetype(3), kLengthBytes, frame.size() / 2, frame.size() - 1})
        EXPECT_EQ(peekFrame(frame.left(cut), body), FrameStatus::Incomplete) << cut;
    // What follows a frame is not part of it.
    ASSERT_EQ(peekFrame(frame + frame, body), FrameStatus::Complete);
    // The body points into the joined bytes, a temporary that is gone by now, so only its size may
    // be used here.
    EXPECT_EQ(body.size() + kLengthBytes, frame.size());
}

TEST(SourceFrames, ALengthOutOfRangeIsMalformedAtOnce)
{
    QByteArrayView body;
    // Zero, one more than the largest frame, and the highest value of all. The header comes alone,
    // so the answer must be Malformed and not Incomplete, or a reader would go on waiting for
    // bytes.
    for (uint32_t length : {0u, kMaxFrameBytes + 1, 0xFFFFFFFFu}) {
        const uint32_t le = qToLittleEndian(length);
        const QByteArray header(reinterpret_cast<const char *>(&le), 4);
        EXPECT_EQ(peekFrame(header, body), FrameStatus::Malformed) << length;
    }
}

TEST(SourceFrames, ADamagedBodyIsRefused)
{
    const QByteArray table = encodeTable(everyKind());
    // The body starts after the length and points into table, which has to stay alive and
    // unchanged for the rest of the test.
    const QByteArrayView body = QByteArrayView(table).sliced(kLengthBytes);
    Message out;
    // Every cut short of the end.
    for (qsizetype cut = 0; cut < body.size(); ++cut)
        EXPECT_FALSE(decode(body.first(cut), out)) << cut;
    // A byte too many.
    EXPECT_FALSE(decode(QByteArray(body.toByteArray() + 'x'), out));

    // Counts far beyond the bytes that follow: refused before anything is allocated for them.
    const auto patched = [&](qsizetype at, uint32_t value) {
        // Works on a copy, so every case damages one place only. Byte 0 of the body is the message
        // kind, bytes 1 to 4 hold the column count, and bytes 5 to 8 the length of the first
        // column name, all little-endian.
        QByteArray b = body.toByteArray();
        const uint32_t le = qToLittleEndian(value);
        std::memcpy(b.data() + at, &le, 4);
        return b;
    };
    EXPECT_FALSE(decode(patched(1, 0xFFFFFFFFu), out)) << "column count";
    EXPECT_FALSE(decode(patched(5, 0x7FFFFFFFu), out)) << "length of the first column name";
    const QByteArray tablesBody = encodeTables({{QStringLiteral("T"), QStringLiteral("TABLE")}}).mid(kLengthBytes);
    QByteArray manyTables = tablesBody;
    const uint32_t many = qToLittleEndian(0x40000000u);
    // The table count of a list stands at the same place, right after the kind byte.
    std::memcpy(manyTables.data() + 1, &many, 4);
    EXPECT_FALSE(decode(manyTables, out)) << "table count";

    // A kind byte, a value kind or a column type no one writes.
    for (const char *bytes : {"\x09", "\x00"})
        EXPECT_FALSE(decode(QByteArray(bytes, 1), out));
    // The smallest table with a cell. A null has no data after its kind, so the last byte of the
    // body is that kind and can be overwritten directly.
    SourceTable oneCell;
    oneCell.columns = {{QStringLiteral("A"), SourceType::Text}};
    oneCell.rows = {{SourceValue::null()}};
    QByteArray badValue = encodeTable(oneCell).mid(kLengthBytes);
    badValue[badValue.size() - 1] = char(6);
    EXPECT_FALSE(decode(badValue, out)) << "value kind";
    QByteArray badType = encodeTable(oneCell).mid(kLengthBytes);
    // The offset adds the kind byte, the column count, the length of the name and the two bytes of
    // the letter A: 1 + 4 + 4 + 2 = 11, where the column type stands.
    badType[1 + 4 + 4 + 2] = char(12);
    EXPECT_FALSE(decode(badType, out)) << "column type";
    // A record wider than the table.
    SourceTable wide = oneCell;
    // The encoder writes both cells under the single column; it is decode() that turns the record
    // down.
    wide.rows = {{SourceValue::null(), SourceValue::null()}};
    EXPECT_FALSE(decode(encodeTable(wide).mid(kLengthBytes), out));
}

TEST(SourceFrames, APictureComesBackPixelForPixelAndADamagedOneIsRefused)
{
    // The column at x = 2 is fully transparent but still has colours, which must survive although
    // they can't be seen.
    QImage sent(3, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            sent.setPixel(x, y, qRgba(10 * x, 20 * y, 200, x == 2 ? 0 : 255));
    Message got;
    ASSERT_TRUE(decode(bodyOf(encodePicture(sent)), got));
    EXPECT_EQ(got.kind, Kind::Picture);
    EXPECT_EQ(got.picture, sent);
    // Another format goes as 32-bit ARGB; no picture goes as 0 x 0 and comes back null.
    ASSERT_TRUE(decode(bodyOf(encodePicture(sent.convertToFormat(QImage::Format_RGB32))), got));
    EXPECT_EQ(got.picture.format(), QImage::Format_ARGB32);
    // RGB32 has no transparency, so the pixel that was see-through comes back opaque, with its
    // colours kept.
    EXPECT_EQ(got.picture.pixel(2, 1), qRgba(20, 20, 200, 255));
    ASSERT_TRUE(decode(bodyOf(encodePicture(QImage())), got));
    EXPECT_TRUE(got.picture.isNull());

    const QByteArray body = encodePicture(sent).mid(kLengthBytes);
    // In a picture's body the width is at byte 1 and the height at byte 5, after the kind, and the
    // pixels follow at four bytes each.
    const auto patched = [&](qsizetype at, uint32_t value) {
        QByteArray b = body;
        const uint32_t le = qToLittleEndian(value);
        std::memcpy(b.data() + at, &le, 4);
        return b;
    };
    EXPECT_FALSE(decode(body.left(body.size() - 1), got)) << "a pixel cut short";
    // Four bytes are exactly one pixel, so the size must match the picture and not just be a
    // multiple of four.
    EXPECT_FALSE(decode(body + "abcd", got)) << "a pixel too many";
    // This width times 2 rows times 4 bytes is 2^33, which would wrap to 0 in 32 bits, so the size
    // has to be worked out in a wider type or bounded first.
    EXPECT_FALSE(decode(patched(1, 0x40000000u), got)) << "a width beyond the pixels sent";
    // Only 0 x 0 stands for no picture; one side alone at zero is damage.
    EXPECT_FALSE(decode(patched(1, 0), got)) << "no width but a height";
    // Read as a signed 32-bit number this height would be -1.
    EXPECT_FALSE(decode(patched(5, 0xFFFFFFFFu), got)) << "a height beyond int";
}
