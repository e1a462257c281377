// Barcodes encoded ahead on worker threads: a job that encodes the next page's codes while it
// draws a page writes the same PDF as one that encodes each code as it is drawn, encodes no
// more often, and holds no encodings past the page they were asked for.
#include "PrintTestSupport.h"

#include "elements/BarcodeAhead.h"
#include "elements/BarcodeSymbology.h"
#include "elements/CBarcode.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace PrintTest;

namespace {
int symbology(const char *name) { return barcodeSymbologyIndex(QString::fromLatin1(name)); }

CBarcode *addCode(CVellixDoc &doc, const char *kind, const QString &data, const QString &columns, QRect r, int side = 1)
{
    auto b = std::make_unique<CBarcode>(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    b->m_symbology = symbology(kind);
    b->m_text = data;
    b->m_columnList = columns;
    b->m_side = side;
    return static_cast<CBarcode *>(doc.addElement(std::move(b)));
}

// 75 records over three pages: runs of one value, a value the EAN-13 cannot take every
// seventh record (the others cycle through four values), an empty cell every eleventh, a counter, and a code that never changes.
void makeJob(CVellixDoc &doc)
{
    makeLabel(doc);
    DataTable t;
    t.columnCount = 2;
    t.rows.push_back({QStringLiteral("Url"), QStringLiteral("Ean")});
    for (int i = 1; i <= 75; ++i)
        t.rows.push_back({i % 11 == 0 ? QString() : QStringLiteral("https://example.com/p/%1").arg(i / 3),
                          i % 7 == 0 ? QStringLiteral("ABC") : QStringLiteral("4006381333%1").arg(i % 4 + 10)});
    doc.setDataSource(QStringLiteral("type=delimitedtext::file=x.csv::delimiter=,::hascolnames=yes"), t);
    addDbText(doc, QStringLiteral("0"), {5, 5, 150, 20});
    addCode(doc, "QR Code", QString(), QStringLiteral("0"), {170, 5, 85, 85});
    addCode(doc, "EAN-13", QString(), QStringLiteral("1"), {5, 30, 150, 30});
    addCode(doc, "Code 128", QStringLiteral("BOX-[#num,100,10#]"), QString(), {5, 65, 150, 30});
    addCode(doc, "Data Matrix", QStringLiteral("fixed"), QString(), {130, 65, 30, 30});
}

struct Job {
    QByteArray pdf;
    int badCells = 0;
    uint64_t encodings = 0;
};

// The job printed with `threads` encoding ahead (0: none), the PDF without its date.
Job printJob(int threads, const QTemporaryDir &dir)
{
    CVellixDoc doc;
    makeJob(doc);
    const PrintLayout layout = gridLayout(3);
    const QString path = dir.filePath(QStringLiteral("job%1.pdf").arg(threads));
    Job job;
    const uint64_t before = barcodeEncodings();
    const PrintedJob printed =
        printPdf(doc, layout, path, {}, [threads](PageRoutine &r) { r.setEncodeAheadThreads(threads); });
    EXPECT_EQ(printed.pages, 3);
    job.badCells = printed.badCells;
    job.encodings = barcodeEncodings() - before;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QByteArray &line : f.readAll().split('\n'))
        if (!line.contains("/CreationDate"))
            job.pdf += line + '\n';
    return job;
}
} // namespace

TEST(BarcodeAheadJob, WritesTheSamePdfAsEncodingWhileDrawing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Job serial = printJob(0, dir);
    ASSERT_GT(serial.pdf.size(), 10000);
    EXPECT_EQ(serial.badCells, 10) << "records 7, 14 ... 70";
    for (int threads : {1, 4}) {
        const Job ahead = printJob(threads, dir);
        EXPECT_TRUE(ahead.pdf == serial.pdf) << threads << " threads";
        EXPECT_EQ(ahead.badCells, serial.badCells);
        // A value is still encoded once for a run of cells; one asked for twice in a page
        // (the EAN-13 repeats every fourth record) is encoded once for both.
        EXPECT_LE(ahead.encodings, serial.encodings);
    }
}

TEST(BarcodeAhead, EachRequestIsTakenOnceAndWhatIsNotTakenIsDropped)
{
    BarcodeAhead ahead(2);
    const int qr = symbology("QR Code");
    ahead.request(qr, QStringLiteral("A"), true, 1);
    ahead.request(qr, QStringLiteral("A"), true, 1); // a second cell with the same value
    ahead.request(qr, QStringLiteral("B"), true, 1);
    ahead.request(qr, QStringLiteral("C"), true, 2);
    EXPECT_EQ(ahead.pending(), 3u);

    const EncodedBarcodePtr a = ahead.take(qr, QStringLiteral("A"), true);
    ASSERT_TRUE(a);
    EXPECT_EQ(ahead.take(qr, QStringLiteral("A"), true), a);
    EXPECT_FALSE(ahead.take(qr, QStringLiteral("A"), true)) << "asked for twice, taken twice";
    EXPECT_FALSE(ahead.take(qr, QStringLiteral("B"), false)) << "another text setting is another value";
    const EncodedBarcodePtr serial = encodeBarcode(qr, QStringLiteral("A"), true);
    EXPECT_EQ(a->rects, serial->rects);
    EXPECT_EQ(a->size, serial->size);

    ahead.dropUpTo(1);
    EXPECT_EQ(ahead.pending(), 1u) << "B was asked for page 1 and never drawn";
    EXPECT_FALSE(ahead.take(qr, QStringLiteral("B"), true));
    const EncodedBarcodePtr c = ahead.take(qr, QStringLiteral("C"), true);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->ok());
    EXPECT_EQ(ahead.pending(), 0u);
}
