#include "printing/PrintLayout.h"

#include "elements/CElement.h"

#include <cmath>

QRect cellRect(int row, int column, float leftMargin, float topMargin, float rowGap, float columnGap, int designWidth,
               int designHeight)
{
    const QPoint origin = cellOffset(column, row, leftMargin, topMargin, rowGap, columnGap, designWidth, designHeight);
    return {origin.x(), origin.y(), designWidth, designHeight};
}

int estimateSheets(int records, int rows, int columns, int startRow, int startColumn, int sides)
{
    const int perSheet = rows * columns;
    if (perSheet <= 0)
        return 0;
    const int needed = (startRow - 1) * columns + (startColumn - 1) + records;
    // floor((needed - perSheet) / perSheet), one more for a remainder, one more: the
    // ceiling of needed / perSheet for any needed >= 0, and 0 for nothing needed.
    const float quotient = float(needed - perSheet) / float(perSheet);
    int sheets = int(std::floor(quotient)) + (needed % perSheet != 0 ? 1 : 0) + 1;
    return sheets * sides;
}

int initialEstimateSheets(int records, int rows, int columns, int sides)
{
    const int perSheet = rows * columns;
    if (perSheet <= 0)
        return 0;
    return int(std::ceil(float(records) / float(perSheet))) * sides;
}
