#pragma once
// The program's commands: identifier, the object that carries it out, menu text, status-bar
// prompt and tooltip, icon and keyboard shortcuts. The main frame makes one QAction per command
// from this table and sends each command to its target; menus, toolbars and context menus
// refer to commands by identifier.
#include <QKeySequence>
#include <QList>
#include <QString>

namespace Cmd {
enum : int {
    // File
    FileNew = 57600,
    FileOpen = 57601,
    FileClose = 57602,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePrintSetup = 57606,
    FilePrint = 57607,
    FilePrintPreview = 57609,
    SaveAsTemplate = 153,
    ExportPdf = 32846,
    SaveAsImage = 152,
    ExploreSamples = 285,
    SetDatabase = 313,
    ViewData = 314,
    RecentFile1 = 57616,
    RecentFile2 = 57617,
    RecentFile3 = 57618,
    RecentFile4 = 57619,
    AppExit = 57665,
    // Edit
    EditUndo = 57643,
    EditRedo = 57644,
    EditCut = 57635,
    EditCopy = 57634,
    EditPaste = 57637,
    EditDelete = 57632,
    ClearSelection = 156,
    Duplicate = 157,
    SelectAll = 159,
    SelectBackgroundImage = 160,
    RemoveBackground = 260,
    Properties = 137,
    // View
    ViewStandardBar = 59392,
    ViewShapesBar = 253,
    ViewFormattingBar = 254,
    ViewActionsBar = 257,
    ViewStatusBar = 59393,
    ViewPropertiesBar = 123,
    Zoom25 = 228,
    Zoom50 = 225,
    Zoom75 = 229,
    Zoom100 = 230,
    Zoom150 = 231,
    Zoom200 = 226,
    Zoom300 = 232,
    ZoomIn = 250,
    ZoomOut = 251,
    Grid = 147,
    // Insert: the tools
    ToolPointer = 32785,
    ToolRectangle = 32771,
    ToolRoundRect = 32776,
    ToolCircle = 32772,
    ToolDiamond = 32774,
    ToolTriangle = 32777,
    ToolClosedCurve = 32796,
    ToolLine = 32789,
    ToolFreeform = 32783,
    ToolText = 32786,
    ToolDbText = 32842,
    ToolCalloutLeft = 32830,
    ToolCalloutRight = 32831,
    ToolSkewed = 32833,
    ToolArrowLeft = 32834,
    ToolArrowRight = 32832,
    ToolStar = 32836,
    ToolExplosion = 32835,
    ToolMoon = 32837,
    ToolSun = 32838,
    ToolBarcode = 32900,
    InsertPicture = 32787,
    InsertLinkedPictures = 32849,
    InsertBackground = 294,
    // Arrange
    AlignLeft = 198,
    AlignRight = 199,
    AlignCenter = 200,
    AlignTop = 201,
    AlignBottom = 202,
    AlignMiddle = 203,
    SameWidth = 205,
    SameHeight = 206,
    SameSize = 207,
    CenterHorizontally = 32839,
    CenterVertically = 32840,
    CenterBoth = 32841,
    BringToFront = 143,
    SendToBack = 144,
    OneStepFront = 145,
    OneStepBack = 146,
    Lock = 240,
    Unlock = 241,
    LockAll = 242,
    UnlockAll = 243,
    RotateClockwise = 288,
    RotateAntiClockwise = 289,
    Bold = 245,
    Italic = 246,
    Underline = 247,
    MergeDbTexts = 32843,
    // Tools and Help
    CheckSpelling = 32857,
    Options = 219,
    HelpContents = 221,
    HelpGuide = 32854,
    HelpVideo = 32855,
    HelpForum = 32856,
    About = 57664,
    // Window
    WindowCascade = 57650,
    WindowTile = 57651,
};
}

// Who carries out a command: the active design window's view, the active design window, the
// main frame, or the application. Each keeps its commands in a CommandTable (CommandTable.h).
enum class CommandTarget { View, DesignWindow, MainFrame, Application };

struct CommandInfo {
    int id;
    CommandTarget target;
    QString menuText;  // with its & mnemonic
    QString prompt;    // the status-bar prompt
    QString tooltip;   // the toolbar tooltip
    QString icon;      // resource name under :/icons, empty for none
    QString themeIcon; // desktop theme name preferred when the theme has it
    QList<QKeySequence> shortcuts;
    bool checkable = false;
};

namespace Commands {
const QList<CommandInfo> &all();
const CommandInfo *find(int id);

// The element kind a tool command selects (100 for the pointer), or -1 for other commands.
int toolKind(int commandId);
} // namespace Commands
