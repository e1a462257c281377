/*
 * Holds the editing state behind a choice between listed picture files and a data column. The
 * constructor unpacks a LinkedImageChoice into working copies, the edits change those copies, and
 * choice() packs them up again. Call accept() first, since choice() checks nothing itself. The
 * start folder for pictures is shared through appContext(), so it outlives the editor.
 */
#include "data/LinkedImageChoice.h"

#include "platform/AppContext.h"
#include "platform/FileFilter.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"

namespace {
const QString kNoSelection = QStringLiteral("No record is selected.");
const QString kClearAll = QStringLiteral("All file names will be deleted. Are you sure?");
const QString kNoColumn = QStringLiteral(
    "Please select a database field from the dropdown.\n\nNote: If dropdown is empty, click \"Cancel\" and  go to "
    "\"File ->Database Settings\" menu\nto select a database. Then add linked image again.");
const QString kNoImages = QStringLiteral("No images are added.\nDo you want to continue?");
} // namespace

LinkedImageEditor::LinkedImageEditor(const LinkedImageChoice &choice, const QStringList &columnNames)
    : m_columnNames(columnNames), m_files(choice.files)
{
    // The column text alone decides the mode here; choice.fromColumn is not read.
    const QString column = choice.column.trimmed();
    if (!column.isEmpty()) {
        bool ok = false;
        const int index = column.toInt(&ok);
        // With three names, "2" gives 2, while "3" or "abc" gives -1; column mode stays on, so
        // accept() refuses until a column is picked.
        m_column = ok && index >= 0 && index < m_columnNames.size() ? index : -1;
        m_fromColumn = true;
    }
}

bool LinkedImageEditor::addFiles()
{
    FileChoice request;
    request.mode = FileChoice::Mode::OpenMany;
    request.filter = pictureFileFilter();
    request.startFolder = appContext().graphicsFolder;
    const QStringList chosen = fileChooser().choose(request);
    // Prepending reverses the order: choosing a, b puts b, a ahead of the older entries.
    for (const QString &path : chosen)
        m_files.prepend(path);
    if (chosen.isEmpty())
        return false;
    appContext().graphicsFolder = chosen.back(); // the next picture dialog starts beside these, as after Clip-Art
    return true;
}

int LinkedImageEditor::clearSelected(int selected)
{
    if (selected < 0 || selected >= m_files.size()) {
        prompt().message(kNoSelection, PromptIcon::None);
        return -1;
    }
    m_files.removeAt(selected);
    // The following entry has moved into this index; removing index 2 of three leaves size 2,
    // hence -1.
    return selected < m_files.size() ? selected : -1;
}

bool LinkedImageEditor::clearAll()
{
    if (prompt().ask(kClearAll, PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
        return false;
    m_files.clear();
    return true;
}

bool LinkedImageEditor::accept()
{
    if (m_fromColumn) {
        // Checked again because setColumnIndex() stores any number.
        if (m_column < 0 || m_column >= m_columnNames.size()) {
            prompt().message(kNoColumn, PromptIcon::None);
            return false;
        }
        return true;
    }
    if (m_files.isEmpty())
        return prompt().ask(kNoImages, PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::Yes;
    return true;
}

LinkedImageChoice LinkedImageEditor::choice() const
{
    LinkedImageChoice c;
    c.fromColumn = m_fromColumn;
    if (m_fromColumn)
        c.column = QString::number(m_column);
    // The list is kept in column mode too.
    c.files = m_files;
    return c;
}
