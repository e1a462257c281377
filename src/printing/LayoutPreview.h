#pragma once
// The schematic sheet Print Options shows: the sheet in proportion, the label cells of
// one sheet, the cells before the start cell outlined and the rest filled light yellow.
#include <QSize>

class QPainter;

struct LayoutPreviewValues {
    int sheetWidth = 850; // document units
    int sheetHeight = 1100;
    int designWidth = 0;
    int designHeight = 0;
    int rows = 1;
    int columns = 1;
    int startRow = 1;
    int startColumn = 1;
    double rowGap = 0; // inches
    double columnGap = 0;
    double topMargin = 0;
    double leftMargin = 0;
};

namespace LayoutPreview {
constexpr unsigned kOutline = 0xFF00008B; // dark blue
constexpr unsigned kStarted = 0xFFFFFFC0; // light yellow
constexpr double kPixelsPerInch = 15;     // margins and gaps in the schematic
// Draws into a box of `size` pixels (the group box's client area).
void draw(QPainter &painter, QSize size, const LayoutPreviewValues &values);
} // namespace LayoutPreview
