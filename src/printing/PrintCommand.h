#pragma once
// `label --print DESIGN --to OUT.pdf [options]`: the print job with record merge into a
// vector PDF, through the page routine the Print command uses. The layout starts as Print
// Options would fill it; the options change it.
//
// Options are rows of one table (printCommandOptions()): a new option is one row with its
// name, whether it takes a value, and how it changes the request.
#include "platform/CommandLineArgs.h"
#include "printing/PrintLayout.h"
#include "setup/StockCatalogue.h"

#include <QPointF>
#include <QSizeF>
#include <functional>
#include <optional>
#include <vector>

class CVellixDoc;

namespace PrintCommand {
// What the command line asks for, before the design is read.
struct Request {
    QString design;
    QString output;
    QString data; // descriptor or file; empty: the design's own data source
    std::optional<int> rows, columns, startRow, startColumn, pages;
    std::optional<double> rowGap, columnGap, topMargin, leftMargin; // inches
    std::optional<StockItem> stock;                                 // --stock: its exact grids and paper
    bool cropMarks = false;
    bool cornerMarks = false;
    std::optional<QSizeF> paperInches; // empty: the stock's paper, else the design's sheet
    QPointF offsetMillimetres;
};

struct Option {
    QString name;  // "--rows"
    QString value; // what the value is, for --help ("R"); empty for a flag
    // Applies the value; returns a usage error, or an empty string.
    std::function<QString(Request &request, const QString &value)> apply;
};
const std::vector<Option> &printCommandOptions();

// Parses the arguments after "--print"; a usage error in `error`.
Request parseRequest(const QStringList &args, QString &error);

// The layout the job prints with: Print Options' defaults for this design (or for the stock
// asked for), then the request; `sheetInches` is the paper, exact.
struct Plan {
    PrintLayout layout;
    QSizeF sheetInches;
};
Plan planFor(const CVellixDoc &doc, const Request &request, QString &error);

std::vector<CommandLine::HeadlessCommand> headlessCommands();
int run(const QStringList &args);
} // namespace PrintCommand
