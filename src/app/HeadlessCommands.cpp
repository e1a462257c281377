#include "app/CommandLine.h"

// Each subsystem's headless commands are listed here, in the order --help shows them.
void registerHeadlessCommands(std::vector<CommandLine::HeadlessCommand> &commands)
{
    (void)commands;
}
