#pragma once
// `label --export-image DESIGN OUT [--dpi N] [--side 1|2]`: renders one side of a design
// (300 dpi and the front by default) and writes it as a picture file, as Save As Image does.
#include "platform/CommandLineArgs.h"

#include <vector>

namespace ImageExportCommand {
std::vector<CommandLine::HeadlessCommand> headlessCommands();
int run(const QStringList &args);
// The name Save As Image keeps: a name ending in ".bmp", ".jpg", ".gif" or ".png" (any case)
// stays, any other gets "." and `defaultExtension` appended.
QString withPictureExtension(const QString &path, const QString &defaultExtension = QStringLiteral("bmp"));
} // namespace ImageExportCommand
