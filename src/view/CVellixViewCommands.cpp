// What the editing commands of the design view do beyond one document operation: the
// clipboard, text styles, merging database texts, inserting pictures, and the failure
// message of an editing command. Which command does what is CVellixViewCommandTable.cpp.
#include "view/CVellixView.h"

#include "document/CVellixDoc.h"
#include "document/Clipboard.h"
#include "document/ui/DataCommands.h"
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
// Shown both by paste for an unreadable element stream and by runEditing for a failure of other
// editing commands.
const QString kUnexpectedError =
    QStringLiteral("Unexpected Error occurred... \nPlease close and re-open the application and try again!");
const QString kTextTooLong = QStringLiteral("Text is too long, it will be truncated to 255 characters.");
const QString kMergeNotice = QStringLiteral(
    "These data columns will be merged into one column.\nThe resulting column will contain data separated by a "
    "space.\nThis is useful in placing 2 or more columns together (e.g. FirstName, LastName)\nwith a single space.");
} // namespace

// Sends the element when exactly one is selected and null for none or several. Commands call it
// after changing the document, so that the sheet follows the new selection and values.
void CVellixView::showSingleSelected()
{
    Q_EMIT showProperties(m_doc.selection().size() == 1 ? m_doc.selection().front() : nullptr, false);
}

// Hands over the elements in two orders: as selected, and as stacked in the design. With A, B and
// C in the document and C, then A selected, the first list is C, A and the second A, C.
void CVellixView::copySelection()
{
    if (m_doc.selection().empty())
        return;
    // Makes the membership test in the loop below a hash look-up instead of a search through the
    // selection for each element.
    const std::unordered_set<const CElement *> selected(m_doc.selection().begin(), m_doc.selection().end());
    std::vector<CElement *> stacking;
    for (const ElementPtr &e : m_doc.elements())
        if (selected.contains(e.get()))
            stacking.push_back(e.get());
    // The clipboard takes ownership of the mime data, so nothing is freed here.
    QGuiApplication::clipboard()->setMimeData(ClipboardData::fromElements(m_doc.selection(), stacking));
}

void CVellixView::paste()
{
    const ClipboardData::Contents c = ClipboardData::read(QGuiApplication::clipboard()->mimeData());
    switch (c.kind) {
    case ClipboardData::Contents::Kind::Elements: {
        // Declared outside the try block so that only reading is covered by it; an exception from
        // pasteElements goes on to runEditing.
        std::vector<ElementPtr> elements;
        try {
            // Read completely before anything changes: a bad stream leaves the design as it was.
            elements = ElementClipboard::read(c.elements);
        } catch (const CArchiveException &) {
            Logging::logCurrentException(lcView, "reading the clipboard", QtInfoMsg);
            prompt().message(kUnexpectedError, PromptIcon::Error);
            return;
        }
        m_doc.pasteElements(std::move(elements));
        showSingleSelected();
        break;
    }
    case ClipboardData::Contents::Kind::Text:
        // A text of 255 characters passes silently, one of 256 brings the warning. Either way the
        // text goes to pasteText at full length.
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

// An id other than Bold or Italic counts as Underline. The flag behind the check mark changes only
// when the document reports a new state; without one it keeps its value.
void CVellixView::toggleFontStyle(int id)
{
    const auto style = id == Cmd::Bold     ? CVellixDoc::FontStyle::Bold
                       : id == Cmd::Italic ? CVellixDoc::FontStyle::Italic
                                           : CVellixDoc::FontStyle::Underline;
    if (const std::optional<bool> state = m_doc.toggleFontStyle(style)) {
        bool &shown = id == Cmd::Bold ? m_boldState : id == Cmd::Italic ? m_italicState : m_underlineState;
        shown = *state;
    }
    showSingleSelected();
}

void CVellixView::mergeSelected()
{
    // The explanation appears once for each view: the flag is set after the first message and
    // later merges go straight on.
    if (!m_mergeNoticeShown) {
        prompt().message(kMergeNotice, PromptIcon::None);
        m_mergeNoticeShown = true;
    }
    if (m_doc.mergeSelectedTexts())
        Q_EMIT showProperties(nullptr, false);
}

// With no element added, the property sheet is left as it was.
void CVellixView::insertPictureFile()
{
    if (CElement *added = m_doc.insertPicture())
        Q_EMIT showProperties(added, true);
}

void CVellixView::insertLinkedPictures()
{
    m_doc.setCurrentTool(ElementKind::DBImage); // shown checked while the user chooses
    CElement *added = DataCommands::insertLinkedPicture(m_doc, this);
    // The tool goes back to Pointer whether or not a picture was inserted, so the command does not
    // stay checked.
    m_doc.setCurrentTool(ElementKind::Pointer);
    if (added)
        Q_EMIT showProperties(added, true);
}

// Catches exceptions of every type, so the caller continues as after a success. Code that must run
// only when the edit worked therefore belongs inside edit.
void CVellixView::runEditing(const std::function<void()> &edit)
{
    try {
        edit();
    } catch (...) {
        // The command is abandoned; the user is told, and what the edit did stays undoable.
        Logging::logCurrentException(lcView, "an editing command", QtInfoMsg);
        prompt().message(kUnexpectedError, PromptIcon::Error);
    }
}
