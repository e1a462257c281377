/*
 * Builds the list of headless commands by calling each subsystem's function in turn and appending
 * what it returns.
 */
#include "app/CommandLine.h"
#include "data/DataTableCommand.h"
#include "document/DesignDump.h"
#include "export/ImageExportCommand.h"
#include "export/PdfExportCommand.h"
#include "printing/PrintCommand.h"
#include "setup/StockCommand.h"

// Each subsystem's headless commands are listed here, in the order --help shows them.
void registerHeadlessCommands(std::vector<CommandLine::HeadlessCommand> &commands)
{
    // Appending keeps whatever the list already held, so a second call on the same list would add
    // the commands again. The braced list compiles only while the functions share one signature.
    for (auto subsystem :
         {&DesignDump::headlessCommands, &DataTableCommand::headlessCommands, &ImageExportCommand::headlessCommands,
          &PdfExportCommand::headlessCommands, &PrintCommand::headlessCommands, &StockCommand::headlessCommands})
        for (CommandLine::HeadlessCommand &c : subsystem())
            commands.push_back(std::move(c));
}
