/*
 * Lays out the menu bar and the toolbars as constant lists of command ids. The helpers item, sub
 * and items wrap bare ids into MenuItem entries, and menus strings these together menu by menu,
 * while the toolbars need no wrapping and list their ids directly. Texts, icons and shortcuts are
 * not repeated here; they belong to the command's row in Commands.cpp. Both lists are built at the
 * first call and then shared by reference.
 */
#include "view/CommandLayout.h"

#include "view/Commands.h"

namespace Commands {
namespace {
// With id 0 this is a separator, since the submenu title stays empty.
MenuItem item(int id) { return MenuItem{id, {}, {}}; }
// A submenu also has id 0, so its title is what tells it from a separator; test the title before
// treating 0 as a separator. Its entries are plain ids, which limits the menus to one level of
// nesting.
MenuItem sub(const char *title, QList<int> ids) { return MenuItem{0, QString::fromUtf8(title), std::move(ids)}; }
// Keeps the order of the ids and turns each 0 among them into a separator entry.
QList<MenuItem> items(std::initializer_list<int> ids)
{
    QList<MenuItem> list;
    for (int id : ids)
        list << item(id);
    return list;
}
} // namespace

const QList<MenuLayout> &menus()
{
    using namespace Cmd;
    // The lambda runs once, at the first call, because the list is a static local. The reference
    // returned stays valid for callers that keep it.
    static const QList<MenuLayout> layout = [] {
        QList<MenuLayout> m;
        m << MenuLayout{
            QStringLiteral("File"), QStringLiteral("&File"),
            items({FileNew, FileOpen, FileClose, FileSave, FileSaveAs, SaveAsTemplate, 0, ExportPdf, SaveAsImage, 0,
                   SetDatabase, ViewData, 0, FilePrint, FilePrintPreview, FilePrintSetup, 0, ExploreSamples})};
        m << MenuLayout{QStringLiteral("Edit"), QStringLiteral("&Edit"),
                        items({EditUndo, EditRedo, 0, EditCut, EditCopy, EditPaste, ClearSelection, Duplicate,
                               SelectAll, 0, SelectBackgroundImage, RemoveBackground, 0, Properties})};
        QList<MenuItem> view{sub("&Toolbars", {ViewStandardBar, ViewShapesBar, ViewFormattingBar, ViewActionsBar})};
        // Streaming one list into another appends its entries one by one; it does not nest them.
        view << items({ViewStatusBar, ViewPropertiesBar, 0});
        view << sub("&Zoom", {Zoom25, Zoom50, Zoom75, Zoom100, Zoom150, Zoom200, Zoom300});
        view << items({ZoomIn, ZoomOut, 0, Grid});
        m << MenuLayout{QStringLiteral("View"), QStringLiteral("&View"), view};
        // The closing 0 puts a separator between the barcode tool and the More Shapes submenu
        // appended next.
        QList<MenuItem> insert =
            items({ToolPointer, 0, ToolRectangle, ToolRoundRect, ToolCircle, ToolDiamond, ToolTriangle, ToolClosedCurve,
                   0, ToolLine, ToolFreeform, 0, ToolText, ToolDbText, ToolBarcode, 0});
        insert << sub("&More Shapes", {ToolArrowRight, ToolArrowLeft, ToolCalloutLeft, ToolCalloutRight, ToolSkewed, 0,
                                       ToolExplosion, ToolStar, ToolSun, ToolMoon});
        insert << items({0, InsertPicture, InsertLinkedPictures, InsertBackground});
        m << MenuLayout{QStringLiteral("Insert"), QStringLiteral("&Insert"), insert};
        QList<MenuItem> arrange{
            sub("&Group Align", {AlignLeft, AlignRight, AlignCenter, 0, AlignTop, AlignBottom, AlignMiddle}),
            sub("Group &Resize", {SameWidth, SameHeight, SameSize}),
            sub("&Center on Page", {CenterHorizontally, CenterVertically, CenterBoth}),
            sub("&Move To", {BringToFront, SendToBack, OneStepFront, OneStepBack})};
        arrange << items({0, Lock, Unlock, LockAll, UnlockAll, 0});
        arrange << sub("R&otate", {RotateClockwise, RotateAntiClockwise});
        arrange << sub("Text &Font", {Bold, Italic, Underline});
        arrange << item(MergeDbTexts);
        m << MenuLayout{QStringLiteral("Arrange"), QStringLiteral("&Arrange"), arrange};
        m << MenuLayout{QStringLiteral("Tools"), QStringLiteral("&Tools"), items({CheckSpelling, 0, Options})};
        m << MenuLayout{QStringLiteral("Window"), QStringLiteral("&Window"), items({WindowCascade, WindowTile})};
        m << MenuLayout{QStringLiteral("Help"), QStringLiteral("&Help"),
                        items({HelpContents, HelpGuide, HelpVideo, HelpForum, 0, About})};
        return m;
    }();
    return layout;
}

const QList<ToolBarLayout> &toolBars()
{
    using namespace Cmd;
    // The first string of a bar is its title, the second its object name. They differ for "More
    // Shapebar" and "MoreShapebar", so a title can be reworded without touching the name, under
    // which the bar's place is saved.
    static const QList<ToolBarLayout> bars = {
        {QStringLiteral("Standard"),
         QStringLiteral("Standard"),
         {FileNew,     FileOpen,         FileSave, ExportPdf, 0,        EditCut,   EditCopy,         EditPaste,
          0,           ClearSelection,   0,        EditUndo,  EditRedo, FilePrint, FilePrintPreview, 0,
          Properties,  InsertBackground, 0,        ZoomIn,    ZoomOut,  Grid,      HelpContents,     0,
          SetDatabase, ViewData}},
        {QStringLiteral("Shapebar"),
         QStringLiteral("Shapebar"),
         {ToolPointer, ToolRectangle, ToolRoundRect, ToolCircle, ToolDiamond, ToolTriangle, ToolClosedCurve, 0,
          ToolText, ToolDbText, ToolLine, ToolFreeform, InsertPicture, InsertLinkedPictures}},
        {QStringLiteral("More Shapebar"),
         QStringLiteral("MoreShapebar"),
         {ToolArrowRight, ToolArrowLeft, ToolCalloutLeft, ToolCalloutRight, ToolSkewed, 0, ToolExplosion, ToolStar,
          ToolSun, ToolMoon, 0, ToolBarcode}},
        {QStringLiteral("Actions"),
         QStringLiteral("Actions"),
         {Lock, Unlock, LockAll, UnlockAll, 0, BringToFront, SendToBack}},
        {QStringLiteral("Formatting"),
         QStringLiteral("Formatting"),
         {CheckSpelling, 0, Bold, Italic, Underline, 0, MergeDbTexts, 0, AlignLeft, AlignRight, AlignTop, AlignBottom,
          0, RotateClockwise, RotateAntiClockwise, CenterHorizontally, CenterVertically, CenterBoth}},
    };
    return bars;
}

} // namespace Commands
