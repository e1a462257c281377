#pragma once
// `label --data-table DESCRIPTOR-OR-FILE`: loads a data source as a design would and prints
// the data table as JSON {"columns": [...], "rows": [[...], ...]}.
#include "platform/CommandLineArgs.h"

#include <optional>
#include <vector>

namespace DataTableCommand {
std::vector<CommandLine::HeadlessCommand> headlessCommands();

// The descriptor for a plain file path (.csv, .txt, .dat: comma; .tab: tab; both with a
// header line; .vcf/.vcard or a file starting with "BEGIN:VCARD": vCard contacts;
// .xls/.xlsx/.ods: the first sheet; .mdb/.accdb: the first table). A text that
// already is a descriptor is returned as it is; nothing when the file kind is unknown or
// the workbook or database lists nothing (its message has been shown).
std::optional<QString> descriptorForArgument(const QString &argument);

int run(const QStringList &args);
} // namespace DataTableCommand
