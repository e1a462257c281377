#pragma once
// The commands that link a design to data, each a dialog followed by a document operation:
// Set Database (then Choose Data Columns), View Data, and inserting or editing a linked
// picture through Add Images.
class CElement;
class CVellixDoc;
class QWidget;

namespace DataCommands {
// `fromButton`: started by "Add/Update Data Source" or the tab view's button, which first
// ask whether to go on when the design's database texts would lose their columns.
// True when the document took a new data source.
bool setDatabase(CVellixDoc &doc, QWidget *parent, bool fromButton);
// Without a data table it offers Set Database first.
void viewData(CVellixDoc &doc, QWidget *parent);
// The new linked picture, or null.
CElement *insertLinkedPicture(CVellixDoc &doc, QWidget *parent);
// True when the dialog was confirmed (the element may have left the design).
bool editLinkedPicture(CVellixDoc &doc, CElement *element, QWidget *parent);
} // namespace DataCommands
