/*
 * Holds the state behind the print options as box texts and list positions, and turns it into a
 * PrintLayout. inputFor gathers the design's facts, the constructor fills the boxes from them, the
 * change handlers correct a box and renew the sheet estimate, and applyTo reads the boxes back.
 * The texts are the source of the lengths, so a value is parsed again whenever it is needed. The
 * stock's exact grids are kept beside the texts with a snapshot of how they were shown, and
 * comparing the two tells which values the user has changed.
 */
#include "printing/PrintOptions.h"

#include "document/CVellixDoc.h"
#include "printing/SheetPaper.h"
#include "setup/DesignStock.h"
#include "setup/StockCatalogue.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdint>

const QString PrintOptions::kCustomSheet = QStringLiteral("Custom - Specify your own sheet size");

namespace {
QString twoDecimals(double value) { return QString::asprintf("%2.2f", value); }
// Turns a count into a list position within the list: 0 gives 0, 4 gives 3 and 120 gives 98.
int countIndex(int count) { return std::clamp(count - 1, 0, PrintOptions::kMaxCount - 1); }
} // namespace

// Only the start of the text has to be a number, so "0.5abc" reads as 0.5. An exponent too large
// for a double gives 0, not the limit.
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
    // Values that fit 64 bits but not 32 are limited here, so the cast to int can't wrap.
    return int(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// The number and the unit are matched separately, both from the start of the text. "7.2 mm" gives
// 7.2 / 25.4, about 0.283; a missing or unknown unit means inches.
double PrintOptions::readInches(const QString &text)
{
    static const QRegularExpression unit(
        QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*(mm|cm|pt|in|\")?"),
        QRegularExpression::CaseInsensitiveOption);
    const double value = readReal(text);
    const QString u = unit.match(text).captured(3).toLower();
    if (u == QLatin1String("mm"))
        return value / 25.4;
    if (u == QLatin1String("cm"))
        return value / 2.54;
    if (u == QLatin1String("pt"))
        return value / 72.0;
    return value;
}

QString PrintOptions::inchesText(double inches)
{
    // Rounding to whole thousandths first makes the test for a third decimal exact: 0.28346
    // becomes 283 and shows "0.283", while 0.5 becomes 500 and shows "0.50".
    const double thousandths = std::round(inches * 1000.0);
    if (std::fmod(thousandths, 10.0) == 0.0)
        return twoDecimals(thousandths / 1000.0);
    return QString::asprintf("%.3f", thousandths / 1000.0);
}

// The order is what selectSheet counts on: entry 0 is the custom size and entry i is paper i - 1.
QStringList PrintOptions::sheetEntries()
{
    QStringList entries{kCustomSheet};
    for (const StockItem &paper : StockCatalogue::shared().papers())
        entries << paper.name;
    return entries;
}

// The order of the steps matters: the box texts come before the snapshot of them, and the snapshot
// before the first estimate, because cellsPerSheet compares the current counts with it.
PrintOptions::PrintOptions(const Input &in)
    : cropMarks(in.layout.cropMarks), cornerMarks(in.layout.cornerMarks), m_sheetWidth(in.sheetWidth),
      m_sheetHeight(in.sheetHeight), m_sides(sidesPerSheet(in.layout.twoSided)), m_totalRows(in.totalRows),
      m_designWidth(in.designWidth), m_designHeight(in.designHeight)
{
    int rows = in.layout.rows, columns = in.layout.columns;
    double rowGap = in.layout.rowGap, columnGap = in.layout.columnGap;
    double top = in.layout.topMargin, left = in.layout.leftMargin;
    QString caption =
        twoDecimals(in.designWidth / 100.0) + QStringLiteral(" x ") + twoDecimals(in.designHeight / 100.0);

    if (StockCatalogue::kindHasSheetLayout(in.publicationKind)) {
        // The design's own product goes first, then a catalogue layout that fits its kind and
        // size. With neither, the values of the incoming layout are shown as they are.
        const StockItem *stock =
            in.stock ? &*in.stock
                     : StockCatalogue::shared().findLayout(in.publicationKind, in.designWidth, in.designHeight);
        if (stock) {
            // Only a layout without chosen rows takes the stock's values; one confirmed earlier
            // keeps its own, and the stock then supplies just the name and caption.
            if (in.layout.rows == 0) {
                // The stock's own grids; the first grid shown as gaps and margins, the gaps
                // measured from the design's size so that typed changes keep its pitch.
                const StockGeometry exact = DesignStock::printable(stock->geometry());
                gridCounts(exact.grids, rows, columns);
                const StockGrid &g = exact.grids.front();
                left = g.x0;
                top = g.y0;
                // A pitch of 2.75 inches and a design 262 units wide show a gap of 0.13. A single
                // column has no neighbour to measure to, and a pitch smaller than the design shows
                // 0.
                columnGap = g.columns > 1 ? std::max(0.0, g.dx - in.designWidth / 100.0) : 0.0;
                rowGap = g.rows > 1 ? std::max(0.0, g.dy - in.designHeight / 100.0) : 0.0;
                m_exact = exact;
            }
            stockName = stock->name;
            caption = stock->sizeCaption();
        }
        // These grids already contain the margins and gaps confirmed last time, and the boxes show
        // those same values, so leaving the boxes alone gives the same grids again.
        if (!m_exact && !in.layout.grids.empty()) { // the stock's grids confirmed before
            m_exact = StockGeometry();
            m_exact->grids = in.layout.grids;
            m_exact->paperInches = in.layout.paperInches;
        }
    } else {
        // Kinds without a sheet layout print one copy per sheet from the top-left corner, whatever
        // the layout held.
        rows = columns = 1;
        rowGap = columnGap = top = left = 0;
    }
    if (!caption.contains(QLatin1Char('-')))
        caption += QStringLiteral(" inch");
    designSizeText = QStringLiteral("Your design size is: ") + caption;

    // If either count is 0 both become 1, since one count alone describes no grid.
    if (rows * columns == 0)
        rows = columns = 1;
    rowsIndex = countIndex(rows);
    columnsIndex = countIndex(columns);
    rowGapText = inchesText(rowGap);
    columnGapText = inchesText(columnGap);
    topMarginText = inchesText(top);
    leftMarginText = inchesText(left);
    // Must follow the texts and list positions above: stockGrids takes a box that differs from
    // this snapshot as typed over.
    m_exactShown = shown();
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
        m_sheets = initialEstimateSheets(records(), cellsPerSheet(), m_sides);
        pagesText = QString::number(m_sheets);
        // Needs m_sheets set, as that is its upper limit. With 0 records the estimate is 0 and
        // this turns the pages text into "1".
        pagesChanged();
        noteText = estimateNote();
    }

    // Envelopes, postcards and the paper kinds print on a sheet the size of the design.
    if (in.publicationKind >= 2 && in.publicationKind <= 6) {
        widthText = twoDecimals(in.designWidth / 100.0);
        heightText = twoDecimals(in.designHeight / 100.0);
        // Brings the sheet size in units in line with the texts just replaced; applyTo takes the
        // paper from the units, not from the texts.
        readSheetBoxes();
    }
}

QString PrintOptions::estimateNote() const
{
    return QString::asprintf("NOTE: With current print options and %d rows and %d columns on one sheet, you need %d "
                             "sheets to print all your records.[Total records = %d]",
                             rows(), columns(), m_sheets, records());
}

// Rounds instead of cutting off, because 4.35 * 100 falls just below 435 in binary and would lose
// a unit. The limit in readReal keeps the product within an int.
void PrintOptions::readSheetBoxes()
{
    m_sheetWidth = int(std::lround(readInches(widthText) * 100));
    m_sheetHeight = int(std::lround(readInches(heightText) * 100));
}

// Choosing a paper leaves the width and height texts untouched, so going back to the custom entry
// restores the size typed there. An index outside the list counts as custom.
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

// The start row text is not adjusted when the count shrinks; confirmProblem reports a start row
// that no longer fits.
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

// The text is replaced only when out of range, so "7.2 mm" stays as typed. Unreadable text reads
// as 0 and becomes "0". The estimate is left alone because gaps don't change the number of cells.
void PrintOptions::rowGapLeft()
{
    const double v = readInches(rowGapText);
    if (v <= 0)
        rowGapText = QStringLiteral("0");
    else if (v > 15)
        rowGapText = QStringLiteral("15");
}

void PrintOptions::columnGapLeft()
{
    const double v = readInches(columnGapText);
    if (v <= 0)
        columnGapText = QStringLiteral("0");
    else if (v > 15)
        columnGapText = QStringLiteral("15");
}

// Unlike a gap, a margin may be negative, down to -2 inches. Unreadable text reads as 0, which is
// in range, so it stays in the box and counts as 0.
void PrintOptions::leftMarginLeft()
{
    const double v = readInches(leftMarginText);
    if (v < -2 || v > 15)
        leftMarginText = QStringLiteral("0.25");
}

void PrintOptions::topMarginLeft()
{
    const double v = readInches(topMarginText);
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

// The upper limit applies only with linked text and an estimate of at least 1; identical copies
// can be printed in any number.
void PrintOptions::pagesChanged()
{
    const int v = readInt(pagesText);
    if (v <= 0)
        pagesText = QStringLiteral("1");
    else if (hasLinkedText() && m_sheets >= 1 && v > m_sheets)
        pagesText = QString::number(m_sheets);
}

// Replaces the pages text with the new estimate, so a page count typed before is lost when rows,
// columns or the start cell change.
void PrintOptions::recomputeEstimate()
{
    if (!hasLinkedText())
        return;
    // The start cell as a 0-based index: row 2, column 3 of 3 columns gives 1 * 3 + 3 - 1 = 5
    // skipped cells.
    const int start = (std::max(1, readInt(startRowText)) - 1) * columns() + std::max(1, readInt(startColumnText)) - 1;
    m_sheets = estimateSheets(records(), cellsPerSheet(), start, m_sides);
    pagesText = QString::number(m_sheets);
    pagesChanged();
    noteText = estimateNote();
}

QString PrintOptions::estimateMessage()
{
    if (!hasLinkedText())
        return QStringLiteral("If you have database-linked-text you can click this \nbutton to estimate the total "
                              "number of sheets needed \nto print all your records!");
    // Also renews the pages text and the note, so the message agrees with the boxes.
    recomputeEstimate();
    return QString::asprintf("You have a total of %d records linked to this print job.\n\nWith the current print "
                             "options you selected you need \n%d sheets to print all your records!",
                             records(), m_sheets);
}

// Checks only the upper bounds, rows before columns, so one problem is reported at a time. Start
// values below 1 pass here and are raised to 1 by applyTo.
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

PrintOptions::Shown PrintOptions::shown() const
{
    return {rowsIndex, columnsIndex, rowGapText, columnGapText, topMarginText, leftMarginText};
}

// Gaps and margins are left out on purpose: stockGrids works those changes into the exact grids.
// Setting the counts back to the stock's brings its grids back too.
bool PrintOptions::usesStockGrids() const
{
    return m_exact && rowsIndex == m_exactShown.rowsIndex && columnsIndex == m_exactShown.columnsIndex;
}

int PrintOptions::cellsPerSheet() const { return usesStockGrids() ? m_exact->cellCount() : rows() * columns(); }

// Call only when usesStockGrids() is true: m_exact must be set and hold at least one grid.
std::vector<StockGrid> PrintOptions::stockGrids() const
{
    // A margin typed over the stock's moves every grid by the difference; a gap typed over it
    // gives every grid the pitch of the design's size and that gap. What was left as shown
    // stays exactly the stock's.
    std::vector<StockGrid> grids = m_exact->grids;
    // A copy, because the loop changes the first grid too; through a reference, the grids after it
    // would be moved by a difference of 0.
    const StockGrid first = grids.front();
    for (StockGrid &g : grids) {
        // With the first grid at 0.19 and 0.25 typed, all grids move by 0.06 and keep their
        // distance from each other.
        if (leftMarginText != m_exactShown.left)
            g.x0 += readInches(leftMarginText) - first.x0;
        if (topMarginText != m_exactShown.top)
            g.y0 += readInches(topMarginText) - first.y0;
        if (columnGapText != m_exactShown.columnGap)
            g.dx = m_designWidth / 100.0 + readInches(columnGapText);
        if (rowGapText != m_exactShown.rowGap)
            g.dy = m_designHeight / 100.0 + readInches(rowGapText);
    }
    return grids;
}

// Leaves twoSided and hasLinkedText as they are in the layout, since no box stands for them.
void PrintOptions::applyTo(PrintLayout &layout) const
{
    layout.pagesToPrint = std::max(1, readInt(pagesText));
    layout.rows = rows();
    layout.columns = columns();
    layout.startRow = std::max(1, readInt(startRowText));
    layout.startColumn = std::max(1, readInt(startColumnText));
    layout.rowGap = readInches(rowGapText);
    layout.columnGap = readInches(columnGapText);
    layout.topMargin = readInches(topMarginText);
    layout.leftMargin = readInches(leftMarginText);
    layout.cropMarks = cropMarks;
    layout.cornerMarks = cornerMarks;
    // Old grids must go first: layoutGrids prefers any grids it finds to the rows, columns,
    // margins and gaps set above.
    layout.grids.clear();
    layout.paperInches = SheetPaper::inchesOfUnits(m_sheetWidth, m_sheetHeight);
    if (usesStockGrids()) {
        layout.grids = stockGrids();
        // The stock's paper exactly, while the sheet is still that paper.
        const QSizeF paper = m_exact->paperInches;
        // Compared in whole units, as the sheet size is kept: a paper 8.2677 inches wide matches
        // 827 units, and its exact width is used instead of the rounded one.
        if (!paper.isEmpty() && std::lround(paper.width() * 100) == m_sheetWidth &&
            std::lround(paper.height() * 100) == m_sheetHeight)
            layout.paperInches = paper;
    }
}

// The layout is taken by value, so the caller's copy stays unchanged. The pages restart at one
// sheet's worth, 1 or 2.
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
    // -1 is the mark for no linked text that hasLinkedText() tests; a table with only its name row
    // gives 1 and so 0 records.
    in.totalRows = hasLinkedText ? doc.dataRowCount() : -1;
    if (const StockItem *stock = DesignStock::find(StockCatalogue::shared(), doc))
        in.stock = *stock;
    return in;
}
