#include "printing/ui/PrintRunner.h"

#include "document/CVellixDoc.h"
#include "printing/CalibrationSheet.h"
#include "printing/PageRoutine.h"
#include "printing/PrintChecks.h"
#include "printing/PrinterOffsets.h"
#include "printing/ui/CPrintDlg.h"
#include "printing/ui/CProgressBar.h"
#include "view/CVellixView.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace PrintRunner {
namespace {
QString defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

// Keeps the view's zoom over a job and gives it back afterwards.
class ZoomKeeper {
public:
    explicit ZoomKeeper(CVellixView &view) : m_view(view), m_zoom(view.zoom()) {}
    ~ZoomKeeper()
    {
        if (m_view.zoom() != m_zoom)
            m_view.zoomTo(m_zoom);
    }

private:
    CVellixView &m_view;
    float m_zoom;
};

void printCalibration(const CVellixDoc &doc, const PrintLayout &layout, QPointF offsetMm)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Print calibration sheet"));
    if (!hooks().runPrintDialog(dialog))
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Inch).size();
    CalibrationSheet::draw(painter, pageDeviceOf(printer, offsetMm), paper, layout, doc.pageWidth(), doc.pageHeight());
}

// What both commands do before their pages: the checks, an empty selection (Print only)
// and Print Options. False when the job must not start.
bool prepare(CVellixView &view, PrintChecks::Command command)
{
    CVellixDoc &doc = view.document();
    const PrintChecks::Scan scan = PrintChecks::scan(doc);
    if (!PrintChecks::passes(doc, scan, command))
        return false;
    if (command == PrintChecks::Command::Print) { // a preview leaves the selection alone
        doc.clearSelection();
        view.tracker().removeAll();
    }

    PrintLayout &layout = view.printLayout();
    layout.twoSided = scan.twoSided;
    layout.hasLinkedText = scan.hasLinkedText;
    PrintOptions::Input in;
    in.layout = layout;
    in.layout.pagesToPrint = sidesPerSheet(scan.twoSided);
    in.sheetWidth = doc.sheetWidth();
    in.sheetHeight = doc.sheetHeight();
    in.publicationKind = doc.publicationKind();
    in.designWidth = doc.pageWidth();
    in.designHeight = doc.pageHeight();
    in.totalRows = scan.hasLinkedText ? doc.dataRowCount() : -1;
    CPrintDlg dialog(in, &view.appSettings().raw(), defaultPrinterName(), &view);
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
    static Hooks h{[](CPrintDlg &d) { return d.exec() == QDialog::Accepted; },
                   [](QPrintDialog &d) { return d.exec() == QDialog::Accepted; },
                   [](QPrintPreviewDialog &d) { d.exec(); }};
    return h;
}

int print(CVellixView &view)
{
    if (!prepare(view, PrintChecks::Command::Print))
        return 0;
    const PrintLayout layout = view.printLayout();
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, layout.pagesToPrint);
    QPrintDialog dialog(&printer, &view);
    dialog.setMinMax(1, layout.pagesToPrint);
    if (!hooks().runPrintDialog(dialog))
        return 0;
    int from = 1, to = layout.pagesToPrint;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(layout.pagesToPrint, printer.toPage());
    }
    const QPointF offset = PrinterOffsets::load(view.appSettings().raw(), printer.printerName());

    ZoomKeeper zoom(view);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    CProgressBar progress;
    progress.create(&view, QString(), 100, std::max(1, to - from + 1), false, 0, true);
    PageRoutine routine(view.document(), layout);
    const int printed = routine.printPages(painter, printer, from, to, offset, [&progress](int) {
        progress.stepIt();
        // The window repaints between pages, and Esc or Cancel is heard.
        QCoreApplication::processEvents();
        return !progress.isCancelled();
    });
    painter.end();
    progress.remove();
    return printed;
}

void preview(CVellixView &view)
{
    if (!prepare(view, PrintChecks::Command::Preview))
        return;
    const PrintLayout layout = view.printLayout();
    const QPointF offset = PrinterOffsets::load(view.appSettings().raw(), defaultPrinterName());
    ZoomKeeper zoom(view);
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, &view);
    CVellixDoc &doc = view.document();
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
