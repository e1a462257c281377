#pragma once
// The stock catalogue from the command line: `label --list-stock` prints every row as one JSON
// object per line, and a stock name given to a command is resolved to one row.
#include "platform/CommandLineArgs.h"

#include <QString>
#include <vector>

class StockCatalogue;
struct StockItem;

namespace StockCommand {

// One catalogue row as a line of JSON: kind, name, width and height (document units), rows,
// columns, gaps and margins (inches), in that order.
QString jsonLine(int kind, const StockItem &item);

// Every line --list-stock prints: the built-in tables in order (the paper sizes once, as
// kind 4), then the products of the installed template library.
QStringList listing();

// The sheet stock (labels, badges, envelopes, postcards) a name given on the command line
// means: the row with exactly that name, else the one row whose name contains it in any
// letter case. `error` says why there is none (no match, or the names of several).
struct Match {
    int kind = -1;
    const StockItem *item = nullptr;
    QString error;
};
Match find(const StockCatalogue &catalogue, const QString &name);

std::vector<CommandLine::HeadlessCommand> headlessCommands();

} // namespace StockCommand
