/*
 * Checks a page size typed in the dialog, converts it to document units of a hundredth of an inch,
 * and applies it to a design. The two halves are separate: accept() touches no design and returns
 * a size or nothing, and change() takes such a size and does the work. Inside change(), the
 * elements are scaled from the page size the design still holds, then the page itself is resized,
 * and then the stock follows.
 */
#include "setup/PublicationSize.h"

#include "document/CVellixDoc.h"
#include "platform/IPrompt.h"
#include "setup/DesignStock.h"
#include "setup/NewPublication.h"

#include <cmath>
#include <limits>

namespace {

// A coordinate times a single-precision factor, truncated toward zero; a damaged design's far
// coordinates stay within the int32 range instead of overflowing the conversion.
int32_t scaled(int32_t value, float factor)
{
    const float product = std::trunc(float(value) * factor);
    // Both range tests are written negated so that a NaN, which fails every comparison, returns
    // the int32 minimum here and never reaches the cast.
    if (!(product > float(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (!(product < float(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return int32_t(product);
}

bool within(double value, double low, double high) { return value >= low && value <= high; }

} // namespace

QString PublicationSize::editText(int32_t units) { return QString::asprintf("%2.2f", double(units) / 100.0); }

std::optional<QSize> PublicationSize::accept(QSize oldSize, bool interchange, const QString &widthText,
                                             const QString &heightText, bool centimetres)
{
    // The swap ignores the texts and the range check, so 400 x 100 becomes 100 x 400 whatever the
    // edits hold.
    if (interchange)
        return QSize(oldSize.height(), oldSize.width());
    const double width = widthText.trimmed().toDouble();
    const double height = heightText.trimmed().toDouble();
    if (!centimetres && within(width, 0.05, 25.0) && within(height, 0.05, 25.0))
        return QSize(int(width * 100.0), int(height * 100.0));
    // Fractions of a unit are cut off: 10 cm is 1000 / 2.54 = 393.7 and becomes 393 units.
    if (centimetres && within(width, 0.13, 63.5) && within(height, 0.13, 63.5))
        return QSize(int(width * 100.0 / 2.54), int(height * 100.0 / 2.54));
    prompt().message(NewPublication::kSizeRangeMessage, PromptIcon::Warning);
    return std::nullopt;
}

void PublicationSize::scaleElements(CVellixDoc &doc, QSize oldSize, QSize newSize)
{
    // A template or design of no size has nothing to scale from (and would divide by zero).
    if (oldSize.width() <= 0 || oldSize.height() <= 0)
        return;
    const float sx = float(newSize.width()) / float(oldSize.width());
    const float sy = float(newSize.height()) / float(oldSize.height());
    for (const ElementPtr &e : doc.elements()) {
        const DocRect r = e->GetBounds();
        e->MoveTo(scaled(r.left, sx), scaled(r.top, sy), scaled(r.right, sx), scaled(r.bottom, sy));
    }
}

void PublicationSize::change(CVellixDoc &doc, QSize newSize)
{
    // This must come before setPageSize(), because the old size is read from the document here;
    // afterwards both factors would be 1 and no element would be resized.
    scaleElements(doc, QSize(doc.pageWidth(), doc.pageHeight()), newSize);
    doc.setPageSize(newSize.width(), newSize.height());
    DesignStock::followSize(doc, StockCatalogue::shared());
    doc.setModified(true);
    doc.updateAllViews();
}
