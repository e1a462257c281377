#pragma once
// What a headless command needs from the command line: its entry in the list --help shows,
// the arguments split into positionals and options, the usage error and the exit status.
// Exit status: 0 success, 1 failure (the program's message on stderr), 2 usage error.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace CommandLine {
enum Exit { Success = 0, Failure = 1, Usage = 2 };

// A subsystem offers its commands as `std::vector<HeadlessCommand> headlessCommands()` in
// the namespace of its command file; app/HeadlessCommands.cpp lists them in --help order.
struct HeadlessCommand {
    QString name;     // "--dump"
    QString synopsis; // "--dump DESIGN"
    QString summary;  // one line for --help
    // Runs with the arguments after the name; returns the exit status.
    std::function<int(const QStringList &args)> run;
};

// Arguments split into positionals and "--option value" pairs.
struct ParsedArgs {
    QStringList positional;
    QHash<QString, QString> options;
    QString error; // non-empty on a usage error
    QString option(const QString &name, const QString &fallback = {}) const { return options.value(name, fallback); }
};
// `valueOptions` take the next argument as their value; `flagOptions` take none.
ParsedArgs parse(const QStringList &args, const QStringList &valueOptions, const QStringList &flagOptions = {});

// Prints a usage error with a pointer to --help; returns Usage.
int usageError(const QString &message);
} // namespace CommandLine
