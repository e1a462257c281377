/*
 * Turns the calls of a source reader into exchanges with a child process that stays alive between
 * them. Opening starts the child and takes its first reply, the table list, without asking for it;
 * each table read then sends one request and takes one reply. When an exchange breaks down, the
 * child is stopped and the caller gets the reader's unreadable-file error, whereas an error the
 * helper itself reports is passed on as it came. The default limits and helper path are shared by
 * the whole process.
 */
#include "data/isolation/IsolatedSourceReader.h"

#include "data/isolation/SourceFrames.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <climits>

namespace {
QString &defaultProgram()
{
    static QString program;
    return program;
}

} // namespace

int IsolationLimits::timeLimitMs(int64_t fileBytes) const
{
    // The shift counts whole megabytes only: with a base of 5000 and 2000 per megabyte, a 4.7 MB
    // file gets 5000 + 4 * 2000 = 13000 ms, and one under 1 MB gets 5000. The sum is 64-bit, so a
    // huge file is capped below and doesn't overflow.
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
bool IsolationLimits::addressSpaceLimitApplies() { return HelperProcess::addressSpaceLimitWorks(); }

QString IsolatedSourceReader::defaultHelperProgram()
{
    if (!defaultProgram().isEmpty())
        return defaultProgram();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("label-read-source"));
}

void IsolatedSourceReader::setDefaultHelperProgram(const QString &program) { defaultProgram() = program; }

// The limits are copied here, so a later setDefaults() doesn't reach this reader; the default
// program is looked up only in open().
IsolatedSourceReader::IsolatedSourceReader(QString kind, QString name, UnreadableError unreadable)
    : m_kind(std::move(kind)), m_name(std::move(name)), m_unreadable(unreadable), m_limits(IsolationLimits::defaults())
{
}

IsolatedSourceReader::~IsolatedSourceReader() { stop(); }

void IsolatedSourceReader::stop() { m_helper.stop(); }

bool IsolatedSourceReader::fail(const char *why, SourceError &error)
{
    qCInfo(lcData) << "reading" << m_path << "in a child process failed:" << why;
    // After a broken exchange the child isn't used again: readTable() finds no running helper and
    // fails at once until open() starts a new one.
    stop();
    error = m_unreadable(m_path);
    return false;
}

bool IsolatedSourceReader::open(const QString &path, SourceError &error)
{
    // A reader may be opened again. The old child and its table list go first, so a failed open
    // doesn't leave the previous file's tables on offer.
    stop();
    m_tables.clear();
    m_path = path;
    // This bounds the wait for each reply and also the child's CPU time over its whole life, so
    // all tables read after one open() draw on the same CPU budget.
    m_timeLimitMs = m_limits.timeLimitMs(QFileInfo(path).size());
    const QString program = m_program.isEmpty() ? defaultHelperProgram() : m_program;
    if (!m_helper.start(program, {m_kind, path}, m_timeLimitMs, m_limits.addressSpaceBytes)) {
        qCInfo(lcData) << "the helper" << program << "can't be started:" << m_helper.errorString();
        error = helperNotStartedError(program);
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
    if (!m_helper.isRunning()) {
        error = m_unreadable(m_path);
        return false;
    }
    SourceFrames::Message reply;
    if (!exchange(SourceFrames::encodeReadTable(table), reply, error))
        return false;
    switch (reply.kind) {
    // Unlike in open(), the child is kept after a reported error, so other tables of the file can
    // still be read.
    case SourceFrames::Kind::Error: error = reply.error; return false;
    case SourceFrames::Kind::Table: out = std::move(reply.table); return true;
    default: return fail("the reply is no table", error);
    }
}

bool IsolatedSourceReader::exchange(const QByteArray &request, SourceFrames::Message &reply, SourceError &error)
{
    const char *why = nullptr;
    // fail() runs only when the exchange broke down, with the reason set by then, and it returns
    // false itself.
    return m_helper.exchange(request, reply, why) || fail(why, error);
}

SourceError IsolatedSourceReader::helperNotStartedError(const QString &program)
{
    return {SourceErrorCode::Unspecified,
            QStringLiteral("The program '%1' that reads this kind of file can't be started.").arg(program)};
}
