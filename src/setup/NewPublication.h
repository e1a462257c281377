#pragma once
// Starting a design: what the New Publication Options dialog gathers, the rules its OK
// applies, and how the outcome becomes the new document (template read and scaled to the
// chosen size, background picture at the bottom, kind, starting zoom). The dialog only
// collects the choices; everything here runs without widgets.
#include "setup/StockCatalogue.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

class CVellixDoc;

namespace NewPublication {

inline const QString kSizeRangeMessage =
    QStringLiteral("Please enter a width between 0.05 inch(0.13 cm) and 25 inch(63.5 cm).");
inline const QString kOtherSizeEntry = QStringLiteral("Other - Specify your own design size");
inline const QString kNoneEntry = QStringLiteral(" -None-");

// The smallest and largest side of a publication, document units.
constexpr int32_t kMinimumSide = 5;
constexpr int32_t kMaximumSide = 2500;

// The state of the dialog's controls when OK is pressed.
struct Choices {
    int kind = 0;
    int stockEntry = 1; // 0 = "Other - Specify your own design size"; n = row n of the kind's stock
    QString widthText = QStringLiteral("8.5");
    QString heightText = QStringLiteral("11");
    bool centimetres = false;
    bool keepTemplateSize = true;
    bool blankDesign = false;
    QString templatePath;   // empty: none
    QString backgroundPath; // empty: none
    QSize templateSize{400, 200};
};

// What the dialog closes with.
struct Result {
    int kind = 0;
    int32_t width = 400;
    int32_t height = 200;
    bool blankDesign = false;
    QString templatePath;
    QString backgroundPath;
    // The stock row whose size was taken; its paper becomes the design's sheet.
    std::optional<StockItem> stock;
};

// The OK rules: the chosen size (custom inches or centimetres, a stock row, or the template's
// size) and the range check. Out of range shows the size message and gives nothing.
std::optional<Result> accept(const Choices &choices, const StockCatalogue &catalogue);

// Which controls are enabled for the state of the two check boxes and the stock list.
struct Enabling {
    bool keepTemplateSize = true; // the check box itself
    bool keepTemplateSizeChecked = true;
    bool stockList = false;
    bool templateList = true;
    bool backgroundList = true;
    bool customSize = false;   // width, height and unit
    bool sheetPreview = false; // the preview shows the chosen stock's sheet, not the template
};
Enabling enabling(bool blankDesign, bool keepTemplateSize, int stockEntry);

// The text of the "Keep Template's size" check box for a template page size.
QString keepSizeCaption(QSize pageSize);

// The size a preview of `page` pixels is drawn at in a frame whose client area is `frame`:
// reduced by steps of 0.8 until it fits with 10 pixels to spare.
QSize previewDrawnSize(QSize page, QSize frame);

// The zoom a design of this size opens at.
float startingZoom(int32_t width, int32_t height);

// The default shadow a design made from a template takes (the "ShadowColor" and
// "ShadowLength" settings); nothing when they cannot be read.
struct ShadowDefaults {
    uint32_t color = 0xFFC0C0C0; // ARGB
    int32_t length = 6;
};

// Turns the outcome into the new document; returns the starting zoom of its views. The sheet
// is the chosen stock's paper, or the design's size for the kinds without a sheet layout.
float apply(CVellixDoc &doc, const Result &result, const std::optional<ShadowDefaults> &shadow);

} // namespace NewPublication
