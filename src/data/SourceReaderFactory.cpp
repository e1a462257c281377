/*
 * Reads the first eight bytes of a file and walks a table of entries, creating the reader of the
 * first one whose family matches and whose test takes those bytes. The two workbook tests are
 * opposites, so exactly one of them takes a given head. The reader comes back unopened: the caller
 * still has to call open().
 */
#include "data/SourceReaderFactory.h"

#include "data/MdbReader.h"
#include "data/XlsReader.h"
#include "data/XlsxReader.h"

#include <QFile>

namespace {
struct ReaderEntry {
    SourceFamily family;
    // Whether the reader takes a file that starts with these bytes.
    bool (*accepts)(const QByteArray &head);
    std::unique_ptr<ISourceReader> (*create)();
};

bool isZip(const QByteArray &head) { return head.startsWith("PK\x03\x04"); }

const ReaderEntry kReaders[] = {
    {SourceFamily::Database, [](const QByteArray &) { return true; },
     [] { return std::unique_ptr<ISourceReader>(new MdbReader); }},
    {SourceFamily::Workbook, isZip, [] { return std::unique_ptr<ISourceReader>(new XlsxReader); }},
    {SourceFamily::Workbook, [](const QByteArray &head) { return !isZip(head); },
     [] { return std::unique_ptr<ISourceReader>(new XlsReader); }},
};
} // namespace

std::unique_ptr<ISourceReader> createSourceReader(SourceFamily family, const QString &path)
{
    // Stays empty when the file can't be read; a workbook then goes to XlsReader, whose open()
    // reports a missing file.
    QByteArray head;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        head = file.read(8);
    for (const ReaderEntry &e : kReaders)
        if (e.family == family && e.accepts(head))
            return e.create();
    return nullptr;
}
