/*
 * Matches a sheet in inches to a standard page size, or makes a custom one, and builds a
 * margin-free page layout from it. Size and orientation are worked out apart: the size is looked
 * up upright, and the orientation alone records that a sheet lies wide.
 */
#include "printing/SheetPaper.h"

#include "document/CVellixDoc.h"
#include "printing/PrintLayout.h"

#include <cmath>

namespace SheetPaper {
namespace {
constexpr double kTolerance = 0.005; // inches: half a document unit

bool near(QSizeF a, QSizeF b)
{
    return std::abs(a.width() - b.width()) <= kTolerance && std::abs(a.height() - b.height()) <= kTolerance;
}

QSizeF portrait(QSizeF s) { return s.width() > s.height() ? s.transposed() : s; }
} // namespace

QPageSize pageSize(QSizeF inches)
{
    // The standard sizes compared here are upright, so an 11.69 x 8.27 sheet is turned to 8.27 x
    // 11.69 and found as A4.
    const QSizeF upright = portrait(inches);
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto pageId = QPageSize::PageSizeId(id);
        // Custom has no dimensions of its own to compare.
        if (pageId == QPageSize::Custom)
            continue;
        if (near(QPageSize::size(pageId, QPageSize::Inch), upright))
            return QPageSize(pageId);
    }
    return QPageSize(upright, QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

QPageLayout::Orientation orientation(QSizeF inches)
{
    return inches.width() > inches.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout pageLayout(QSizeF inches)
{
    return QPageLayout(pageSize(inches), orientation(inches), QMarginsF(0, 0, 0, 0));
}

QSizeF inchesOfUnits(int widthUnits, int heightUnits) { return QSizeF(widthUnits / 100.0, heightUnits / 100.0); }

QSizeF jobPaper(const PrintLayout &layout, const CVellixDoc &doc)
{
    if (!layout.paperInches.isEmpty())
        return layout.paperInches;
    return inchesOfUnits(doc.sheetWidth(), doc.sheetHeight());
}
} // namespace SheetPaper
