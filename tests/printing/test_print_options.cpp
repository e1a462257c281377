// What Print Options fills in, estimates, corrects and refuses, and the checks and
// messages of the Print and Print Preview commands.
#include "PrintTestSupport.h"
#include "platform/IPrompt.h"
#include "printing/PrintChecks.h"
#include "printing/PrintOptions.h"
#include "setup/StockCatalogue.h"

#include <gtest/gtest.h>

namespace {
// Exercises PrintOptions and PrintChecks without any widgets. For PrintOptions, an Input with the
// design size in hundredths of an inch and a row count goes to the constructor, which fills the
// text fields. A test then overwrites a field as a user would and calls the matching handler,
// which corrects the text or renews the estimate; confirmProblem() looks for conflicts and
// applyTo() writes the layout. Assigning a field runs nothing by itself, so the handler call
// matters. A totalRows of 46 means 45 records, 1 means none and -1 means no linked text. For
// PrintChecks, a document is scanned and the scan is passed to passes().
PrintOptions::Input labelInput(int totalRows, bool twoSided = false)
{
    PrintOptions::Input in;
    in.layout.twoSided = twoSided;
    in.layout.pagesToPrint = twoSided ? 2 : 1;
    in.designWidth = 262;
    in.designHeight = 100;
    in.publicationKind = 0;
    in.totalRows = totalRows;
    return in;
}
} // namespace

// An input without a chosen grid takes rows, columns, margins and gaps from the catalogue entry of
// the same size; an input that has one keeps it.
TEST(PrintOptionsOpening, LabelSizesTakeTheCatalogueLayoutAndCaption)
{
    PrintOptions o(labelInput(46));
    EXPECT_EQ(o.rows(), 10);
    EXPECT_EQ(o.columns(), 3);
    EXPECT_EQ(o.rowGapText, QStringLiteral("0.00"));
    EXPECT_EQ(o.columnGapText, QStringLiteral("0.14"));
    EXPECT_EQ(o.topMarginText, QStringLiteral("0.50"));
    EXPECT_EQ(o.leftMarginText, QStringLiteral("0.19"));
    EXPECT_EQ(o.designSizeText, QStringLiteral("Your design size is:  2.62 x 1.00\" - Similar to Avery 5160"));
    EXPECT_EQ(o.pagesText, QStringLiteral("2"));
    // The note gives 45 and not 46, and two sheets because 45 records do not fit on 30 cells.
    EXPECT_EQ(o.noteText, QStringLiteral("NOTE: With current print options and 10 rows and 3 columns on one sheet, you "
                                         "need 2 sheets to print all your records.[Total records = 45]"));
    EXPECT_TRUE(o.estimateEnabled());
    // Entry 0 is the custom size, which is why the width and height texts can be edited.
    EXPECT_EQ(o.sheetIndex, 0);
    EXPECT_EQ(o.widthText, QStringLiteral("8.50"));
    EXPECT_EQ(o.heightText, QStringLiteral("11.00"));

    // A layout chosen before stays; the caption still comes from the catalogue.
    PrintOptions::Input chosen = labelInput(-1);
    chosen.layout.rows = 4;
    chosen.layout.columns = 2;
    // A float does not hold 0.3 exactly; the text shows it rounded to two places.
    chosen.layout.leftMargin = 0.3f;
    PrintOptions kept(chosen);
    EXPECT_EQ(kept.rows(), 4);
    EXPECT_EQ(kept.columns(), 2);
    EXPECT_EQ(kept.leftMarginText, QStringLiteral("0.30"));
    EXPECT_EQ(kept.noteText, QStringLiteral("Note: There is no database-linked text in your design. So all printing "
                                            "will be identical."));
    EXPECT_FALSE(kept.estimateEnabled());
    EXPECT_EQ(kept.pagesText, QStringLiteral("1"));
}

// Covers the sizes the catalogue cannot help with: a label that matches no entry, an envelope, and
// custom sheet sizes typed by the user.
TEST(PrintOptionsOpening, CaptionsAndSheetsOfOtherSizesAndKinds)
{
    PrintOptions::Input odd = labelInput(-1);
    odd.designWidth = 300;
    odd.designHeight = 125;
    odd.layout.rows = 0;
    PrintOptions unmatched(odd);
    // Without a match the caption names no similar product and uses another wording, with "inch"
    // in place of the inch sign.
    EXPECT_EQ(unmatched.designSizeText, QStringLiteral("Your design size is: 3.00 x 1.25 inch"));
    EXPECT_EQ(unmatched.rows(), 1); // 0 x 0 becomes 1 x 1
    EXPECT_EQ(unmatched.columns(), 1);

    // An envelope prints one per sheet, the sheet the size of the design.
    PrintOptions::Input envelope = odd;
    envelope.publicationKind = 2;
    envelope.designWidth = 950;
    envelope.designHeight = 412;
    // The grid and the margin set here must be overridden: an envelope comes out as 1 x 1 with a
    // top margin of 0.00.
    envelope.layout.rows = 5;
    envelope.layout.columns = 5;
    envelope.layout.topMargin = 1;
    PrintOptions e(envelope);
    EXPECT_EQ(e.rows(), 1);
    EXPECT_EQ(e.columns(), 1);
    EXPECT_EQ(e.topMarginText, QStringLiteral("0.00"));
    EXPECT_EQ(e.widthText, QStringLiteral("9.50"));
    EXPECT_EQ(e.heightText, QStringLiteral("4.12"));
    EXPECT_EQ(e.sheetWidth(), 950);
    EXPECT_EQ(e.sheetHeight(), 412);

    const QStringList sheets = PrintOptions::sheetEntries();
    ASSERT_EQ(sheets.size(), 9);
    EXPECT_EQ(sheets.first(), QStringLiteral("Custom - Specify your own sheet size"));
    e.selectSheet(1);
    EXPECT_FALSE(e.sheetBoxesEnabled());
    // Entry 0 is the custom size, so entry 1 is the first paper of the catalogue.
    EXPECT_EQ(e.sheetWidth(), StockCatalogue::shared().papers().front().widthUnits());
    e.widthText = QStringLiteral("1e300"); // absurd sizes stay numbers
    e.selectSheet(0);
    // The width is capped at 100,000,000 hundredths, a million inches. Without a limit, converting
    // 1e300 to int would be undefined behaviour.
    EXPECT_EQ(e.sheetWidth(), 100'000'000);
    e.widthText = QStringLiteral("7.777");
    e.selectSheet(0);
    EXPECT_TRUE(e.sheetBoxesEnabled());
    // 7.777 inches are 777.7 hundredths, which round to 778 instead of being cut to 777.
    EXPECT_EQ(e.sheetWidth(), 778); // to the nearest hundredth
}

// The cells before the start cell are added to the records, and the sum is divided by the cells of
// a sheet, rounding up.
TEST(PrintOptionsEstimate, ChangesOfTheGridAndStartCell)
{
    PrintOptions o(labelInput(46));
    struct Step {
        int startRow, startColumn, sheets;
    } steps[] = {{6, 1, 2}, {6, 2, 3}, {1, 1, 2}};
    // With 30 cells a sheet: (6, 1) skips 15, and 60 cells fill two sheets; (6, 2) skips 16, and
    // 61 need a third. Going back to (1, 1) shows that the estimate also falls again.
    for (const Step &s : steps) {
        o.startRowText = QString::number(s.startRow);
        o.startRowChanged();
        o.startColumnText = QString::number(s.startColumn);
        o.startColumnChanged();
        EXPECT_EQ(o.pagesText, QString::number(s.sheets)) << s.startRow << "," << s.startColumn;
    }
    // selectRows() takes the list index, one less than the number of rows. The loop ended on cell
    // (1, 1), so 45 / 15 gives three sheets.
    o.selectRows(4); // 5 rows: 15 cells a sheet
    EXPECT_EQ(o.pagesText, QStringLiteral("3"));
    EXPECT_EQ(o.noteText, QStringLiteral("NOTE: With current print options and 5 rows and 3 columns on one sheet, you "
                                         "need 3 sheets to print all your records.[Total records = 45]"));
    EXPECT_EQ(
        o.estimateMessage(),
        QStringLiteral("You have a total of 45 records linked to this print job.\n\nWith the current print options "
                       "you selected you need \n3 sheets to print all your records!"));

    PrintOptions twoSided(labelInput(46, true));
    // Pages count sides: two sheets printed on both sides make four.
    EXPECT_EQ(twoSided.pagesText, QStringLiteral("4"));

    // No records: the estimate is 0 sheets, but there is always a page to print.
    PrintOptions empty(labelInput(1));
    EXPECT_EQ(empty.sheets(), 0);
    EXPECT_EQ(empty.pagesText, QStringLiteral("1"));
    empty.startRowText = QStringLiteral("1");
    empty.startRowChanged();
    EXPECT_EQ(empty.pagesText, QStringLiteral("1"));

    PrintOptions none(labelInput(-1));
    EXPECT_EQ(
        none.estimateMessage(),
        QStringLiteral("If you have database-linked-text you can click this \nbutton to estimate the total number "
                       "of sheets needed \nto print all your records!"));
}

// Gaps are held between 0 and 15 and go to the nearer limit. Margins accept values as low as -2,
// but a refused one is replaced by a fixed value: 0.25 left, 0.07 top. Start cells are kept inside
// the grid. Text that is accepted stays as typed, unit included, as "1.5in" shows.
TEST(PrintOptionsFields, CorrectionsOnLeavingAndOnEveryChange)
{
    PrintOptions o(labelInput(46));
    // Pairs a text field with the handler for it through member pointers, so one loop can serve
    // all the boxes.
    struct Case {
        QString PrintOptions::*field;
        void (PrintOptions::*left)();
        const char *typed, *shown;
    } cases[] = {
        {&PrintOptions::rowGapText, &PrintOptions::rowGapLeft, "-1", "0"},
        {&PrintOptions::rowGapText, &PrintOptions::rowGapLeft, "16", "15"},
        {&PrintOptions::rowGapText, &PrintOptions::rowGapLeft, "0.3", "0.3"},
        {&PrintOptions::columnGapText, &PrintOptions::columnGapLeft, "abc", "0"},
        {&PrintOptions::columnGapText, &PrintOptions::columnGapLeft, "15.5", "15"},
        {&PrintOptions::leftMarginText, &PrintOptions::leftMarginLeft, "-3", "0.25"},
        {&PrintOptions::leftMarginText, &PrintOptions::leftMarginLeft, "-2", "-2"},
        {&PrintOptions::topMarginText, &PrintOptions::topMarginLeft, "16", "0.07"},
        {&PrintOptions::topMarginText, &PrintOptions::topMarginLeft, "1.5in", "1.5in"},
        {&PrintOptions::startRowText, &PrintOptions::startRowChanged, "12", "10"},
        {&PrintOptions::startRowText, &PrintOptions::startRowChanged, "0", "1"},
        {&PrintOptions::startColumnText, &PrintOptions::startColumnChanged, "4", "3"},
        {&PrintOptions::startColumnText, &PrintOptions::startColumnChanged, "", "1"},
        {&PrintOptions::pagesText, &PrintOptions::pagesChanged, "0", "1"},
        {&PrintOptions::pagesText, &PrintOptions::pagesChanged, "9", "2"}, // never above the estimate
    };
    for (const Case &c : cases) {
        // One object serves all the cases. Starting each from the first cell keeps the estimate,
        // and with it the page limit, independent of the cases before.
        o.startRowText = o.startColumnText = QStringLiteral("1");
        o.*c.field = QString::fromLatin1(c.typed);
        (o.*c.left)();
        EXPECT_EQ(o.*c.field, QString::fromLatin1(c.shown)) << c.typed;
    }
    // Without linked text any number of pages stays.
    PrintOptions free(labelInput(-1));
    free.pagesText = QStringLiteral("9");
    free.pagesChanged();
    EXPECT_EQ(free.pagesText, QStringLiteral("9"));
}

// readInches() takes a bare number as inches and converts mm, cm and pt, in either case and with
// or without a space: 7.2 mm is 7.2 / 25.4, about 0.283 inch, and 72pt is 1. Text without a number
// gives 0.
TEST(PrintOptionsFields, TypedLengthsAreTakenAsTypedInInchesOrMillimetres)
{
    struct Case {
        const char *typed;
        double inches;
    } cases[] = {
        {"0.29", 0.29},         {"0.295", 0.295},      {".01", 0.01},
        {"7.2 mm", 7.2 / 25.4}, {"7.2MM", 7.2 / 25.4}, {"1 cm", 1 / 2.54},
        {"72pt", 1.0},          {"1.5 in", 1.5},       {"abc", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(PrintOptions::readInches(QString::fromLatin1(c.typed)), c.inches) << c.typed;

    // Typed values replace the stock's: the margins and gaps exactly as typed.
    PrintOptions o(labelInput(-1));
    o.leftMarginText = QStringLiteral("0.295");
    o.topMarginText = QStringLiteral("7.2 mm");
    o.columnGapText = QStringLiteral("0.01");
    o.leftMarginLeft();
    o.topMarginLeft();
    o.columnGapLeft();
    // The box keeps the unit as typed; the conversion to inches shows up in the layout.
    EXPECT_EQ(o.topMarginText, QStringLiteral("7.2 mm"));
    PrintLayout layout;
    o.applyTo(layout);
    // All three decimals must survive. Rounding to hundredths, as the opening texts do, would move
    // the labels.
    EXPECT_DOUBLE_EQ(layout.leftMargin, 0.295);
    EXPECT_DOUBLE_EQ(layout.topMargin, 7.2 / 25.4);
    EXPECT_DOUBLE_EQ(layout.columnGap, 0.01);
    const std::vector<SheetCell> cells = sheetCells(layout, 262, 100);
    // Cell 2 is the third label of the first row. The pitch is 2.62 + 0.01 = 2.63, so its left
    // edge lies at 0.295 + 2 * 2.63 = 5.555 inches.
    EXPECT_NEAR(cells[2].inches.x() * 25.4, (0.295 + 2 * 2.63) * 25.4, 0.01);
    EXPECT_NEAR(cells[2].inches.y() * 25.4, 7.2, 0.01);
}

// A stock with exact lengths shows rounded texts but prints from its own values. The texts are
// used where the user changed them.
TEST(PrintOptionsOpening, AStockShowsItsLengthsAndPrintsOnItsExactGridsAndPaper)
{
    // An A4 product with lengths in millimetres: 7 x 27 labels of 25.4 x 10 mm (Avery L8658).
    const StockItem l8658 = PrintTest::averyL8658();
    PrintOptions::Input in = labelInput(201);
    in.designWidth = 100;
    in.designHeight = 39;
    in.sheetWidth = 827;
    in.sheetHeight = 1169;
    in.stock = l8658;
    PrintOptions o(in);
    EXPECT_EQ(o.stockName, l8658.name);
    EXPECT_EQ(o.rows(), 27);
    EXPECT_EQ(o.columns(), 7);
    // The stock's 5 mm shown to three places. The gap below is the pitch less the label width:
    // 28.5 - 25.4 = 3.1 mm, or 0.122 inch.
    EXPECT_EQ(o.leftMarginText, QStringLiteral("0.197"));
    EXPECT_EQ(o.topMarginText, QStringLiteral("0.512"));
    EXPECT_EQ(o.columnGapText, QStringLiteral("0.122"));
    EXPECT_EQ(o.pagesText, QStringLiteral("2")); // 200 records on 189 cells a sheet
    PrintLayout layout;
    o.applyTo(layout);
    ASSERT_EQ(layout.grids.size(), 1u);
    // Exactly 5 mm, and not the 0.197 inch shown in the box, which would be slightly more.
    EXPECT_DOUBLE_EQ(layout.grids[0].x0, 5 / 25.4);
    EXPECT_DOUBLE_EQ(layout.paperInches.width(), 210 / 25.4);

    // A margin typed over the stock's moves its grid; the pitch stays exactly the stock's.
    o.leftMarginText = QStringLiteral("6 mm");
    // No handler has run since the margin was typed, so applyTo() must read the text itself.
    o.applyTo(layout);
    const std::vector<SheetCell> cells = sheetCells(layout, 100, 39);
    // Cell 188 is the last of 7 * 27 = 189, in column 7 and row 27. From the new margin its left
    // edge is 6 + 6 * 28.5 = 177 mm.
    EXPECT_NEAR(cells[188].inches.x() * 25.4, 6 + 6 * 28.5, 0.01);
    EXPECT_NEAR(cells[188].inches.y() * 25.4, 13 + 26 * 10.14, 0.01);
    // Other rows or columns give up the stock's grid for the values shown.
    o.selectRows(19);
    o.applyTo(layout);
    // The layout still held the grid from the call before, so applyTo() has to clear it and not
    // merely leave it alone.
    EXPECT_TRUE(layout.grids.empty());
    EXPECT_EQ(cellsPerSheet(layout), 20 * 7);
}

// The start cell is corrected when it is typed, but not when the grid shrinks afterwards. That gap
// is what confirmProblem() closes: it returns the message to show, or nothing when the options can
// be accepted.
TEST(PrintOptionsConfirm, StartBeyondTheGridKeepsTheDialogOpen)
{
    PrintOptions o(labelInput(46));
    o.startRowText = QStringLiteral("8");
    o.startRowChanged();
    o.selectRows(4); // rows reduced below the start row afterwards
    // value_or() turns a missing problem into a failed comparison instead of a read of an empty
    // optional. The message is compared letter by letter.
    EXPECT_EQ(
        o.confirmProblem().value_or(QString()),
        QStringLiteral("You have chosen:\n\tNo. Of Rows = 5\n\tStart Printing From Row = 8\n\nStart Printing From "
                       "Row number cannot exceed total No. Rows\non a sheet. Please correct Start Printing From "
                       "Row number!"));
    o.selectRows(9);
    o.startColumnText = QStringLiteral("3");
    o.startColumnChanged();
    // Index 1 is two columns, which leaves start column 3 outside the grid. The rows were restored
    // first, so the row message cannot come up instead.
    o.selectColumns(1);
    EXPECT_EQ(o.confirmProblem().value_or(QString()),
              QStringLiteral("You have chosen:\n\tNo. Of Columns = 2\n\tStart Printing From Col = 3\n\nStart Printing "
                             "From Column number cannot exceed total No. Cloumns\non a sheet. Please correct Start "
                             "Printing From Column number!"));
    o.selectColumns(2);
    // Three columns again, so the start cell (8, 3) is valid without having been changed.
    EXPECT_FALSE(o.confirmProblem());
    o.cropMarks = true;
    PrintLayout layout;
    o.applyTo(layout);
    EXPECT_EQ(layout.rows, 10);
    EXPECT_EQ(layout.columns, 3);
    EXPECT_EQ(layout.startRow, 8);
    EXPECT_EQ(layout.startColumn, 3);
    EXPECT_DOUBLE_EQ(layout.columnGap, 0.14);
    EXPECT_DOUBLE_EQ(layout.topMargin, 0.5);
    EXPECT_TRUE(layout.cropMarks);
    // The two kinds of marks are separate options: setting one must not switch on the other.
    EXPECT_FALSE(layout.cornerMarks);
}

// scan() gathers facts about a document and passes() decides on them for a command, showing a
// message or asking a question on the way. A check that fails ends the call, so a refusal leaves
// one message.
TEST(PrintChecks, MessagesBeforeAJob)
{
    RecordingPrompt recorder;
    ScopedPrompt scoped(recorder);
    using PrintChecks::Command;

    CVellixDoc unlinked;
    PrintTest::makeLabel(unlinked);
    // Empty column and no data source, so this document breaks two rules at once. Which message
    // appears shows the order of the checks.
    PrintTest::addDbText(unlinked, QString());
    auto scan = PrintChecks::scan(unlinked);
    EXPECT_TRUE(scan.hasLinkedText && scan.columnMissing && !scan.twoSided);
    // Stops at the missing column, before the data source is looked at.
    EXPECT_FALSE(PrintChecks::passes(unlinked, scan, Command::Print));
    // Preview leaves the column check out but not the data-source one.
    EXPECT_FALSE(PrintChecks::passes(unlinked, scan, Command::Preview));
    // One message from each call: the column for Print, the data source for Preview.
    ASSERT_EQ(recorder.texts().size(), 2);
    EXPECT_EQ(
        recorder.texts()[0],
        QStringLiteral("Data column not set!!\n\nYour document contains one or more database-linked text "
                       "elements.\nHowever, some database-linked texts are not linked to any data column!\nBefore "
                       "you can print, select the database-linked text \nand link it to a data column to in its "
                       "properties box."));
    EXPECT_EQ(
        recorder.texts()[1],
        QStringLiteral("Data Source not found!!\n\nYour document contains one or more database-linked text "
                       "elements.\nHowever, no datasourse has been found. Please set a data sourse\nby clicking on "
                       "'Set Database' \nor remove the database-linked text elements from your document."));

    recorder.clear();
    CVellixDoc twoSided;
    PrintTest::makeLabel(twoSided);
    PrintTest::addBox(twoSided, {0, 0, 10, 10}, 2);
    // Scanned anew, because a scan describes just the document it was made from.
    scan = PrintChecks::scan(twoSided);
    EXPECT_TRUE(scan.twoSided);
    // The answer must be scripted before the call that asks the question.
    recorder.scriptAnswer(PromptAnswer::No);
    EXPECT_FALSE(PrintChecks::passes(twoSided, scan, Command::Print));
    recorder.scriptAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(PrintChecks::passes(twoSided, scan, Command::Print));
    EXPECT_TRUE(PrintChecks::passes(twoSided, scan, Command::Preview)); // no question for a preview
    // Two questions for three calls, so the preview asked nothing.
    ASSERT_EQ(recorder.entries().size(), 2u);
    EXPECT_EQ(recorder.entries()[0].text,
              QStringLiteral("Please make sure that \"Two sided printing with long side\" feature is selected in your "
                             "print setup.\nDo you want to continue with printing?"));
    EXPECT_EQ(recorder.entries()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(recorder.entries()[0].icon, PromptIcon::Information);
}
