/*
 * Builds shapes either by kind alone, for reading, or from two corners with a creation style,
 * setting the text, line and fill defaults that new shapes share.
 */
#include "elements/Shapes.h"

CShape::CShape(int16_t kind) { m_kind = kind; }

CShape::CShape(int16_t kind, QPoint a, QPoint b, const ShapeStyle &style) : CElement(DocRect::fromCorners(a, b))
{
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
