/*
 * Decides whether a print or preview job may start and tells of bad barcode data after it. scan
 * goes through the elements once and gathers three flags; passes judges those flags together with
 * the document's data table and shows at most one refusal. The scan is a snapshot, so it has to be
 * taken after the data and elements are final.
 */
#include "printing/PrintChecks.h"

#include "document/CVellixDoc.h"
#include "platform/IPrompt.h"

namespace PrintChecks {
const QString kColumnNotSet = QStringLiteral(
    "Data column not set!!\n\nYour document contains one or more database-linked text elements.\nHowever, some "
    "database-linked texts are not linked to any data column!\nBefore you can print, select the database-linked text "
    "\nand link it to a data column to in its properties box.");
const QString kNoDataSource = QStringLiteral(
    "Data Source not found!!\n\nYour document contains one or more database-linked text elements.\nHowever, no "
    "datasourse has been found. Please set a data sourse\nby clicking on 'Set Database' \nor remove the "
    "database-linked text elements from your document.");
const QString kTwoSidedQuestion =
    QStringLiteral("Please make sure that \"Two sided printing with long side\" feature is selected in your print "
                   "setup.\nDo you want to continue with printing?");
const QString kUnexpectedError =
    QStringLiteral("Unexpected Error occurred... \nPlease close and re-open the application and try again!");
const QString kBadDataCells =
    QStringLiteral("%1 label(s) had data their barcode cannot encode; they were printed with an error box.");

Scan scan(const CVellixDoc &doc)
{
    // Flags are only ever raised, so element order does not matter, and a document without
    // elements leaves all three false.
    Scan s;
    for (const ElementPtr &e : doc.elements()) {
        if (e->m_side == ElementSide::Back)
            s.twoSided = true;
        if (e->TakesRecordValues()) {
            s.hasLinkedText = true;
            // An empty column list counts only for elements that take record values.
            if (e->m_columnList.isEmpty())
                s.columnMissing = true;
        }
    }
    return s;
}

bool passes(const CVellixDoc &doc, const Scan &s, Command command, bool askTwoSided)
{
    // A preview goes on with unlinked columns; only printing stops.
    if (command == Command::Print && s.columnMissing) {
        prompt().message(kColumnNotSet, PromptIcon::Warning);
        return false;
    }
    if (s.hasLinkedText && doc.dataRowCount() == -1) {
        prompt().message(kNoDataSource, PromptIcon::Warning);
        return false;
    }
    // Comes last, so the user is asked only when nothing else refuses the job. Any answer but Yes,
    // such as closing the box, stops it.
    if (command == Command::Print && s.twoSided && askTwoSided &&
        prompt().ask(kTwoSidedQuestion, PromptButtons::YesNo, PromptIcon::Information) != PromptAnswer::Yes)
        return false;
    return true;
}
} // namespace PrintChecks

namespace PrintChecks {
void reportBadData(int cells)
{
    if (cells > 0)
        prompt().message(kBadDataCells.arg(cells), PromptIcon::Warning);
}
} // namespace PrintChecks
