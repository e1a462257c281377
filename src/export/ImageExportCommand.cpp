/*
 * Renders one side of a design into a picture file for the command line. The run method checks the
 * arguments, the output path, the document and the page size in that order, and the first failure
 * ends the command before the costlier steps after it. Only then is the page rendered and written,
 * under a name completed by withPictureExtension unless it is a device.
 */
#include "export/ImageExportCommand.h"

#include "document/CVellixDoc.h"
#include "export/PictureWriter.h"
#include "export/RenderSide.h"
#include "export/SideRenderer.h"
#include "platform/IPrompt.h"
#include "platform/SafeFile.h"

#include <QFileInfo>

namespace {
constexpr int kMinDpi = 100; // the resolutions the resolution dialog offers
constexpr int kMaxDpi = 600;

// A failed toInt sets value to 0, so the caller's earlier value is lost and the result must be
// tested before value is used.
bool readInt(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}
} // namespace

// Keeps a known extension in either case and appends the default to anything else: with "bmp" as
// default, "a.PNG" stays, while "a.jpeg" becomes "a.jpeg.bmp".
QString ImageExportCommand::withPictureExtension(const QString &path, const QString &defaultExtension)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    static const QStringList kKept = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("gif"),
                                      QStringLiteral("png")};
    // A bare ".png" is only 4 characters long, an extension without a name, so it gets the default
    // one too.
    if (path.contains(QLatin1Char('.')) && kKept.contains(suffix) && path.size() > 4)
        return path;
    return path + QLatin1Char('.') + defaultExtension;
}

int ImageExportCommand::run(const QStringList &args)
{
    const CommandLine::ParsedArgs parsed =
        CommandLine::parse(args, {QStringLiteral("--dpi"), QStringLiteral("--side")});
    if (!parsed.error.isEmpty())
        return CommandLine::usageError(parsed.error);
    if (parsed.positional.size() != 2)
        return CommandLine::usageError(QStringLiteral("--export-image takes a design file and an output file"));
    int dpi = 300, side = ElementSide::Front;
    // readInt stands first so that the range tests see the parsed number; "abc" and "99" end in
    // the same message.
    if (!readInt(parsed.option(QStringLiteral("--dpi"), QStringLiteral("300")), dpi) || dpi < kMinDpi || dpi > kMaxDpi)
        return CommandLine::usageError(QStringLiteral("--dpi takes a resolution from 100 to 600"));
    if (!readInt(parsed.option(QStringLiteral("--side"), QStringLiteral("1")), side) ||
        (side != ElementSide::Front && side != ElementSide::Back))
        return CommandLine::usageError(QStringLiteral("--side takes 1 (front) or 2 (back)"));

    const QString out = parsed.positional[1];
    // Tested before the design is opened, so a wrong output path costs no loading.
    if (QFileInfo(out).isDir()) {
        prompt().message(kOutputIsFolder.arg(out), PromptIcon::Error);
        return CommandLine::Failure;
    }

    CVellixDoc doc;
    if (!doc.onOpenDocument(parsed.positional[0]) || doc.lastReadHadWrongTag())
        return CommandLine::Failure; // the document has shown its message
    doc.showFirstRecord();           // linked pictures show what the design view shows
    const float scale = float(pixelScaleForResolution(dpi));
    // Must come before renderSide, which makes the whole page at this scale in memory.
    if (!SideRenderer::fitsBudget(doc.pageWidth(), doc.pageHeight(), scale)) {
        prompt().message(SideRenderer::tooLargeMessage(doc.pageWidth(), doc.pageHeight(), scale), PromptIcon::Error);
        return CommandLine::Failure;
    }
    const QImage page = renderSide(doc, side, scale);
    // writeBitmap shows "Failed to save." when the encoder fails (also for a page too big
    // to be made in memory).
    const QString target = SafeFile::isDevice(out) ? out : withPictureExtension(out);
    // A device path goes through as given, since an added extension would name something else.
    return writeBitmap(target, page) ? CommandLine::Success : CommandLine::Failure;
}

std::vector<CommandLine::HeadlessCommand> ImageExportCommand::headlessCommands()
{
    // The options in this usage text must be kept in step with those that run parses.
    return {{QStringLiteral("--export-image"), QStringLiteral("--export-image DESIGN OUT [--dpi N] [--side 1|2]"),
             QStringLiteral("render one side of a design into a picture file (BMP, JPEG, GIF or PNG)"), &run}};
}
