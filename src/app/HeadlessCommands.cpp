#include "app/CommandLine.h"
#include "data/DataTableCommand.h"
#include "document/DesignDump.h"
#include "export/ImageExportCommand.h"

// Each subsystem's headless commands are listed here, in the order --help shows them.
void registerHeadlessCommands(std::vector<CommandLine::HeadlessCommand> &commands)
{
    commands.push_back({QStringLiteral("--dump"), QStringLiteral("--dump DESIGN"),
                        QStringLiteral("print a design file as JSON"), &DesignDump::runDump});
    commands.push_back({QStringLiteral("--roundtrip"), QStringLiteral("--roundtrip IN OUT"),
                        QStringLiteral("read a design file and write it again"), &DesignDump::runRoundtrip});
    commands.push_back(dataTableCommand());
    commands.push_back(ImageExportCommand::command());
}
