/*
 * Checks the bytes CArchive produces for strings, counts, class references and numbers, and that
 * they read back unchanged. Writing goes through an archive built on a QByteArray, reading through
 * a second one built on a pointer and a size, so the two share nothing but the bytes. Expected
 * bytes are spelled out in hex or built with DesignBytes, so a mistake made alike by writer and
 * reader still shows. Class references depend on what an archive has already handled, so they must
 * be read from the start and in the order written.
 */
#include "document/DesignBytes.h"
#include "platform/CArchive.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {
QByteArray stored(const QString &text)
{
    QByteArray out;
    CArchive ar(out);
    ar.writeString(text);
    return out;
}

// When left is given it receives the number of bytes after the string; 0 shows that the reader
// consumed prefix and text exactly.
QString readBack(const QByteArray &bytes, qsizetype *left = nullptr)
{
    CArchive ar(bytes.constData(), bytes.size());
    QString s = ar.readString();
    if (left)
        *left = ar.bytesLeft();
    return s;
}
} // namespace

TEST(Archive, StringLengthsTakeOneThreeOrSevenBytes)
{
    struct Case {
        int length;
        QByteArray prefix;
    };
    // The lengths sit on both sides of each switch. 254 still fits one byte, while 255 is the
    // escape value and becomes FF FF 00. 70000 is 0x11170, stored low byte first as 70 11 01 00
    // after FF FF FF.
    const Case cases[] = {
        {0, QByteArray::fromHex("00")},
        {11, QByteArray::fromHex("0b")},
        {254, QByteArray::fromHex("fe")},
        {255, QByteArray::fromHex("ffff00")},
        {65533, QByteArray::fromHex("fffdff")},
        {65534, QByteArray::fromHex("ffffff"
                                    "feff0000")}, // 0xFFFE would read as the UTF-16 marker
        {70000, QByteArray::fromHex("ffffff"
                                    "70110100")},
    };
    for (const Case &c : cases) {
        const QString text(c.length, QLatin1Char('x'));
        const QByteArray bytes = stored(text);
        EXPECT_EQ(bytes.left(c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        qsizetype left = -1;
        EXPECT_EQ(readBack(bytes, &left), text) << c.length;
        EXPECT_EQ(left, 0);
    }
}

TEST(Archive, StringsAreWindows1252)
{
    const QString text = QString::fromUtf8("Caf\u00e9 \u20ac5");
    // Seven characters give seven bytes, the accented e as E9 and the euro sign as 80. The literal
    // is split before the 5 because a hex escape swallows the hex digits that follow it.
    EXPECT_EQ(stored(text), QByteArray::fromHex("07") + QByteArray("Caf\xe9 \x80"
                                                                   "5"));
    EXPECT_EQ(readBack(stored(text)), text);
}

TEST(Archive, ReadsTheUtf16Form)
{
    // 0xFF 0xFFFE, then the length in characters in the usual form, then UTF-16LE.
    const QByteArray shortForm = QByteArray::fromHex("fffeff"
                                                     "03"
                                                     "4100e9002c20");
    EXPECT_EQ(readBack(shortForm), QString::fromUtf8("A\u00e9\u202c"));
    // FF after the marker moves the length to 16 bits: 2C 01 is 0x012C, so 300 units follow, each
    // 4B 04 for U+044B.
    QByteArray longForm = QByteArray::fromHex("fffeff"
                                              "ff"
                                              "2c01");
    for (int i = 0; i < 300; ++i)
        longForm += QByteArray::fromHex("4b04");
    EXPECT_EQ(readBack(longForm), QString(300, QChar(0x044B)));
}

TEST(Archive, TextOutsideWindows1252IsWrittenInTheUtf16Form)
{
    struct Case {
        const char *name;
        QString text;
        QByteArray prefix; // marker and length; UTF-16LE units follow
    };
    // Lengths count UTF-16 units, so the surrogate pair of U+1F600 gives 2. After the marker the
    // length grows in the same steps as for byte strings: 255 becomes FF FF 00.
    const Case cases[] = {
        {"a check mark", QString::fromUtf8("\u2713 done"), QByteArray::fromHex("fffeff06")},
        {"a Polish letter in a path", QString::fromUtf8("/zdj\u0119cia/\u0142.png"), QByteArray::fromHex("fffeff0e")},
        {"an emoji takes two units", QString::fromUtf8("\U0001F600"), QByteArray::fromHex("fffeff02")},
        {"255 units take the 16-bit length", QString(255, QChar(0x0416)), QByteArray::fromHex("fffeffffff00")},
        {"0xFFFE units take the 32-bit length", QString(0xFFFE, QChar(0x0416)),
         QByteArray::fromHex("fffeffffffff"
                             "feff0000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = stored(c.text);
        ASSERT_EQ(bytes.size(), c.prefix.size() + 2 * c.text.size());
        EXPECT_EQ(bytes.left(c.prefix.size()), c.prefix);
        // utf16() yields units in the host's byte order, so comparing them with UTF-16LE bytes
        // holds on a little-endian host.
        EXPECT_EQ(bytes.mid(c.prefix.size(), 2), QByteArray(reinterpret_cast<const char *>(c.text.utf16()), 2));
        qsizetype left = -1;
        EXPECT_EQ(readBack(bytes, &left), c.text);
        EXPECT_EQ(left, 0);
    }
    // Everything Windows-1252 holds, the undefined slots and '?' included, keeps the byte form.
    QString all;
    // Starts at 1 to leave out the null character. If one of these characters forced the UTF-16
    // form, the stream would start with FF FE FF and take two bytes a character.
    for (int b = 1; b < 256; ++b)
        all += CodePage::fromCp1252(QByteArray(1, char(b)));
    EXPECT_EQ(stored(all).left(3), QByteArray::fromHex("ffff00"));
    EXPECT_EQ(stored(all).size(), 3 + 255);
}

TEST(Archive, StringLongerThanTheStreamIsAFormatErrorWithoutAllocating)
{
    // In turn: 5 bytes announced with 3 present, 0x7FFFFFFF bytes with 1 present, the same length
    // in UTF-16 units with one unit present, and a length field of 0xFFFFFFFF with eight more
    // bytes behind it.
    for (const char *hex : {"05414243",
                            "ffffff"
                            "ffffff7f"
                            "41",
                            "fffeff"
                            "ffffff"
                            "ffffff7f"
                            "4100",
                            "ffffff"
                            "ffffffff"
                            "ffffffff"
                            "ffffffff"}) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        CArchive ar(bytes.constData(), bytes.size());
        // EXPECT_THROW would check the exception's type alone; catching it lets the cause be
        // compared too.
        try {
            ar.readString();
            ADD_FAILURE() << hex;
        } catch (const CArchiveException &e) {
            EXPECT_EQ(e.cause(), CArchiveException::EndOfFile) << hex;
        }
    }
}

TEST(Archive, CountsEscapeAt0xFFFF)
{
    // 0xFFFF announces the 32-bit form and so cannot stand for itself in 16 bits: 0xFFFE takes 2
    // bytes, 0xFFFF takes 2 + 4 = 6.
    for (uint32_t n : {0u, 0xFFFEu, 0xFFFFu, 70000u}) {
        QByteArray out;
        CArchive w(out);
        w.writeCount(n);
        EXPECT_EQ(out.size(), n < 0xFFFF ? 2 : 6);
        CArchive r(out.constData(), out.size());
        EXPECT_EQ(r.readCount(), n);
    }
}

TEST(Archive, ClassReferencesCountClassesAndObjectsTogether)
{
    QByteArray out;
    CArchive ar(out);
    ar.writeClassRef("CRectangle"); // class 1, object 2
    ar.writeClassRef("CCircle");    // class 3, object 4
    ar.writeClassRef("CRectangle"); // object 5
    ar.writeClassRef("CCircle");    // object 6
    // A class already named is written as 0x8000 plus its index. Objects use up indices as well,
    // which is why CCircle is 3 and not 2.
    const QByteArray expected =
        DesignBytes().newClass("CRectangle").newClass("CCircle").u16(0x8001).u16(0x8003).bytes();
    EXPECT_EQ(out, expected);

    CArchive in(out.constData(), out.size());
    for (const char *name : {"CRectangle", "CCircle", "CRectangle", "CCircle"})
        EXPECT_EQ(in.readClassRef(), QByteArray(name));
    EXPECT_EQ(in.bytesLeft(), 0);
}

// In the short form index 0x7FFF would come out as 0xFFFF, the marker of a new class, hence the
// switch at that value.
TEST(Archive, ClassIndicesFrom0x7FFFTakeTheLongForm)
{
    QByteArray out;
    CArchive ar(out);
    for (int i = 0; i < 20000; ++i)
        ar.writeClassRef("CRectangle"); // indices 1..20001
    ar.writeClassRef("CCircle");        // class 20002 (0x4E22), object 20003
    for (int i = 0; i < 20000; ++i)
        ar.writeClassRef("CRectangle"); // up to 40003
    ar.writeClassRef("CLine");          // class 40004 = 0x9C44
    ar.writeClassRef("CCircle");        // below 0x7FFF: short form
    ar.writeClassRef("CLine");          // 0x7FFF, then 0x80009C44
    EXPECT_EQ(out.right(8), QByteArray::fromHex("22ce"
                                                "ff7f"
                                                "449c0080"));

    CArchive in(out.constData(), out.size());
    // 20000 + 1 + 20000 references come before CLine. The reader has to pass through them to
    // arrive at the writer's indices.
    for (int i = 0; i < 40001; ++i)
        in.readClassRef();
    EXPECT_EQ(in.readClassRef(), QByteArray("CLine"));
    EXPECT_EQ(in.readClassRef(), QByteArray("CCircle"));
    EXPECT_EQ(in.readClassRef(), QByteArray("CLine"));
}

TEST(Archive, BadClassReferencesAreFormatErrors)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        CArchiveException::Cause cause;
    };
    // newClass uses index 1 for the class and 2 for its object, so 0x8002 finds an object where a
    // class is needed and 0x8003 lies just past the last index given.
    const Case cases[] = {
        {"null reference", DesignBytes().u16(0x0000), CArchiveException::BadIndex},
        {"reference to object 2", DesignBytes().newClass("CLine").u16(0x0002), CArchiveException::BadIndex},
        {"class index naming an object", DesignBytes().newClass("CLine").u16(0x8002), CArchiveException::BadClass},
        {"class index not yet given", DesignBytes().newClass("CLine").u16(0x8003), CArchiveException::BadIndex},
        {"class index 0", DesignBytes().u16(0x8000), CArchiveException::BadIndex},
        {"long form of a missing class", DesignBytes().u16(0x7FFF).u32(0x80000009), CArchiveException::BadIndex},
        {"schema 1", DesignBytes().newClass("CLine", 1), CArchiveException::BadSchema},
        {"name cut short", DesignBytes().u16(0xFFFF).u16(0).u16(10).raw("CLi"), CArchiveException::EndOfFile},
    };
    for (const Case &c : cases) {
        CArchive ar(c.bytes.constData(), c.bytes.size());
        try {
            // Where the bytes open with a valid class, the first read succeeds and the second must
            // throw; in the other cases the first read already throws.
            for (int i = 0; i < 2; ++i)
                ar.readClassRef();
            ADD_FAILURE() << c.what;
        } catch (const CArchiveException &e) {
            EXPECT_EQ(e.cause(), c.cause) << c.what;
        }
    }
}

TEST(Archive, NumbersAreLittleEndian)
{
    QByteArray out;
    CArchive ar(out);
    ar.writeU16(0x1234);
    ar.writeI32(-2);
    ar.writeF32(1.5f);
    // The stream holds red, green, blue and a zero byte. Alpha is not stored, and reading gives FF
    // for it.
    ar.writeColor(0xFF8080FF);
    EXPECT_EQ(out, QByteArray::fromHex("3412"
                                       "feffffff"
                                       "0000c03f"
                                       "8080ff00"));
    CArchive in(out.constData(), out.size());
    EXPECT_EQ(in.readU16(), 0x1234);
    EXPECT_EQ(in.readI32(), -2);
    EXPECT_EQ(in.readF32(), 1.5f);
    EXPECT_EQ(in.readColor(), 0xFF8080FFu);
    // The 2 + 4 + 4 + 4 bytes are used up, so one more read must throw.
    EXPECT_THROW(in.readU8(), CArchiveException);
}
