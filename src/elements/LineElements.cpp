/*
 * Creates, stores, copies and reshapes the stroke elements. A new stroke takes the shared defaults
 * and then its class's colours and fill; Serialize handles the common fields before the class's
 * own, in the same order both ways. In the point classes adding a point recomputes m_bounds, while
 * moving or resizing needs the old bounds to shift the points, so the base class stores the new
 * ones last.
 */
#include "elements/LineElements.h"
#include "elements/ElementFields.h"

#include "platform/CArchive.h"

#include <cstring>

namespace {
// Defaults all strokes share on creation.
void setStrokeDefaults(CElement &e)
{
    e.m_angle = 0;
    e.m_text.clear();
    e.m_hAlign = 1;
    e.m_vAlign = 1;
    e.m_verticalText = 0;
    e.m_lineWidth = 1;
    e.m_dashStyle = 0;
}
} // namespace

CLine::CLine() { m_kind = kKind; }

CLine::CLine(QPoint a, QPoint b) : ElementClass(DocRect::fromCorners(a, b))
{
    m_kind = kKind;
    setStrokeDefaults(*this);
    m_lineColor = 0xFF000000;
    m_fillColor = 0xFFFFFFFF;
    m_patternColor = 0xFFFF0000;
    m_fillStyle = 1;
    m_transparentFill = 0;
    m_shadow = 0;
    // The sorted corners no longer tell which way the line was dragged; a rising line needs this
    // field set afterwards.
    m_lineDirection = DiagonalDown;
}

void CLine::copyExtraTo(CElement &clone) const { clone.m_lineDirection = m_lineDirection; }

void CLine::Serialize(CArchive &ar)
{
    serializeCommon(ar);
    if (ar.IsStoring())
        ar.writeI32(m_lineDirection);
    else
        m_lineDirection = ar.readI32();
}

CPointElement::CPointElement(int16_t kind) { m_kind = kind; }

CPointElement::CPointElement(int16_t kind, QPoint a, QPoint b, const Style &style)
    : CElement(DocRect::fromCorners(a, b))
{
    m_kind = kind;
    setStrokeDefaults(*this);
    m_lineColor = style.lineColor;
    m_fillColor = style.fillColor;
    m_patternColor = style.patternColor;
    m_fillStyle = style.fillStyle;
    m_transparentFill = style.transparentFill;
    m_shadow = style.shadow;
}

// Clone passes an object of the same class as this one, so the cast holds.
void CPointElement::copyExtraTo(CElement &clone) const { static_cast<CPointElement &>(clone).m_points = m_points; }

void CPointElement::Serialize(CArchive &ar)
{
    serializeCommon(ar);
    if (ar.IsStoring()) {
        ar.writeU32(uint32_t(m_points.size()));
        // Eight bytes a point, filled in place below; 1.0 is 0x3F800000 and goes out as 00 00 80
        // 3F.
        char *out = ar.extend(qsizetype(m_points.size()) * 8);
        for (const PointF &p : m_points) {
            // IEEE single, little-endian, x then y
            uint32_t bits[2];
            std::memcpy(&bits[0], &p.x, 4);
            std::memcpy(&bits[1], &p.y, 4);
            for (uint32_t b : bits) {
                for (int i = 0; i < 4; ++i)
                    *out++ = char((b >> (8 * i)) & 0xFF);
            }
        }
        return;
    }
    const uint32_t count = ar.readU32();
    // Widened to 64 bits first: a count of 0x20000000 times 8 would wrap to 0 in 32 bits and pass.
    ar.require(quint64(count) * 8); // before allocating: the count must fit in what is left
    std::vector<PointF> points;
    points.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const float x = ar.readF32();
        const float y = ar.readF32();
        points.push_back({x, y});
    }
    // Replaced only after every point was read, so an exception on the way leaves the old points.
    // The bounds stay as the common record gave them.
    m_points = std::move(points);
}

void CPointElement::MoveTo(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const float dx = float(int64_t(left) - m_bounds.left);
    const float dy = float(int64_t(top) - m_bounds.top);
    for (PointF &p : m_points) {
        p.x += dx;
        p.y += dy;
    }
    CElement::MoveTo(left, top, right, bottom);
}

void CPointElement::ResizeTo(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Without an old width (height) there is no factor: points keep their distance from the edge.
    const int64_t oldWidth = int64_t(m_bounds.right) - m_bounds.left;
    const int64_t oldHeight = int64_t(m_bounds.bottom) - m_bounds.top;
    // With old edges 100 and 200 and new ones 50 and 250 the factor is 2, so x 125 goes to 50 + 25
    // * 2 = 100. Swapped new edges give a negative factor and mirror the points.
    const float fx = oldWidth != 0 ? float(int64_t(right) - left) / float(oldWidth) : 1.0f;
    const float fy = oldHeight != 0 ? float(int64_t(bottom) - top) / float(oldHeight) : 1.0f;
    const float oldLeft = float(m_bounds.left), oldTop = float(m_bounds.top);
    for (PointF &p : m_points) {
        p.x = float(left) + (p.x - oldLeft) * fx;
        p.y = float(top) + (p.y - oldTop) * fy;
    }
    CElement::ResizeTo(left, top, right, bottom);
}

void CPointElement::AddPoint(QPoint point)
{
    const PointF p{float(point.x()), float(point.y())};
    if (!m_points.empty() && m_points.back() == p)
        return;
    if (m_points.size() == m_points.capacity())
        m_points.reserve(m_points.capacity() + kGrowth);
    m_points.push_back(p);
    updateBoundsFromPoints();
}

void CLine::DescribeFields(ElementFieldSink &sink) const
{
    CElement::DescribeFields(sink);
    sink.number("lineDirection", m_lineDirection);
}

void CPointElement::DescribeFields(ElementFieldSink &sink) const
{
    CElement::DescribeFields(sink);
    sink.points("points", m_points);
}

void CClosedCurve::FinishDrawing()
{
    if (m_points.empty())
        return;
    const PointF first = m_points.front();
    // AddPoint skips a repeat, so with whole coordinates a figure that already ends on its first
    // point, or has only one, gets no second copy.
    AddPoint(QPoint(int(first.x), int(first.y)));
}
