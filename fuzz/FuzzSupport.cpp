#include "FuzzSupport.h"

#include "data/table/DescriptorProtection.h"
#include "platform/IPrompt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
// Messages are part of the readers' normal answers; printing each one would drown the
// fuzzer's own output and slow every run.
class SilentPrompt : public IPrompt {
public:
    void message(const QString &, PromptIcon) override {}
    PromptAnswer ask(const QString &, PromptButtons, PromptIcon) override { return PromptAnswer::Cancel; }
};

std::unique_ptr<QTemporaryDir> privateFolder;

// Qt's warnings about damaged pictures and the readers' log lines are expected answers to
// damaged input; only critical and fatal messages are shown.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}
} // namespace

// libFuzzer calls this once before the first input; every target links this file.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Private folders: a reader never touches the user's settings or data.
    privateFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/label-fuzz-XXXXXX"));
    const QString base = privateFolder->path();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"}) {
        const QString dir = base + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(dir);
        qputenv(name, QFile::encodeName(dir));
    }
    setDescriptorKeyFile(base + QStringLiteral("/descriptor.key"));
    qInstallMessageHandler(quietMessages);
    static QGuiApplication app(*argc, *argv);
    static SilentPrompt silent;
    setPrompt(&silent);
    return 0;
}

namespace FuzzSupport {

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString writeInputFile(const uint8_t *data, size_t size, const QString &suffix)
{
    const QString path = privateFolder->path() + QStringLiteral("/input") + suffix;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort(); // the fuzzer's own folder is not writable: nothing to test
    return path;
}

void readEveryTable(ISourceReader &reader, const QString &path)
{
    SourceError error;
    if (!reader.open(path, error))
        return;
    for (const SourceTableEntry &entry : reader.tables()) {
        SourceTable table;
        reader.readTable(entry.name, table, error);
    }
}
} // namespace FuzzSupport
