/*
 * Runs the two export commands on a Target: the PDF one shows the options dialog, turns its
 * answers into a request and passes that to PdfExport, while the image one goes straight to
 * SaveAsImage.
 */
#include "export/ui/ExportCommands.h"

#include "document/CVellixDoc.h"
#include "export/SaveAsImage.h"
#include "export/ui/CPDFOptionsDlg.h"

namespace ExportCommands {
Hooks &hooks()
{
    static Hooks h;
    return h;
}

bool exportPdf(const Target &target)
{
    CPDFOptionsDlg dialog(PdfExport::sideCount(target.document), target.settings, target.parent);
    const bool ok = hooks().runOptions ? hooks().runOptions(dialog) : dialog.exec() == QDialog::Accepted;
    if (!ok)
        return false;
    // An empty std::function throws when called, so the optional repaint is tested first.
    if (target.repaint)
        target.repaint();
    PdfExportRequest request;
    request.fileName = dialog.fileName();
    request.quality = float(dialog.quality());
    // Side -1 asks for all sides.
    request.side = dialog.exportAll() ? -1 : target.document.currentSide();
    request.vector = dialog.vector();
    return PdfExport::exportPdf(target.document, request, target.progress);
}

bool saveAsImage(const Target &target) { return SaveAsImage::run(target.document, target.chooseResolution); }
} // namespace ExportCommands
