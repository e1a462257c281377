#pragma once
// Strokes: the straight line CLine, and the two point classes CFreehandLine (open
// poly-line) and CClosedCurve (filled polygon) that keep the points the user drew.
#include "elements/ElementClass.h"

#include <QPolygonF>
#include <vector>

class CLine final : public ElementClass<CLine, CElement> {
public:
    static constexpr const char *kClassName = "CLine";
    static constexpr int16_t kKind = ElementKind::Line;
    static constexpr int kToolCommand = 32789;
    enum Direction { Horizontal = 0, Vertical = 1, DiagonalUp = 2, DiagonalDown = 3 };

    CLine();
    // Line direction 3 (diagonal down) whatever the order of the corners.
    CLine(QPoint a, QPoint b);
    void Serialize(CArchive &ar) override;
    void DescribeFields(ElementFieldSink &sink) const override;
    // One straight line across the placed bounds; never turned, filled or shadowed.
    using CElement::DrawInCell;
    void DrawInCell(CGraphics &g, const DrawContext &ctx) const override;

protected:
    void copyExtraTo(CElement &clone) const override;
};

// What the freeform line and the closed curve share: the points, their record, and the
// bounds setters that move or map them.
class CPointElement : public CElement {
public:
    static constexpr int kGrowth = 10; // point slots are added ten at a time

    const std::vector<PointF> &points() const { return m_points; }
    int pointCapacity() const { return int(m_points.capacity()); }
    // New points; the bounds become the points' own.
    void setPoints(std::vector<PointF> points)
    {
        m_points = std::move(points);
        updateBoundsFromPoints();
    }

    void Serialize(CArchive &ar) override;
    void DescribeFields(ElementFieldSink &sink) const override;
    // Every point moves by the change of the top-left corner; then the bounds are stored.
    void MoveTo(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    // Every point is mapped from the old bounds onto the new ones; then the bounds are stored.
    void ResizeTo(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    // Appends the point unless it repeats the last one; the bounds become the points' own
    // (the figure being drawn and finished). Drawing only reads the bounds.
    void AddPoint(QPoint point) override;
    // The bounds from the points: smallest and largest x and y, each cut toward zero to an
    // integer. Without points, or with a point that is not a finite number, the bounds stay.
    void updateBoundsFromPoints();
    // Those bounds, or the bounds as they are where the points give none.
    DocRect boundsFromPoints() const;
    // False when a point read from a file is NaN or infinite: such a figure draws nothing.
    bool hasFinitePoints() const;
    // The points displaced by a cell offset.
    QPolygonF displacedPoints(QPointF offset) const;

protected:
    struct Style {
        uint32_t lineColor, fillColor, patternColor;
        int32_t fillStyle, transparentFill, shadow;
    };
    explicit CPointElement(int16_t kind);
    CPointElement(int16_t kind, QPoint a, QPoint b, const Style &style);
    void copyExtraTo(CElement &clone) const override;

    std::vector<PointF> m_points;
};

template <class Derived> class PointClass : public ElementClass<Derived, CPointElement> {
public:
    PointClass() : ElementClass<Derived, CPointElement>(Derived::kKind) {}
    PointClass(QPoint a, QPoint b) : ElementClass<Derived, CPointElement>(Derived::kKind, a, b, Derived::kStyle) {}
};

class CFreehandLine final : public PointClass<CFreehandLine> {
public:
    static constexpr const char *kClassName = "CFreehandLine";
    static constexpr int16_t kKind = ElementKind::FreehandLine;
    static constexpr int kToolCommand = 32783;
    static constexpr Style kStyle{0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 1, 0};
    using CElement::DrawInCell;
    using PointClass::PointClass;
    void DrawInCell(CGraphics &g, const DrawContext &ctx) const override;
};

class CClosedCurve final : public PointClass<CClosedCurve> {
public:
    static constexpr const char *kClassName = "CClosedCurve";
    static constexpr int16_t kKind = ElementKind::ClosedCurve;
    static constexpr int kToolCommand = 32796;
    static constexpr Style kStyle{0xFF7F7F7F, 0xFFFFFFFF, 0xFF7F7F7F, 32, 0, 1};
    using PointClass::PointClass;
    // Closes the figure: back to the first point, cut to whole units.
    void FinishDrawing() override;
    using CElement::DrawInCell;
    void DrawInCell(CGraphics &g, const DrawContext &ctx) const override;
};
