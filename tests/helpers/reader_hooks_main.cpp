// A stand-in for label-read-source that misbehaves on request, for the tests of
// IsolatedSourceReader. "label_reader_hooks KIND PATH":
// - KIND "reply-<form>": writes a reply of that form instead of frames and stops
//   (oversized, truncated, badkind, trailing, noise, tablereply);
// - otherwise a file starting with "hooks " names what the reader does, when it does it:
//   "hooks open:crash", "hooks read:hang"... (crash, abort, hang, memory);
// - any other file is read by the program's own reader of KIND;
// - "label_reader_hooks metafile": a metafile holding "hooks crash" (hang, abort, memory)
//   misbehaves so; any other is drawn by the program's own decoder.
#include "data/isolation/SourceFrames.h"
#include "data/isolation/SourceReaderChild.h"
#include "data/sources/SourceReaderFactory.h"
#include "elements/WmfDecoder.h"

#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>
#include <vector>

namespace {
void misbehave(const QByteArray &what)
{
    if (what == "crash")
        std::raise(SIGSEGV);
    if (what == "abort")
        std::abort();
    if (what == "hang") {
        volatile unsigned long spins = 0;
        for (;;)
            spins = spins + 1;
    }
    if (what == "memory") {
        // Address space in 256 MB steps, a little of each used: stops at the child's limit.
        std::vector<char *> blocks;
        for (int i = 0; i < 256; ++i) {
            char *b = new char[size_t(256) << 20];
            std::memset(b, 1, 4096);
            blocks.push_back(b);
        }
        std::_Exit(0); // no limit: end without a reply
    }
}

class HookReader : public ISourceReader {
public:
    explicit HookReader(std::unique_ptr<ISourceReader> real) : m_real(std::move(real)) {}
    QString name() const override { return QStringLiteral("Hook reader"); }
    bool open(const QString &path, SourceError &error) override
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray head = f.read(64).trimmed();
            if (head.startsWith("hooks ")) {
                const QList<QByteArray> parts = head.mid(6).split(':');
                m_when = parts.value(0);
                m_what = parts.value(1);
            }
        }
        if (m_when == "open")
            misbehave(m_what);
        if (!m_when.isEmpty())
            return true;
        return m_real && m_real->open(path, error);
    }
    std::vector<SourceTableEntry> tables() override
    {
        if (!m_when.isEmpty())
            return {{QStringLiteral("T"), QStringLiteral("TABLE")}};
        return m_real->tables();
    }
    bool readTable(const QString &table, SourceTable &out, SourceError &error) override
    {
        if (m_when == "read")
            misbehave(m_what);
        return m_real->readTable(table, out, error);
    }

private:
    std::unique_ptr<ISourceReader> m_real;
    QByteArray m_when;
    QByteArray m_what;
};

void writeOut(const QByteArray &bytes)
{
    if (::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::_Exit(1);
}

int reply(const QByteArray &form)
{
    const QByteArray tables = SourceFrames::encodeTables({{QStringLiteral("T"), QStringLiteral("TABLE")}});
    if (form == "oversized")
        writeOut(QByteArray("\xff\xff\xff\x7f\x01", 5));
    else if (form == "truncated")
        writeOut(tables.left(tables.size() - 3));
    else if (form == "badkind")
        writeOut(QByteArray("\x01\x00\x00\x00\x09", 5));
    else if (form == "trailing")
        writeOut(tables + "x");
    else if (form == "noise")
        writeOut("row 1 of table T\n");
    else if (form == "tablereply") // a table where the table list belongs
        writeOut(SourceFrames::encodeTable({}));
    // Stay until the parent ends us, so only the reply's form can fail it.
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && QByteArray(argv[1]) == "metafile") {
        return runMetafileChild([](const QByteArray &bytes) {
            const qsizetype hook = bytes.indexOf("hooks ");
            if (hook >= 0)
                misbehave(bytes.mid(hook + 6).split('\n').value(0));
            return decodeWmf(bytes);
        });
    }
    if (argc != 3)
        return 2;
    const QByteArray kind = argv[1];
    if (kind.startsWith("reply-"))
        return reply(kind.mid(6));
    return runSourceReaderChild(QString::fromLatin1(kind), QFile::decodeName(argv[2]), [](const QString &k) {
        return std::unique_ptr<ISourceReader>(new HookReader(createSourceReaderOfKind(k)));
    });
}
