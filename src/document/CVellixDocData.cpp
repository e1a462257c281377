// Linking the design to its data: taking a new source, the edited table of View Data,
// database texts for chosen columns, and the linked-picture commands.
#include "document/CVellixDoc.h"

#include "elements/CBarcode.h"
#include "elements/CDBImage.h"
#include "elements/ElementRegistry.h"
#include "elements/PictureLoader.h"
#include "elements/TextElements.h"
#include "platform/IPrompt.h"

#include <optional>

namespace {
const QString kLinkedPictureFailed =
    QStringLiteral("Failed to load image from database file names.\nMake sure the file name in database field "
                   "points to a real image file.\n\nFailed file:");

// Where Choose Data Columns puts the k-th text, in document units.
constexpr int kColumnTextLeft = 10;
constexpr int kColumnTextRight = 200;
constexpr int kColumnTextPitch = 25;
constexpr int kColumnTextTop = 5;
constexpr int kColumnTextBottom = 27;
constexpr int kColumnTextLowest = 15; // the design must be at least this far below the k-th pitch

// A column list ("2-0") of the old table's columns as the same names' columns of the new
// one; nothing when a column is unknown or the new table lacks its name.
std::optional<QString> columnsByName(const QString &columnList, const QStringList &oldNames,
                                     const QStringList &newNames)
{
    if (columnList.isEmpty())
        return std::nullopt;
    QStringList mapped;
    for (const QString &part : columnList.split(QLatin1Char('-'))) {
        bool ok = false;
        const int index = part.toInt(&ok);
        if (!ok || index < 0 || index >= oldNames.size())
            return std::nullopt;
        const qsizetype now = newNames.indexOf(oldNames[index]);
        if (now < 0)
            return std::nullopt;
        mapped << QString::number(now);
    }
    return mapped.join(QLatin1Char('-'));
}
} // namespace

QString CVellixDoc::dbTextsResetMessage(int reset)
{
    return QStringLiteral("Database-linked elements whose columns the new data source lacks: %1.\n\n").arg(reset) +
           kDbTextsResetNotice;
}

int CVellixDoc::takeDataSource(const QString &descriptor, DataTable table)
{
    const QStringList oldNames = m_data.empty() ? QStringList() : m_data.rows.front();
    setDataSource(descriptor, std::move(table));
    const QStringList newNames = m_data.empty() ? QStringList() : m_data.rows.front();
    int reset = 0;
    for (const ElementPtr &e : m_elements) {
        const bool dbText = dynamic_cast<CDbText *>(e.get()) != nullptr;
        const bool linkedBarcode = dynamic_cast<CBarcode *>(e.get()) && !e->m_columnList.isEmpty();
        if (!dbText && !linkedBarcode)
            continue;
        // Columns the new source has under the same names stay linked, wherever they now stand.
        if (const std::optional<QString> kept = columnsByName(e->m_columnList, oldNames, newNames)) {
            e->m_columnList = *kept;
            continue;
        }
        // A barcode keeps its own data, which it shows until a column is chosen again.
        e->m_columnList.clear();
        if (dbText)
            e->m_text = QStringLiteral("<<TextFromDB>>");
        ++reset;
    }
    setModified();
    if (reset > 0) {
        clearSelection();
        prompt().message(dbTextsResetMessage(reset), PromptIcon::None);
    }
    updateAllViews();
    return reset;
}

void CVellixDoc::replaceDataTable(DataTable table)
{
    m_data = std::move(table);
    showFirstRecord();
    updateAllViews();
}

std::vector<CElement *> CVellixDoc::addColumnTexts(const std::vector<int> &columns)
{
    std::vector<CElement *> added;
    if (columns.empty())
        return added;
    bool outside = false;
    edit([&] {
        for (size_t k = 0; k < columns.size(); ++k) {
            const int column = columns[k];
            const int offset = kColumnTextPitch * int(k);
            ElementPtr e = createElement(ElementKind::DbText, QPoint(kColumnTextLeft, offset + kColumnTextTop),
                                         QPoint(kColumnTextRight, offset + kColumnTextBottom));
            const QString name = !m_data.empty() ? m_data.rows.front().value(column) : QString();
            e->m_text = QStringLiteral("<<") + name + QStringLiteral(">>");
            e->m_columnList = QString::number(column);
            e->m_side = m_currentSide;
            e->m_shadowOffset = m_shadowLength;
            e->m_shadowColor = m_shadowColor;
            added.push_back(addElement(std::move(e)));
            if (m_pageHeight < offset + kColumnTextLowest)
                outside = true;
        }
        clearSelection();
        return true;
    });
    if (outside)
        prompt().message(kColumnsOutsideMessage, PromptIcon::Error);
    return added;
}

QString CVellixDoc::firstRecordCell(const QString &column) const
{
    bool ok = false;
    const int index = column.trimmed().toInt(&ok);
    if (!ok || index < 0 || m_data.rowCount() < 2)
        return {};
    return m_data.rows[1].value(index);
}

CElement *CVellixDoc::insertLinkedPicture(const LinkedImageChoice &choice)
{
    if (!choice.fromColumn && choice.files.isEmpty())
        return nullptr;
    const QString file = choice.fromColumn ? firstRecordCell(choice.column) : choice.files.front();
    // A file that holds no picture would make an element of no size that can't be clicked:
    // it is refused as an unreadable one is.
    PicturePtr picture = loadPicture(file);
    if (!picture || picture->isNull()) {
        if (choice.fromColumn)
            prompt().message(kLinkedPictureFailed + file, PromptIcon::None);
        return nullptr;
    }
    auto e = std::make_unique<CDBImage>(QPoint(10, 10), std::move(picture), m_pageWidth, m_pageHeight);
    e->m_fillStyle = kPlacedPictureFillStyle;
    if (choice.fromColumn) {
        e->m_column = choice.column;
        e->m_currentFileName = file;
    } else {
        e->m_files = choice.files;
    }
    e->m_fromColumn = choice.fromColumn ? 1 : 0;
    e->m_side = m_currentSide;
    e->m_shadowColor = m_shadowColor;
    m_currentTool = ElementKind::Pointer;
    return addNewElement(std::move(e));
}

bool CVellixDoc::editLinkedPicture(CElement *e, const LinkedImageChoice &choice)
{
    auto *picture = dynamic_cast<CDBImage *>(e);
    if (!picture || indexOf(e) < 0)
        return false;
    m_currentTool = ElementKind::Pointer;
    if (!choice.fromColumn && choice.files.isEmpty()) {
        // A linked picture left with no pictures at all is taken out of the design.
        edit([&] {
            removeElement(e);
            clearSelection();
            return true;
        });
        return true;
    }
    edit([&] {
        if (choice.fromColumn) {
            picture->m_column = choice.column;
            picture->m_currentFileName = firstRecordCell(choice.column);
        } else {
            picture->m_files = choice.files;
        }
        picture->m_fromColumn = choice.fromColumn ? 1 : 0;
        picture->m_side = m_currentSide;
        picture->m_shadowColor = m_shadowColor;
        return true;
    });
    return true;
}
