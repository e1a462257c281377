// The drawing of the three picture elements.
#include "data/table/RecordText.h"
#include "elements/CDBImage.h"
#include "elements/ElementDrawing.h"
#include "elements/PictureElements.h"
#include "elements/PictureLoader.h"
#include "platform/CGraphics.h"

void CBtImage::DrawInCell(CGraphics &g, const DrawContext &ctx) const
{
    const PlacedRect placed = placedRect(m_bounds, ctx);
    drawFramedPicture(g, *this, placed, m_picture.get());
}

void CBkgImage::DrawInCell(CGraphics &g, const DrawContext &ctx) const
{
    if (!m_picture)
        return;
    // A background covers the cell from its top-left corner, whatever its own left and top.
    const PlacedRect placed = placedRect(DocRect{0, 0, m_bounds.width(), m_bounds.height()}, ctx);
    g.drawImage(*m_picture, placed.rect());
}

std::optional<QString> CDBImage::fileToDraw(const DrawContext &ctx) const
{
    if (isColumnMode()) {
        // A print cell past the last record keeps the file the design shows.
        const QString file = ctx.hasRecord()
                                 ? RecordText::cell(*ctx.table, ctx.record, RecordText::readNumber(m_column))
                                 : m_currentFileName;
        return file.isEmpty() ? std::nullopt : std::optional(file);
    }
    const int index = ctx.isPrintCell() ? ctx.record : m_currentPicture;
    if (index < 0 || index >= fileCount())
        return std::nullopt;
    return m_files[index];
}

void CDBImage::DrawInCell(CGraphics &g, const DrawContext &ctx) const
{
    const std::optional<QString> file = fileToDraw(ctx);
    if (!file)
        return; // no file meant: not even the border
    const PlacedRect placed = placedRect(m_bounds, ctx);
    // Read at every draw (through a cache that notices a changed or missing file); a file
    // that can't be read leaves the border and the shadow.
    const PicturePtr picture = loadPictureCached(*file);
    drawFramedPicture(g, *this, placed, picture.get());
}
