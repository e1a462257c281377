/*
 * Turns command-line arguments into a PDF print job. run drives it: parseRequest fills a Request
 * through the option table, the design is opened and its data loaded, planFor lays the request
 * over the Print Options defaults, and PdfJob prints the result. The same table gives the parser
 * its option names and the help its synopsis. Option functions answer with a problem text, empty
 * when the value was accepted, and a usage error stops the run before the PDF job starts.
 */
#include "printing/PrintCommand.h"

#include "data/DataSourceLoader.h"
#include "data/DataTableCommand.h"
#include "document/CVellixDoc.h"
#include "platform/IPrompt.h"
#include "printing/PageRoutine.h"
#include "printing/PdfJob.h"
#include "printing/PrintChecks.h"
#include "printing/PrintOptions.h"
#include "printing/PrinterOffsets.h"
#include "printing/SheetPaper.h"
#include "setup/DesignStock.h"
#include "setup/StockCatalogue.h"
#include "setup/StockCommand.h"

#include <QPageSize>
#include <QPainter>

namespace PrintCommand {
namespace {
constexpr int kPdfResolution = 1200;

// Makes the apply function for one whole-number member of Request. The member pointer lets one
// range check serve rows, columns, start cell and pages. A refused value leaves the member unset,
// which planFor takes as "not asked for".
std::function<QString(Request &, const QString &)> count(std::optional<int> Request::*field, int low, int high)
{
    return [field, low, high](Request &r, const QString &value) {
        bool ok = false;
        const int v = value.toInt(&ok);
        // Both bounds are allowed: with 1 to 99, "1" and "99" pass, while "0", "100" and "2.5" are
        // refused.
        if (!ok || v < low || v > high)
            return QStringLiteral("takes a whole number from %1 to %2").arg(low).arg(high);
        r.*field = v;
        return QString();
    };
}

std::function<QString(Request &, const QString &)> inches(std::optional<double> Request::*field, double low,
                                                          double high)
{
    return [field, low, high](Request &r, const QString &value) {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok || !(v >= low && v <= high))
            return QStringLiteral("takes inches from %1 to %2").arg(low).arg(high);
        r.*field = v;
        return QString();
    };
}

QString paper(Request &r, const QString &value)
{
    // Lower case makes the paper names match however they are typed, and lets "4X6" split at the x
    // below.
    const QString v = value.toLower();
    if (v == QLatin1String("letter"))
        r.paperInches = QSizeF(8.5, 11);
    else if (v == QLatin1String("legal"))
        r.paperInches = QSizeF(8.5, 14);
    else if (v == QLatin1String("a4"))
        r.paperInches = QPageSize::size(QPageSize::A4, QPageSize::Inch);
    else {
        // Exactly two parts are needed: "4x6" gives 4 by 6 inches, while "4" or "4x6x2" leaves okW
        // and okH false and is refused.
        const QStringList parts = v.split(QLatin1Char('x'));
        bool okW = false, okH = false;
        const double w = parts.size() == 2 ? parts[0].toDouble(&okW) : 0;
        const double h = parts.size() == 2 ? parts[1].toDouble(&okH) : 0;
        // The sizes a design may have.
        if (!okW || !okH || !(w >= 0.05 && w <= 25) || !(h >= 0.05 && h <= 25))
            return QStringLiteral("takes letter, a4, legal or WxH in inches (0.05 to 25)");
        r.paperInches = QSizeF(w, h);
    }
    return QString();
}
// A catalogue row: its exact grids and paper.
QString stock(Request &r, const QString &value)
{
    const StockCommand::Match match = StockCommand::find(StockCatalogue::shared(), value);
    if (!match.item)
        return match.error;
    const StockItem &item = *match.item;
    // The item's own counts go in first; gridCounts then works on the printable grids, where
    // several grids count as the widest one's columns and as many rows as the cells fill.
    int rows = item.rowCount(), columns = item.columnCount();
    gridCounts(DesignStock::printable(item.geometry()).grids, rows, columns);
    if (rows < 1 || rows > PrintOptions::kMaxCount || columns < 1 || columns > PrintOptions::kMaxCount)
        return QStringLiteral("\"%1\" has a grid of %2 x %3 labels, which Print Options cannot hold")
            .arg(item.name)
            .arg(rows)
            .arg(columns);
    r.stock = item;
    return QString();
}
} // namespace

const std::vector<Option> &printCommandOptions()
{
    // Built on the first call and kept from then on. parseRequest goes through the rows in this
    // order, whatever order the user typed, so with two bad values the one listed first here is
    // reported.
    static const std::vector<Option> options = {
        {QStringLiteral("--to"), QStringLiteral("OUT.pdf"),
         [](Request &r, const QString &v) {
             r.output = v;
             return v.isEmpty() ? QStringLiteral("takes the PDF file to write") : QString();
         }},
        {QStringLiteral("--data"), QStringLiteral("DESCRIPTOR-OR-FILE"),
         [](Request &r, const QString &v) {
             // Taken as it is: whether it names a usable source shows only in loadData, after the
             // design is open. An empty value keeps the design's own source.
             r.data = v;
             return QString();
         }},
        // Listed before the layout options, so that those given beside it change the stock's.
        {QStringLiteral("--stock"), QStringLiteral("NAME"), &stock},
        {QStringLiteral("--rows"), QStringLiteral("R"), count(&Request::rows, 1, PrintOptions::kMaxCount)},
        {QStringLiteral("--cols"), QStringLiteral("C"), count(&Request::columns, 1, PrintOptions::kMaxCount)},
        {QStringLiteral("--start-row"), QStringLiteral("N"), count(&Request::startRow, 1, PrintOptions::kMaxCount)},
        {QStringLiteral("--start-col"), QStringLiteral("N"), count(&Request::startColumn, 1, PrintOptions::kMaxCount)},
        {QStringLiteral("--row-gap"), QStringLiteral("IN"), inches(&Request::rowGap, 0, 15)},
        {QStringLiteral("--col-gap"), QStringLiteral("IN"), inches(&Request::columnGap, 0, 15)},
        {QStringLiteral("--top"), QStringLiteral("IN"), inches(&Request::topMargin, -2, 15)},
        {QStringLiteral("--left"), QStringLiteral("IN"), inches(&Request::leftMargin, -2, 15)},
        {QStringLiteral("--pages"), QStringLiteral("N"), count(&Request::pages, 1, 1'000'000)},
        {QStringLiteral("--crop-marks"), QString(),
         [](Request &r, const QString &) {
             r.cropMarks = true;
             return QString();
         }},
        {QStringLiteral("--corner-marks"), QString(),
         [](Request &r, const QString &) {
             r.cornerMarks = true;
             return QString();
         }},
        {QStringLiteral("--paper"), QStringLiteral("letter|a4|legal|WxH"), &paper},
        {QStringLiteral("--offset-mm"), QStringLiteral("X,Y"),
         [](Request &r, const QString &v) {
             QPointF mm;
             if (!PrinterOffsets::parse(v, mm) || std::abs(mm.x()) > PrinterOffsets::kLimit ||
                 std::abs(mm.y()) > PrinterOffsets::kLimit)
                 return QStringLiteral("takes two millimetre values from -10 to 10, as X,Y");
             r.offsetMillimetres = PrinterOffsets::normalized(mm);
             return QString();
         }},
    };
    return options;
}

// After an error the Request comes back partly filled, so callers must look at `error` before
// using it. `error` is written only on failure and has to be empty on entry.
Request parseRequest(const QStringList &args, QString &error)
{
    // An option without a value name is a flag; this split tells the parser which options take a
    // value.
    QStringList valueOptions, flagOptions;
    for (const Option &o : printCommandOptions())
        (o.value.isEmpty() ? flagOptions : valueOptions) << o.name;
    const CommandLine::ParsedArgs parsed = CommandLine::parse(args, valueOptions, flagOptions);
    Request request;
    if (!parsed.error.isEmpty()) {
        error = parsed.error;
        return request;
    }
    if (parsed.positional.size() != 1) {
        error = QStringLiteral("--print takes one design file");
        return request;
    }
    request.design = parsed.positional.first();
    for (const Option &o : printCommandOptions()) {
        if (!parsed.options.contains(o.name))
            continue;
        const QString problem = o.apply(request, parsed.options.value(o.name));
        if (!problem.isEmpty()) {
            // The problem texts start with a verb so that they read on from the name: "--rows
            // takes a whole number from 1 to 99".
            error = o.name + QLatin1Char(' ') + problem;
            return request;
        }
    }
    if (request.output.isEmpty())
        error = QStringLiteral("--print needs --to OUT.pdf");
    return request;
}

namespace {
// Up to twelve significant digits, no padding: 8.5 gives "8.5" and 0.0625 stays "0.0625", where a
// box text of two or three decimals would round it.
QString inchesArgument(double v) { return QString::number(v, 'g', 12); }
} // namespace

// Print Options' defaults for the design, then what the request changes, in the order a
// user would: the stock, the grid, the start cell, the pages.
Plan planFor(const CVellixDoc &doc, const Request &request, QString &error)
{
    const PrintChecks::Scan scan = PrintChecks::scan(doc);
    PrintOptions::Input in = PrintOptions::inputFor(doc, PrintLayout(), scan.twoSided, scan.hasLinkedText);
    // Has to happen before the PrintOptions object is made, since its defaults come from this
    // input. Without --stock the design's own product stays.
    if (request.stock)
        in.stock = request.stock;
    PrintOptions options(in);
    if (request.stock && StockCatalogue::kindHasSheetLayout(in.publicationKind)) {
        // The stock's paper, exactly: the sheet boxes take it to the hundredth, applyTo
        // gives the paper itself while the sheet is that size.
        const QSize sheet = DesignStock::sheetUnits(*request.stock);
        // Sheet units are hundredths of an inch, so 850 becomes "8.5". Both texts must be set
        // before sheetBoxLeft, which reads the two boxes together.
        options.widthText = inchesArgument(sheet.width() / 100.0);
        options.heightText = inchesArgument(sheet.height() / 100.0);
        options.sheetBoxLeft();
    }

    // The lists are 0-based while the request counts from 1: --rows 5 selects position 4. The grid
    // is chosen before the start cell, which is checked against it below.
    if (request.rows)
        options.selectRows(*request.rows - 1);
    if (request.columns)
        options.selectColumns(*request.columns - 1);
    if (request.rowGap)
        options.rowGapText = inchesArgument(*request.rowGap);
    if (request.columnGap)
        options.columnGapText = inchesArgument(*request.columnGap);
    if (request.topMargin)
        options.topMarginText = inchesArgument(*request.topMargin);
    if (request.leftMargin)
        options.leftMarginText = inchesArgument(*request.leftMargin);
    if (request.startRow) {
        // Compared with the rows in force now, from --rows, the stock or the defaults: with 5
        // rows, --start-row 6 is an error. The plan is still completed, so the caller must check
        // `error` before using it.
        if (*request.startRow > options.rows())
            error = QStringLiteral("--start-row %1 lies beyond the %2 rows of the sheet")
                        .arg(*request.startRow)
                        .arg(options.rows());
        options.startRowText = QString::number(*request.startRow);
        options.startRowChanged();
    }
    if (request.startColumn) {
        if (*request.startColumn > options.columns())
            error = QStringLiteral("--start-col %1 lies beyond the %2 columns of the sheet")
                        .arg(*request.startColumn)
                        .arg(options.columns());
        options.startColumnText = QString::number(*request.startColumn);
        options.startColumnChanged();
    }
    if (request.pages) {
        options.pagesText = QString::number(*request.pages);
        options.pagesChanged();
    }
    options.cropMarks = request.cropMarks;
    options.cornerMarks = request.cornerMarks;

    Plan plan;
    plan.layout = in.layout;
    options.applyTo(plan.layout);
    // --paper wins over the paper applyTo chose, but changes sheetInches only; plan.layout keeps
    // its own paper, rows and margins.
    plan.sheetInches = request.paperInches.value_or(plan.layout.paperInches);
    return plan;
}

namespace {
// The document gets its new source only after the connection has worked; on failure it keeps the
// one it had.
bool loadData(CVellixDoc &doc, const QString &argument)
{
    const std::optional<QString> descriptor = DataTableCommand::descriptorForArgument(argument);
    if (!descriptor)
        return false;
    DataSourceLoader loader;
    if (!loader.ConnectDescriptor(*descriptor, false)) {
        prompt().message(QStringLiteral("Not a valid data source: ") + argument, PromptIcon::None);
        return false;
    }
    doc.setDataSource(*descriptor, loader.table());
    return true;
}
} // namespace

// Bad arguments end in a usage error, including a start cell off the sheet, which can't be known
// until the design is read. Trouble with the design, the data or the printing ends in Failure.
int run(const QStringList &args)
{
    QString error;
    const Request request = parseRequest(args, error);
    if (!error.isEmpty())
        return CommandLine::usageError(error);

    CVellixDoc doc;
    if (!doc.onOpenDocument(request.design) || doc.lastReadHadWrongTag())
        return CommandLine::Failure; // the document has shown its message
    if (!request.data.isEmpty() && !loadData(doc, request.data))
        return CommandLine::Failure;
    // Comes after loadData, so that the first record is one of the source the job prints from.
    doc.showFirstRecord();

    const PrintChecks::Scan scan = PrintChecks::scan(doc);
    // A file has no duplex setting to remind of: the two-sided question is left out.
    if (!PrintChecks::passes(doc, scan, PrintChecks::Command::Print, false))
        return CommandLine::Failure;
    const Plan plan = planFor(doc, request, error);
    if (!error.isEmpty())
        return CommandLine::usageError(error);

    // Filled by position, so the values must keep the order PdfJob::Request expects.
    PdfJob::Request job{request.output,           SheetPaper::pageLayout(plan.sheetInches),
                        kPdfResolution,           1,
                        plan.layout.pagesToPrint, request.offsetMillimetres};
    const PdfJob::Result result = PdfJob::print(doc, plan.layout, job);
    if (!result.written) {
        prompt().message(result.failure, PromptIcon::Error);
        return CommandLine::Failure;
    }
    // Bad barcode data is reported but doesn't alter the exit code; only failed pages do.
    PrintChecks::reportBadData(result.badDataCells);
    // A page that failed to draw has shown its message; the job is not a success.
    return result.failedPages > 0 ? CommandLine::Failure : CommandLine::Success;
}

std::vector<CommandLine::HeadlessCommand> headlessCommands()
{
    // Only --to stands without brackets, as the one option that must be given. The others follow
    // in table order, such as " [--rows R]", or " [--crop-marks]" for a flag.
    QString synopsis = QStringLiteral("--print DESIGN");
    for (const Option &o : printCommandOptions())
        synopsis += o.name == QLatin1String("--to")
                        ? QStringLiteral(" --to OUT.pdf")
                        : QStringLiteral(" [") + o.name + (o.value.isEmpty() ? QString() : QLatin1Char(' ') + o.value) +
                              QLatin1Char(']');
    return {{QStringLiteral("--print"), synopsis,
             QStringLiteral("print a design with its records merged, sheet after sheet, into a PDF"), &run}};
}
} // namespace PrintCommand
