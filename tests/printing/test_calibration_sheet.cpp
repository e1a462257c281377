// The calibration sheet: its 10 mm lines lie 10 mm from the paper's edges (moved by the
// printer offset like every page), measured from the paper, not from the printable area.
#include "printing/CalibrationSheet.h"

#include "PrintTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {
// The sheet at 254 dots an inch: 10 mm is exactly 100 pixels.
QImage calibrationPage(QPointF offsetMm, QPointF unprintableInches = {})
{
    QImage image(2159, 2794, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    PageDevice device;
    device.dotsPerInchX = device.dotsPerInchY = 254;
    device.pagePixels = QSizeF(image.size());
    device.offsetMillimetres = offsetMm;
    device.unprintableInches = unprintableInches;
    PrintLayout layout;
    layout.rows = 2;
    layout.columns = 2;
    layout.leftMargin = 1;
    layout.topMargin = 2;
    CalibrationSheet::draw(painter, device, QSizeF(8.5, 11), layout, 262, 100);
    return image;
}

// The first dark column along row y from the left edge.
int firstDarkColumn(const QImage &image, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 80)
            return x;
    return -1;
}
} // namespace

TEST(PrintCalibrationSheet, TheTenMillimetreLinesAndTheCells)
{
    const QImage plain = calibrationPage({});
    // Row 1500 crosses the vertical 10 mm line and nothing darker to its left.
    EXPECT_NEAR(firstDarkColumn(plain, 1500), 100, 2);
    // A printer whose printable area starts 0.25 inch in draws from there: the line stays on the paper's 10 mm.
    QImage inset(2159 - 64, 2794 - 64, QImage::Format_RGB32);
    {
        inset.fill(Qt::gray);
        QPainter painter(&inset);
        PageDevice device;
        device.dotsPerInchX = device.dotsPerInchY = 254;
        device.pagePixels = QSizeF(inset.size());
        device.unprintableInches = QPointF(0.25, 0.25);
        CalibrationSheet::draw(painter, device, QSizeF(8.5, 11), PrintLayout(), 262, 100);
    }
    EXPECT_NEAR(firstDarkColumn(inset, 1500) + 0.25 * 254, 100, 2);
    // An offset of 1.5 mm moves it by 15 pixels.
    EXPECT_NEAR(firstDarkColumn(calibrationPage({1.5, 0}), 1500), 115, 2);
    // The cells of the layout are outlined (dashed) from the paper's edge: cell (1, 1)'s
    // left edge runs down at 1 inch from 2 inches.
    auto blueAlong = [&](int x) {
        int blue = 0;
        for (int y = 2 * 254 + 5; y < 2 * 254 + 250; ++y)
            blue += qBlue(plain.pixel(x, y)) > 120 && qRed(plain.pixel(x, y)) < 60 ? 1 : 0;
        return blue;
    };
    EXPECT_GT(blueAlong(254), 60);
    EXPECT_EQ(blueAlong(254 + 20), 0);
}

// The lettering read back from PDFs written at two printer resolutions: 9 point instructions
// and 7 point numbers beside the 10 mm lines, the same on paper at both.
TEST(PrintCalibrationSheet, LetteringKeepsItsPointSizeAtEveryResolution)
{
    if (!PrintTest::havePoppler())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    constexpr double ten = 1000 / 25.4; // the 10 mm lines, document units from the paper's edge
    for (const int dpi : {300, 1200}) {
        SCOPED_TRACE(dpi);
        const QString pdf = dir.filePath(QStringLiteral("sheet%1.pdf").arg(dpi));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(dpi);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            CalibrationSheet::draw(painter, pageDeviceOf(writer), QSizeF(8.5, 11), PrintLayout(), 262, 100);
        }
        const std::vector<PrintTest::PdfWord> words = PrintTest::pdfWords(pdf, 1);
        auto points = [](const PrintTest::PdfWord &w) { return (w.bottom - w.y) * 72 / 100; };
        std::vector<PrintTest::PdfWord> first, twenty;
        for (const PrintTest::PdfWord &w : words) {
            if (w.text == QStringLiteral("Printer") && first.empty())
                first.push_back(w);
            if (w.text == QStringLiteral("20"))
                twenty.push_back(w);
        }
        ASSERT_EQ(first.size(), 1u);
        EXPECT_NEAR(first[0].x, ten + 32, 3);
        EXPECT_NEAR(first[0].y, ten + 30, 3);
        EXPECT_NEAR(points(first[0]), 9 * 1.15, 1.5);
        // One "20" under the horizontal line at 20 mm, one right of the vertical line above 20 mm.
        ASSERT_EQ(twenty.size(), 2u);
        std::sort(twenty.begin(), twenty.end(), [](const auto &a, const auto &b) { return a.y < b.y; });
        const PrintTest::PdfWord &below = twenty[0], &beside = twenty[1];
        EXPECT_NEAR(below.x, 2 * ten + 2, 3);
        EXPECT_NEAR(below.y, ten + 9, 3);
        EXPECT_NEAR(beside.x, ten + 11, 3);
        EXPECT_NEAR(beside.bottom, 2 * ten, 3);
        for (const PrintTest::PdfWord &w : twenty)
            EXPECT_NEAR(points(w), 7 * 1.15, 1.5);
        // Nothing runs off the sheet.
        for (const PrintTest::PdfWord &w : words)
            EXPECT_LE(w.right, 850) << w.text.toStdString();
    }
}
