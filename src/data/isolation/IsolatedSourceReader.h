#pragma once
// A reader whose parsing runs in a child process: a reader built on an outside C library
// (mdbtools, libgsf, libzip) may loop for ever, crash or eat memory on a damaged file, and
// none of that may take the program and its unsaved designs with it.
//
// open() starts the helper program ("label-read-source KIND PATH", beside the program) with
// limits on its CPU time and address space; the helper opens the file with the in-process
// reader of that kind and sends the table list back, then keeps the file open and answers
// each readTable() (one child per open source). Replies come through a pipe as frames
// (SourceFrames.h). A reply that doesn't come in time, a crash, a limit or a malformed reply
// ends the child and fails with the reader's own message for an unreadable file.
#include "data/isolation/HelperProcess.h"
#include "data/table/SourceReader.h"

#include <QByteArray>

struct IsolationLimits {
    int64_t addressSpaceBytes = 0; // RLIMIT_AS of the child; 0: none
    // Time for one reply (wall clock) and CPU time of the child's whole life (RLIMIT_CPU):
    // a base plus a share for each MB of the file, as a sound reader's work grows with it.
    int baseMs = 0;
    int msPerMegabyte = 0;

    int timeLimitMs(int64_t fileBytes) const;
    // What every new reader gets; tests lower them.
    static IsolationLimits defaults();
    static void setDefaults(const IsolationLimits &limits);
    // False in sanitizer builds, whose shadow memory needs more address space than any limit.
    static bool addressSpaceLimitApplies();
};

class IsolatedSourceReader : public ISourceReader {
public:
    using UnreadableError = SourceError (*)(const QString &path);
    // `kind` names the reader in the helper; `name` is the reader's name; `unreadable` its
    // message for a file it can't read, given when the child fails.
    IsolatedSourceReader(QString kind, QString name, UnreadableError unreadable);
    ~IsolatedSourceReader() override;

    QString name() const override { return m_name; }
    bool open(const QString &path, SourceError &error) override;
    std::vector<SourceTableEntry> tables() override { return m_tables; }
    bool readTable(const QString &table, SourceTable &out, SourceError &error) override;

    void setLimits(const IsolationLimits &limits) { m_limits = limits; }
    void setHelperProgram(const QString &program) { m_program = program; }

    // The helper every new reader starts; by default "label-read-source" in the program's
    // folder. Tests, whose executables live elsewhere, name it here.
    static QString defaultHelperProgram();
    static void setDefaultHelperProgram(const QString &program);
    // "The program '...' that reads this kind of file can't be started."
    static SourceError helperNotStartedError(const QString &program);

private:
    bool exchange(const QByteArray &request, SourceFrames::Message &reply, SourceError &error);
    bool fail(const char *why, SourceError &error);
    void stop();

    QString m_kind;
    QString m_name;
    UnreadableError m_unreadable;
    IsolationLimits m_limits;
    QString m_program;
    QString m_path;
    int m_timeLimitMs = 0;
    HelperProcess m_helper;
    std::vector<SourceTableEntry> m_tables;
};
