#pragma once
// The fourteen geometric shapes. A shape is its bounds, kind and line, fill, shadow and
// rotation attributes; its record is the common block alone. The classes differ only in
// their kind, their creation style (kStyle), their insertion tool and the figure they draw.
#include "elements/ElementClass.h"

#include <QPainterPath>
#include <QRectF>

class CGraphics;
struct GdiPen;

// Line, fill and shadow a new shape starts with (line width 1, solid dash, opaque fill for all).
struct ShapeStyle {
    uint32_t lineColor;
    uint32_t fillColor;
    uint32_t patternColor;
    int32_t fillStyle;
    int32_t shadow;
};

// What all shapes share, the drawing sequence among it: shadow, fill, outline (and the
// sun's rays), all turned about the centre when the angle is not 0.
class CShape : public CElement {
public:
    using CElement::DrawInCell;
    void DrawInCell(CGraphics &g, const DrawContext &ctx) const override;

    // The outline figure of the shape placed at `r` (X, Y, W, H): shadowed, filled and outlined.
    virtual QPainterPath figure(const QRectF &r) const = 0;
    // Degrees added to a non-zero angle when the shape is turned.
    virtual float extraTurn() const { return 0.0f; }
    // Strokes drawn with the outline pen after the outline, whatever the line width.
    virtual void drawStrokes(CGraphics &, const GdiPen &, const QRectF &) const {}

protected:
    explicit CShape(int16_t kind); // for reading: base defaults, zero bounds
    CShape(int16_t kind, QPoint a, QPoint b, const ShapeStyle &style);
};

// Each shape class is this template with its name and kind.
template <class Derived> class ShapeClass : public ElementClass<Derived, CShape> {
public:
    ShapeClass() : ElementClass<Derived, CShape>(Derived::kKind) {}
    ShapeClass(QPoint a, QPoint b) : ElementClass<Derived, CShape>(Derived::kKind, a, b, Derived::kStyle) {}
};

class CRectangle final : public ShapeClass<CRectangle> {
public:
    static constexpr const char *kClassName = "CRectangle";
    static constexpr int16_t kKind = ElementKind::Rectangle;
    static constexpr ShapeStyle kStyle{0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1,
                                       0}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32771;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CCircle final : public ShapeClass<CCircle> {
public:
    static constexpr const char *kClassName = "CCircle";
    static constexpr int16_t kKind = ElementKind::Circle;
    static constexpr ShapeStyle kStyle{0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1,
                                       0}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32772;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CRhombus final : public ShapeClass<CRhombus> {
public:
    static constexpr const char *kClassName = "CRhombus";
    static constexpr int16_t kKind = ElementKind::Rhombus;
    static constexpr ShapeStyle kStyle{0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1,
                                       0}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32774;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CRectRound final : public ShapeClass<CRectRound> {
public:
    static constexpr const char *kClassName = "CRectRound";
    static constexpr int16_t kKind = ElementKind::RectRound;
    static constexpr ShapeStyle kStyle{0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1,
                                       0}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32776;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CTriangle final : public ShapeClass<CTriangle> {
public:
    static constexpr const char *kClassName = "CTriangle";
    static constexpr int16_t kKind = ElementKind::Triangle;
    static constexpr ShapeStyle kStyle{0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1,
                                       0}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32777;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CCalloutBL final : public ShapeClass<CCalloutBL> {
public:
    static constexpr const char *kClassName = "CCalloutBL";
    static constexpr int16_t kKind = ElementKind::CalloutBL;
    static constexpr ShapeStyle kStyle{0xFF7F7F7F, 0xFFFFFFFF, 0xFF7F7F7F, 32,
                                       1}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32830;
    static constexpr ClickSize kClickSize{100, 0};
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CCalloutBR final : public ShapeClass<CCalloutBR> {
public:
    static constexpr const char *kClassName = "CCalloutBR";
    static constexpr int16_t kKind = ElementKind::CalloutBR;
    static constexpr ShapeStyle kStyle{0xFF7F7F7F, 0xFFFFFFFF, 0xFF7F7F7F, 35,
                                       1}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32831;
    static constexpr ClickSize kClickSize{100, 0};
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeParallelo final : public ShapeClass<CShapeParallelo> {
public:
    static constexpr const char *kClassName = "CShapeParallelo";
    static constexpr int16_t kKind = ElementKind::ShapeParallelo;
    static constexpr ShapeStyle kStyle{0xFFC0C0C0, 0xFFFFFFFF, 0xFF0000FF, 28,
                                       0}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32833;
    static constexpr ClickSize kClickSize{100, 0};
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeArrowL final : public ShapeClass<CShapeArrowL> {
public:
    static constexpr const char *kClassName = "CShapeArrowL";
    static constexpr int16_t kKind = ElementKind::ShapeArrowL;
    static constexpr ShapeStyle kStyle{0xFF7F7F7F, 0xFFFFFFFF, 0xFFFFFF00, 37,
                                       0}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32834;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeStar final : public ShapeClass<CShapeStar> {
public:
    static constexpr const char *kClassName = "CShapeStar";
    static constexpr int16_t kKind = ElementKind::ShapeStar;
    static constexpr ShapeStyle kStyle{0xFFC0C0C0, 0xFFFFFFFF, 0xFF0000FF, 35,
                                       0}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32836;
    static constexpr ClickSize kClickSize{75, 75};
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
    float extraTurn() const override { return 90.0f; }
};

class CShapeExplosion final : public ShapeClass<CShapeExplosion> {
public:
    static constexpr const char *kClassName = "CShapeExplosion";
    static constexpr int16_t kKind = ElementKind::ShapeExplosion;
    static constexpr ShapeStyle kStyle{0xFF7F7F7F, 0xFFFFFFFF, 0xFF7F7F7F, 32,
                                       1}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32835;
    static constexpr ClickSize kClickSize{150, 150};
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeMoon final : public ShapeClass<CShapeMoon> {
public:
    static constexpr const char *kClassName = "CShapeMoon";
    static constexpr int16_t kKind = ElementKind::ShapeMoon;
    static constexpr ShapeStyle kStyle{0xFF7F7F7F, 0xFFFFFFFF, 0xFF8080FF, 36,
                                       0}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32837;
    static constexpr ClickSize kClickSize{100, 75};
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeArrowR final : public ShapeClass<CShapeArrowR> {
public:
    static constexpr const char *kClassName = "CShapeArrowR";
    static constexpr int16_t kKind = ElementKind::ShapeArrowR;
    static constexpr ShapeStyle kStyle{0xFF7F7F7F, 0xFFFFFFFF, 0xFFFFFF00, 35,
                                       0}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32832;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
};

class CShapeSun final : public ShapeClass<CShapeSun> {
public:
    static constexpr const char *kClassName = "CShapeSun";
    static constexpr int16_t kKind = ElementKind::ShapeSun;
    static constexpr ShapeStyle kStyle{0xFFFF7F00, 0xFFFF7F00, 0xFFFFFF00, 33,
                                       0}; // line, fill, pattern, fill style, shadow
    static constexpr int kToolCommand = 32838;
    using ShapeClass::ShapeClass;
    QPainterPath figure(const QRectF &r) const override;
    void drawStrokes(CGraphics &g, const GdiPen &pen, const QRectF &r) const override;
};
