// A PDF print job drawn in parts on several threads and joined: the file holds every page in
// order with the records and counters a serial job gives them, a failure in any part leaves
// the old file, and the joiner writes nothing when a part is not a PDF it can read.
#include "PrintTestSupport.h"

#include "elements/BarcodeEncoder.h"
#include "elements/BarcodeSymbology.h"
#include "elements/CBarcode.h"
#include "platform/FileSizeLimit.h"
#include "platform/IPrompt.h"
#include "platform/SafeFile.h"
#include "printing/PdfJob.h"
#include "printing/PdfJoin.h"
#include "printing/SheetPaper.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace PrintTest;

namespace {
constexpr int kPages = 17;
constexpr int kRecords = 500; // 16 full sheets of 30 and 20 cells on the last

// Names and a counter on every cell, and an EAN-13 that cannot take a name: every cell has
// bad data, so the count shows whether every part's cells were counted.
void makeJob(CVellixDoc &doc)
{
    makeLabel(doc, kRecords);
    addDbText(doc, QStringLiteral("0"), {5, 5, 120, 20});
    addText(doc, QStringLiteral("No. [#num,100,5#]"), {130, 5, 120, 20});
    auto code = std::make_unique<CBarcode>(QPoint(5, 40), QPoint(155, 90));
    code->m_symbology = barcodeSymbologyIndex(QStringLiteral("EAN-13"));
    code->m_columnList = QStringLiteral("0");
    doc.addElement(std::move(code));
}

PdfJob::Request request(const QString &path, int parts)
{
    PdfJob::Request r;
    r.path = path;
    r.pageLayout = SheetPaper::pageLayout(QSizeF(210 / 25.4, 297 / 25.4)); // A4
    r.from = 1;
    r.to = kPages;
    r.parts = parts;
    return r;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PdfJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (!havePoppler())
            GTEST_SKIP() << "pdftotext not installed";
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    RecordingPrompt recorder;
    ScopedPrompt scoped{recorder};
};
} // namespace

TEST_F(PdfJobTest, PartsJoinIntoThePagesOfASerialJobInOrder)
{
    CVellixDoc doc;
    makeJob(doc);
    const PrintLayout layout = gridLayout(kPages);
    const PdfJob::Result serial = PdfJob::print(doc, layout, request(path("serial.pdf"), 1));
    const uint64_t encodingsBefore = barcodeEncodings();
    const PdfJob::Result parts = PdfJob::print(doc, layout, request(path("parts.pdf"), 3));
    ASSERT_TRUE(serial.written && parts.written) << parts.failure.toStdString();
    // Every cell's code is encoded once, though the parts draw the one barcode at once.
    EXPECT_EQ(barcodeEncodings() - encodingsBefore, uint64_t(kRecords));
    EXPECT_EQ(parts.pagesDrawn, kPages);
    EXPECT_EQ(parts.badDataCells, kRecords);
    EXPECT_EQ(serial.badDataCells, kRecords);
    const QString info = pdfInfo(path("parts.pdf"));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+17\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    for (int page = 1; page <= kPages; ++page)
        EXPECT_EQ(wordTexts(pdfWords(path("parts.pdf"), page)), wordTexts(pdfWords(path("serial.pdf"), page)))
            << "page " << page;
    // Parts of 5, 6 and 6 pages: each page's first cell holds its own record and counter.
    for (const int page : {1, 5, 6, 11, 12, 17}) {
        const QStringList words = wordTexts(pdfWords(path("parts.pdf"), page));
        const int first = (page - 1) * 30 + 1;
        ASSERT_GE(words.size(), 3) << page;
        EXPECT_EQ(words.mid(0, 3), (QStringList{QStringLiteral("N%1").arg(first), QStringLiteral("No."),
                                                QString::number(100 + 5 * (first - 1))}))
            << "page " << page;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("parts.pdf"), QStringLiteral("serial.pdf")}))
        << "no part file is left";
}

TEST_F(PdfJobTest, AStopKeepsThePagesInOrderFromTheFirst)
{
    CVellixDoc doc;
    makeJob(doc);
    int told = 0;
    const PdfJob::Result r =
        PdfJob::print(doc, gridLayout(kPages), request(path("stopped.pdf"), 3), [&](int) { return ++told < 4; });
    ASSERT_TRUE(r.written);
    EXPECT_GE(r.pagesDrawn, 1);
    EXPECT_LT(r.pagesDrawn, kPages);
    ASSERT_EQ(pdfPageCount(path("stopped.pdf")), r.pagesDrawn);
    for (int page = 1; page <= r.pagesDrawn; ++page)
        EXPECT_EQ(wordTexts(pdfWords(path("stopped.pdf"), page)).value(0),
                  QStringLiteral("N%1").arg((page - 1) * 30 + 1));
}

TEST_F(PdfJobTest, AFailedWriteInAnyPartOrTheJoinLeavesTheOldFile)
{
    CVellixDoc doc;
    makeJob(doc);
    const PdfJob::Result probe = PdfJob::print(doc, gridLayout(kPages), request(path("probe.pdf"), 3));
    ASSERT_TRUE(probe.written);
    const qint64 whole = QFileInfo(path("probe.pdf")).size();
    ASSERT_TRUE(QFile::remove(path("probe.pdf")));
    const QString target = dir.filePath(QStringLiteral("old/good.pdf"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("old"))));
    const QByteArray good("%PDF-1.4 the old file\n");
    // 64 bytes: no part gets far; two thirds of the file: every part is written, the join is not.
    for (const qint64 limit : {qint64(64), whole * 2 / 3}) {
        ASSERT_EQ(SafeFile::writeAll(target, good), 0);
        recorder.clear();
        PdfJob::Result r;
        {
            const FileSizeLimit full{rlim_t(limit)};
            r = PdfJob::print(doc, gridLayout(kPages), request(target, 3));
        }
        EXPECT_FALSE(r.written) << limit;
        EXPECT_EQ(r.failure, QStringLiteral("An attempt was made to access %1 past its end.").arg(target)) << limit;
        EXPECT_EQ(readAll(target), good) << limit;
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("old"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("good.pdf")})
            << limit << ": nothing left beside the old file";
    }
}

namespace {
// A PDF of Qt's writer with one word a page.
QByteArray qtPdf(const QStringList &words)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
        for (int i = 0; i < words.size(); ++i) {
            if (i > 0)
                writer.newPage();
            painter.drawText(QPointF(500, 1500), words[i]);
            painter.fillRect(QRectF(500, 2000, 300 + 100 * i, 300), QColor(200, 20, 20));
        }
    }
    return buffer.data();
}
} // namespace

TEST_F(PdfJobTest, TheJoinerCopiesEveryPageAndRefusesWhatItCannotRead)
{
    const QByteArray first = qtPdf({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    const QByteArray second = qtPdf({QStringLiteral("Gamma"), QStringLiteral("Delta"), QStringLiteral("Epsilon")});
    ASSERT_EQ(SafeFile::writeAll(path("a.pdf"), first), 0);
    ASSERT_EQ(SafeFile::writeAll(path("b.pdf"), second), 0);
    QBuffer joined;
    joined.open(QIODevice::WriteOnly);
    QString why;
    ASSERT_TRUE(PdfJoin::join({path("a.pdf"), path("b.pdf")}, joined, &why)) << why.toStdString();
    ASSERT_EQ(SafeFile::writeAll(path("joined.pdf"), joined.data()), 0);
    EXPECT_TRUE(pdfInfo(path("joined.pdf")).contains(QStringLiteral("(A5)")));
    const QStringList expected{"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};
    ASSERT_EQ(pdfPageCount(path("joined.pdf")), 5);
    for (int page = 1; page <= 5; ++page)
        EXPECT_EQ(wordTexts(pdfWords(path("joined.pdf"), page)), QStringList{expected[page - 1]});

    const qsizetype xref = first.lastIndexOf("startxref");
    // Object 4 of the table (the table's entries are 20 bytes from the line after "xref\n0 N")
    // marked free while the page's resources still name it.
    QByteArray freed(first);
    const qsizetype entries = freed.indexOf('\n', freed.lastIndexOf("\nxref\n") + 6) + 1;
    freed[entries + 4 * 20 + 17] = 'f';
    const struct {
        const char *what;
        QByteArray bytes;
    } broken[] = {
        {"not a PDF", QByteArray("hello, world\n")},
        {"cut short", first.left(first.size() / 2)},
        {"a wrong cross-reference offset", first.left(xref) + "startxref\n12\n%%EOF\n"},
        {"a stream longer than its length", QByteArray(first).replace("endstream", "endstreax")},
        {"an updated file", QByteArray(first).replace("/Root", "/Prev 9 0 R\n/Root")},
        {"a reference to a missing object", freed},
    };
    for (const auto &b : broken) {
        ASSERT_EQ(SafeFile::writeAll(path("broken.pdf"), b.bytes), 0);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        why.clear();
        EXPECT_FALSE(PdfJoin::join({path("a.pdf"), path("broken.pdf")}, out, &why)) << b.what;
        EXPECT_TRUE(out.data().isEmpty()) << b.what << ": nothing written";
        EXPECT_TRUE(why.startsWith(path("broken.pdf"))) << b.what << ": " << why.toStdString();
    }
}
