#pragma once
// The linked picture: a picture element whose picture file is named per record, either by
// its own file list (list mode, one file per record) or by a data column (column mode).
// The record holds the sizes and the names, never the picture.
#include "data/table/DataTable.h"
#include "elements/ElementClass.h"
#include "elements/Picture.h"

#include <QStringList>
#include <optional>

class CDBImage final : public NamedElement<CDBImage, CElement> {
public:
    static constexpr const char *kClassName = "CDBImage";
    static constexpr int16_t kKind = ElementKind::DBImage;
    static constexpr int kToolCommand = 32849;

    CDBImage();
    // Sized from the picture as a CBtImage is; list mode with no files.
    CDBImage(QPoint topLeft, PicturePtr picture, int limitWidth, int limitHeight);

    void Serialize(CArchive &ar) override;
    void DescribeFields(ElementFieldSink &sink) const override;
    std::unique_ptr<CElement> Clone() const override;
    // Appends a file to the list.
    void AddPicturePath(const QString &path) override;
    // Reads the file meant now and draws it framed as a CBtImage; nothing at all when no
    // file is meant, border and shadow only when the file can't be read as a picture.
    using CElement::DrawInCell;
    void DrawInCell(CGraphics &g, const DrawContext &ctx) const override;
    // The file meant: in a print cell the record's cell of the column (column mode; the
    // current file name past the last record) or the list entry of the record (list mode);
    // elsewhere the current file name or the list entry at the current index. None when no
    // file is meant.
    std::optional<QString> fileToDraw(const DrawContext &ctx = {}) const;

    // What the design view and exports show: the first file of the list, or in column mode
    // the first record's cell of the column (nothing without a data table).
    void ShowFirstRecord(const DataTable &table) override;

    int32_t fileCount() const { return int32_t(m_files.size()); }
    bool isColumnMode() const { return m_fromColumn != 0; }

    QStringList m_files;          // list mode: one picture file per record, in record order
    int32_t m_currentPicture = 0; // list mode: index drawn outside print cells; 0 (not stored)
    int32_t m_fromColumn = 0;     // 0 list mode, else column mode
    QString m_currentFileName;    // column mode: the file drawn (not stored)
    QString m_column;             // column mode: decimal index of the data column
    int32_t m_pictureWidth = 0;   // pixel size of the picture it was made with
    int32_t m_pictureHeight = 0;
    // The picture it was placed with (its first size comes from it), shared with its clones;
    // not stored and not drawn: decoded files are kept by loadPictureCached's cache.
    PicturePtr m_picture;
};
