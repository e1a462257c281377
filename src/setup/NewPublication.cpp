/*
 * Turns the dialog's choices into a new design in two stages. accept() settles the size and checks
 * its range, giving a Result or nothing; apply() then writes that Result into the document, in an
 * order that matters because elements are scaled from the old page size to the new. The remaining
 * functions are small calculations for the dialog and do not touch the document.
 */
#include "setup/NewPublication.h"

#include "document/CVellixDoc.h"
#include "elements/PictureElements.h"
#include "elements/PictureLoader.h"
#include "platform/IPrompt.h"
#include "setup/DesignStock.h"
#include "setup/PublicationSize.h"
#include "setup/StockCatalogue.h"

#include <cmath>

namespace NewPublication {

namespace {
bool inRange(int32_t side) { return side >= kMinimumSide && side <= kMaximumSide; }
} // namespace

std::optional<Result> accept(const Choices &choices, const StockCatalogue &catalogue)
{
    // Single precision, as typed; anything that is not a number reads as 0.
    const float widthInches = choices.widthText.trimmed().toFloat();
    // Text that is not a number becomes 0 and, for a custom size, is refused by the range check
    // below.
    const float heightInches = choices.heightText.trimmed().toFloat();

    Result result;
    result.kind = choices.kind;
    result.blankDesign = choices.blankDesign;
    result.templatePath = choices.templatePath;
    result.backgroundPath = choices.backgroundPath;

    const bool custom = choices.stockEntry <= 0;
    if (custom) {
        result.width = inchesToUnits(widthInches);
        result.height = inchesToUnits(heightInches);
    } else {
        const std::vector<StockItem> &stock = catalogue.forKind(choices.kind);
        // Entry 0 is the custom size, so entry 1 is row 0 of the stock list.
        const size_t row = size_t(choices.stockEntry - 1);
        if (row < stock.size()) {
            result.width = stock[row].widthUnits();
            result.height = stock[row].heightUnits();
            if (!choices.keepTemplateSize)
                result.stock = stock[row];
        } else {
            result.width = result.height = 0; // no such row: refused below
        }
    }
    // The template's size overrides whatever was worked out above, which is why no stock is
    // recorded in that case.
    if (choices.keepTemplateSize) {
        result.width = choices.templateSize.width();
        result.height = choices.templateSize.height();
    } else if (custom && choices.centimetres) {
        // The typed number was first converted as if it were inches, so it is divided here: 10 cm
        // becomes 1000 units, then 393 after the fraction is cut off.
        result.width = int32_t(result.width / 2.54);
        result.height = int32_t(result.height / 2.54);
    }
    if (!inRange(result.width) || !inRange(result.height)) {
        prompt().message(kSizeRangeMessage, PromptIcon::Warning);
        return std::nullopt;
    }
    return result;
}

Enabling enabling(bool blankDesign, bool keepTemplateSize, int stockEntry)
{
    Enabling e;
    if (blankDesign) {
        e.keepTemplateSize = false;
        e.keepTemplateSizeChecked = false;
        e.stockList = true;
        e.templateList = false;
        e.backgroundList = false;
    } else {
        e.keepTemplateSize = true;
        e.keepTemplateSizeChecked = keepTemplateSize;
        e.stockList = !keepTemplateSize;
        e.templateList = true;
        e.backgroundList = true;
    }
    e.customSize = stockEntry == 0;
    // Tests the list's enabled state as well, so a row left selected while the template's size is
    // kept shows no sheet.
    e.sheetPreview = e.stockList && stockEntry > 0;
    return e;
}

QString keepSizeCaption(QSize pageSize)
{
    // Units are hundredths of an inch: a page of 850 by 1100 reads "8.5 X 11.0".
    return QStringLiteral("Keep Template's Size: ") +
           QString::asprintf("%1.1f%s%1.1f", double(pageSize.width()) / 100.0, " X ",
                             double(pageSize.height()) / 100.0) +
           QStringLiteral(" Inch");
}

QSize previewDrawnSize(QSize page, QSize frame)
{
    int w = page.width();
    int h = page.height();
    // A 400 by 200 page in a 300 by 300 frame goes to 320 by 160, then 256 by 128, which fits with
    // the margin. A page that already fits is not enlarged. The test for a positive side ends the
    // loop when the frame is smaller than the margin, since cutting off fractions brings both
    // sides down to 0.
    while ((frame.width() < w + 10 || frame.height() < h + 10) && (w > 0 || h > 0)) {
        w = int(w * 0.8);
        h = int(h * 0.8);
    }
    return QSize(w, h);
}

float startingZoom(int32_t width, int32_t height)
{
    // One long side is enough: 801 by 100 opens at half size, 800 by 100 at three quarters.
    if (width >= 801 || height >= 801)
        return 0.5f;
    if (width >= 501 || height >= 501)
        return 0.75f;
    return 1.0f;
}

float apply(CVellixDoc &doc, const Result &result, const std::optional<ShadowDefaults> &shadow)
{
    // Taken before the page size changes below, because scaling needs the size the elements were
    // laid out for.
    QSize oldSize(doc.pageWidth(), doc.pageHeight());
    if (!result.blankDesign && !result.templatePath.isEmpty()) {
        // A template that cannot be read has told the user why; the design starts empty.
        doc.onOpenDocument(result.templatePath);
        // The template's path is dropped so that the new design is not tied to the template's
        // file.
        doc.setPathName(QString());
        doc.setTitle(QStringLiteral("Untitled"));
        if (shadow) {
            doc.setShadowColor(shadow->color);
            doc.setShadowLength(shadow->length);
        }
        doc.applyShadowToElements();
        // Opening the template may have brought another page size, and its elements must be scaled
        // from that one.
        oldSize = QSize(doc.pageWidth(), doc.pageHeight());
        doc.setModified(true);
    }
    doc.setPageSize(result.width, result.height);
    doc.setPublicationKind(result.kind);
    // A label kind without a chosen stock row takes neither branch and keeps the sheet the
    // document already has.
    if (!StockCatalogue::kindHasSheetLayout(result.kind))
        doc.setSheetSize(result.width, result.height);
    else if (result.stock)
        DesignStock::choose(doc, *result.stock);
    PublicationSize::scaleElements(doc, oldSize, QSize(result.width, result.height));

    if (!result.blankDesign && !result.backgroundPath.isEmpty()) {
        // A picture that cannot be read still gives the background element, showing nothing.
        auto background = std::make_unique<CBkgImage>(loadPicture(result.backgroundPath), result.width, result.height);
        background->m_side = ElementSide::Front;
        // Inserted after the scaling because it is created at the final size; scaled along with
        // the others it would no longer match the page.
        doc.insertElement(0, std::move(background));
        doc.setModified(true);
    }
    doc.updateAllViews();
    return startingZoom(result.width, result.height);
}

} // namespace NewPublication
