#include "data/sources/SourceReaderFactory.h"

#include "data/isolation/IsolatedSourceReader.h"
#include "data/sources/MdbReader.h"
#include "data/sources/OdsReader.h"
#include "data/sources/SpreadsheetCell.h"
#include "data/sources/XlsReader.h"
#include "data/sources/XlsxReader.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace {
struct ReaderEntry {
    SourceFamily family;
    const char *kind; // the name the child process knows the reader by
    // Whether the reader takes a file that starts with these bytes (the first 256, or fewer
    // when the file is shorter).
    bool (*accepts)(const QByteArray &head);
    std::unique_ptr<ISourceReader> (*create)();
    // The reader's message for a file it can't read, given when its child process fails.
    // Every reader here hands the file's bytes to an outside C library (mdbtools, libgsf,
    // libzip), so every one runs in a child process.
    IsolatedSourceReader::UnreadableError unreadable;
};

SourceIsolation g_isolation = SourceIsolation::ChildProcess;

bool isZip(const QByteArray &head) { return head.startsWith("PK\x03\x04"); }

const ReaderEntry kReaders[] = {
    {SourceFamily::Database, "access", [](const QByteArray &) { return true; },
     [] { return std::unique_ptr<ISourceReader>(new MdbReader); }, MdbReader::unreadableError},
    // Both are zip packages: an OpenDocument one says what it is in its first entry.
    {SourceFamily::Workbook, "ods", OdsReader::isSpreadsheetPackage,
     [] { return std::unique_ptr<ISourceReader>(new OdsReader); }, SpreadsheetCell::damagedWorkbookError},
    {SourceFamily::Workbook, "xlsx", isZip, [] { return std::unique_ptr<ISourceReader>(new XlsxReader); },
     SpreadsheetCell::damagedWorkbookError},
    {SourceFamily::Workbook, "xls", [](const QByteArray &head) { return !isZip(head); },
     [] { return std::unique_ptr<ISourceReader>(new XlsReader); }, SpreadsheetCell::damagedWorkbookError},
};
} // namespace

std::unique_ptr<ISourceReader> createSourceReader(SourceFamily family, const QString &path, SourceIsolation isolation)
{
    QByteArray head;
    QFile file;
    if (openRegularFile(file, path))
        head = file.read(256);
    for (const ReaderEntry &e : kReaders) {
        if (e.family != family || !e.accepts(head))
            continue;
        if (isolation == SourceIsolation::InProcess)
            return e.create();
        return std::make_unique<IsolatedSourceReader>(QString::fromLatin1(e.kind), e.create()->name(), e.unreadable);
    }
    return nullptr;
}

std::unique_ptr<ISourceReader> createSourceReader(SourceFamily family, const QString &path)
{
    return createSourceReader(family, path, g_isolation);
}

void setSourceIsolation(SourceIsolation isolation) { g_isolation = isolation; }

std::unique_ptr<ISourceReader> createSourceReaderOfKind(const QString &kind)
{
    for (const ReaderEntry &e : kReaders)
        if (kind == QLatin1String(e.kind))
            return e.create();
    return nullptr;
}
