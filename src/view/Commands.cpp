/*
 * Describes the program's commands in one constant table and answers look-ups in it by id.
 * buildTable writes the rows through make, which splits a prompt into status-bar text and tooltip.
 * all builds the table at its first call and keeps it, and find reaches a row through a hash from
 * id to position made from that same table. No command is carried out here: a row names its
 * target, and the target's own CommandTable holds the functions for state and action. toolKind
 * does without the table and turns a tool's command id into an element kind through the element
 * registry.
 */
#include "view/Commands.h"

#include "elements/ElementRegistry.h"

#include <QHash>

namespace {
using K = QKeySequence;

// Prompts are written "status-bar text\ntooltip" as in the string table.
CommandInfo make(int id, CommandTarget target, const char *menu, const char *prompt, const char *icon = "",
                 const char *theme = "", QList<QKeySequence> keys = {}, bool checkable = false)
{
    // Decoded before the split, so that the position found below counts QChars, as left and mid
    // do, and not bytes of UTF-8.
    const QString p = QString::fromUtf8(prompt);
    // Only the first line break splits the prompt. In "Create a new design\nNew" it stands at 19,
    // so the status-bar text is the first 19 characters and the tooltip starts at 20. Without a
    // line break the position is -1 and the whole prompt is status-bar text.
    const int nl = p.indexOf(QLatin1Char('\n'));
    CommandInfo c;
    c.id = id;
    c.target = target;
    // Must be set before the tooltip, which falls back on it.
    c.menuText = QString::fromUtf8(menu);
    c.prompt = nl < 0 ? p : p.left(nl);
    // Without a second part the tooltip is the menu text minus its mnemonic and dots: "Zoom to
    // 25%" has no line break, so Zoom25 gets "25%" from its menu text. remove works in place,
    // hence the copy; otherwise menuText would lose its mnemonic too. It also takes out both
    // characters of a && that stands for a visible &, so a row with && in its menu text needs its
    // own tooltip part, as SameSize and CenterBoth have.
    c.tooltip = nl < 0 ? QString(c.menuText).remove(QLatin1Char('&')).remove(QStringLiteral("...")) : p.mid(nl + 1);
    c.icon = QString::fromUtf8(icon);
    c.themeIcon = QString::fromUtf8(theme);
    // Each entry is a complete shortcut, so two entries are alternatives: EditRedo answers to
    // Ctrl+Y and to Ctrl+Shift+Z. A single QKeySequence holding two keys would mean keys pressed
    // one after the other.
    c.shortcuts = std::move(keys);
    // Says only that the command can show a check mark. Whether it is checked at the moment comes
    // from the checked flag of the CommandState its target returns.
    c.checkable = checkable;
    return c;
}

// The order of the rows does not shape the menus or bars, which follow the lists in
// CommandLayout.cpp; the groups here only help the reader. A new command needs a row here, a row
// in the CommandTable of the target named here, and a place in the layout if it is to appear in a
// menu or bar. Give an id one row only, because find can reach just one of them.
QList<CommandInfo> buildTable()
{
    using namespace Cmd;
    // Gives the last argument of make a readable name. As the arguments are positional, a row that
    // passes it must also fill in the icon, the theme icon and the keys, with "" and {} where it
    // has none.
    const bool check = true;
    // Each row names its target right after the id.
    const auto view = CommandTarget::View;
    // Commands on the design as a whole: closing, saving and its background. A target here must
    // agree with the table that holds the command's functions; a target whose table lacks the id
    // reports it as disabled and does nothing when it is run.
    const auto design = CommandTarget::DesignWindow;
    // The bar toggles and the arrangement of the windows.
    const auto frame = CommandTarget::MainFrame;
    // Commands that do not act on one view or window, such as New, Open, Options and the help
    // entries.
    const auto app = CommandTarget::Application;
    // In the menu texts a single & marks the mnemonic and && shows a literal &, so "&Same Width &&
    // Height" reads "Same Width & Height". No key combination appears in two rows, and a new one
    // must keep to that: Qt treats a shortcut shared by two active actions as ambiguous and
    // triggers neither. This is why Delete is given to ClearSelection alone and the EditDelete row
    // has no key, although both carry the same tooltip and icon.
    return {
        // File
        make(FileNew, app, "&New", "Create a new design\nNew", "new", "document-new", {K(Qt::CTRL | Qt::Key_N)}),
        make(FileOpen, app, "&Open...", "Open an existing design\nOpen", "open", "document-open",
             {K(Qt::CTRL | Qt::Key_O)}),
        make(FileClose, design, "&Close", "Close the active design\nClose", "", "document-close",
             {K(Qt::CTRL | Qt::Key_W), K(Qt::CTRL | Qt::Key_F4)}),
        make(FileSave, design, "&Save", "Save the active design\nSave", "save", "document-save",
             {K(Qt::CTRL | Qt::Key_S)}),
        make(FileSaveAs, design, "Save &As...", "Save the active design with a new name\nSave As", "",
             "document-save-as"),
        make(SaveAsTemplate, design, "Save As &Template...", "Save the design as a template\nSave As Template"),
        make(ExportPdf, view, "E&xport As PDF...", "Save as Adobe PDF File\nSave as PDF", "export-pdf"),
        make(SaveAsImage, view, "Save As &Image...", "Save the design as an image\nSave As Image", "", "",
             {K(Qt::CTRL | Qt::Key_I)}),
        make(SetDatabase, view, "Set &Database...", "Link the design to a data source\nSet Database", "set-database"),
        make(ViewData, view, "&View/Edit Data...", "View and edit the records of the data source\nView Data",
             "view-data"),
        make(FilePrint, view, "&Print...", "Print the design\nPrint", "print", "document-print",
             {K(Qt::CTRL | Qt::Key_P)}),
        make(FilePrintPreview, view, "Print Pre&view", "Show the printed sheets\nPrint Preview", "print-preview",
             "document-print-preview"),
        make(FilePrintSetup, app, "P&rint Setup...", "Change the printer and printing options\nPrint Setup"),
        make(ExploreSamples, app, "Explore &Samples...", "Open one of the sample designs\nExplore Samples"),
        make(AppExit, app, "E&xit", "Quit the application; prompts to save designs\nExit", "", "application-exit"),
        // Edit
        make(EditUndo, view, "&Undo", "Undo the last action\nUndo", "undo", "edit-undo",
             {K(Qt::CTRL | Qt::Key_Z), K(Qt::ALT | Qt::Key_Backspace)}),
        make(EditRedo, view, "&Redo", "Redo the previously undone action\nRedo", "redo", "edit-redo",
             {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}),
        make(EditCut, view, "Cu&t", "Cut the selection and put it on the Clipboard\nCut", "cut", "edit-cut",
             {K(Qt::CTRL | Qt::Key_X), K(Qt::SHIFT | Qt::Key_Delete)}),
        make(EditCopy, view, "&Copy", "Copy the selection and put it on the Clipboard\nCopy", "copy", "edit-copy",
             {K(Qt::CTRL | Qt::Key_C), K(Qt::CTRL | Qt::Key_Insert)}),
        make(EditPaste, view, "&Paste", "Insert Clipboard contents\nPaste", "paste", "edit-paste",
             {K(Qt::CTRL | Qt::Key_V), K(Qt::SHIFT | Qt::Key_Insert)}),
        make(EditDelete, view, "&Delete", "Delete the selection\nDelete", "delete", "edit-delete"),
        make(ClearSelection, view, "C&lear Selection", "Delete the selected items\nDelete", "delete", "edit-delete",
             {K(Qt::Key_Delete)}),
        make(Duplicate, view, "&Duplicate Selection", "Duplicate the selected items\nDuplicate", "", "",
             {K(Qt::CTRL | Qt::Key_D)}),
        make(SelectAll, view, "Select &All", "Select every item of this side\nSelect All", "", "edit-select-all",
             {K(Qt::CTRL | Qt::Key_A)}),
        make(SelectBackgroundImage, design, "Select &Background Image...", "Choose a background picture\nBackground",
             "background"),
        make(RemoveBackground, design, "Re&move Background", "Remove the background picture\nRemove Background"),
        make(Properties, view, "Pr&operties...", "Show the properties of the selected item\nProperties", "properties",
             "document-properties"),
        // View
        make(ViewStandardBar, frame, "&Standard", "Show or hide the Standard toolbar\nToggle Standard", "", "", {},
             check),
        make(ViewShapesBar, frame, "S&hapes", "Show or hide the Shapes toolbar\nToggle Shapes", "", "", {}, check),
        make(ViewFormattingBar, frame, "&Formatting", "Show or hide the Formatting toolbar\nToggle Formatting", "", "",
             {}, check),
        make(ViewActionsBar, frame, "&Actions", "Show or hide the Actions toolbar\nToggle Actions", "", "", {}, check),
        make(ViewStatusBar, frame, "&Status Bar", "Show or hide the status bar\nToggle StatusBar", "", "", {}, check),
        make(ViewPropertiesBar, frame, "&Properties Bar", "Show or hide the Properties bar\nProperties Bar", "", "", {},
             check),
        make(Zoom25, view, "25%", "Zoom to 25%"),
        make(Zoom50, view, "50%", "Zoom to 50%"),
        make(Zoom75, view, "75%", "Zoom to 75%"),
        make(Zoom100, view, "100%", "Zoom to 100%"),
        make(Zoom150, view, "150%", "Zoom to 150%"),
        make(Zoom200, view, "200%", "Zoom to 200%"),
        make(Zoom300, view, "300%", "Zoom to 300%"),
        make(ZoomIn, view, "&Zoom In", "Zoom in\nZoom in", "zoom-in", "zoom-in",
             {K(Qt::CTRL | Qt::Key_Equal), K(Qt::CTRL | Qt::Key_Plus)}),
        make(ZoomOut, view, "Z&oom Out", "Zoom out\nZoom out", "zoom-out", "zoom-out", {K(Qt::CTRL | Qt::Key_Minus)}),
        make(Grid, view, "&Grid", "Show/Hide Grid\nShow/Hide Grid", "grid", "", {}, check),
        // Insert
        make(ToolPointer, view, "Mouse &Pointer", "Get Mouse Pointer\nMouse Pointer", "pointer", "", {}, check),
        make(ToolRectangle, view, "&Rectangle", "Draw a rectangle\nRectangle", "rectangle", "", {}, check),
        make(ToolRoundRect, view, "R&ound Rectangle", "Draw a rectangle with round corners\nRound Rectangle",
             "round-rectangle", "", {}, check),
        make(ToolCircle, view, "&Circle/Ellipse", "Draw a circle or an ellipse\nCircle/Ellipse", "ellipse", "", {},
             check),
        make(ToolDiamond, view, "&Diamond Shape", "Draw a diamond\nDiamond", "diamond", "", {}, check),
        make(ToolTriangle, view, "Tria&ngle", "Draw a triangle\nTriangle", "triangle", "", {}, check),
        make(ToolClosedCurve, view, "C&losed Curve", "Draw a closed curve\nClosed Curve", "closed-curve", "", {},
             check),
        make(ToolLine, view, "&Straight Line", "Draw a straight line\nLine", "line", "", {}, check),
        make(ToolFreeform, view, "&Freeform Line", "Draw a freeform line\nFreeform Line", "freeform-line", "", {},
             check),
        make(ToolText, view, "&Text", "Insert a text\nText", "text", "", {}, check),
        make(ToolDbText, view, "T&ext From Database...", "Insert a text from the data source\nText from database",
             "database-text", "", {}, check),
        make(ToolCalloutLeft, view, "Insert Left Callout", "Insert Left Callout\nLeft Callout", "callout-left", "", {},
             check),
        make(ToolCalloutRight, view, "Insert Right Callout", "Insert Right Callout\nRight Callout", "callout-right", "",
             {}, check),
        make(ToolSkewed, view, "Draw a Skewed Rectangle", "Draw a Skewed Rectangle\nSkewed Rectangle",
             "skewed-rectangle", "", {}, check),
        make(ToolArrowLeft, view, "Insert Left Arrow", "Insert Left Arrow\nLeft Arrow", "arrow-left", "", {}, check),
        make(ToolArrowRight, view, "Insert Right Arrow", "Insert Right Arrow\nRight Arrow", "arrow-right", "", {},
             check),
        make(ToolStar, view, "Draw a Star", "Draw a Star\nStar", "star", "", {}, check),
        make(ToolExplosion, view, "Draw Explosion Symbol ", "Draw Explosion Symbol \nExplosion", "explosion", "", {},
             check),
        make(ToolMoon, view, "Draw Moon", "Draw Moon\nMoon", "moon", "", {}, check),
        make(ToolSun, view, "Draw Sun", "Draw Sun\nSun", "sun", "", {}, check),
        make(ToolBarcode, view, "&Barcode", "Insert a barcode or a QR code\nBarcode", "barcode", "", {}, check),
        make(InsertPicture, view, "Cli&p-Art...", "Insert a picture from a file\nInsert Picture", "picture", "", {},
             check),
        make(InsertLinkedPictures, view, "Linked Clip-Art...",
             "Insert pictures linked to the records\nInsert Linked Pictures", "linked-pictures", "", {}, check),
        make(InsertBackground, design, "&Background...", "Select a background picture\nSelect a Background",
             "background"),
        // Arrange
        make(AlignLeft, view, "&Left", "Align selected items to left\nAlign Left", "align-left"),
        make(AlignRight, view, "&Right", "Align selected items to right\nAlign Right", "align-right"),
        make(AlignCenter, view, "&Center", "Align selected items to their common centre\nAlign Center"),
        make(AlignTop, view, "&Top", "Align selected items to top\nAlign Top", "align-top"),
        make(AlignBottom, view, "&Bottom", "Align selected items to bottom\nAlign Bottom", "align-bottom"),
        make(AlignMiddle, view, "&Middle", "Align selected items to their common middle\nAlign Middle"),
        make(SameWidth, view, "Make Same &Width", "Give the selected items the same width\nSame Width"),
        make(SameHeight, view, "Make Same &Height", "Give the selected items the same height\nSame Height"),
        make(SameSize, view, "&Same Width && Height", "Give the selected items the same size\nSame Size"),
        make(CenterHorizontally, view, "Center Horizontally", "Center the selection horizontally\nCenter Horizontally",
             "center-horizontal"),
        make(CenterVertically, view, "Center Vertically", "Center the selection vertically\nCenter Vertically",
             "center-vertical"),
        make(CenterBoth, view, "Center Horizontally && Vertically",
             "Center the selection horizontally and vertically\nCenter Horizontally and Vertically", "center-both"),
        make(BringToFront, view, "&Front", "Bring the selected item to the front\nBring to Front", "bring-front"),
        make(SendToBack, view, "&Back", "Send the selected item to the back\nSend to Back", "send-back"),
        make(OneStepFront, view, "&One Step Front", "Bring the selected item one step forward\nOne Step Front"),
        make(OneStepBack, view, "One Step Bac&k", "Send the selected item one step backward\nOne Step Back"),
        make(Lock, view, "&Lock", "Lock the position of selected items\nLock Position", "lock"),
        make(Unlock, view, "&Unlock", "Unlock the position of selected items\nUnlock Position", "unlock"),
        make(LockAll, view, "Lo&ck All", "Lock the position of all items\nLock All", "lock-all"),
        make(UnlockAll, view, "U&nlock All", "Unlock the position of all items\nUnlock All", "unlock-all"),
        make(RotateClockwise, view, "Clock&wise", "Rotate 45 Degrees clockwise\nRotate clockwise", "rotate-cw"),
        make(RotateAntiClockwise, view, "&Anti-Clockwise", "Rotate 45 Degrees anti-clockwise\nRotate anti-clockwise",
             "rotate-ccw"),
        make(Bold, view, "&Bold", "Make the selected texts bold\nBold", "bold", "format-text-bold", {}, check),
        make(Italic, view, "&Italics", "Make the selected texts italic\nItalic", "italic", "format-text-italic", {},
             check),
        make(Underline, view, "&Underlined", "Underline the selected texts\nUnderline", "underline",
             "format-text-underline", {}, check),
        make(MergeDbTexts, view, "&Merge Selected DB-Texts",
             "Merge the selected database texts into one\nMerge DB-Texts", "merge-db-texts"),
        // Tools and Help
        make(CheckSpelling, app, "C&heck Spelling...", "Check spelling of all your text\nCheck spelling", "spelling",
             "tools-check-spelling"),
        make(Options, app, "&Options...", "Change the grid, shadow and start-up options\nOptions", "",
             "preferences-system"),
        make(HelpContents, app, "Open &Help Contents", "Open the help\nHelp", "help", "help-contents", {K(Qt::Key_F1)}),
        make(HelpGuide, app, "Open Step-by-step &Guide Online", "Open the step-by-step guide\nStep-by-step Guide"),
        make(HelpVideo, app, "Take a &Video Tour Online", "Watch the video tour\nVideo Tour"),
        make(HelpForum, app, "Visit Online &Forum", "Visit the online forum\nOnline Forum"),
        make(About, app, "&About Tessellator Pro...",
             "Display program information, version number and copyright\nAbout", "", "help-about"),
        make(WindowCascade, frame, "&Cascade", "Arrange windows so they overlap\nCascade Windows"),
        make(WindowTile, frame, "&Tile", "Arrange windows as non-overlapping tiles\nTile Windows"),
    };
}
} // namespace

// The table is never changed after it is built, so references and pointers to its rows hold until
// the program's static objects are destroyed.
const QList<CommandInfo> &Commands::all()
{
    // Being a static local, it is built when first asked for, so it does not depend on the order
    // in which the static objects of different source files are set up.
    static const QList<CommandInfo> table = buildTable();
    return table;
}

// Returns null for an id without a row, so test the result before using it. The pointer leads into
// the shared table: the caller must not delete it, and it may be kept.
const CommandInfo *Commands::find(int id)
{
    // Built once, at the first look-up; the call to all inside makes sure that the table exists by
    // then. It maps an id to a position instead of holding a second copy of the row.
    static const QHash<int, int> index = [] {
        QHash<int, int> h;
        const QList<CommandInfo> &t = all();
        // insert replaces an existing entry, so if an id had two rows, the later one would be
        // found.
        for (int i = 0; i < t.size(); ++i)
            h.insert(t[i].id, i);
        return h;
    }();
    const auto it = index.find(id);
    // The iterator yields the position. FileClose is the third row, so its entry holds 2 and the
    // result is the address of all()[2]. The list is const, so indexing it does not detach a copy
    // and the address stays that of the shared row.
    return it == index.end() ? nullptr : &all()[*it];
}

// Gives the element kind that a tool command stands for, or -1 when the registry knows no tool
// with this id. Callers must check for -1 before using the result as a kind. A row in the table
// above is not enough for a new drawing tool: without an entry in the element registry it ends up
// at -1 here.
int Commands::toolKind(int id)
{
    // Answered before the registry is asked, so the pointer tool does not depend on an entry
    // there.
    if (id == Cmd::ToolPointer)
        return ElementKind::Pointer;
    const ElementClassInfo *c = findElementTool(id);
    return c ? c->kind : -1;
}
