/*
 * Takes a print or preview from the command to drawn pages. Both commands go through prepare(),
 * which updates the view's layout in place; only then do they copy the layout and take the paper
 * and page range from it. print() next splits on the printer's output: a PDF file goes to PdfJob,
 * everything else through one painter and PageRoutine, with the same step callback for both.
 * preview() draws inside the dialog's paint signal instead. Dialogs are reached through hooks().
 */
#include "printing/ui/PrintRunner.h"

#include "document/CVellixDoc.h"
#include "platform/IPrompt.h"
#include "printing/CalibrationSheet.h"
#include "printing/PageRoutine.h"
#include "printing/PdfJob.h"
#include "printing/PrintChecks.h"
#include "printing/PrinterOffsets.h"
#include "printing/SheetPaper.h"
#include "printing/ui/CPrintDlg.h"
#include "printing/ui/CProgressBar.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace PrintRunner {
namespace {
QString defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

// The job's paper on the printer, never the printer's default: the stock's or the design's sheet.
void setPaper(QPrinter &printer, QSizeF inches)
{
    printer.setPageSize(SheetPaper::pageSize(inches));
    printer.setPageOrientation(SheetPaper::orientation(inches));
}

// Keeps the view's zoom over a job and gives it back afterwards.
class ZoomKeeper {
public:
    // The target is held by reference and must outlive the keeper. Restoring in the destructor
    // covers the early returns as well as the normal end.
    explicit ZoomKeeper(const Target &target) : m_target(target), m_zoom(target.zoom()) {}
    ~ZoomKeeper()
    {
        if (m_target.zoom() != m_zoom)
            m_target.zoomTo(m_zoom);
    }

private:
    const Target &m_target;
    float m_zoom;
};

// Takes the layout and offset shown in the open options dialog, so an offset can be tried on paper
// before the dialog is accepted.
void printCalibration(const CVellixDoc &doc, const PrintLayout &layout, QPointF offsetMm)
{
    QPrinter printer(QPrinter::HighResolution);
    setPaper(printer, SheetPaper::jobPaper(layout, doc));
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Print calibration sheet"));
    if (!hooks().runPrintDialog(dialog))
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // Read back from the printer because the print dialog may have changed the paper; the full
    // rectangle is used, so margins are not taken off.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Inch).size();
    CalibrationSheet::draw(painter, pageDeviceOf(printer, offsetMm), paper, layout, doc.pageWidth(), doc.pageHeight());
}

// What both commands do before their pages: the checks, an empty selection (Print only)
// and Print Options. False when the job must not start.
bool prepare(const Target &target, PrintChecks::Command command)
{
    CVellixDoc &doc = target.document;
    const PrintChecks::Scan scan = PrintChecks::scan(doc);
    // Checked before the selection is touched, so a refused job leaves it as it was.
    if (!PrintChecks::passes(doc, scan, command))
        return false;
    if (command == PrintChecks::Command::Print) { // a preview leaves the selection alone
        doc.clearSelection();
        target.emptySelection();
    }

    PrintLayout &layout = target.layout;
    // Written through the reference before the dialog runs, so these two scan results reach the
    // view's layout even when the options are cancelled.
    layout.twoSided = scan.twoSided;
    layout.hasLinkedText = scan.hasLinkedText;
    const PrintOptions::Input in = PrintOptions::inputFor(doc, layout, scan.twoSided, scan.hasLinkedText);
    CPrintDlg dialog(in, &target.settings, defaultPrinterName(), target.parent);
    dialog.setCalibrationPrinter(
        [&doc](const PrintLayout &shown, QPointF offsetMm) { printCalibration(doc, shown, offsetMm); });
    // Cancel keeps the layout as it was; the job goes on either way.
    if (hooks().runOptions(dialog)) {
        dialog.options().applyTo(layout);
        doc.setSheetSize(dialog.options().sheetWidth(), dialog.options().sheetHeight());
    }
    return true;
}
} // namespace

Hooks &hooks()
{
    // Built once on the first call and returned by reference, so a replaced hook stays in force
    // for later jobs.
    static Hooks h{[](CPrintDlg &d) { return d.exec() == QDialog::Accepted; },
                   [](QPrintDialog &d) { return d.exec() == QDialog::Accepted; },
                   [](QPrintPreviewDialog &d) { d.exec(); }};
    return h;
}

int print(const Target &target)
{
    if (!prepare(target, PrintChecks::Command::Print))
        return 0;
    // A copy taken after prepare() has applied the options; the job keeps it even if the view's
    // layout changes while events are processed between pages.
    const PrintLayout layout = target.layout;
    QPrinter printer(QPrinter::HighResolution);
    setPaper(printer, SheetPaper::jobPaper(layout, target.document));
    printer.setFromTo(1, layout.pagesToPrint);
    QPrintDialog dialog(&printer, target.parent);
    dialog.setMinMax(1, layout.pagesToPrint);
    if (!hooks().runPrintDialog(dialog))
        return 0;
    // A chosen range is cut to the pages that exist: with 5 pages, 3 to 9 becomes 3 to 5. A first
    // page of 0 means no range was set, and the whole job prints.
    int from = 1, to = layout.pagesToPrint;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(layout.pagesToPrint, printer.toPage());
    }
    // Loaded only after the dialog, since the user may have picked another printer there and
    // offsets are kept by printer name.
    const QPointF offset = PrinterOffsets::load(target.settings, printer.printerName());

    ZoomKeeper zoom(target);
    CProgressBar progress;
    // Returning false asks the job to stop. Events are processed before the flag is read, so a
    // press of Cancel counts for the page just finished.
    auto stepped = [&progress](int) {
        progress.stepIt();
        // The window repaints between pages, and Esc or Cancel is heard.
        QCoreApplication::processEvents();
        return !progress.isCancelled();
    };
    // Printing to a PDF file: drawn on every core, written beside its target, and replacing
    // it only when the whole job reached the disk.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The range includes both ends, so pages 3 to 5 give 3 steps; the lower limit of 1 covers
        // a range that comes out empty.
        progress.create(target.parent, QString(), 100, std::max(1, to - from + 1), false, 0, true);
        const PdfJob::Request job{
            printer.outputFileName(), printer.pageLayout(), printer.resolution(), from, to, offset};
        const PdfJob::Result result = PdfJob::print(target.document, layout, job, stepped);
        // The bar goes before the message, because a cancellable bar holds back the mouse and key
        // input that the message needs.
        progress.remove();
        if (!result.written) {
            prompt().message(result.failure, PromptIcon::Error);
            return 0;
        }
        PrintChecks::reportBadData(result.badDataCells);
        return result.pagesDrawn;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    progress.create(target.parent, QString(), 100, std::max(1, to - from + 1), false, 0, true);
    PageRoutine routine(target.document, layout);
    const int printed = routine.printPages(painter, printer, from, to, offset, stepped);
    // Ending the painter closes the print job. The routine is still needed afterwards for its
    // record of bad cells.
    painter.end();
    progress.remove();
    PrintChecks::reportBadData(routine.badDataCells());
    return printed;
}

void preview(const Target &target)
{
    if (!prepare(target, PrintChecks::Command::Preview))
        return;
    const PrintLayout layout = target.layout;
    // No printer is chosen for a preview, so the default printer's offset is shown.
    const QPointF offset = PrinterOffsets::load(target.settings, defaultPrinterName());
    ZoomKeeper zoom(target);
    QPrinter printer(QPrinter::HighResolution);
    setPaper(printer, SheetPaper::jobPaper(layout, target.document));
    QPrintPreviewDialog dialog(&printer, target.parent);
    CVellixDoc &doc = target.document;
    // The signal can come again while the dialog is open, so each call makes its own painter and
    // routine. Layout and offset are captured by value, the document by reference.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&doc, layout, offset](QPrinter *p) {
        QPainter painter;
        if (!painter.begin(p))
            return;
        PageRoutine routine(doc, layout);
        routine.printPages(painter, *p, 1, layout.pagesToPrint, offset);
    });
    hooks().runPreview(dialog);
}
} // namespace PrintRunner
