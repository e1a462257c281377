// The editing commands of the design view: clipboard, duplicate, arranging, locking,
// turning, text styles, merging database texts and inserting a picture. Each turns the
// command into one document operation and shows the properties the result calls for.
#include "view/CVellixView.h"

#include "data/ui/DataCommands.h"
#include "document/CVellixDoc.h"
#include "document/Clipboard.h"
#include "platform/CArchive.h"
#include "platform/IPrompt.h"
#include "platform/Logging.h"
#include "view/ClipboardData.h"
#include "view/Commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <unordered_set>

namespace {
// Shown in two cases: paste() cannot read an element stream, or any exception leaves an editing
// command.
const QString kUnexpectedError =
    QStringLiteral("Unexpected Error occurred... \nPlease close and re-open the application and try again!");
// paste() gives this warning for 256 characters or more, and then passes the whole text on to the
// document.
const QString kTextTooLong = QStringLiteral("Text is too long, it will be truncated to 255 characters.");
const QString kMergeNotice = QStringLiteral(
    "These data columns will be merged into one column.\nThe resulting column will contain data separated by a "
    "space.\nThis is useful in placing 2 or more columns together (e.g. FirstName, LastName)\nwith a single space.");

// handlesEditCommand answers from this list alone, so a command added to onEditCommand needs an
// entry here as well.
bool isEditCommand(int id)
{
    using namespace Cmd;
    switch (id) {
    case EditCut:
    case EditCopy:
    case EditPaste:
    case Duplicate:
    case AlignLeft:
    case AlignRight:
    case AlignCenter:
    case AlignTop:
    case AlignBottom:
    case AlignMiddle:
    case SameWidth:
    case SameHeight:
    case SameSize:
    case CenterHorizontally:
    case CenterVertically:
    case CenterBoth:
    case BringToFront:
    case SendToBack:
    case OneStepFront:
    case OneStepBack:
    case Lock:
    case Unlock:
    case LockAll:
    case UnlockAll:
    case RotateClockwise:
    case RotateAntiClockwise:
    case Bold:
    case Italic:
    case Underline:
    case MergeDbTexts:
    case InsertPicture:
    case InsertLinkedPictures: return true;
    default: return false;
    }
}

// Serves as both test and translation: editCommandState asks only whether there is a value,
// onEditCommand also passes the value on. Presence is what counts, so Left is a hit even if its
// enum value is 0.
std::optional<CVellixDoc::Align> alignOf(int id)
{
    switch (id) {
    case Cmd::AlignLeft: return CVellixDoc::Align::Left;
    case Cmd::AlignRight: return CVellixDoc::Align::Right;
    case Cmd::AlignCenter: return CVellixDoc::Align::Center;
    case Cmd::AlignTop: return CVellixDoc::Align::Top;
    case Cmd::AlignBottom: return CVellixDoc::Align::Bottom;
    case Cmd::AlignMiddle: return CVellixDoc::Align::Middle;
    default: return std::nullopt;
    }
}

std::optional<CVellixDoc::Stacking> stackingOf(int id)
{
    switch (id) {
    case Cmd::BringToFront: return CVellixDoc::Stacking::Front;
    case Cmd::SendToBack: return CVellixDoc::Stacking::Back;
    case Cmd::OneStepFront: return CVellixDoc::Stacking::OneStepFront;
    case Cmd::OneStepBack: return CVellixDoc::Stacking::OneStepBack;
    default: return std::nullopt;
    }
}
} // namespace

bool CVellixView::handlesEditCommand(int id) const { return isEditCommand(id); }

// Each result holds the enabled flag first and the checked flag second. Aligning and restacking
// are answered before the switch, which is why their ids do not appear in it.
CommandState CVellixView::editCommandState(int id) const
{
    using namespace Cmd;
    const size_t selected = m_doc.selection().size();
    const int tool = m_doc.currentTool();
    // Aligning needs a second element to line up with: one selected element leaves it disabled,
    // two enable it.
    if (alignOf(id))
        return {selected >= 2, false};
    // Restacking takes exactly one element, so a selection of two disables it again.
    if (stackingOf(id))
        return {selected == 1, false};
    switch (id) {
    // Enabled without a look at the clipboard. When that holds nothing usable, paste() does
    // nothing.
    case EditPaste: return {true, false};
    case SameWidth:
    case SameHeight:
    case SameSize: return {selected >= 2, false};
    // These depend on the whole document's element count, so they stay available with nothing
    // selected.
    case LockAll:
    case UnlockAll: return {m_doc.elementCount() > 0, false};
    // Enabling follows the present selection, but the mark follows the last toggle. Selecting
    // another text therefore leaves the mark alone, until press() clears it through
    // clearFontStates.
    case Bold: return {m_doc.selectionHasStyledText(), m_boldState};
    case Italic: return {m_doc.selectionHasStyledText(), m_italicState};
    case Underline: return {m_doc.selectionHasStyledText(), m_underlineState};
    case MergeDbTexts: return {m_doc.canMergeSelection(), false};
    // The mark shows which tool is current; it does not look at the kind of the selected element.
    case InsertPicture: return {true, tool == ElementKind::BtImage};
    case InsertLinkedPictures: return {true, tool == ElementKind::DBImage};
    default: return {selected >= 1, false}; // the rest work on at least one selected element
    }
}

// The false leaves a hidden property bar hidden. The commands that insert a picture emit the
// signal themselves with true.
void CVellixView::showSingleSelected()
{
    Q_EMIT showProperties(m_doc.selection().size() == 1 ? m_doc.selection().front() : nullptr, false);
}

void CVellixView::copySelection()
{
    // Returning here keeps the present clipboard contents instead of replacing them with an empty
    // set.
    if (m_doc.selection().empty())
        return;
    // The set keeps the membership test cheap, as the loop asks it once for each element of the
    // document.
    const std::unordered_set<const CElement *> selected(m_doc.selection().begin(), m_doc.selection().end());
    std::vector<CElement *> stacking;
    for (const ElementPtr &e : m_doc.elements())
        if (selected.contains(e.get()))
            stacking.push_back(e.get());
    // Two orders of the same elements go along. With A, B, C in the document and C, A selected,
    // the first list is C, A and the second A, C. The clipboard takes ownership of the data
    // object.
    QGuiApplication::clipboard()->setMimeData(ClipboardData::fromElements(m_doc.selection(), stacking));
}

void CVellixView::paste()
{
    const ClipboardData::Contents c = ClipboardData::read(QGuiApplication::clipboard()->mimeData());
    switch (c.kind) {
    case ClipboardData::Contents::Kind::Elements: {
        std::vector<ElementPtr> elements;
        try {
            // Read completely before anything changes: a bad stream leaves the design as it was.
            elements = ElementClipboard::read(c.elements);
        } catch (const CArchiveException &) {
            // Only archive errors are handled here. Other exceptions pass on to onEditCommand,
            // which logs them and shows the same message.
            Logging::logCurrentException(lcView, "reading the clipboard", QtInfoMsg);
            prompt().message(kUnexpectedError, PromptIcon::Error);
            return;
        }
        m_doc.pasteElements(std::move(elements));
        showSingleSelected();
        break;
    }
    case ClipboardData::Contents::Kind::Text:
        // The boundary is exact: 255 characters paste silently, 256 bring the warning.
        if (c.text.size() >= 256)
            prompt().message(kTextTooLong, PromptIcon::Warning);
        m_doc.pasteText(c.text);
        showSingleSelected();
        break;
    case ClipboardData::Contents::Kind::Picture:
        m_doc.pastePicture(makePicture(c.picture));
        showSingleSelected();
        break;
    case ClipboardData::Contents::Kind::None: break;
    }
}

// The try block spans every branch, including the early returns for aligning and restacking, so no
// exception from a document operation leaves this method by way of them.
void CVellixView::onEditCommand(int id)
{
    using namespace Cmd;
    try {
        if (const auto how = alignOf(id)) {
            m_doc.alignSelection(*how);
            return;
        }
        if (const auto how = stackingOf(id)) {
            m_doc.restack(*how);
            return;
        }
        switch (id) {
        case EditCopy: copySelection(); break;
        // Copying must come first, because deleteSelection removes the very elements that
        // copySelection reads. With nothing selected both return at once.
        case EditCut:
            copySelection();
            deleteSelection();
            break;
        case EditPaste: paste(); break;
        case Duplicate:
            m_doc.duplicateSelection();
            showSingleSelected();
            break;
        // The flags stand for width and height, in that order.
        case SameWidth: m_doc.makeSameSize(true, false); break;
        case SameHeight: m_doc.makeSameSize(false, true); break;
        case SameSize: m_doc.makeSameSize(true, true); break;
        case CenterHorizontally:
        case CenterVertically:
        case CenterBoth:
            // Each flag is switched off only by the opposite single command: CenterHorizontally
            // gives true, false; CenterVertically gives false, true; CenterBoth gives true, true.
            m_doc.centerSelection(id != CenterVertically, id != CenterHorizontally);
            showSingleSelected();
            break;
        case Lock:
        case Unlock:
        case LockAll:
        case UnlockAll:
            // The first flag tells locking from unlocking, the second the whole design from the
            // selection. UnlockAll, for example, gives false, true.
            m_doc.setLocked(id == Lock || id == LockAll, id == LockAll || id == UnlockAll);
            showSingleSelected(); // the property sheet shows the lock
            break;
        case RotateClockwise:
        case RotateAntiClockwise:
            m_doc.rotateSelection(id == RotateClockwise ? -45 : 45);
            showSingleSelected();
            break;
        case Bold:
        case Italic:
        case Underline: {
            const auto style = id == Bold     ? CVellixDoc::FontStyle::Bold
                               : id == Italic ? CVellixDoc::FontStyle::Italic
                                              : CVellixDoc::FontStyle::Underline;
            // The test is for an outcome, not for its value: a returned false still enters the
            // branch and clears the mark, while an empty result leaves the mark as it was.
            if (const std::optional<bool> state = m_doc.toggleFontStyle(style)) {
                // A reference, so that the assignment below reaches the member behind the menu's
                // check mark.
                bool &shown = id == Bold ? m_boldState : id == Italic ? m_italicState : m_underlineState;
                shown = *state;
            }
            showSingleSelected();
            break;
        }
        case MergeDbTexts:
            // The notice does not replace the command: the merge follows in the same call, and
            // later merges in this view skip straight to it.
            if (!m_mergeNoticeShown) {
                prompt().message(kMergeNotice, PromptIcon::None);
                m_mergeNoticeShown = true;
            }
            if (m_doc.mergeSelectedTexts())
                Q_EMIT showProperties(nullptr, false);
            break;
        case InsertPicture:
            // A null result means nothing was inserted, and the properties shown before stay in
            // place.
            if (CElement *added = m_doc.insertPicture())
                Q_EMIT showProperties(added, true);
            break;
        case InsertLinkedPictures: {
            m_doc.setCurrentTool(ElementKind::DBImage); // shown checked while the user chooses
            CElement *added = DataCommands::insertLinkedPicture(m_doc, this);
            m_doc.setCurrentTool(ElementKind::Pointer);
            // The tool is already back at Pointer here, so the properties appear with the command
            // no longer checked.
            if (added)
                Q_EMIT showProperties(added, true);
            break;
        }
        default: break;
        }
    } catch (...) {
        // The command is abandoned; the user is told, and what the edit did stays undoable.
        Logging::logCurrentException(lcView, "an editing command", QtInfoMsg);
        prompt().message(kUnexpectedError, PromptIcon::Error);
    }
}
