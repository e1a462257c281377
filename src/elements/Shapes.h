#pragma once
// The fourteen geometric shapes. A shape is its bounds, kind and line, fill, shadow and
// rotation attributes; its record is the common block alone. The classes differ only in
// their kind, their creation defaults (one table in Shapes.cpp) and the figure they draw.
#include "elements/ElementClass.h"

#include <QPainterPath>
#include <QRectF>

class CGraphics;
struct GdiPen;

// Line, fill and shadow a new shape starts with.
struct ShapeStyle {
    uint32_t lineColor;
    uint32_t fillColor;
    uint32_t patternColor;
    int32_t fillStyle;
    int32_t shadow;
};
// The creation style of a shape kind; nullptr for a kind that is no shape.
const ShapeStyle *shapeStyle(int16_t kind);

// What all shapes share, the drawing sequence among it: shadow, fill, outline (and the
// sun's rays), all turned about the centre when the angle is not 0.
class CShape : public CElement {
public:
    using CElement::DrawInCell;
    void DrawInCell(CGraphics &g, int column, int row, float leftMargin, float topMargin, float rowGap,
                    float columnGap, int cellWidth, int cellHeight) override;

    // The outline figure of the shape placed at `r` (X, Y, W, H): shadowed, filled and outlined.
    virtual QPainterPath figure(const QRectF &r) const = 0;
    // Degrees added to a non-zero angle when the shape is turned.
    virtual float extraTurn() const { return 0.0f; }
    // Strokes drawn with the outline pen after the outline, whatever the line width.
    virtual void drawStrokes(CGraphics &, const GdiPen &, const QRectF &) const {}

protected:
    explicit CShape(int16_t kind); // for reading: base defaults, zero bounds
    CShape(int16_t kind, QPoint a, QPoint b);
};

// Each shape class is this template with its name and kind.
template <class Derived> class ShapeClass : public ElementClass<Derived, CShape> {
public:
    ShapeClass() : ElementClass<Derived, CShape>(Derived::kKind) {}
    ShapeClass(QPoint a, QPoint b) : ElementClass<Derived, CShape>(Derived::kKind, a, b) {}
};

class CRectangle final : public ShapeClass<CRectangle> {
public:
    static constexpr const char *kClassName = "CRectangle";
    static constexpr int16_t kKind = ElementKind::Rectangle;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CCircle final : public ShapeClass<CCircle> {
public:
    static constexpr const char *kClassName = "CCircle";
    static constexpr int16_t kKind = ElementKind::Circle;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CRhombus final : public ShapeClass<CRhombus> {
public:
    static constexpr const char *kClassName = "CRhombus";
    static constexpr int16_t kKind = ElementKind::Rhombus;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CRectRound final : public ShapeClass<CRectRound> {
public:
    static constexpr const char *kClassName = "CRectRound";
    static constexpr int16_t kKind = ElementKind::RectRound;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CTriangle final : public ShapeClass<CTriangle> {
public:
    static constexpr const char *kClassName = "CTriangle";
    static constexpr int16_t kKind = ElementKind::Triangle;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CCalloutBL final : public ShapeClass<CCalloutBL> {
public:
    static constexpr const char *kClassName = "CCalloutBL";
    static constexpr int16_t kKind = ElementKind::CalloutBL;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CCalloutBR final : public ShapeClass<CCalloutBR> {
public:
    static constexpr const char *kClassName = "CCalloutBR";
    static constexpr int16_t kKind = ElementKind::CalloutBR;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeParallelo final : public ShapeClass<CShapeParallelo> {
public:
    static constexpr const char *kClassName = "CShapeParallelo";
    static constexpr int16_t kKind = ElementKind::ShapeParallelo;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeArrowL final : public ShapeClass<CShapeArrowL> {
public:
    static constexpr const char *kClassName = "CShapeArrowL";
    static constexpr int16_t kKind = ElementKind::ShapeArrowL;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeStar final : public ShapeClass<CShapeStar> {
public:
    static constexpr const char *kClassName = "CShapeStar";
    static constexpr int16_t kKind = ElementKind::ShapeStar;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
    float extraTurn() const override { return 90.0f; }
};

class CShapeExplosion final : public ShapeClass<CShapeExplosion> {
public:
    static constexpr const char *kClassName = "CShapeExplosion";
    static constexpr int16_t kKind = ElementKind::ShapeExplosion;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeMoon final : public ShapeClass<CShapeMoon> {
public:
    static constexpr const char *kClassName = "CShapeMoon";
    static constexpr int16_t kKind = ElementKind::ShapeMoon;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeArrowR final : public ShapeClass<CShapeArrowR> {
public:
    static constexpr const char *kClassName = "CShapeArrowR";
    static constexpr int16_t kKind = ElementKind::ShapeArrowR;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeSun final : public ShapeClass<CShapeSun> {
public:
    static constexpr const char *kClassName = "CShapeSun";
    static constexpr int16_t kKind = ElementKind::ShapeSun;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
    void drawStrokes(CGraphics &g, const GdiPen &pen, const QRectF &r) const override;
};
