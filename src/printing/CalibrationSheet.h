#pragma once
// The printer calibration sheet: a 10 mm grid from the paper's corner, rulers along the
// 10 mm lines, and the cell outlines of the chosen layout. The user measures where the
// 10 mm lines landed and enters the difference as the printer offset.
#include "printing/PageRoutine.h"

#include <QSizeF>

namespace CalibrationSheet {
extern const QString kInstructions;
// Draws the sheet on a page of `device` (its printer offset applied, as every page).
void draw(QPainter &painter, const PageDevice &device, QSizeF sheetInches, const PrintLayout &layout, int designWidth,
          int designHeight);
} // namespace CalibrationSheet
