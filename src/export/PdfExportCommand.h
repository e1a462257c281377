#pragma once
// `label --export-pdf DESIGN OUT.pdf [--quality 1..6 | --vector] [--side front|back]`:
// Export As PDF from the command line. Without --side every side of the publication is
// exported; the quality is 3 unless given; --vector draws texts and shapes as such.
#include "platform/CommandLineArgs.h"

#include <vector>

namespace PdfExportCommand {
std::vector<CommandLine::HeadlessCommand> headlessCommands();
int run(const QStringList &args);
} // namespace PdfExportCommand
