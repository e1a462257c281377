#pragma once
// Value types shared by the element classes: bounds in document units (1/100 inch),
// single-precision points of the freeform classes, the logical-font record of the
// text classes, and the element kinds.
#include <QPoint>
#include <QString>
#include <algorithm>
#include <cstdint>

// Left, top, right, bottom in document units; right and bottom lie outside the element
// (width = right - left). Not normalised unless asked: the bounds setters store what they get.
struct DocRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    QPoint topLeft() const { return {left, top}; }
    QPoint bottomRight() const { return {right, bottom}; }
    DocRect normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    static DocRect fromCorners(QPoint a, QPoint b) { return DocRect{a.x(), a.y(), b.x(), b.y()}.normalized(); }
    bool operator==(const DocRect &) const = default;
};

// A point of a freeform line or closed curve: page position in document units, kept in
// single precision as the element record stores it.
struct PointF {
    float x = 0;
    float y = 0;
    bool operator==(const PointF &) const = default;
};

// The font of a text element as a logical-font record; the drawing code builds its font from it.
struct LogFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    QString faceName; // at most 31 characters once read from a record

    static constexpr int kMaxFaceName = 31;
    bool operator==(const LogFont &) const = default;
};

// What a click (press and release less than 3 units apart) with an insertion tool makes:
// an element this wide, and this high (0: the 50 units every tool's click gets).
struct ClickSize {
    int32_t width = 50;
    int32_t height = 0;
};

// The kind code of each element class; the insertion tools use the same numbers.
namespace ElementKind {
constexpr int16_t Unknown = 99;
constexpr int16_t Pointer = 100; // the pointer tool, no element
constexpr int16_t Line = 101;
constexpr int16_t Rectangle = 102;
constexpr int16_t Circle = 103;
constexpr int16_t Rhombus = 105;
constexpr int16_t RectRound = 107;
constexpr int16_t Triangle = 108;
constexpr int16_t FreehandLine = 114;
constexpr int16_t Text = 115;
constexpr int16_t BtImage = 116;
constexpr int16_t DBImage = 117;
constexpr int16_t ClosedCurve = 120;
constexpr int16_t BkgImage = 121;
constexpr int16_t CalloutBL = 201;
constexpr int16_t CalloutBR = 202;
constexpr int16_t ShapeParallelo = 205;
constexpr int16_t ShapeArrowL = 206;
constexpr int16_t ShapeStar = 207;
constexpr int16_t ShapeExplosion = 208;
constexpr int16_t ShapeMoon = 209;
constexpr int16_t ShapeArrowR = 210;
constexpr int16_t ShapeSun = 211;
constexpr int16_t DbText = 212;
constexpr int16_t Barcode = 300;
} // namespace ElementKind

namespace ElementSide {
constexpr int32_t Front = 1;
constexpr int32_t Back = 2;
} // namespace ElementSide
