#pragma once
// The Print and Print Preview commands of the design view: the checks and questions,
// Print Options, the printer dialog or the preview, and the pages drawn through the page
// routine with the progress bar in the status bar. The view's zoom is kept around the job.
#include <functional>

class CPrintDlg;
class CVellixDoc;
struct PrintLayout;
class QPrintDialog;
class QPrintPreviewDialog;
class QSettings;
class QWidget;

namespace PrintRunner {
// How the dialogs are run: exec() in the program; tests answer them instead.
struct Hooks {
    std::function<bool(CPrintDlg &)> runOptions;
    std::function<bool(QPrintDialog &)> runPrintDialog;
    std::function<void(QPrintPreviewDialog &)> runPreview;
};
Hooks &hooks();

// What a job needs of the design view that runs it.
struct Target {
    CVellixDoc &document;
    PrintLayout &layout; // kept by the view from job to job
    QSettings &settings;
    QWidget *parent;                      // of the dialogs and the progress bar
    std::function<void()> emptySelection; // the view's trackers, when Print empties the selection
    std::function<float()> zoom;
    std::function<void(float)> zoomTo;
};

// The Print command (57607). Returns the pages printed.
int print(const Target &target);
// The Print Preview command (57609).
void preview(const Target &target);
} // namespace PrintRunner
