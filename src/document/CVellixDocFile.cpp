// The design file: reading and writing the whole document, opening, saving and Save As.
#include "document/CVellixDoc.h"

#include "data/table/DescriptorProtection.h"
#include "document/DataFileLookup.h"
#include "document/FileErrors.h"
#include "elements/ElementRegistry.h"
#include "platform/AppContext.h"
#include "platform/CArchive.h"
#include "platform/IBusyIndicator.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"
#include "platform/Logging.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace {
// Reads and writes a design as one sequential stream without field names, so readDocument() must
// take the fields in exactly the order writeDocument() puts them. Opening loads the file into
// memory and passes it to serialize(), where the archive's direction picks reader or writer;
// saving builds all the bytes in memory before the disk is touched. Archive and memory exceptions
// are turned into a message at the open and save level. doSave() sits on top, choosing the target
// and deciding whether the design takes over its path.
const QString kApplicationName = QStringLiteral("Tessellator");
const QString kMakerName = QStringLiteral("Orvanite Systems");
const QString kTag = QStringLiteral("dsgf");

// Three tags are accepted but only "dsgf" is written, so a design opened under another tag changes
// its tag when saved.
bool acceptedTag(const QString &tag)
{
    // Byte for byte: "DSGF" is not a design file.
    return tag == QLatin1String("dsgf") || tag == QLatin1String("pubf") || tag == QLatin1String("tagf");
}

// The whole file in one buffer; a file that grows or shrinks meanwhile is read as it is now.
QByteArray readWhole(QFile &file)
{
    const qint64 size = file.size();
    // Some sources report no size, so zero is read to the end rather than taken as empty. The
    // upper limit keeps the cast to qsizetype in range.
    if (size <= 0 || size > qint64(std::numeric_limits<qsizetype>::max() / 2))
        return file.readAll();
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    CArchive::adviseLargeBuffer(bytes.data(), bytes.size());
    qint64 got = 0;
    // A single read may return fewer bytes than asked for, so it repeats until the expected size
    // is reached or nothing more comes.
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n <= 0)
            break;
        got += n;
    }
    // Cuts off the uninitialized tail when the file turned out shorter than its reported size.
    bytes.truncate(qsizetype(got));
    if (got == size && !file.atEnd())
        bytes += file.readAll();
    return bytes;
}
} // namespace

void CVellixDoc::serialize(CArchive &ar)
{
    if (ar.IsStoring())
        writeDocument(ar);
    else
        readDocument(ar);
}

void CVellixDoc::writeDocument(CArchive &ar)
{
    ar.setVersion(CArchive::kCurrentVersion);
    ar.writeString(kApplicationName);
    ar.writeString(kMakerName);
    ar.writeString(kTag);
    ar.writeU32(CArchive::kCurrentVersion);
    ar.writeI32(m_pubKind);
    writeElementList(ar, m_elements);
    ar.writeColor(m_frontColor);
    ar.writeColor(m_backColor);
    ar.writeColor(m_shadowColor);
    ar.writeI32(m_shadowLength);
    ar.writeI32(m_pageWidth);
    ar.writeI32(m_pageHeight);
    ar.writeI32(m_sheetWidth);
    ar.writeI32(m_sheetHeight);
    // The kind is written a second time. The reader takes both and the later one wins; leaving
    // this out would shift the descriptor that follows.
    ar.writeI32(m_pubKind);
    // A database password is never written in the clear (already protected values stay as they are).
    ar.writeString(protectDescriptor(m_descriptor));
}

void CVellixDoc::readDocument(CArchive &ar)
{
    DesignFileHeader header;
    header.application = ar.readString();
    header.maker = ar.readString();
    header.tag = ar.readString();
    header.version = ar.readU32();
    header.kind = ar.readI32();
    // Kept before the tag is checked, so the header is available even for a file that is turned
    // down.
    m_readHeader = header;
    if (!acceptedTag(header.tag)) {
        // Not an error: the design stays empty and opens under the file's name.
        m_wrongTag = true;
        prompt().message(kWrongFormatMessage, PromptIcon::Warning);
        // Returning normally makes onOpenDocument() report success and clear the modified flag.
        return;
    }
    m_pubKind = header.kind;
    // Set before the elements are read, so that reading them can depend on the file's version.
    ar.setVersion(header.version);

    m_elements = readElementList(ar);
    listChanged();

    m_frontColor = ar.readColor();
    m_backColor = ar.readColor();
    m_shadowColor = ar.readColor();
    m_shadowLength = ar.readI32();
    m_pageWidth = ar.readI32();
    m_pageHeight = ar.readI32();
    // Files below version 200 hold no sheet size and no descriptor. Reading them anyway would
    // consume bytes belonging to the next field, so these members keep the values they had.
    if (header.version >= 200) {
        m_sheetWidth = ar.readI32();
        m_sheetHeight = ar.readI32();
    }
    m_pubKind = ar.readI32();
    if (header.version >= 200) {
        m_descriptor = ar.readString();
        // Only version 200 separates the descriptor's parts with semicolons: "a;b" becomes "a::b".
        // Later versions are taken as they stand.
        if (header.version == 200)
            m_descriptor.replace(QLatin1Char(';'), QLatin1String("::"));
    }

    // The kind is derived from the class actually created, replacing whatever the element held
    // after reading.
    for (const ElementPtr &e : m_elements)
        e->m_kind = kindFromClassName(e->className());
    // The shadow settings follow the elements in the stream, so they can be applied only now.
    applyShadowToElements();
    reconnectDataSource();
    updateAllViews();
}

// A failed connection does not fail the opening: the descriptor is kept, the table is emptied and
// the user is warned. It relies on m_descriptor and m_path being set already.
void CVellixDoc::reconnectDataSource()
{
    if (m_descriptor.isEmpty())
        return;
    // A design moved together with its data finds the file beside it.
    if (const QString moved = DataFileLookup::relocated(m_descriptor, QFileInfo(m_path).absolutePath());
        !m_path.isEmpty() && !moved.isEmpty())
        m_descriptor = moved;
    const DataSourceConnector &connector = dataSourceConnector();
    if (!connector)
        return; // no data layer in this program: the link is kept, no data is loaded
    // The connector fills a local table, so a failure halfway leaves no partial rows in m_data.
    DataTable table;
    bool connected = false;
    try {
        connected = connector(m_descriptor, table);
    } catch (...) {
        Logging::logCurrentException(lcData, "reconnecting the data source", QtInfoMsg);
        connected = false;
    }
    if (connected) {
        m_data = std::move(table);
    } else {
        m_data.clear();
        prompt().message(kNoDatabaseMessage, PromptIcon::Warning);
    }
}

bool CVellixDoc::onOpenDocument(const QString &path)
{
    deleteContents();
    QFile file;
    errno = 0;
    // A pipe named as a design would block the open for ever: only a regular file is read.
    const FileOpening opening = openRegularFile(file, path);
    if (!opening) {
        const int error = opening.notRegular() ? EISDIR : FileErrors::openError(path, errno ? errno : ENOENT);
        prompt().message(FileErrors::readMessage(path, error), PromptIcon::Warning);
        return false;
    }

    setModified(true);
    // The path is known while reading, so the data link can be looked for beside the design.
    const QString previousPath = m_path, previousTitle = m_title;
    setPathName(path);
    QString failure;
    try {
        errno = 0;
        const QByteArray bytes = readWhole(file);
        if (file.error() != QFileDevice::NoError) {
            failure = FileErrors::readMessage(path, errno ? errno : EIO);
        } else if (!bytes.isEmpty()) { // a file of length 0 is an empty design
            CArchive ar(bytes.constData(), bytes.size());
            serialize(ar);
        }
    } catch (const CArchiveException &) {
        failure = FileErrors::kUnexpectedFormat;
    } catch (const std::bad_alloc &) {
        failure = FileErrors::kFailedToOpen;
    }
    if (!failure.isEmpty()) {
        deleteContents();
        m_path = previousPath;
        m_title = previousTitle;
        prompt().message(failure, PromptIcon::Warning);
        return false;
    }
    setModified(false);
    return true;
}

bool CVellixDoc::onSaveDocument(const QString &path)
{
    QString failure;
    try {
        QByteArray bytes;
        CArchive ar(bytes);
        // If this throws, writeFile() is never reached and an existing file keeps its contents.
        serialize(ar);

        failure = FileErrors::writeFile(path, bytes);
    } catch (const std::exception &) {
        failure = FileErrors::kFailedToSave;
    }
    if (!failure.isEmpty()) {
        prompt().message(failure, PromptIcon::Warning);
        return false;
    }
    setModified(false);
    return true;
}

// An empty path asks the user for one. With replace the design moves to the target; without it
// only a copy is written, and path and modified flag stay as before.
bool CVellixDoc::doSave(const QString &path, bool replace)
{
    // Remembered because onSaveDocument() clears the flag, which would be wrong for a design that
    // only had a copy written.
    const bool wasModified = isModified();
    QString target = path;
    if (target.isEmpty()) {
        QString proposed = m_path;
        if (proposed.isEmpty() && replace) {
            proposed = m_title;
            // A title such as "Plan 3/4" would read as a folder and a file, so a title with any of
            // these characters gives way to "Untitled".
            const QString dubious = QStringLiteral("#%;/\\");
            if (std::any_of(proposed.cbegin(), proposed.cend(), [&](QChar c) { return dubious.contains(c); }))
                proposed = QStringLiteral("Untitled");
        }
        FileChoice request;
        request.mode = FileChoice::Mode::Save;
        request.caption = QStringLiteral("Save As");
        request.filter = kSaveFilter;
        request.selectedFilter = 0;
        request.defaultSuffix = QStringLiteral("dsgf");
        request.proposedName = proposed;
        request.startFolder = appContext().workingFolder;
        request.overwritePrompt = true;
        const QStringList chosen = fileChooser().choose(request);
        if (chosen.isEmpty())
            return false;
        target = chosen.first();
        appContext().workingFolder = target;
    }

    // Must be asked before saving, since afterwards the file may exist in either case.
    const bool existedBefore = QFileInfo::exists(target);
    // The inner scope ends the busy state as soon as the save returns, before the clean-up or the
    // signal.
    const bool saved = [&] {
        WhileBusy busy;
        return onSaveDocument(target);
    }();
    if (!saved) {
        // A file this save created is not left behind; one that was there before is kept.
        if (path.isEmpty() && !existedBefore)
            QFile::remove(target);
        return false;
    }
    if (replace) {
        // The path is set before the signal, so whoever receives it finds the design under its new
        // name.
        setPathName(target);
        Q_EMIT savedAs(target);
    } else {
        setModified(wasModified);
    }
    return true;
}
