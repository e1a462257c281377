// The design view's commands in one table: for each command id, when it is enabled (and
// checked) and what it does. The view's handlesCommand, commandState and onCommand are
// look-ups in it; menus, toolbars and context menus reach it through the main frame, which
// sends every command Commands.cpp gives to the view to the active design's view.
#include "view/CVellixView.h"

#include "document/CVellixDoc.h"
#include "document/ui/DataCommands.h"
#include "elements/ElementRegistry.h"
#include "view/Commands.h"

namespace {
using V = CVellixView;

// The check mark defaults to off, so a row passes a second argument only when its command can show
// as checked.
CommandState enabledIf(bool enabled, bool checked = false) { return {enabled, checked}; }
} // namespace

// One table serves every design view. It is built on the first call, so no row may capture a
// particular view: each state and run function gets the view it is asked about as v and reads its
// document, zoom and flags at that moment.
const CommandTable<CVellixView> &CVellixView::commandTable()
{
    // The lambda is called on the spot, which lets a static const table be filled in several
    // steps. C++ runs this initialiser once, even if two threads arrive together.
    static const CommandTable<V> table = [] {
        using namespace Cmd;
        CommandTable<V> t;
        // An editing row runs guarded: a failure inside shows the unexpected-error message.
        auto add = [&t](int id, CommandTable<V>::State state, CommandTable<V>::Run run, bool editing = false) {
            // The stored function owns run by move. The inner lambda may capture by reference
            // because runEditing calls it before returning.
            if (editing)
                t.add(id, std::move(state), [run = std::move(run)](V &v) { v.runEditing([&] { run(v); }); });
            else
                t.add(id, std::move(state), std::move(run));
        };
        auto always = CommandTable<V>::always;
        auto oneOrMore = [](const V &v) { return enabledIf(!v.m_doc.selection().empty()); };
        // Aligning and equalising sizes need a second element to compare with, so a single
        // selected element leaves these commands disabled.
        auto twoOrMore = [](const V &v) { return enabledIf(v.m_doc.selection().size() >= 2); };
        auto exactlyOne = [](const V &v) { return enabledIf(v.m_doc.selection().size() == 1); };
        auto anyElement = [](const V &v) { return enabledIf(v.m_doc.elementCount() > 0); };
        // Gives a plain bool, not a CommandState, because Bold, Italic and Underline each combine
        // it with a check mark of their own.
        auto styledText = [](const V &v) { return v.m_doc.selectionHasStyledText(); };
        // Names the last argument of add, so that a row reads "editing" instead of a bare true.
        const bool editing = true;

        // --- editing: each one document operation, a failure shown as the program's message ---
        add(
            EditCopy, oneOrMore, [](V &v) { v.copySelection(); }, editing);
        // The copy must come first, since it reads the selection that the deletion removes. Both
        // run inside one runEditing call: if copying throws, the deletion is skipped and the
        // elements stay in the design.
        add(
            EditCut, oneOrMore,
            [](V &v) {
                v.copySelection();
                v.deleteSelection();
            },
            editing);
        // Enabled without looking at the clipboard. What it holds is examined when the command
        // runs, and paste does nothing if no usable kind is found.
        add(
            EditPaste, always, [](V &v) { v.paste(); }, editing);
        // The property sheet is refreshed after duplicating, from whatever selection the document
        // then has.
        add(
            Duplicate, oneOrMore,
            [](V &v) {
                v.m_doc.duplicateSelection();
                v.showSingleSelected();
            },
            editing);
        // Only the first entry spells out its type; the braces after it are converted to the same
        // pair. The loop variable refers into a temporary list that is gone when the command runs,
        // so each row copies its value through an init capture (align = how). The loops below do
        // the same.
        for (const auto &[id, how] : {std::pair{AlignLeft, CVellixDoc::Align::Left},
                                      {AlignRight, CVellixDoc::Align::Right},
                                      {AlignCenter, CVellixDoc::Align::Center},
                                      {AlignTop, CVellixDoc::Align::Top},
                                      {AlignBottom, CVellixDoc::Align::Bottom},
                                      {AlignMiddle, CVellixDoc::Align::Middle}})
            add(
                id, twoOrMore, [align = how](V &v) { v.m_doc.alignSelection(align); }, editing);
        // The two flags say which dimensions are made equal: SameWidth passes true and false,
        // SameHeight the reverse, SameSize true for both.
        for (const auto &[id, width, height] :
             {std::tuple{SameWidth, true, false}, {SameHeight, false, true}, {SameSize, true, true}})
            add(
                id, twoOrMore, [w = width, h = height](V &v) { v.m_doc.makeSameSize(w, h); }, editing);
        for (const auto &[id, across, down] :
             {std::tuple{CenterHorizontally, true, false}, {CenterVertically, false, true}, {CenterBoth, true, true}})
            add(
                id, oneOrMore,
                [a = across, d = down](V &v) {
                    v.m_doc.centerSelection(a, d);
                    v.showSingleSelected();
                },
                editing);
        // Restacking is offered for a single element only; with two selected all four commands are
        // disabled.
        for (const auto &[id, how] : {std::pair{BringToFront, CVellixDoc::Stacking::Front},
                                      {SendToBack, CVellixDoc::Stacking::Back},
                                      {OneStepFront, CVellixDoc::Stacking::OneStepFront},
                                      {OneStepBack, CVellixDoc::Stacking::OneStepBack}})
            add(
                id, exactlyOne, [stacking = how](V &v) { v.m_doc.restack(stacking); }, editing);
        // LockAll and UnlockAll work on the whole design, so they need an element in it but no
        // selection. Lock and Unlock need a selection. The two state lambdas have different types,
        // and wrapping one in std::function gives the conditional expression a common type.
        for (const auto &[id, locked, all] :
             {std::tuple{Lock, true, false}, {Unlock, false, false}, {LockAll, true, true}, {UnlockAll, false, true}})
            add(
                id, all ? std::function<CommandState(const V &)>(anyElement) : oneOrMore,
                [l = locked, a = all](V &v) {
                    v.m_doc.setLocked(l, a);
                    v.showSingleSelected(); // the property sheet shows the lock
                },
                editing);
        // A positive angle turns anticlockwise. Each run adds a step of 45 degrees, so running
        // RotateClockwise twice asks for -90 in all.
        for (const auto &[id, degrees] : {std::pair{RotateClockwise, -45}, {RotateAntiClockwise, 45}})
            add(
                id, oneOrMore,
                [d = degrees](V &v) {
                    v.m_doc.rotateSelection(d);
                    v.showSingleSelected();
                },
                editing);
        // The check mark comes from a flag kept in the view, not from the document.
        // toggleFontStyle updates the flag, and a press beside the selection calls
        // clearFontStates. Italic and Underline work the same way.
        add(
            Bold, [styledText](const V &v) { return enabledIf(styledText(v), v.m_boldState); },
            [](V &v) { v.toggleFontStyle(Bold); }, editing);
        add(
            Italic, [styledText](const V &v) { return enabledIf(styledText(v), v.m_italicState); },
            [](V &v) { v.toggleFontStyle(Italic); }, editing);
        add(
            Underline, [styledText](const V &v) { return enabledIf(styledText(v), v.m_underlineState); },
            [](V &v) { v.toggleFontStyle(Underline); }, editing);
        add(
            MergeDbTexts, [](const V &v) { return enabledIf(v.m_doc.canMergeSelection()); },
            [](V &v) { v.mergeSelected(); }, editing);
        add(
            InsertPicture, [](const V &v) { return enabledIf(true, v.m_doc.currentTool() == ElementKind::BtImage); },
            [](V &v) { v.insertPictureFile(); }, editing);
        // Checked only while DBImage is the current tool, which insertLinkedPictures arranges for
        // as long as the user is choosing.
        add(
            InsertLinkedPictures,
            [](const V &v) { return enabledIf(true, v.m_doc.currentTool() == ElementKind::DBImage); },
            [](V &v) { v.insertLinkedPictures(); }, editing);

        // --- the view itself ---
        for (const auto &[id, zoom] : {std::pair{Zoom25, 0.25f},
                                       {Zoom50, 0.5f},
                                       {Zoom75, 0.75f},
                                       {Zoom100, 1.0f},
                                       {Zoom150, 1.5f},
                                       {Zoom200, 2.0f},
                                       {Zoom300, 3.0f}})
            add(id, always, [z = zoom](V &v) { v.zoomTo(z); });
        // The limits equal the smallest and largest fixed zoom above. At 3.0 ZoomIn is disabled,
        // at 0.25 ZoomOut is; both values are exact in a float, so the comparisons have no
        // rounding gap.
        add(
            ZoomIn, [](const V &v) { return enabledIf(v.m_zoom < 3.0f); }, [](V &v) { v.zoomIn(); });
        add(
            ZoomOut, [](const V &v) { return enabledIf(v.m_zoom > 0.25f); }, [](V &v) { v.zoomOut(); });
        add(
            Grid, [](const V &v) { return enabledIf(true, v.m_options.displayGrid != 0); },
            [](V &v) { v.toggleGrid(); });
        add(
            EditUndo, [](const V &v) { return enabledIf(v.m_doc.canUndo()); }, [](V &v) { v.undoOrRedo(true); });
        add(
            EditRedo, [](const V &v) { return enabledIf(v.m_doc.canRedo()); }, [](V &v) { v.undoOrRedo(false); });
        // Shares its action with ClearSelection but stays enabled with nothing selected;
        // deleteSelection then returns without touching the document.
        add(EditDelete, always, [](V &v) { v.deleteSelection(); });
        add(ClearSelection, oneOrMore, [](V &v) { v.deleteSelection(); });
        add(SelectAll, anyElement, [](V &v) { v.selectAll(); });
        // The size is tested again when the command runs, because front() on an empty selection is
        // undefined and the row may run without its state having been asked first.
        add(Properties, exactlyOne, [](V &v) {
            if (v.m_doc.selection().size() == 1)
                Q_EMIT v.showProperties(v.m_doc.selection().front(), true);
        });
        add(SetDatabase, always, [](V &v) { v.setDatabase(false); });
        add(ViewData, always, [](V &v) { DataCommands::viewData(v.m_doc, &v); });
        add(FilePrint, always, [](V &v) { v.printOrPreview(false); });
        add(FilePrintPreview, always, [](V &v) { v.printOrPreview(true); });
        // The command id itself tells exportAs which format to write, here and in the next row.
        add(ExportPdf, always, [](V &v) { v.exportAs(ExportPdf); });
        add(SaveAsImage, always, [](V &v) { v.exportAs(SaveAsImage); });

        // --- the drawing tools (the picture tools start with a file choice, above) ---
        for (const CommandInfo &c : Commands::all()) {
            // Commands that are not drawing tools give a kind of zero or less and are passed over.
            // A tool without class information still gets a row; only those known to insert in
            // Picture mode are left to the rows above.
            const int kind = Commands::toolKind(c.id);
            const ElementClassInfo *cls = findElementTool(c.id);
            if (kind <= 0 || (cls && cls->insertMode == InsertMode::Picture))
                continue;
            // Choosing a tool only changes the current tool. The element itself comes later, from
            // a mouse press and release or from the Enter key.
            add(
                c.id, [kind](const V &v) { return enabledIf(true, v.m_doc.currentTool() == kind); },
                [kind](V &v) { v.chooseTool(kind); });
        }
        return t;
    }();
    return table;
}

void CVellixView::onCommand(int id)
{
    // An id without a row is dropped here, before anything runs and without a signal.
    if (!handlesCommand(id))
        return;
    CommandTableTarget<CVellixView>::onCommand(id);
    // Sent after each handled command, even one that changed nothing, so that menus and toolbars
    // can ask for the states again. An editing row catches its own exception in runEditing, so the
    // signal also follows a failed edit.
    Q_EMIT commandStatesChanged();
}
