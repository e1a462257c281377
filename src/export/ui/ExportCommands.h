#pragma once
// The Export As PDF and Save As Image commands of the design view. What they need of the
// window that runs them (the progress bar in the status bar, the resolution dialog, a
// repaint of the design) comes in a Target, so this folder needs nothing above it.
#include "export/PdfExport.h"

#include <functional>
#include <optional>

class CPDFOptionsDlg;
class CVellixDoc;
class QSettings;
class QWidget;

namespace ExportCommands {
// How PDF Options is run: exec() in the program; tests answer it instead.
struct Hooks {
    std::function<bool(CPDFOptionsDlg &)> runOptions;
};
Hooks &hooks();

struct Target {
    const CVellixDoc &document;
    QSettings &settings; // the vector choice
    QWidget *parent;     // of the dialogs
    std::function<void()> repaint;
    ExportProgress progress;
    // The resolution dialog: the chosen resolution, nothing on Cancel.
    std::function<std::optional<int>(int current)> chooseResolution;
};

// Export As PDF (32846). True when the PDF was written.
bool exportPdf(const Target &target);
// Save As Image (152). True when the picture was written.
bool saveAsImage(const Target &target);
} // namespace ExportCommands
