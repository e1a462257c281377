#include "export/PictureWriter.h"

#include "platform/IPrompt.h"
#include "platform/SafeFile.h"

#include <QImageWriter>
#include <gif_lib.h>

PictureEncoder encoderForPath(const QString &path)
{
    const QString ext = path.right(3).toLower();
    if (ext == QLatin1String("jpg"))
        return PictureEncoder::Jpeg;
    if (ext == QLatin1String("gif"))
        return PictureEncoder::Gif;
    if (ext == QLatin1String("png"))
        return PictureEncoder::Png;
    return PictureEncoder::Bmp;
}

QString pictureOutputName(const QString &path, std::optional<int> page)
{
    // A name shorter than an extension has nothing before it.
    QString name = path.size() >= 4 ? path.left(path.size() - 4) : QString();
    if (page)
        name += QString::number(*page);
    return name + QLatin1Char('.') + path.right(3).toLower();
}

namespace {
// giflib calls this for its output. UserData is the file handed to EGifOpen, and the count
// returned lets giflib notice a short or failed write.
int writeToFile(GifFileType *gif, const GifByteType *bytes, int length)
{
    auto *file = static_cast<QIODevice *>(gif->UserData);
    return int(file->write(reinterpret_cast<const char *>(bytes), length));
}
} // namespace

namespace {
bool writeGifTo(QIODevice &file, const QImage &bitmap)
{
    // Qt quantises (a palette of the picture's own colours when it has 256 or fewer,
    // otherwise a dithered colour cube); giflib writes the file.
    const QImage indexed =
        bitmap.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, Qt::AutoColor);
    const QList<QRgb> table = indexed.colorTable();
    int mapSize = 2;
    while (mapSize < table.size())
        mapSize *= 2;
    if (mapSize > 256)
        return false;

    int error = 0;
    GifFileType *gif = EGifOpen(&file, writeToFile, &error);
    if (!gif)
        return false;
    ColorMapObject *map = GifMakeMapObject(mapSize, nullptr);
    bool ok = map != nullptr;
    if (ok) {
        for (int i = 0; i < mapSize; ++i) {
            const QRgb c = i < table.size() ? table[i] : 0xFF000000;
            map->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
        }
        ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < indexed.height(); ++y)
            ok = EGifPutLine(gif, const_cast<GifByteType *>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
        GifFreeMapObject(map);
    }
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

bool encodeInto(QIODevice &file, const QImage &bitmap, PictureEncoder encoder)
{
    switch (encoder) {
    case PictureEncoder::Gif: return writeGifTo(file, bitmap);
    case PictureEncoder::Jpeg: return QImageWriter(&file, "JPEG").write(bitmap);
    case PictureEncoder::Png: return QImageWriter(&file, "PNG").write(bitmap);
    case PictureEncoder::Bmp: break;
    }
    // 24-bit pixels. Qt's writer makes them from a 32-bit picture without alpha line by line,
    // so a page bitmap is written without a converted copy of the whole page.
    if (bitmap.format() == QImage::Format_RGB32)
        return QImageWriter(&file, "BMP").write(bitmap);
    return QImageWriter(&file, "BMP").write(bitmap.convertToFormat(QImage::Format_RGB32));
}
} // namespace

bool writeGif(const QString &fileName, const QImage &bitmap)
{
    return encodePicture(fileName, bitmap, PictureEncoder::Gif);
}

bool encodePicture(const QString &fileName, const QImage &bitmap, PictureEncoder encoder)
{
    if (bitmap.isNull())
        return false;
    // Written beside the file it replaces; a picture that could not be written whole
    // leaves the old one in place.
    SafeFile file(fileName);
    return file.open() && encodeInto(file, bitmap, encoder) && file.commit();
}

bool writeBitmap(const QString &path, const QImage &bitmap, std::optional<int> page)
{
    // A device named as the target has no extension to follow: it is written as named.
    const QString name = !page && SafeFile::isDevice(path) ? path : pictureOutputName(path, page);
    if (encodePicture(name, bitmap, encoderForPath(name)))
        return true;
    prompt().message(QStringLiteral("Failed to save."), PromptIcon::Warning);
    return false;
}
