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
    bool elliptic = false;     // round and oval labels are drawn as ellipses in their cells
    // A CD is a circle of this diameter centred on its cell, cut to the cell where the disc is
    // cut to a card (the cell is then narrower than the disc); 0: not a CD.
    double discDiameter = 0;
    double holeDiameter = 0; // a CD's centre hole, scaled; 0: none
    double scale = 0;        // pixels per inch

    // `sheet` laid into `box`; an empty sheet (no paper) gives an empty picture.
    static SheetPicture of(const StockGeometry &sheet, const QRectF &box);
};
