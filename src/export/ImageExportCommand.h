#pragma once
// `label --export-image DESIGN OUT [--dpi N] [--side 1|2]`: renders one side of a design
// (300 dpi and the front by default) and writes it as a picture file, as Save As Image does.
// A device named as OUT (/dev/stdout) is written as named, without an added extension.
#include "platform/CommandLineArgs.h"

#include <vector>

namespace ImageExportCommand {
// OUT names a folder: nothing is written (not even a picture named after the folder).
inline const QString kOutputIsFolder = QStringLiteral("%1 is a folder. Name the picture file to write.");
std::vector<CommandLine::HeadlessCommand> headlessCommands();
int run(const QStringList &args);
// The name Save As Image keeps: a name ending in ".bmp", ".jpg", ".gif" or ".png" (any case)
// stays, any other gets "." and `defaultExtension` appended.
QString withPictureExtension(const QString &path, const QString &defaultExtension = QStringLiteral("bmp"));
} // namespace ImageExportCommand
