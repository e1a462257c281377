// The export commands get the main window's progress bar and the resolution dialog from here.
#include "view/ViewExport.h"

#include "view/CVellixView.h"

#include "app/AppSettings.h"
#include "export/ui/ExportCommands.h"
#include "printing/ui/CResolutionDlg.h"
#include "view/CMainFrame.h"
#include "view/Commands.h"

#include <QCoreApplication>
#include <QSettings>

// Packs the view, its settings and a set of callbacks into a Target and hands it to the export
// code. Cmd::ExportPdf exports a PDF; any other id saves an image.
void runExportCommand(CVellixView &view, int id)
{
    // Null when the view's window is not a CMainFrame; the progress callbacks are then left unset
    // and the status bar is not touched.
    auto *frame = qobject_cast<CMainFrame *>(view.window());
    ExportProgress progress;
    if (frame) {
        progress.start = [frame](int maximum, const QString &text) { frame->startProgress(maximum, text); };
        progress.step = [frame] {
            frame->stepProgress();
            // The window repaints between pages.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        progress.toEnd = [frame] { frame->progressToEnd(); };
        progress.close = [frame] { frame->endProgress(); };
    }
    // The callbacks hold the view by reference, so the target must not be used after the view is
    // gone.
    const ExportCommands::Target target{view.document(),
                                        view.appSettings().raw(),
                                        &view,
                                        [&view] { view.viewport()->repaint(); },
                                        progress,
                                        [&view](int current) -> std::optional<int> {
                                            // Cancelling gives nullopt, which keeps "no choice"
                                            // apart from any resolution number.
                                            CResolutionDlg dialog(current, &view);
                                            if (dialog.exec() != QDialog::Accepted)
                                                return std::nullopt;
                                            return dialog.resolution();
                                        }};
    // The progress bar is ended here whatever exportPdf did, and only then does the message pane
    // return to "Ready".
    if (id == Cmd::ExportPdf) {
        ExportCommands::exportPdf(target);
        if (frame) {
            frame->endProgress();
            frame->setPaneText(StatusPane::Message, QStringLiteral("Ready"));
        }
    } else {
        ExportCommands::saveAsImage(target);
    }
}
