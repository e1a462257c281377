/*
 * Carries the Options dialog's values out of a design and its view, and back into them on OK.
 * load() only reads; apply() writes the settings, passes the shadow on to the elements, copies it
 * into the view's options and refreshes the views last, when everything is in place. Shadow length
 * and grid size travel as list indexes, so the order of the name lists is part of the conversion.
 */
#include "app/OptionsGeneral.h"

#include "document/CVellixDoc.h"

#include <algorithm>

namespace OptionsGeneral {

namespace {
// An index times this step gives the length: "Medium" is index 2, stored as 6, and 6 / 3 leads
// back to 2.
constexpr int kShadowStep = 3;
constexpr int kShadowSteps = 4;
constexpr int kFallbackGridSize = 40;
} // namespace

QStringList shadowLengthNames()
{
    return {QStringLiteral("None"), QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")};
}

QStringList gridSizeNames()
{
    return {QStringLiteral("12"), QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("60"),
            QStringLiteral("100")};
}

int gridSizeIndex(int gridSize)
{
    // The comparison is on text, not value: 40 finds "40" at index 2, 1 finds "12" at index 0, and
    // 35 finds nothing.
    const QString prefix = QString::number(gridSize);
    const QStringList names = gridSizeNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].startsWith(prefix))
            return i;
    }
    return -1;
}

Values load(const CVellixDoc &doc, const ViewOptions &view, bool innerBorder)
{
    Values v;
    v.shadowColor = doc.shadowColor();
    // A length beyond "Large" (a design from elsewhere) shows as "Large", a negative one as "None".
    v.shadowLengthIndex = std::clamp(doc.shadowLength() / kShadowStep, 0, kShadowSteps - 1);
    v.backgroundColor = doc.currentSide() == ElementSide::Back ? doc.backColor() : doc.frontColor();
    v.displayGrid = view.displayGrid != 0;
    v.gridColor = view.gridColor;
    v.gridSizeIndex = gridSizeIndex(view.gridSize);
    v.gridType = view.gridType == 0 ? 0 : 1;
    v.innerBorder = innerBorder;
    v.showTip = true; // checked whatever the setting: OK turns the tip back on
    return v;
}

void apply(const Values &values, CVellixDoc &doc, ViewOptions &view, bool &innerBorder)
{
    doc.setShadowColor(values.shadowColor);
    doc.setShadowLength(std::clamp(values.shadowLengthIndex, 0, kShadowSteps - 1) * kShadowStep);
    // The side is read again here, so it must still be the one load() showed, or the colour goes
    // to the other side.
    if (doc.currentSide() == ElementSide::Back)
        doc.setBackColor(values.backgroundColor);
    else
        doc.setFrontColor(values.backgroundColor);

    view.gridColor = values.gridColor;
    view.displayGrid = values.displayGrid ? 1 : 0;
    innerBorder = values.innerBorder;
    const QStringList sizes = gridSizeNames();
    // With no entry selected, an unlisted positive size such as 35 stays as it is.
    if (values.gridSizeIndex >= 0 && values.gridSizeIndex < sizes.size())
        view.gridSize = sizes[values.gridSizeIndex].toInt();
    else if (view.gridSize <= 0)
        view.gridSize = kFallbackGridSize;
    view.gridType = values.gridType;
    view.showTip = values.showTip ? 1 : 0;

    // The document must already hold the new colour and length, since this call takes no values of
    // its own.
    doc.applyShadowToElements();
    doc.setModified();
    view.shadowColor = doc.shadowColor();
    view.shadowLength = doc.shadowLength();
    doc.updateAllViews();
}

} // namespace OptionsGeneral
