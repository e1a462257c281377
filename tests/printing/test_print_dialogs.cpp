// Print Options, the resolution dialog, the progress bar and the Print and Print Preview
// commands of the design view, driven offscreen.
#include "PrintTestSupport.h"
#include "app/AppSettings.h"
#include "platform/FileSizeLimit.h"
#include "platform/IPrompt.h"
#include "printing/PrinterOffsets.h"
#include "printing/ui/CPrintDlg.h"
#include "printing/ui/CProgressBar.h"
#include "printing/ui/CResolutionDlg.h"
#include "printing/ui/PrintRunner.h"
#include "view/CMainFrame.h"
#include "view/CVellixView.h"
#include "view/Commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace PrintTest;

namespace {
// Looks a widget up by type and object name anywhere below `w`. A miss is recorded with the name
// but does not stop the test, and callers use the pointer at once, so these names must match the
// dialog's object names.
template <class T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Leaving a box: what the dialog hears when the focus goes elsewhere.
void typeAndLeave(QLineEdit *e, const QString &text)
{
    // `setText` emits `textChanged` but not `editingFinished`, so the second signal is raised by
    // hand; without it only the checks made on every change would run.
    e->setText(text);
    Q_EMIT e->editingFinished();
}

// Builds the input for a 2.62 x 1.00 inch label, given in hundredths of an inch. `totalRows` is
// one more than the number of records: 46 here shows up as "a total of 45 records" in the estimate
// message.
PrintOptions::Input labelInput(int totalRows)
{
    PrintOptions::Input in;
    in.designWidth = 262;
    in.designHeight = 100;
    in.totalRows = totalRows;
    return in;
}
} // namespace

TEST(PrintDialogs, PrintOptionsShowsChecksAndRefuses)
{
    RecordingPrompt recorder;
    ScopedPrompt scoped(recorder);
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    // The offsets must be stored before the dialog is built, under the same printer name it is
    // given, because the spin boxes are expected to open with them.
    PrinterOffsets::save(settings, QStringLiteral("Office"), {0.5, -1.2});
    CPrintDlg dlg(labelInput(46), &settings, QStringLiteral("Office"));
    dlg.show();

    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Print Options"));
    EXPECT_EQ(child<QLabel>(dlg, "designSize")->text(),
              QStringLiteral("Your design size is:  2.62 x 1.00\" - Similar to Avery 5160"));
    EXPECT_EQ(child<QComboBox>(dlg, "rows")->currentText(), QStringLiteral("10"));
    // The list starts at 1, so index n stands for n + 1 rows; below, index 4 gives 5 rows and
    // index 9 gives 10.
    EXPECT_EQ(child<QComboBox>(dlg, "rows")->count(), 99);
    EXPECT_EQ(child<QComboBox>(dlg, "columns")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(dlg, "columnGap")->text(), QStringLiteral("0.14"));
    // 45 records on a sheet of 10 x 3 = 30 cells need two sheets.
    EXPECT_EQ(child<QLineEdit>(dlg, "pages")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QComboBox>(dlg, "sheetSize")->count(), 9);
    EXPECT_TRUE(child<QLineEdit>(dlg, "sheetWidth")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(dlg, "estimate")->isEnabled());
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(dlg, "offsetX")->value(), 0.5);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(dlg, "offsetY")->value(), -1.2);

    // Every change of the start cell corrects it at once and re-estimates.
    QLineEdit *startRow = child<QLineEdit>(dlg, "startRow");
    // Row 12 does not exist on a 10-row sheet, so the box is set back to the last row. Plain
    // `setText` is enough here, since this check does not wait for the focus to leave.
    startRow->setText(QStringLiteral("12"));
    EXPECT_EQ(startRow->text(), QStringLiteral("10"));
    child<QLineEdit>(dlg, "startColumn")->setText(QStringLiteral("2"));
    // Starting at row 10, column 2 skips 9 x 3 + 1 = 28 cells. 28 + 45 = 73 cells, which is more
    // than two sheets of 30 hold.
    EXPECT_EQ(child<QLineEdit>(dlg, "pages")->text(), QStringLiteral("3"));
    EXPECT_TRUE(child<QLabel>(dlg, "note")->text().contains(QStringLiteral("you need 3 sheets")));
    // Margins are checked on leaving the box.
    QLineEdit *left = child<QLineEdit>(dlg, "leftMargin");
    // A half-typed margin has to survive, so a change alone leaves -3 standing; only
    // `editingFinished` replaces it with 0.25.
    left->setText(QStringLiteral("-3"));
    EXPECT_EQ(left->text(), QStringLiteral("-3"));
    typeAndLeave(left, QStringLiteral("-3"));
    EXPECT_EQ(left->text(), QStringLiteral("0.25"));
    typeAndLeave(child<QLineEdit>(dlg, "topMargin"), QStringLiteral("16"));
    EXPECT_EQ(child<QLineEdit>(dlg, "topMargin")->text(), QStringLiteral("0.07"));
    // A paper size disables the custom boxes.
    child<QComboBox>(dlg, "sheetSize")->setCurrentIndex(2);
    EXPECT_FALSE(child<QLineEdit>(dlg, "sheetWidth")->isEnabled());

    child<QPushButton>(dlg, "estimate")->click();
    // A count of exactly one also shows that the corrections of the start row and the margins
    // above were made without a prompt.
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_EQ(
        recorder.texts()[0],
        QStringLiteral("You have a total of 45 records linked to this print job.\n\nWith the current print options "
                       "you selected you need \n3 sheets to print all your records!"));

    // Fewer rows than the start row: OK shows the message and the dialog stays.
    child<QComboBox>(dlg, "rows")->setCurrentIndex(4);
    // `accept()` checks the options first and returns without closing when they clash: 5 rows
    // cannot hold start row 10. The result of a dialog that was never closed is also `Rejected`,
    // so visibility is what tells a refusal from a cancel.
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    ASSERT_EQ(recorder.texts().size(), 2);
    EXPECT_TRUE(recorder.texts()[1].startsWith(QStringLiteral("You have chosen:\n\tNo. Of Rows = 5\n\tStart Printing "
                                                              "From Row = 10\n\n")));

    // Back to 10 rows, so that start row 10 is valid again and the next `accept()` goes through.
    child<QComboBox>(dlg, "rows")->setCurrentIndex(9);
    child<QDoubleSpinBox>(dlg, "offsetX")->setValue(1.3);
    child<QCheckBox>(dlg, "cornerMarks")->setChecked(true);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    PrintLayout layout;
    dlg.options().applyTo(layout);
    EXPECT_EQ(layout.startRow, 10);
    EXPECT_EQ(layout.startColumn, 2);
    EXPECT_DOUBLE_EQ(layout.leftMargin, 0.25);
    EXPECT_TRUE(layout.cornerMarks);
    // OK writes the offsets back to the settings under the printer's name. Only X was changed, so
    // Y must come back as the -1.2 that was loaded.
    EXPECT_EQ(PrinterOffsets::load(settings, QStringLiteral("Office")), QPointF(1.3, -1.2));
}

TEST(PrintDialogs, PreviewShowsTheStartCellOnwardsInYellow)
{
    // With 46 rows the sheet is again 10 x 3. The null settings pointer leaves the dialog nowhere
    // to keep printer offsets, which the last check relies on.
    CPrintDlg dlg(labelInput(46), nullptr, QString());
    dlg.resize(900, 600);
    dlg.show();
    child<QLineEdit>(dlg, "startRow")->setText(QStringLiteral("3"));
    QWidget *preview = child<QWidget>(dlg, "layoutPreview");
    const QImage shot = preview->grab().toImage();
    int yellow = 0;
    // Counts pixels of exactly the preview's yellow. Grid lines and blended edges do not match, so
    // the count means something only as a ratio to another shot of the same size.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            yellow += shot.pixel(x, y) == 0xFFFFFFC0 ? 1 : 0;
    // Stops here if the colour is not found at all, since the ratio below would then say nothing.
    ASSERT_GT(yellow, 0);
    // 24 of 30 cells are yellow; starting from row 1 makes them all yellow.
    child<QLineEdit>(dlg, "startRow")->setText(QStringLiteral("1"));
    const QImage all = preview->grab().toImage();
    int allYellow = 0;
    for (int y = 0; y < all.height(); ++y)
        for (int x = 0; x < all.width(); ++x)
            allYellow += all.pixel(x, y) == 0xFFFFFFC0 ? 1 : 0;
    // Start row 3 skips two rows of three cells, leaving 24 of 30, or 0.8. The 0.03 allows for
    // borders that do not shrink in step with the cells.
    EXPECT_NEAR(double(yellow) / allYellow, 24.0 / 30.0, 0.03);
    EXPECT_FALSE(child<QWidget>(dlg, "printerOffset")->isVisibleTo(&dlg)); // no settings, no offset row
}

TEST(PrintDialogs, ResolutionDialogSelectsAndReturns)
{
    CResolutionDlg dlg(300);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Print Resolution - DPI"));
    ASSERT_EQ(dlg.list()->count(), 6);
    EXPECT_EQ(dlg.list()->currentItem()->text(), QStringLiteral("300"));
    dlg.list()->setCurrentRow(5);
    // The entries go up in hundreds, so row 5 is 600.
    EXPECT_EQ(dlg.resolution(), 600);
    CResolutionDlg odd(250);
    // The division is on integers: 250 / 100 - 1 = 1, the second entry. A value between two
    // entries therefore selects the lower one.
    EXPECT_EQ(odd.list()->currentItem()->text(), QStringLiteral("200")); // the entry at 250 / 100 - 1
}

TEST(PrintDialogs, ProgressBarFillsPaneZeroAndLeavesReady)
{
    QMainWindow window;
    window.resize(800, 400);
    QStatusBar *bar = window.statusBar();
    auto *position = new QLabel(QStringLiteral("pos"), bar);
    position->setMinimumWidth(110);
    // A permanent widget sits at the right end of a status bar, so the message pane does not fill
    // the whole width and the geometry checks have a real edge to meet.
    bar->addPermanentWidget(position);
    window.show();
    bar->showMessage(QStringLiteral("Ready"));
    // Pane rectangles are valid only after the layout has run, so this has to come before `create`
    // and `paneRect`.
    QCoreApplication::processEvents(); // the bar lays its panes out

    CProgressBar progress;
    ASSERT_TRUE(progress.create(&window, QString(), 100, 10, false, 0));
    const QRect pane = CProgressBar::paneRect(*bar, 0);
    const QRect r = progress.barGeometry();
    EXPECT_EQ(r.left(), pane.left());
    EXPECT_EQ(r.right(), pane.right());
    // The bar spans the full width of the pane but is inset by a tenth of its height above and
    // below; a pane 20 pixels high would give 2 pixels each.
    EXPECT_EQ(r.top(), pane.top() + pane.height() / 10);
    EXPECT_EQ(r.bottom(), pane.bottom() - pane.height() / 10);
    progress.stepIt();
    progress.stepIt();
    EXPECT_EQ(progress.position(), 2);
    progress.setLabel(QStringLiteral("Printing"));
    // The label takes its room from the left of the pane, which pushes the bar to the right.
    EXPECT_GT(progress.barGeometry().left(), pane.left());
    progress.remove();
    // The trailing space tells the text left by `remove()` from the "Ready" shown before the bar
    // was created.
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Ready "));

    // A cancellable bar stops on Esc and holds other input back.
    ASSERT_TRUE(progress.create(&window, QString(), 50, 10, false, 0, true));
    // The last argument of `create` adds this button. The same object is used again after
    // `remove()`, and it must start out not cancelled.
    auto *cancel = bar->findChild<QToolButton *>(QStringLiteral("CProgressBarCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_LT(progress.barGeometry().right(), cancel->geometry().left());
    EXPECT_FALSE(progress.isCancelled());
    cancel->click();
    EXPECT_TRUE(progress.isCancelled());
}

TEST(PrintDialogs, TheMainWindowsProgressUsesTheMessagePane)
{
    QTemporaryDir dir;
    AppSettings settings(dir.filePath(QStringLiteral("s.ini")));
    CMainFrame frame(settings);
    frame.resize(1000, 600);
    frame.show();
    QCoreApplication::processEvents();
    frame.startProgress(4);
    auto *bar = frame.statusBar()->findChild<QProgressBar *>(QStringLiteral("CProgressBar"));
    ASSERT_NE(bar, nullptr);
    const QRect pane = CProgressBar::paneRect(*frame.statusBar(), 0);
    // Both edges match the pane, so the main window's bar runs without a label or a cancel button
    // beside it.
    EXPECT_EQ(bar->geometry().left(), pane.left());
    EXPECT_EQ(bar->geometry().right(), pane.right());
    frame.stepProgress();
    frame.stepProgress();
    EXPECT_EQ(bar->value(), 2);
    frame.endProgress();
    EXPECT_EQ(frame.paneText(StatusPane::Message), QStringLiteral("Ready "));
}

namespace {
// Runs the print commands without a modal dialog: the hooks stand in for the user, count how often
// each dialog is reached and send the job to `job.pdf` in a temporary folder that the tests then
// read.
class PrintCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!havePoppler())
            GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
        // `hooks()` hands out one object shared by the whole program, so a copy is kept before it
        // is changed and written back in `TearDown`.
        saved = PrintRunner::hooks();
        // Sets up the printer as a user would in the dialog, then returns true for Print.
        PrintRunner::hooks().runPrintDialog = [this](QPrintDialog &d) {
            ++printDialogs;
            d.printer()->setOutputFormat(QPrinter::PdfFormat);
            d.printer()->setOutputFileName(dir.filePath(QStringLiteral("job.pdf")));
            d.printer()->setPageSize(QPageSize(QPageSize::Letter));
            return true;
        };
        // `adjust` changes or inspects the dialog before OK. The result is read back rather than
        // assumed, because `accept()` may refuse the options and leave the dialog open.
        PrintRunner::hooks().runOptions = [this](CPrintDlg &d) {
            ++optionDialogs;
            if (adjust)
                adjust(d);
            d.accept();
            return d.result() == QDialog::Accepted;
        };
    }
    void TearDown() override { PrintRunner::hooks() = saved; }
    QString pdf() const { return dir.filePath(QStringLiteral("job.pdf")); }

    PrintRunner::Hooks saved;
    QTemporaryDir dir;
    int printDialogs = 0, optionDialogs = 0;
    // When empty, Print Options is accepted just as it opened.
    std::function<void(CPrintDlg &)> adjust;
};
} // namespace

TEST_F(PrintCommands, PrintRunsChecksOptionsAndThePageRoutine)
{
    RecordingPrompt recorder;
    ScopedPrompt scoped(recorder);
    AppSettings settings(dir.filePath(QStringLiteral("s.ini")));
    CVellixDoc doc;
    makeLabel(doc);
    CDbText *db = addDbText(doc, QStringLiteral("0"));
    CVellixView view(doc, settings);
    // A zoom other than the default, to show later that printing leaves the view's zoom alone.
    view.zoomTo(2.0f);

    // No data source: the message, no dialog.
    ASSERT_TRUE(view.handlesCommand(Cmd::FilePrint));
    view.onCommand(Cmd::FilePrint);
    EXPECT_EQ(recorder.texts().size(), 1);
    EXPECT_EQ(optionDialogs, 0);

    doc.setDataSource(QStringLiteral("type=delimitedtext::file=x.csv::delimiter=,::hascolnames=yes"), addressTable(45));
    // Selected on purpose: printing clears the selection, whereas a preview keeps it.
    doc.select(db);
    adjust = [](CPrintDlg &d) { d.findChild<QLineEdit *>(QStringLiteral("startRow"))->setText(QStringLiteral("6")); };
    view.onCommand(Cmd::FilePrint);
    EXPECT_EQ(optionDialogs, 1);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_EQ(view.zoom(), 2.0f);
    EXPECT_EQ(view.printLayout().rows, 10);
    EXPECT_EQ(view.printLayout().startRow, 6);
    // Start row 6 skips 5 x 3 = 15 cells, and 15 + 45 = 60 fills exactly two sheets.
    EXPECT_EQ(view.printLayout().pagesToPrint, 2);
    ASSERT_EQ(pdfPageCount(pdf()), 2);
    EXPECT_EQ(wordTexts(pdfWords(pdf(), 1)).first(), QStringLiteral("N1"));
    EXPECT_EQ(wordTexts(pdfWords(pdf(), 2)).last(), QStringLiteral("N45"));
    // Merging puts record values into the element while it prints; afterwards it must show its
    // placeholder again.
    EXPECT_EQ(db->m_text, QStringLiteral("<<Name>>"));

    // Two-sided: the question first; No stops before Print Options.
    addBox(doc, {0, 0, 10, 10}, 2);
    recorder.clear();
    recorder.scriptAnswer(PromptAnswer::No);
    view.onCommand(Cmd::FilePrint);
    // Still 1 from the job before, so answering No ended the command ahead of the options.
    EXPECT_EQ(optionDialogs, 1);
    ASSERT_EQ(recorder.entries().size(), 1u);
    EXPECT_TRUE(recorder.entries()[0].question);
    // The layout stays for the next job: the dialog opens with it.
    recorder.scriptAnswer(PromptAnswer::Yes);
    adjust = [](CPrintDlg &d) {
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("startRow"))->text(), QStringLiteral("6"));
    };
    view.onCommand(Cmd::FilePrint);
    EXPECT_EQ(optionDialogs, 2);
    // Two sheets as before, each now with a front and a back page.
    EXPECT_EQ(pdfPageCount(pdf()), 4);
}

// A long job to a PDF file is drawn in parts on the processors while the window hears Cancel;
// the file has every sheet in order, each starting at its own record.
TEST_F(PrintCommands, APrintOfManySheetsToAPdfFileKeepsThemInOrder)
{
    RecordingPrompt recorder;
    ScopedPrompt scoped(recorder);
    AppSettings settings(dir.filePath(QStringLiteral("s.ini")));
    CVellixDoc doc;
    makeLabel(doc, 600);
    addDbText(doc, QStringLiteral("0"));
    CVellixView view(doc, settings);
    adjust = {};
    view.onCommand(Cmd::FilePrint);
    // 600 records at 30 to a sheet.
    ASSERT_EQ(view.printLayout().pagesToPrint, 20);
    ASSERT_EQ(pdfPageCount(pdf()), 20);
    for (int page = 1; page <= 20; ++page) {
        const QStringList words = wordTexts(pdfWords(pdf(), page));
        // One word per cell, so page 2 must run from N31 to N60. `value()` gives an empty string
        // past the end, which makes a short page fail the comparison instead of stopping the
        // program.
        EXPECT_EQ(words.value(0), QStringLiteral("N%1").arg(30 * page - 29)) << page;
        EXPECT_EQ(words.value(29), QStringLiteral("N%1").arg(30 * page)) << page;
    }
    EXPECT_TRUE(recorder.texts().isEmpty());
}

TEST_F(PrintCommands, APrintToAFileThatCannotBeWrittenLeavesTheOldFileAndSaysWhy)
{
    RecordingPrompt recorder;
    ScopedPrompt scoped(recorder);
    AppSettings settings(dir.filePath(QStringLiteral("s.ini")));
    CVellixDoc doc;
    makeLabel(doc);
    addBox(doc, {20, 20, 100, 50});
    CVellixView view(doc, settings);
    {
        QFile old(pdf());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Recognisable old content, compared byte for byte after the failed job.
        old.write(QByteArray(5000, 'g'));
    }
    recorder.clear();
    {
        // The limit lasts as long as this object, so the inner block ends it before the old file
        // is read back.
        const FileSizeLimit full(64);
        view.onCommand(Cmd::FilePrint);
    }
    // The print dialog was reached, so the message comes from writing the file and not from an
    // earlier check.
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(recorder.texts(),
              QStringList{QStringLiteral("An attempt was made to access %1 past its end.").arg(pdf())});
    QFile old(pdf());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray(5000, 'g'));
    // Hidden files are listed too, so a partly written temporary file left in the folder would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"job.pdf", "s.ini"}));
}

TEST_F(PrintCommands, EscEndsTheJobAfterTheCurrentPage)
{
    RecordingPrompt recorder;
    ScopedPrompt scoped(recorder);
    AppSettings settings(dir.filePath(QStringLiteral("s.ini")));
    CVellixDoc doc;
    makeLabel(doc, 100);
    addDbText(doc, QStringLiteral("0"));
    QMainWindow window;
    // Created with `new` because the window takes ownership through `setCentralWidget`. The window
    // is declared after the document and settings, so it deletes the view while both still exist.
    auto *view = new CVellixView(doc, settings);
    window.setCentralWidget(view);
    window.show();
    // Esc waits in the queue; the job hears it when it lets the window repaint after page 1.
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    view->onCommand(Cmd::FilePrint);
    // 100 records need four sheets; the layout keeps that number although only one page is
    // printed.
    EXPECT_EQ(view->printLayout().pagesToPrint, 4);
    EXPECT_EQ(pdfPageCount(pdf()), 1);
    EXPECT_EQ(wordTexts(pdfWords(pdf(), 1)).size(), 30);
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Ready "));
    // The progress bar has to be removed from the status bar on a cancelled job as well.
    EXPECT_EQ(window.statusBar()->findChild<QProgressBar *>(), nullptr);
}

TEST_F(PrintCommands, PreviewDrawsThroughThePageRoutine)
{
    RecordingPrompt recorder;
    ScopedPrompt scoped(recorder);
    AppSettings settings(dir.filePath(QStringLiteral("s.ini")));
    CVellixDoc doc;
    makeLabel(doc, 5);
    addDbText(doc, QString()); // no column: Print refuses, Preview does not check it
    CVellixView view(doc, settings);
    int previews = 0;
    QImage first;
    // The lambda holds this test's locals by reference, so it must not be called after the body
    // ends; `TearDown` replaces it.
    PrintRunner::hooks().runPreview = [&](QPrintPreviewDialog &d) {
        ++previews;
        // Render what the preview would show into a PDF through its paint request.
        QPrinter out(QPrinter::HighResolution);
        out.setOutputFormat(QPrinter::PdfFormat);
        out.setOutputFileName(pdf());
        out.setPageSize(QPageSize(QPageSize::Letter));
        // The preview dialog asks for its pages through this signal. Raising it by hand runs the
        // real drawing code against a PDF printer without opening the dialog.
        Q_EMIT d.paintRequested(&out);
    };
    CElement *selected = doc.elements().front().get();
    doc.select(selected);
    view.onCommand(Cmd::FilePrintPreview);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(doc.selection().size(), 1u); // a preview keeps the selection
    EXPECT_TRUE(recorder.texts().isEmpty());
    // Five records fit on the first sheet of 30 cells.
    EXPECT_EQ(pdfPageCount(pdf()), 1);
}
