#pragma once
// The shared picture loader: the whole file is read into memory, then decoded.
//   - the file cannot be opened or read      -> no picture (null)
//     (also a path that is no regular file, or a file larger than kMaxPictureFileBytes:
//     neither is read at all)
//   - it was read but cannot be decoded      -> the empty 0 x 0 picture
// Raster formats through Qt's readers (BMP, GIF, JPEG, PNG, TIFF, ICO, WebP...; the first
// frame or page of a multi-image file), Windows metafiles through libwmf, rasterised at
// their own size at 96 dots per inch, in the helper process (data/isolation/IsolatedMetafile.h).
// Decoded pictures are 32-bit ARGB.
#include "elements/Picture.h"
#include "platform/PixelCacheBudget.h"

#include <QByteArray>
#include <QString>

// The largest picture file read: the pixel caches' whole budget. The pixels of a larger
// file would not fit it either (a metafile's raster is capped far below it).
constexpr qint64 kMaxPictureFileBytes = PixelCacheBudget::kDefaultLimit;

PicturePtr loadPicture(const QString &path);

// Decodes bytes already in memory; never null (the empty picture when undecodable).
PicturePtr decodePicture(const QByteArray &bytes);

// Where metafiles are drawn: in the helper process (the default), or in this one (the fuzz
// target, which looks for libwmf's faults where its sanitizers see them).
enum class MetafileIsolation { InChild, InProcess };
void setMetafileIsolation(MetafileIsolation isolation);
// The in-process decoder (installInProcessMetafiles(), WmfDecoder.h, sets it); none by default.
void setInProcessMetafileDecoder(QImage (*decode)(const QByteArray &bytes));

// As loadPicture, through a cache keyed on the file's path, size and modification time,
// so a linked picture drawn again and again reads its file only when it changed. The
// decoded pixels count against the pixel cache budget (PixelCacheBudget.h), which drops
// the least recently used pictures when it is full.
PicturePtr loadPictureCached(const QString &path);
void clearPictureCache();
