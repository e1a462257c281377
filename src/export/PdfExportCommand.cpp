/*
 * Turns the arguments of a headless PDF export into a PdfExportRequest, opens the design and hands
 * both to PdfExport::exportPdf. The entry from headlessCommands carries the option name, the usage
 * and help texts and the address of run. Every argument is checked before the design is opened, so
 * a bad option ends as a usage error with no document loaded.
 */
#include "export/PdfExportCommand.h"

#include "document/CVellixDoc.h"
#include "export/PdfExport.h"

namespace {
const QString kQuality = QStringLiteral("--quality");
const QString kVector = QStringLiteral("--vector");
const QString kSide = QStringLiteral("--side");

// -1 for no --side, 0 for a value that names no side.
int sideOption(const CommandLine::ParsedArgs &parsed)
{
    // An absent option is told apart from an empty value here: the first means every side, the
    // second falls through to 0 and is refused.
    if (!parsed.options.contains(kSide))
        return -1;
    const QString value = parsed.option(kSide).toLower();
    if (value == QLatin1String("front") || value == QLatin1String("1"))
        return ElementSide::Front;
    if (value == QLatin1String("back") || value == QLatin1String("2"))
        return ElementSide::Back;
    return 0;
}
} // namespace

int PdfExportCommand::run(const QStringList &args)
{
    const CommandLine::ParsedArgs parsed = CommandLine::parse(args, {kQuality, kSide}, {kVector});
    if (!parsed.error.isEmpty())
        return CommandLine::usageError(parsed.error);
    if (parsed.positional.size() != 2)
        return CommandLine::usageError(QStringLiteral("--export-pdf takes a design file and an output file"));
    PdfExportRequest request;
    request.fileName = parsed.positional[1];
    request.vector = parsed.options.contains(kVector);
    // Presence alone counts, so --quality 3 beside --vector is refused although 3 is the default.
    if (request.vector && parsed.options.contains(kQuality))
        return CommandLine::usageError(QStringLiteral("--vector and --quality exclude each other"));
    // toInt clears ok for text such as "high" or "2.5". Without the option the default "3" passes
    // the same check, also for a vector export.
    bool ok = false;
    const int quality = parsed.option(kQuality, QStringLiteral("3")).toInt(&ok);
    if (!ok || quality < 1 || quality > 6)
        return CommandLine::usageError(QStringLiteral("--quality takes 1 (draft) to 6 (best)"));
    request.quality = float(quality);
    request.side = sideOption(parsed);
    if (request.side == 0)
        return CommandLine::usageError(QStringLiteral("--side takes front or back"));

    CVellixDoc doc;
    if (!doc.onOpenDocument(parsed.positional[0]) || doc.lastReadHadWrongTag())
        return CommandLine::Failure; // the document has shown its message
    doc.showFirstRecord();           // linked pictures show what the design view shows
    return PdfExport::exportPdf(doc, request) ? CommandLine::Success : CommandLine::Failure;
}

std::vector<CommandLine::HeadlessCommand> PdfExportCommand::headlessCommands()
{
    return {{QStringLiteral("--export-pdf"),
             QStringLiteral("--export-pdf DESIGN OUT.pdf [--quality 1..6 | --vector] [--side front|back]"),
             QStringLiteral("export a design as PDF: page images at the quality (3 by default), or drawn as vectors"),
             &run}};
}
