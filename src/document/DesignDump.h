#pragma once
// The headless commands of the design file: `--dump DESIGN` prints the document as JSON,
// `--roundtrip IN OUT` reads a design and writes it again.
#include "platform/CommandLineArgs.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

class CVellixDoc;

namespace DesignDump {
std::vector<CommandLine::HeadlessCommand> headlessCommands();
// The document as JSON: header, every element with every stored field, the tail.
QByteArray toJson(const CVellixDoc &doc);
int runDump(const QStringList &args);
int runRoundtrip(const QStringList &args);
} // namespace DesignDump
