#pragma once
// The command line: `label [design.dsgf]` starts the program; the headless commands
// (`label --dump ...` and the others listed by --help) run without a window and share
// the program's code paths. Exit status: 0 success, 1 failure (the program's message on
// stderr), 2 usage error.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace CommandLine {
enum Exit { Success = 0, Failure = 1, Usage = 2 };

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

const std::vector<HeadlessCommand> &headlessCommands();
const HeadlessCommand *find(const QString &name);
QString helpText();

// Prints a usage error with a pointer to --help; returns Usage.
int usageError(const QString &message);

// The whole entry: handles --help, --version and the headless commands; otherwise
// checks for a display and hands over to `gui` with the design path (or empty).
int main(int argc, char **argv, const std::function<int(int &, char **, const QString &)> &gui);
} // namespace CommandLine

// Fills the list of headless commands; each subsystem adds its own here.
void registerHeadlessCommands(std::vector<CommandLine::HeadlessCommand> &commands);
