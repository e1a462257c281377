#pragma once
// The command line: `label [design.dsgf]` starts the program; the headless commands
// (`label --dump ...` and the others listed by --help) run without a window and share
// the program's code paths. Their argument parsing and exit status are in
// platform/CommandLineArgs.h, where the subsystems that offer commands reach them.
#include "platform/CommandLineArgs.h"

#include <functional>
#include <vector>

namespace CommandLine {
const std::vector<HeadlessCommand> &headlessCommands();
const HeadlessCommand *find(const QString &name);
QString helpText();

// The whole entry: handles --help, --version and the headless commands; otherwise
// checks for a display and hands over to `gui` with the design path (or empty).
int main(int argc, char **argv, const std::function<int(int &, char **, const QString &)> &gui);
} // namespace CommandLine

// Fills the list of headless commands from each subsystem's `headlessCommands()`.
void registerHeadlessCommands(std::vector<CommandLine::HeadlessCommand> &commands);
