#pragma once
// The program's side of a helper process (label-read-source): starts it under limits on its
// CPU time and address space, sends it requests and takes its replies, one frame each
// (SourceFrames.h). Readers built on outside C libraries run there, so that a hang, crash or
// runaway allocation inside one of them can't take the program and its unsaved designs with it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;
namespace SourceFrames {
struct Message;
}

class HelperProcess {
public:
    HelperProcess();
    ~HelperProcess();
    HelperProcess(const HelperProcess &) = delete;
    HelperProcess &operator=(const HelperProcess &) = delete;

    // Starts `program args`: its CPU time for its whole life and the wall-clock time of each
    // reply are both limited to `timeLimitMs`, its address space to `addressSpaceBytes` (0: no
    // limit; none in a sanitizer build either). False when the program can't be started.
    bool start(const QString &program, const QStringList &args, int timeLimitMs, int64_t addressSpaceBytes);
    QString errorString() const { return m_startError; }

    // Sends `request` (nothing when empty), then waits for one reply. False, with what went
    // wrong in `why`, when the reply doesn't come in time, the helper crashes or ends early,
    // or the reply is not exactly one well-formed frame; the helper is stopped then.
    bool exchange(const QByteArray &request, SourceFrames::Message &reply, const char *&why);
    // Queues `bytes` for the helper's input; they go out while a reply is awaited.
    bool send(const QByteArray &bytes);
    // Ends the helper's input once what is queued has gone out: it has been sent all it gets.
    void closeInput();
    // Ends the helper: a sound one at the end of its input, any other killed.
    void stop();
    bool isRunning() const { return m_process != nullptr; }

    // False in sanitizer builds, whose shadow memory needs more address space than any limit.
    static bool addressSpaceLimitWorks();

private:
    bool failed(const char *what, const char *&why);

    std::unique_ptr<QProcess> m_process;
    QByteArray m_buffer;
    int m_timeLimitMs = 0;
    QString m_startError;
};
