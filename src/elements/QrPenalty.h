#pragma once
// The penalty a mask is chosen by, over the whole symbol with its format information: N1
// each run of five or more modules of one colour in a row or column, 3 plus one a module past
// five; N2 each 2 x 2 block of one colour, 3; N3 each dark-light-dark-dark-dark-light-dark
// pattern in a row or column with four light modules before or after it (the quiet zone is
// light), 40; N4 10 for each whole 5 % the dark modules' share is away from half.
//
// Rows and columns are scored as bit masks (the columns from the transposed matrix), each
// rule by word operations over a whole line.
#include "elements/QrMatrix.h"

struct QrPenalty {
    int runs = 0;    // N1
    int blocks = 0;  // N2
    int finders = 0; // N3
    int balance = 0; // N4

    int total() const { return runs + blocks + finders + balance; }
};

// The penalty of a whole symbol (any square size up to 177).
QrPenalty qrPenalty(const ModuleGrid &grid);

// The mask of the lowest penalty (the lowest number of those that tie).
int chooseQrMask(const QrMatrix &matrix, QrLevel level);
