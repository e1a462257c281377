#include "data/isolation/HelperProcess.h"

#include "data/isolation/SourceFrames.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <sys/resource.h>

namespace {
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

bool HelperProcess::addressSpaceLimitWorks() { return kAddressSpaceLimitWorks; }

HelperProcess::HelperProcess() = default;
HelperProcess::~HelperProcess() { stop(); }

bool HelperProcess::start(const QString &program, const QStringList &args, int timeLimitMs, int64_t addressSpaceBytes)
{
    stop();
    m_timeLimitMs = timeLimitMs;
    m_startError.clear();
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
    const rlim_t cpuSeconds = rlim_t(timeLimitMs + 999) / 1000;
    // Not const: in a sanitizer build it would be a constant the lambda needn't capture.
    rlim_t addressSpace = kAddressSpaceLimitWorks ? rlim_t(std::max<int64_t>(addressSpaceBytes, 0)) : 0;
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
    m_process->start(program, args);
    if (!m_process->waitForStarted(timeLimitMs)) {
        m_startError = m_process->errorString();
        stop();
        return false;
    }
    return true;
}

void HelperProcess::closeInput()
{
    if (m_process)
        m_process->closeWriteChannel();
}

void HelperProcess::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(200)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    m_process.reset();
    m_buffer.clear();
}

bool HelperProcess::failed(const char *what, const char *&why)
{
    why = what;
    stop();
    return false;
}

bool HelperProcess::send(const QByteArray &bytes) { return m_process && m_process->write(bytes) == bytes.size(); }

bool HelperProcess::exchange(const QByteArray &request, SourceFrames::Message &reply, const char *&why)
{
    if (!m_process)
        return failed("the helper isn't running", why);
    if (!request.isEmpty() && !send(request))
        return failed("the request can't be sent", why);
    const QDeadlineTimer deadline(m_timeLimitMs);
    for (;;) {
        m_buffer += m_process->readAllStandardOutput();
        QByteArrayView body;
        switch (SourceFrames::peekFrame(m_buffer, body)) {
        case SourceFrames::FrameStatus::Malformed: return failed("a frame's length is out of range", why);
        case SourceFrames::FrameStatus::Complete: {
            // One reply per request: anything after the frame is damage too.
            const bool ok =
                m_buffer.size() == SourceFrames::kLengthBytes + body.size() && SourceFrames::decode(body, reply);
            m_buffer.clear();
            return ok || failed("the reply is malformed", why);
        }
        case SourceFrames::FrameStatus::Incomplete:
            if (m_buffer.size() >= SourceFrames::kLengthBytes)
                m_buffer.reserve(SourceFrames::kLengthBytes + SourceFrames::frameLength(m_buffer));
            break;
        }
        if (m_process->state() == QProcess::NotRunning)
            return failed(m_process->exitStatus() == QProcess::CrashExit ? "the child crashed"
                                                                         : "the child ended without a whole reply",
                          why);
        if (deadline.hasExpired())
            return failed("no reply in time", why);
        m_process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}
