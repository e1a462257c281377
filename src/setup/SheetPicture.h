#pragma once
// A stock sheet as the New Publication Options preview draws it: the paper scaled to fit a
// box (kept in proportion, centred) and every label of every grid at its exact place on it,
// in the box's coordinates. Pure geometry; the dialog paints it.
#include "setup/StockCatalogue.h"

#include <QRectF>
#include <vector>

struct SheetPicture {
    QRectF paper;
    std::vector<QRectF> cells; // grid by grid, each row by row
    bool elliptic = false;     // round, oval and CD labels are drawn as ellipses in their cells
    double holeDiameter = 0;   // a CD's centre hole, scaled; 0: none
    double scale = 0;          // pixels per inch

    // `sheet` laid into `box`; an empty sheet (no paper) gives an empty picture.
    static SheetPicture of(const StockGeometry &sheet, const QRectF &box);
};
