#include "app/CommandLine.h"
#include "data/DataTableCommand.h"

// Each subsystem's headless commands are listed here, in the order --help shows them.
void registerHeadlessCommands(std::vector<CommandLine::HeadlessCommand> &commands)
{
    commands.push_back(dataTableCommand());
}
