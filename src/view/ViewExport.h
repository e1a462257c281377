#pragma once
// Export As PDF and Save As Image of a design view, with the main window's progress bar
// and the resolution dialog.
class CVellixView;

void runExportCommand(CVellixView &view, int id);
