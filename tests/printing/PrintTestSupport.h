#pragma once
// Designs, data and read-back helpers for the print tests: a label design with a filled
// rectangle and database texts, an in-memory data table, pages drawn into pictures, and
// the words of a written PDF with their places (pdftotext -bbox) and its pages as
// pictures (pdftoppm).
#include "data/table/DataTable.h"
#include "document/CVellixDoc.h"
#include "elements/Shapes.h"
#include "elements/TextElements.h"
#include "printing/PageRoutine.h"
#include "setup/StockCatalogue.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

namespace PrintTest {

// Avery L8658 as the label library gives it (avery-iso-templates.xml, "8658"): 7 x 27 labels
// of 25.4 x 10 mm, x0 5 mm, y0 13 mm, dx 28.5 mm, dy 10.14 mm, on A4.
inline StockItem averyL8658()
{
    StockItem l8658;
    l8658.name = QStringLiteral("Avery L8658: 1.00 x 0.39");
    l8658.width = QStringLiteral("100");
    l8658.height = QStringLiteral("39");
    l8658.exact.labelWidth = 1.0;
    l8658.exact.labelHeight = 10 / 25.4;
    l8658.exact.grids = {{7, 27, 5 / 25.4, 13 / 25.4, 28.5 / 25.4, 10.14 / 25.4}};
    l8658.exact.paperInches = QSizeF(210 / 25.4, 297 / 25.4);
    return l8658;
}
constexpr QRgb kPageColour = 0xFFFFF0C0; // the design's front colour: what a printed cell is filled with
constexpr QRgb kBackColour = 0xFFC0F0FF;
constexpr QRgb kBoxColour = 0xFF2040C0;

// Names "Name", "Street", "City", "Zip"; record i (1-based) holds "N<i>", "S<i>", "C<i>", "Z<i>".
inline DataTable addressTable(int records)
{
    DataTable t;
    t.columnCount = 4;
    t.rows.push_back({QStringLiteral("Name"), QStringLiteral("Street"), QStringLiteral("City"), QStringLiteral("Zip")});
    for (int i = 1; i <= records; ++i)
        t.rows.push_back({QStringLiteral("N%1").arg(i), QStringLiteral("S%1").arg(i), QStringLiteral("C%1").arg(i),
                          QStringLiteral("Z%1").arg(i)});
    return t;
}

inline CDbText *addDbText(CVellixDoc &doc, const QString &columns, QRect r = {10, 10, 240, 40}, int side = 1)
{
    auto text = std::make_unique<CDbText>(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    text->m_columnList = columns;
    text->m_text = QStringLiteral("<<Name>>");
    text->m_side = side;
    return static_cast<CDbText *>(doc.addElement(std::move(text)));
}

inline CText *addText(CVellixDoc &doc, const QString &content, QRect r = {10, 55, 240, 40}, int side = 1)
{
    auto text = std::make_unique<CText>(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    text->m_text = content;
    text->m_side = side;
    return static_cast<CText *>(doc.addElement(std::move(text)));
}

inline CElement *addBox(CVellixDoc &doc, QRect r, int side = 1, QRgb colour = kBoxColour)
{
    auto rect = std::make_unique<CRectangle>(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    rect->m_fillColor = colour;
    rect->m_fillStyle = 1;
    rect->m_lineWidth = 0;
    rect->m_side = side;
    return doc.addElement(std::move(rect));
}

// A 2.62 x 1.00 inch address label design on the front colour, optionally with records.
inline void makeLabel(CVellixDoc &doc, int records = -1)
{
    doc.setPageSize(262, 100);
    doc.setPublicationKind(0);
    doc.setFrontColor(kPageColour);
    doc.setBackColor(kBackColour);
    if (records >= 0)
        doc.setDataSource(QStringLiteral("type=delimitedtext::file=x.csv::delimiter=,::hascolnames=yes"),
                          addressTable(records));
}

// The 10 x 3 sheet of 2.62 x 1.00 inch labels with no margins or gaps: cell (r, c) lies at
// ((c - 1) x 262, (r - 1) x 100).
inline PrintLayout gridLayout(int pages, int startRow = 1, int startColumn = 1, bool twoSided = false)
{
    PrintLayout l;
    l.rows = 10;
    l.columns = 3;
    l.pagesToPrint = pages;
    l.startRow = startRow;
    l.startColumn = startColumn;
    l.twoSided = twoSided;
    return l;
}

// Cell (row, column) of the 2.62 x 1.00 inch address label sheet the catalogue gives for a
// label design of that size (0.19 inch left, 0.50 top, 0.14 between columns), document units:
// exact, 0.19 inch is 19 units.
inline QRect addressCell(int row, int column) { return {19 + (column - 1) * 276, 50 + (row - 1) * 100, 262, 100}; }

// Page `page` drawn at 100 dots an inch (one pixel per document unit) on a letter sheet.
inline QImage drawnPage(PageRoutine &routine, int page, QPointF offsetMm = {})
{
    QImage image(850, 1100, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    PageDevice device;
    device.pagePixels = QSizeF(850, 1100);
    device.offsetMillimetres = offsetMm;
    routine.printPage(painter, page, device);
    painter.end();
    return image;
}

inline bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

struct PdfWord {
    QString text;
    double x, y;          // top-left corner, document units (1/100 inch) from the page's corner
    double right, bottom; // bottom-right corner, the same units
};

// The words of one page of a PDF as pdftotext finds them: text the PDF holds as text.
inline std::vector<PdfWord> pdfWords(const QString &pdf, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        auto units = [&](int i) { return m.captured(i).toDouble() * 100 / 72; };
        words.push_back({m.captured(5), units(1), units(2), units(3), units(4)});
    }
    return words;
}

inline QStringList wordTexts(const std::vector<PdfWord> &words)
{
    QStringList out;
    for (const PdfWord &w : words)
        out << w.text;
    return out;
}

// What pdfinfo says of a PDF.
inline QString pdfInfo(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPageCount(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(pdfInfo(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// One page of a PDF rasterised at `dpi`.
inline QImage pdfPage(const QString &pdf, int page, int dpi, const QTemporaryDir &dir)
{
    const QString base = dir.filePath(QStringLiteral("page%1").arg(page));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                                   QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                   QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}
} // namespace PrintTest

#include <QPdfWriter>
#include <functional>

namespace PrintTest {
// What a job written by printPdf gave: the pages drawn and the cells with bad data.
struct PrintedJob {
    int pages = 0;
    int badCells = 0;
};

// The pages of a job written into a letter-size PDF through the page routine, set up first by
// `setUp` when given.
inline PrintedJob printPdf(CVellixDoc &doc, const PrintLayout &layout, const QString &path, QPointF offsetMm = {},
                           const std::function<void(PageRoutine &)> &setUp = {})
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    PageRoutine routine(doc, layout);
    if (setUp)
        setUp(routine);
    PrintedJob job;
    job.pages = routine.printPages(painter, writer, 1, layout.pagesToPrint, offsetMm);
    job.badCells = routine.badDataCells();
    return job;
}

// The word of a page nearest to a cell's top-left corner, inside the cell.
inline QStringList wordsInCell(const std::vector<PdfWord> &words, QRect cell)
{
    QStringList out;
    for (const PdfWord &w : words)
        if (cell.contains(QPoint(int(w.x), int(w.y))))
            out << w.text;
    return out;
}
} // namespace PrintTest
