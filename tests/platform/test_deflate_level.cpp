// Streams deflated at "the default level" in this process, Qt's PDF pages among them, take
// the program's level, not zlib's 6; explicit levels are left alone.
#include "platform/DeflateLevel.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {
// deflateInit_ as Qt's writer finds it: looked up at run time, so that this test itself makes
// no reference that would pull the program's definition into the link.
int deflateInitAsQtDoes(z_streamp stream, int level)
{
    using Init = int (*)(z_streamp, int, const char *, int);
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "deflateInit_"));
    EXPECT_NE(init, nullptr);
    return init ? init(stream, level, ZLIB_VERSION, int(sizeof(z_stream))) : Z_STREAM_ERROR;
}

QByteArray deflated(const QByteArray &in, int level, bool throughDefaultInit)
{
    z_stream s{};
    const int started = throughDefaultInit ? deflateInitAsQtDoes(&s, level)
                                           : deflateInit2(&s, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    EXPECT_EQ(started, Z_OK);
    QByteArray out(int(deflateBound(&s, uLong(in.size()))), Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    s.avail_in = uInt(in.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(int(s.total_out));
    deflateEnd(&s);
    return out;
}

QByteArray inflated(const QByteArray &in)
{
    z_stream s{};
    EXPECT_EQ(inflateInit(&s), Z_OK);
    QByteArray out;
    char chunk[65536];
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    s.avail_in = uInt(in.size());
    int result = Z_OK;
    while (result == Z_OK) {
        s.next_out = reinterpret_cast<Bytef *>(chunk);
        s.avail_out = sizeof chunk;
        result = inflate(&s, Z_NO_FLUSH);
        out.append(chunk, int(sizeof chunk - s.avail_out));
    }
    EXPECT_EQ(result, Z_STREAM_END); // bytes after the stream's end (a line end) are left
    inflateEnd(&s);
    return out;
}

// Content like a page of QR codes: many short fills.
QByteArray rectangleText()
{
    QByteArray text;
    for (int i = 0; i < 4000; ++i)
        text += QByteArray::number(i * 7 % 33) + ' ' + QByteArray::number(i * 13 % 29) + ' ' +
                QByteArray::number(1 + i % 5) + " 1 re\n";
    return text;
}
} // namespace

TEST(DeflateLevel, DefaultRequestsTakeTheProgramsLevelAndExplicitOnesTheirOwn)
{
    const QByteArray text = rectangleText();
    const QByteArray atDefault = deflated(text, Z_DEFAULT_COMPRESSION, true);
    ASSERT_NE(deflated(text, kDefaultDeflateLevel, false), deflated(text, 6, false)) << "the levels must differ here";
    EXPECT_EQ(atDefault, deflated(text, kDefaultDeflateLevel, false));
    EXPECT_EQ(deflated(text, 6, true), deflated(text, 6, false));
    EXPECT_EQ(deflated(text, 9, true), deflated(text, 9, false));
    EXPECT_EQ(inflated(atDefault), text);
}

TEST(DeflateLevel, QtsPdfPagesAreDeflatedAtTheProgramsLevel)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        QPainter painter(&writer);
        for (int i = 0; i < 3000; ++i)
            painter.fillRect(QRectF(i * 7 % 330, i * 13 % 290, 1 + i % 5, 1), Qt::black);
    }
    const QByteArray pdf = file.data();
    // The largest stream is the page's content.
    QByteArray page;
    static const QRegularExpression streamStart(QStringLiteral("stream\\r?\\n"));
    for (auto it = streamStart.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const auto m = it.next();
        const qsizetype start = m.capturedEnd();
        const qsizetype end = pdf.indexOf("endstream", start);
        const QByteArray body = pdf.mid(start, end - start);
        if (body.size() > page.size())
            page = body;
    }
    ASSERT_GT(page.size(), 1000);
    // The stream's data, then the line end before "endstream".
    const QByteArray expected = deflated(inflated(page), kDefaultDeflateLevel, false);
    EXPECT_TRUE(page.startsWith(expected));
    EXPECT_LE(page.size() - expected.size(), 2);
}
