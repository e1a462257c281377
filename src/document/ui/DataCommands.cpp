/*
 * Runs the dialogs that tie a design to its data and passes their results to the document only
 * once they are accepted. The document's row count steers the flow: -1 means there is no data
 * table yet, and viewData then goes through setDatabase before it shows anything. Inserting and
 * editing a linked picture share one dialog helper, and both stop exceptions here, with a log
 * entry and an error box.
 */
#include "document/ui/DataCommands.h"

#include "data/ui/CBrowDataSource.h"
#include "data/ui/CDataEntryDlg.h"
#include "data/ui/CDatafieldsDlg.h"
#include "data/ui/CLinkedImageDlg.h"
#include "document/CVellixDoc.h"
#include "elements/CDBImage.h"
#include "platform/IPrompt.h"
#include "platform/Logging.h"

#include <algorithm>

namespace {
const QString kChangeSourceQuestion = QStringLiteral(
    "Your document has one or more database-linked text elements.\nIf you change your database setting, you need to "
    "change all \nexisting database-linked elements to the correct column names.\n\nDo you want to continue?");
const QString kSourceNeeded =
    QStringLiteral("Data Source needed!!\nYou need to set a datasourse and then you can view the data. \n\nDo you "
                   "want to set your datasourse now?");
const QString kLinkedPictureError =
    QStringLiteral("Unexpected error occurred. \nPlease close and re-open the application and try again!\n\nError ID: "
                   "OnDrawImageDb_Edit");

bool hasDbText(const CVellixDoc &doc)
{
    return std::any_of(doc.elements().begin(), doc.elements().end(),
                       [](const ElementPtr &e) { return e->m_kind == ElementKind::DbText; });
}

QStringList columnNames(const CVellixDoc &doc)
{
    // Row 0 of the table holds the column names, so front() needs at least one row; counts of -1
    // and 0 both give an empty list.
    return doc.dataRowCount() > 0 ? doc.dataTable().rows.front() : QStringList();
}

// Add Images for a new or an existing linked picture; nothing when cancelled.
std::optional<LinkedImageChoice> chooseImages(const CVellixDoc &doc, const LinkedImageChoice &start, QWidget *parent)
{
    CLinkedImageDlg dialog(start, columnNames(doc), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}
} // namespace

namespace DataCommands {

bool setDatabase(CVellixDoc &doc, QWidget *parent, bool fromButton)
{
    // The prompt stands last in the condition, so it appears only if the other three tests hold.
    // Any answer but Yes leaves the present source in place.
    if (fromButton && hasDbText(doc) && doc.dataRowCount() != -1 &&
        prompt().ask(kChangeSourceQuestion, PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
        return false;
    CBrowDataSource dialog(doc.descriptor(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // This must come before the column dialog, because columnNames reads the names from the table
    // the document has just taken.
    doc.takeDataSource(dialog.builtDescriptor(), dialog.takeTable());

    CDatafieldsDlg columns(columnNames(doc), parent);
    if (columns.exec() == QDialog::Accepted)
        doc.addColumnTexts(columns.chosenColumns());
    // Cancelling the column choice still gives true: the new source is already in the document,
    // only no column texts were added.
    return true;
}

void viewData(CVellixDoc &doc, QWidget *parent)
{
    if (doc.dataRowCount() == -1) {
        if (prompt().ask(kSourceNeeded, PromptButtons::YesNo, PromptIcon::Information) != PromptAnswer::Yes)
            return;
        setDatabase(doc, parent, false);
        // The count is read again because the user may have cancelled Set Database, which leaves
        // no table to show.
        if (doc.dataRowCount() == -1)
            return;
    }
    CDataEntryDlg dialog(doc.dataTable(), parent);
    if (dialog.exec() == QDialog::Accepted)
        doc.replaceDataTable(dialog.takeTable());
}

CElement *insertLinkedPicture(CVellixDoc &doc, QWidget *parent)
{
    try {
        const std::optional<LinkedImageChoice> choice = chooseImages(doc, {}, parent);
        return choice ? doc.insertLinkedPicture(*choice) : nullptr;
    } catch (...) {
        Logging::logCurrentException(lcData, "inserting a linked picture", QtInfoMsg);
        prompt().message(kLinkedPictureError, PromptIcon::Error);
        return nullptr;
    }
}

bool editLinkedPicture(CVellixDoc &doc, CElement *element, QWidget *parent)
{
    auto *picture = dynamic_cast<CDBImage *>(element);
    // The cast turns away null and other element classes, the index test a picture that is not in
    // this document's list. The cast reads the object first, so a non-null pointer must still be
    // alive.
    if (!picture || doc.indexOf(element) < 0)
        return false;
    try {
        LinkedImageChoice start;
        start.fromColumn = picture->isColumnMode();
        if (start.fromColumn)
            start.column = picture->m_column;
        else
            start.files = picture->m_files;
        const std::optional<LinkedImageChoice> choice = chooseImages(doc, start, parent);
        // A cancelled dialog leaves `choice` empty, and the document is then not called at all.
        return choice && doc.editLinkedPicture(element, *choice);
    } catch (...) {
        Logging::logCurrentException(lcData, "editing a linked picture", QtInfoMsg);
        prompt().message(kLinkedPictureError, PromptIcon::Error);
        return false;
    }
}
} // namespace DataCommands
