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
    const char *name; // the reader's kName (IsolatedSourceReader names its child by it)
    // Whether the reader takes a file that starts with these bytes (the first 256, or fewer
    // when the file is shorter).
    bool (*accepts)(const QByteArray &head);
    // The reader's message for a file it can't read, given when its child process fails.
    // Every reader here hands the file's bytes to an outside C library (mdbtools, libgsf,
    // libzip), so every one runs in a child process.
    IsolatedSourceReader::UnreadableError unreadable;
};

SourceIsolation g_isolation = SourceIsolation::ChildProcess;
InProcessReaders g_inProcess = nullptr;

bool isZip(const QByteArray &head) { return head.startsWith("PK\x03\x04"); }

// The readers themselves are made by InProcessSourceReaders.cpp, which only what reads in
// this process links (the helper, the tests, the benchmarks): the program does not load
// mdbtools or libgsf.
const ReaderEntry kReaders[] = {
    {SourceFamily::Database, "access", MdbReader::kName, [](const QByteArray &) { return true; },
     MdbReader::unreadableError},
    // Both are zip packages: an OpenDocument one says what it is in its first entry.
    {SourceFamily::Workbook, "ods", OdsReader::kName, OdsReader::isSpreadsheetPackage,
     SpreadsheetCell::damagedWorkbookError},
    {SourceFamily::Workbook, "xlsx", XlsxReader::kName, isZip, SpreadsheetCell::damagedWorkbookError},
    {SourceFamily::Workbook, "xls", XlsReader::kName, [](const QByteArray &head) { return !isZip(head); },
     SpreadsheetCell::damagedWorkbookError},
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
        if (isolation == SourceIsolation::InProcess && g_inProcess)
            return g_inProcess(QString::fromLatin1(e.kind));
        return std::make_unique<IsolatedSourceReader>(QString::fromLatin1(e.kind), QString::fromLatin1(e.name),
                                                      e.unreadable);
    }
    return nullptr;
}

std::unique_ptr<ISourceReader> createSourceReader(SourceFamily family, const QString &path)
{
    return createSourceReader(family, path, g_isolation);
}

void setSourceIsolation(SourceIsolation isolation) { g_isolation = isolation; }

void setInProcessReaders(InProcessReaders create) { g_inProcess = create; }
