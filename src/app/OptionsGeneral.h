#pragma once
// The values of the "Options" dialog: where each comes from when it opens and where each
// goes on OK. The design view's part travels as ViewOptions plus its inner-border flag.
#include "app/AppSettings.h"

#include <QString>
#include <QStringList>

class CVellixDoc;

namespace OptionsGeneral {

// "None", "Small", "Medium", "Large": shadow length index × 3 document units.
QStringList shadowLengthNames();
// "12", "20", "40", "60", "100".
QStringList gridSizeNames();
// The first grid size entry beginning with the size written in decimal; -1 when none does.
int gridSizeIndex(int gridSize);

struct Values {
    uint32_t shadowColor = 0;
    int shadowLengthIndex = 0;
    uint32_t backgroundColor = 0; // of the side shown
    bool displayGrid = false;
    uint32_t gridColor = 0;
    int gridSizeIndex = -1; // -1: no entry selected
    int gridType = 0;       // 0 dotted, 1 solid
    bool innerBorder = false;
    bool showTip = true;
};

// What the page shows for a design, its view's options and inner border.
Values load(const CVellixDoc &doc, const ViewOptions &view, bool innerBorder);

// OK: the document takes the shadow (and gives it to every element) and the colour of the
// side shown, and is marked modified; `view` and `innerBorder` take the rest. A grid size
// with no entry selected keeps the view's size when it is positive, else 40.
void apply(const Values &values, CVellixDoc &doc, ViewOptions &view, bool &innerBorder);

} // namespace OptionsGeneral
