/*
 * Builds, stores, copies and describes an element that knows its picture by file name.
 * m_fromColumn selects the mode, and with it what the record holds after the two sizes: a column
 * index as text, or a list of files. ShowFirstRecord finds the name shown in column mode; as that
 * name is not stored, it has to be found again after loading.
 */
#include "elements/CDBImage.h"
#include "elements/ElementFields.h"

#include "elements/PictureElements.h"
#include "platform/CArchive.h"

// The record carries no kind, so the constructor used for reading has to set it.
CDBImage::CDBImage() { m_kind = kKind; }

CDBImage::CDBImage(QPoint topLeft, PicturePtr picture, int limitWidth, int limitHeight) : m_picture(std::move(picture))
{
    m_kind = kKind;
    m_lineWidth = 0;
    m_dashStyle = 0;
    m_angle = 0;
    m_lineColor = 0xFF000000;
    m_pictureWidth = m_picture ? m_picture->width() : 0;
    m_pictureHeight = m_picture ? m_picture->height() : 0;
    const QSize size = fittedPictureSize(QSize(m_pictureWidth, m_pictureHeight), limitWidth, limitHeight);
    m_bounds = DocRect::fromCorners(topLeft, topLeft + QPoint(size.width(), size.height()));
}

void CDBImage::AddPicturePath(const QString &path) { m_files.append(path); }

void CDBImage::Serialize(CArchive &ar)
{
    serializeCommon(ar);
    if (ar.IsStoring()) {
        ar.writeU32(uint32_t(m_pictureWidth));
        ar.writeU32(uint32_t(m_pictureHeight));
        ar.writeU32(uint32_t(m_fromColumn));
        // Only the active mode's names are written: a file list still held in column mode is not
        // saved.
        if (m_fromColumn != 0) {
            ar.writeString(m_column);
        } else {
            ar.writeU32(uint32_t(m_files.size()));
            for (const QString &file : m_files)
                ar.writeString(file);
        }
        return;
    }
    m_pictureWidth = int32_t(ar.readU32());
    m_pictureHeight = int32_t(ar.readU32());
    m_fromColumn = int32_t(ar.readU32());
    m_files.clear();
    m_column.clear();
    if (m_fromColumn != 0) {
        m_column = ar.readString();
        return;
    }
    const uint32_t count = ar.readU32();
    ar.require(count); // every name takes at least its length byte
    for (uint32_t i = 0; i < count; ++i)
        m_files.append(ar.readString());
}

std::unique_ptr<CElement> CDBImage::Clone() const
{
    // The limits do not matter here, as copyCommonTo replaces the bounds. The sizes are copied
    // too, because an element read from a file has no m_picture and the constructor would leave
    // them 0.
    auto clone = std::make_unique<CDBImage>(m_bounds.topLeft(), m_picture, 850, 1100);
    copyCommonTo(*clone);
    clone->m_pictureWidth = m_pictureWidth;
    clone->m_pictureHeight = m_pictureHeight;
    clone->m_files = m_files;
    clone->m_currentPicture = m_currentPicture;
    clone->m_fromColumn = m_fromColumn;
    clone->m_currentFileName = m_currentFileName;
    clone->m_column = m_column;
    return clone;
}

void CDBImage::ShowFirstRecord(const DataTable &table)
{
    m_currentPicture = 0;
    if (!isColumnMode())
        return;
    bool ok = false;
    const int column = m_column.toInt(&ok);
    m_currentFileName.clear();
    // Row 0 is not taken as a record. Column "2" needs at least three cells in rows[1]; otherwise
    // the name stays empty.
    if (ok && column >= 0 && table.rowCount() > 1 && column < table.rows[1].size())
        m_currentFileName = table.rows[1][column];
}

void CDBImage::DescribeFields(ElementFieldSink &sink) const
{
    CElement::DescribeFields(sink);
    // Stored as uint32: the dump shows what the file holds.
    sink.number("pictureWidth", uint32_t(m_pictureWidth));
    sink.number("pictureHeight", uint32_t(m_pictureHeight));
    sink.number("fromColumn", uint32_t(m_fromColumn));
    sink.text("column", m_column);
    sink.texts("files", m_files);
}
