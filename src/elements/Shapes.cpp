#include "elements/Shapes.h"

namespace {
struct ShapeDefaults {
    int16_t kind;
    ShapeStyle style;
};

// Every shape starts with line width 1, solid dash, opaque fill.
constexpr ShapeDefaults kShapeDefaults[] = {
    //  kind                         line        fill        pattern     fill style  shadow
    {ElementKind::Rectangle,      {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0}},
    {ElementKind::Circle,         {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0}},
    {ElementKind::Rhombus,        {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0}},
    {ElementKind::RectRound,      {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0}},
    {ElementKind::Triangle,       {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0}},
    {ElementKind::CalloutBL,      {0xFF7F7F7F, 0xFFFFFFFF, 0xFF7F7F7F, 32, 1}},
    {ElementKind::CalloutBR,      {0xFF7F7F7F, 0xFFFFFFFF, 0xFF7F7F7F, 35, 1}},
    {ElementKind::ShapeParallelo, {0xFFC0C0C0, 0xFFFFFFFF, 0xFF0000FF, 28, 0}},
    {ElementKind::ShapeArrowL,    {0xFF7F7F7F, 0xFFFFFFFF, 0xFFFFFF00, 37, 0}},
    {ElementKind::ShapeStar,      {0xFFC0C0C0, 0xFFFFFFFF, 0xFF0000FF, 35, 0}},
    {ElementKind::ShapeExplosion, {0xFF7F7F7F, 0xFFFFFFFF, 0xFF7F7F7F, 32, 1}},
    {ElementKind::ShapeMoon,      {0xFF7F7F7F, 0xFFFFFFFF, 0xFF8080FF, 36, 0}},
    {ElementKind::ShapeArrowR,    {0xFF7F7F7F, 0xFFFFFFFF, 0xFFFFFF00, 35, 0}},
    {ElementKind::ShapeSun,       {0xFFFF7F00, 0xFFFF7F00, 0xFFFFFF00, 33, 0}},
};
} // namespace

const ShapeStyle *shapeStyle(int16_t kind)
{
    for (const ShapeDefaults &d : kShapeDefaults)
        if (d.kind == kind)
            return &d.style;
    return nullptr;
}

CShape::CShape(int16_t kind) { m_kind = kind; }

CShape::CShape(int16_t kind, QPoint a, QPoint b) : CElement(DocRect::fromCorners(a, b))
{
    const ShapeStyle &style = *shapeStyle(kind);
    m_kind = kind;
    m_angle = 0;
    m_text.clear();
    m_hAlign = 1;
    m_vAlign = 1;
    m_verticalText = 0;
    m_lineColor = style.lineColor;
    m_fillColor = style.fillColor;
    m_patternColor = style.patternColor;
    m_lineWidth = 1;
    m_dashStyle = 0;
    m_fillStyle = style.fillStyle;
    m_transparentFill = 0;
    m_shadow = style.shadow;
}
