// The drawing of the three picture elements.
#include "elements/CDBImage.h"
#include "elements/ElementDrawing.h"
#include "elements/PictureElements.h"
#include "elements/PictureLoader.h"
#include "platform/CGraphics.h"

void CBtImage::DrawInCell(CGraphics &g, int column, int row, float leftMargin, float topMargin, float rowGap,
                          float columnGap, int cellWidth, int cellHeight)
{
    const PlacedRect placed =
        placedRect(m_bounds, cellOffset(column, row, leftMargin, topMargin, rowGap, columnGap, cellWidth, cellHeight));
    drawFramedPicture(g, *this, placed, m_picture.get());
}

void CBkgImage::DrawInCell(CGraphics &g, int column, int row, float leftMargin, float topMargin, float rowGap,
                           float columnGap, int cellWidth, int cellHeight)
{
    if (!m_picture)
        return;
    // A background covers the cell from its top-left corner, whatever its own left and top.
    const QPoint offset = cellOffset(column, row, leftMargin, topMargin, rowGap, columnGap, cellWidth, cellHeight);
    const PlacedRect placed = placedRect(DocRect{0, 0, m_bounds.width(), m_bounds.height()}, offset);
    g.drawImage(*m_picture, placed.rect());
}

std::optional<QString> CDBImage::fileToDraw() const
{
    if (isColumnMode())
        return m_currentFileName.isEmpty() ? std::nullopt : std::optional(m_currentFileName);
    if (m_currentPicture < 0 || m_currentPicture >= fileCount())
        return std::nullopt;
    return m_files[m_currentPicture];
}

void CDBImage::DrawInCell(CGraphics &g, int column, int row, float leftMargin, float topMargin, float rowGap,
                          float columnGap, int cellWidth, int cellHeight)
{
    const std::optional<QString> file = fileToDraw();
    if (!file)
        return; // no file meant: not even the border
    const PlacedRect placed =
        placedRect(m_bounds, cellOffset(column, row, leftMargin, topMargin, rowGap, columnGap, cellWidth, cellHeight));
    // Read at every draw (through a cache that notices a changed or missing file); a file
    // that can't be read leaves the border and the shadow.
    const PicturePtr picture = loadPictureCached(*file);
    drawFramedPicture(g, *this, placed, picture.get());
}
