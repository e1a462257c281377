#pragma once
// The Print and Print Preview commands of the design view: the checks and questions,
// Print Options, the printer dialog or the preview, and the pages drawn through the page
// routine with the progress bar in the status bar. The view's zoom is kept around the job.
#include <functional>

class CPrintDlg;
class CVellixView;
class QPrintDialog;
class QPrintPreviewDialog;

namespace PrintRunner {
// How the dialogs are run: exec() in the program; tests answer them instead.
struct Hooks {
    std::function<bool(CPrintDlg &)> runOptions;
    std::function<bool(QPrintDialog &)> runPrintDialog;
    std::function<void(QPrintPreviewDialog &)> runPreview;
};
Hooks &hooks();

// The Print command (57607). Returns the pages printed.
int print(CVellixView &view);
// The Print Preview command (57609).
void preview(CVellixView &view);
} // namespace PrintRunner
