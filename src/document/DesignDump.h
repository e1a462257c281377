#pragma once
// The headless commands of the design file: `--dump DESIGN` prints the document as JSON,
// `--roundtrip IN OUT` reads a design and writes it again.
#include <QByteArray>
#include <QStringList>

class CVellixDoc;

namespace DesignDump {
// The document as JSON: header, every element with every stored field, the tail.
QByteArray toJson(const CVellixDoc &doc);
int runDump(const QStringList &args);
int runRoundtrip(const QStringList &args);
} // namespace DesignDump
