#pragma once
// Helpers of the tests of readers in a child process: the misbehaving stand-in helper and
// limits that fail fast.
#include "data/isolation/IsolatedSourceReader.h"

#include <QFile>
#include <QTemporaryDir>

namespace isolationtest {
// Limits for tests: a hang is given up after 1.5 seconds (room for a sanitizer build to start
// its helper on a loaded machine), and 512 MB of address space.
inline IsolationLimits quickLimits() { return {int64_t(512) << 20, 1500, 0}; }

// Makes every new reader start `program` under `limits` until the scope ends.
class ScopedHelper {
public:
    explicit ScopedHelper(const QString &program, const IsolationLimits &limits = quickLimits())
        : m_program(IsolatedSourceReader::defaultHelperProgram()), m_limits(IsolationLimits::defaults())
    {
        IsolatedSourceReader::setDefaultHelperProgram(program);
        IsolationLimits::setDefaults(limits);
    }
    ~ScopedHelper()
    {
        IsolatedSourceReader::setDefaultHelperProgram(m_program);
        IsolationLimits::setDefaults(m_limits);
    }

private:
    QString m_program;
    IsolationLimits m_limits;
};

// A file telling the stand-in helper what to do ("hooks read:crash").
inline QString hookFile(const QTemporaryDir &dir, const QString &name, const QByteArray &behaviour)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("hooks " + behaviour + "\n");
    return path;
}
} // namespace isolationtest
