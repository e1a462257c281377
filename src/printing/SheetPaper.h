#pragma once
// The paper a job prints on: the design's sheet (or the stock's own paper), given to the
// printer, the preview and the PDF writer as a standard page size wherever it is one, so that
// an A4 sheet is exactly A4 (595.276 x 841.89 points), not its size in hundredths of an inch.
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

class CVellixDoc;
struct PrintLayout;

namespace SheetPaper {
// The page size of a sheet of `inches` (either way round), and its orientation: a standard
// size when both sides lie within half a hundredth of an inch of one, else a custom size.
QPageSize pageSize(QSizeF inches);
QPageLayout::Orientation orientation(QSizeF inches);
// Both, with no margins: what a PDF of the sheet is written with.
QPageLayout pageLayout(QSizeF inches);

// The sheet in inches of a size in document units.
QSizeF inchesOfUnits(int widthUnits, int heightUnits);
// The paper of a job: the layout's (the stock's exact paper) or else the document's sheet.
QSizeF jobPaper(const PrintLayout &layout, const CVellixDoc &doc);
} // namespace SheetPaper
