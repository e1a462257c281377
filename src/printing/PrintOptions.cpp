#include "printing/PrintOptions.h"

#include "document/CVellixDoc.h"
#include "setup/StockCatalogue.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdint>

const QString PrintOptions::kCustomSheet = QStringLiteral("Custom - Specify your own sheet size");

namespace {
QString twoDecimals(double value) { return QString::asprintf("%2.2f", value); }
int countIndex(int count) { return std::clamp(count - 1, 0, PrintOptions::kMaxCount - 1); }
} // namespace

double PrintOptions::readReal(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0.0;
    // Held within what a sheet can measure, so the conversions to units stay defined.
    const double value = m.captured(0).trimmed().toDouble();
    return std::isfinite(value) ? std::clamp(value, -1e6, 1e6) : 0.0;
}

int PrintOptions::readInt(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d+"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const QString digits = m.captured(0).trimmed();
    const long long v = digits.toLongLong(&ok);
    if (!ok) // more digits than any count: as large as a count gets
        return digits.startsWith(QLatin1Char('-')) ? INT32_MIN : INT32_MAX;
    return int(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

QStringList PrintOptions::sheetEntries()
{
    QStringList entries{kCustomSheet};
    for (const StockItem &paper : StockCatalogue::shared().papers())
        entries << paper.name;
    return entries;
}

PrintOptions::PrintOptions(const Input &in)
    : cropMarks(in.layout.cropMarks), cornerMarks(in.layout.cornerMarks), m_sheetWidth(in.sheetWidth),
      m_sheetHeight(in.sheetHeight), m_sides(sidesPerSheet(in.layout.twoSided)), m_totalRows(in.totalRows)
{
    int rows = in.layout.rows, columns = in.layout.columns;
    float rowGap = in.layout.rowGap, columnGap = in.layout.columnGap;
    float top = in.layout.topMargin, left = in.layout.leftMargin;
    QString caption =
        twoDecimals(in.designWidth / 100.0) + QStringLiteral(" x ") + twoDecimals(in.designHeight / 100.0);

    if (StockCatalogue::kindHasSheetLayout(in.publicationKind)) {
        if (const StockItem *stock =
                StockCatalogue::shared().findLayout(in.publicationKind, in.designWidth, in.designHeight)) {
            if (in.layout.rows == 0) {
                rows = stock->rowCount();
                columns = stock->columnCount();
                rowGap = stock->rowGapInches();
                columnGap = stock->columnGapInches();
                top = stock->topInches();
                left = stock->leftInches();
            }
            caption = stock->sizeCaption();
        }
    } else {
        rows = columns = 1;
        rowGap = columnGap = top = left = 0;
    }
    if (!caption.contains(QLatin1Char('-')))
        caption += QStringLiteral(" inch");
    designSizeText = QStringLiteral("Your design size is: ") + caption;

    if (rows * columns == 0)
        rows = columns = 1;
    rowsIndex = countIndex(rows);
    columnsIndex = countIndex(columns);
    rowGapText = twoDecimals(rowGap);
    columnGapText = twoDecimals(columnGap);
    topMarginText = twoDecimals(top);
    leftMarginText = twoDecimals(left);
    startRowText = QString::number(in.layout.startRow);
    startColumnText = QString::number(in.layout.startColumn);
    pagesText = QString::number(in.layout.pagesToPrint);

    sheetIndex = 0;
    widthText = twoDecimals(m_sheetWidth / 100.0);
    heightText = twoDecimals(m_sheetHeight / 100.0);

    if (!hasLinkedText()) {
        noteText =
            QStringLiteral("Note: There is no database-linked text in your design. So all printing will be identical.");
    } else {
        // The first figure leaves out the cells skipped by the start cell; later ones count them.
        m_sheets = initialEstimateSheets(records(), this->rows(), this->columns(), m_sides);
        pagesText = QString::number(m_sheets);
        pagesChanged();
        noteText = estimateNote();
    }

    // Envelopes, postcards and the paper kinds print on a sheet the size of the design.
    if (in.publicationKind >= 2 && in.publicationKind <= 6) {
        widthText = twoDecimals(in.designWidth / 100.0);
        heightText = twoDecimals(in.designHeight / 100.0);
        readSheetBoxes();
    }
}

QString PrintOptions::estimateNote() const
{
    return QString::asprintf("NOTE: With current print options and %d rows and %d columns on one sheet, you need %d "
                             "sheets to print all your records.[Total records = %d]",
                             rows(), columns(), m_sheets, records());
}

void PrintOptions::readSheetBoxes()
{
    m_sheetWidth = int(readReal(widthText) * 100);
    m_sheetHeight = int(readReal(heightText) * 100);
}

void PrintOptions::selectSheet(int index)
{
    const auto &papers = StockCatalogue::shared().papers();
    if (index <= 0 || index > int(papers.size())) {
        sheetIndex = 0;
        readSheetBoxes();
        return;
    }
    sheetIndex = index;
    m_sheetWidth = papers[size_t(index - 1)].widthUnits();
    m_sheetHeight = papers[size_t(index - 1)].heightUnits();
}

void PrintOptions::sheetBoxLeft() { readSheetBoxes(); }

void PrintOptions::selectRows(int index)
{
    rowsIndex = std::clamp(index, 0, kMaxCount - 1);
    recomputeEstimate();
}

void PrintOptions::selectColumns(int index)
{
    columnsIndex = std::clamp(index, 0, kMaxCount - 1);
    recomputeEstimate();
}

void PrintOptions::rowGapLeft()
{
    const double v = readReal(rowGapText);
    if (v <= 0)
        rowGapText = QStringLiteral("0");
    else if (v > 15)
        rowGapText = QStringLiteral("15");
}

void PrintOptions::columnGapLeft()
{
    const double v = readReal(columnGapText);
    if (v <= 0)
        columnGapText = QStringLiteral("0");
    else if (v > 15)
        columnGapText = QStringLiteral("15");
}

void PrintOptions::leftMarginLeft()
{
    const double v = readReal(leftMarginText);
    if (v < -2 || v > 15)
        leftMarginText = QStringLiteral("0.25");
}

void PrintOptions::topMarginLeft()
{
    const double v = readReal(topMarginText);
    if (v < -2 || v > 15)
        topMarginText = QStringLiteral("0.07");
}

void PrintOptions::startRowChanged()
{
    const int v = readInt(startRowText);
    if (v <= 0)
        startRowText = QStringLiteral("1");
    else if (v > rows())
        startRowText = QString::number(rows());
    recomputeEstimate();
}

void PrintOptions::startColumnChanged()
{
    const int v = readInt(startColumnText);
    if (v <= 0)
        startColumnText = QStringLiteral("1");
    else if (v > columns())
        startColumnText = QString::number(columns());
    recomputeEstimate();
}

void PrintOptions::pagesChanged()
{
    const int v = readInt(pagesText);
    if (v <= 0)
        pagesText = QStringLiteral("1");
    else if (hasLinkedText() && m_sheets >= 1 && v > m_sheets)
        pagesText = QString::number(m_sheets);
}

void PrintOptions::recomputeEstimate()
{
    if (!hasLinkedText())
        return;
    m_sheets = estimateSheets(records(), rows(), columns(), std::max(1, readInt(startRowText)),
                              std::max(1, readInt(startColumnText)), m_sides);
    pagesText = QString::number(m_sheets);
    pagesChanged();
    noteText = estimateNote();
}

QString PrintOptions::estimateMessage()
{
    if (!hasLinkedText())
        return QStringLiteral("If you have database-linked-text you can click this \nbutton to estimate the total "
                              "number of sheets needed \nto print all your records!");
    recomputeEstimate();
    return QString::asprintf("You have a total of %d records linked to this print job.\n\nWith the current print "
                             "options you selected you need \n%d sheets to print all your records!",
                             records(), m_sheets);
}

std::optional<QString> PrintOptions::confirmProblem() const
{
    const int startRow = readInt(startRowText), startColumn = readInt(startColumnText);
    if (rows() < startRow)
        return QStringLiteral("You have chosen:\n\tNo. Of Rows = ") + QString::number(rows()) +
               QStringLiteral("\n\tStart Printing From Row = ") + QString::number(startRow) +
               QStringLiteral("\n\nStart Printing From Row number cannot exceed total No. Rows\non a sheet. Please "
                              "correct Start Printing From Row number!");
    if (columns() < startColumn)
        return QStringLiteral("You have chosen:\n\tNo. Of Columns = ") + QString::number(columns()) +
               QStringLiteral("\n\tStart Printing From Col = ") + QString::number(startColumn) +
               QStringLiteral("\n\nStart Printing From Column number cannot exceed total No. Cloumns\non a sheet. "
                              "Please correct Start Printing From Column number!");
    return std::nullopt;
}

void PrintOptions::applyTo(PrintLayout &layout) const
{
    layout.pagesToPrint = std::max(1, readInt(pagesText));
    layout.rows = rows();
    layout.columns = columns();
    layout.startRow = std::max(1, readInt(startRowText));
    layout.startColumn = std::max(1, readInt(startColumnText));
    layout.rowGap = float(readReal(rowGapText));
    layout.columnGap = float(readReal(columnGapText));
    layout.topMargin = float(readReal(topMarginText));
    layout.leftMargin = float(readReal(leftMarginText));
    layout.cropMarks = cropMarks;
    layout.cornerMarks = cornerMarks;
}

PrintOptions::Input PrintOptions::inputFor(const CVellixDoc &doc, PrintLayout layout, bool twoSided, bool hasLinkedText)
{
    Input in;
    in.layout = layout;
    in.layout.twoSided = twoSided;
    in.layout.hasLinkedText = hasLinkedText;
    in.layout.pagesToPrint = sidesPerSheet(twoSided);
    in.sheetWidth = doc.sheetWidth();
    in.sheetHeight = doc.sheetHeight();
    in.publicationKind = doc.publicationKind();
    in.designWidth = doc.pageWidth();
    in.designHeight = doc.pageHeight();
    in.totalRows = hasLinkedText ? doc.dataRowCount() : -1;
    return in;
}
