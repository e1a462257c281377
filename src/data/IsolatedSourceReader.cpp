#include "data/IsolatedSourceReader.h"

#include "data/SourceFrames.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <climits>
#include <sys/resource.h>

namespace {
QString &defaultProgram()
{
    static QString program;
    return program;
}

// A sanitizer reserves terabytes of address space for its shadow memory: a limit on the
// address space would stop such a build's helper before it starts.
constexpr bool kAddressSpaceLimitWorks =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif
} // namespace

// Only whole megabytes count: a file of 4.7 MB adds 4 shares, so with a base of 5000 and 2000 per
// megabyte the limit is 13000 ms. The sum is made in 64 bits and capped, so a huge file can't
// overflow the int.
int IsolationLimits::timeLimitMs(int64_t fileBytes) const
{
    const int64_t ms = int64_t(baseMs) + (fileBytes >> 20) * int64_t(msPerMegabyte);
    return int(std::min<int64_t>(ms, INT_MAX));
}

namespace {
IsolationLimits &defaultLimits()
{
    // The largest fixtures take 30 ms of CPU and 70 MB of address space in the child; a
    // 4.7 MB workbook of a million cells about 4 s and 200 MB (docs/data-sources.md). Time
    // grows with the file, memory with the table: 4 GB leaves room for the cell budget.
    static IsolationLimits limits{int64_t(4) << 30, 5000, 2000};
    return limits;
}
} // namespace

IsolationLimits IsolationLimits::defaults() { return defaultLimits(); }
void IsolationLimits::setDefaults(const IsolationLimits &limits) { defaultLimits() = limits; }
bool IsolationLimits::addressSpaceLimitApplies() { return kAddressSpaceLimitWorks; }

QString IsolatedSourceReader::defaultHelperProgram()
{
    if (!defaultProgram().isEmpty())
        return defaultProgram();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("label-read-source"));
}

void IsolatedSourceReader::setDefaultHelperProgram(const QString &program) { defaultProgram() = program; }

IsolatedSourceReader::IsolatedSourceReader(QString kind, QString name, UnreadableError unreadable)
    : m_kind(std::move(kind)), m_name(std::move(name)), m_unreadable(unreadable), m_limits(IsolationLimits::defaults())
{
}

IsolatedSourceReader::~IsolatedSourceReader() { stop(); }

void IsolatedSourceReader::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // The end of its input ends a sound child; anything else is killed.
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(200)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    m_process.reset();
    m_buffer.clear();
}

// Always returns false, so callers can return its result directly. Stopping a helper that has
// already been stopped does nothing.
bool IsolatedSourceReader::fail(const char *why, SourceError &error)
{
    qCInfo(lcData) << "reading" << m_path << "in a child process failed:" << why;
    stop();
    error = m_unreadable(m_path);
    return false;
}

bool IsolatedSourceReader::open(const QString &path, SourceError &error)
{
    stop();
    m_tables.clear();
    m_path = path;
    m_timeLimitMs = m_limits.timeLimitMs(QFileInfo(path).size());
    const QString program = m_program.isEmpty() ? defaultHelperProgram() : m_program;

    m_process = std::make_unique<QProcess>();
    // A library in a loop may print a warning on every turn (mdbtools does, a hundred
    // thousand lines a second): the child's diagnostics are only for LABEL_DEBUG.
    if (qEnvironmentVariableIsEmpty("LABEL_DEBUG"))
        m_process->setStandardErrorFile(QProcess::nullDevice());
    else
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child starts with an empty heap and faults in every page of a large table: huge
    // pages for malloc's arenas save most of those faults (about 15% of reading a large sheet).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString tunables = environment.value(QStringLiteral("GLIBC_TUNABLES"));
    environment.insert(QStringLiteral("GLIBC_TUNABLES"),
                       (tunables.isEmpty() ? QString() : tunables + QLatin1Char(':')) +
                           QStringLiteral("glibc.malloc.hugetlb=1"));
    m_process->setProcessEnvironment(environment);
    const rlim_t cpuSeconds = rlim_t(m_timeLimitMs + 999) / 1000;
    const rlim_t addressSpace = kAddressSpaceLimitWorks ? rlim_t(m_limits.addressSpaceBytes) : 0;
    // Runs in the child between fork and exec: system calls only.
    m_process->setChildProcessModifier([cpuSeconds, addressSpace] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const rlimit cpu{cpuSeconds, cpuSeconds + 1}; // SIGXCPU, then SIGKILL a second later
        setrlimit(RLIMIT_CPU, &cpu);
        if (addressSpace) {
            const rlimit as{addressSpace, addressSpace};
            setrlimit(RLIMIT_AS, &as);
        }
    });
    m_process->start(program, {m_kind, path});
    if (!m_process->waitForStarted(m_timeLimitMs)) {
        qCInfo(lcData) << "the helper" << program << "can't be started:" << m_process->errorString();
        stop();
        error = {SourceErrorCode::Unspecified,
                 QStringLiteral("The program '%1' that reads this kind of file can't be started.").arg(program)};
        return false;
    }
    SourceFrames::Message reply;
    if (!exchange({}, reply, error))
        return false;
    if (reply.kind == SourceFrames::Kind::Error) {
        error = reply.error;
        stop();
        return false;
    }
    if (reply.kind != SourceFrames::Kind::Tables)
        return fail("the first reply is no table list", error);
    m_tables = std::move(reply.tables);
    return true;
}

bool IsolatedSourceReader::readTable(const QString &table, SourceTable &out, SourceError &error)
{
    if (!m_process) {
        error = m_unreadable(m_path);
        return false;
    }
    SourceFrames::Message reply;
    if (!exchange(SourceFrames::encodeReadTable(table), reply, error))
        return false;
    switch (reply.kind) {
    case SourceFrames::Kind::Error: error = reply.error; return false;
    case SourceFrames::Kind::Table: out = std::move(reply.table); return true;
    default: return fail("the reply is no table", error);
    }
}

bool IsolatedSourceReader::exchange(const QByteArray &request, SourceFrames::Message &reply, SourceError &error)
{
    if (!request.isEmpty() && m_process->write(request) != request.size())
        return fail("the request can't be sent", error);
    const QDeadlineTimer deadline(m_timeLimitMs);
    for (;;) {
        m_buffer += m_process->readAllStandardOutput();
        QByteArrayView body;
        switch (SourceFrames::peekFrame(m_buffer, body)) {
        case SourceFrames::FrameStatus::Malformed: return fail("a frame's length is out of range", error);
        case SourceFrames::FrameStatus::Complete: {
            // One reply per request: anything after the frame is damage too.
            const bool ok =
                m_buffer.size() == SourceFrames::kLengthBytes + body.size() && SourceFrames::decode(body, reply);
            m_buffer.clear();
            return ok || fail("the reply is malformed", error);
        }
        case SourceFrames::FrameStatus::Incomplete:
            if (m_buffer.size() >= SourceFrames::kLengthBytes)
                m_buffer.reserve(SourceFrames::kLengthBytes + SourceFrames::frameLength(m_buffer));
            break;
        }
        if (m_process->state() == QProcess::NotRunning)
            return fail(m_process->exitStatus() == QProcess::CrashExit ? "the child crashed"
                                                                       : "the child ended without a whole reply",
                        error);
        if (deadline.hasExpired())
            return fail("no reply in time", error);
        m_process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}
