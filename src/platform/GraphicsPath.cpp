/*
 * Builds a QPainterPath out of figures, with m_open telling whether the next arc or line continues
 * the current one. Arcs and lines go through joinTo, which draws a connecting line or starts a new
 * figure; closed shapes clear the flag so that nothing attaches to them. Arc angles are turned
 * into ellipse parameters first, because QPainterPath::arcTo expects those.
 */
#include "platform/GraphicsPath.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;

// The parameter of the ellipse point that lies in direction `angle` (radians) from the
// centre, keeping the number of whole turns so sweeps of 360 degrees stay whole.
double parameterForAngle(double angle, double rx, double ry)
{
    if (rx <= 0 || ry <= 0)
        return angle;
    // With rx 2, ry 1 and 45 degrees this is atan2(2, 1), about 63.4 degrees; the ellipse point
    // there, (0.89, 0.89), does lie at 45 degrees. atan2 drops whole turns, so 405 degrees gets
    // one added back: 423.4.
    const double t = std::atan2(rx * std::sin(angle), ry * std::cos(angle));
    return t + kTwoPi * std::round((angle - t) / kTwoPi);
}

QPointF ellipsePoint(const QRectF &box, double t)
{
    return {box.center().x() + box.width() / 2 * std::cos(t), box.center().y() + box.height() / 2 * std::sin(t)};
}
} // namespace

void GraphicsPath::joinTo(QPointF p)
{
    if (m_open)
        m_path.lineTo(p);
    else
        m_path.moveTo(p);
    m_open = true;
}

void GraphicsPath::addArc(const QRectF &box, float startAngle, float sweepAngle)
{
    const double rx = box.width() / 2, ry = box.height() / 2;
    const double a0 = double(startAngle) * kTwoPi / 360.0;
    const double a1 = (double(startAngle) + double(sweepAngle)) * kTwoPi / 360.0;
    const double t0 = parameterForAngle(a0, rx, ry);
    double t1 = parameterForAngle(a1, rx, ry);
    // Larger sweeps stop at one full turn, so 450 draws the same ellipse as 360.
    if (std::abs(sweepAngle) >= 360.0f)
        t1 = t0 + (sweepAngle > 0 ? kTwoPi : -kTwoPi);
    joinTo(ellipsePoint(box, t0));
    // Qt measures arc angles anticlockwise on a y-down device: the opposite sign.
    m_path.arcTo(box, -t0 * 360.0 / kTwoPi, -(t1 - t0) * 360.0 / kTwoPi);
}

void GraphicsPath::addLine(QPointF from, QPointF to)
{
    joinTo(from);
    m_path.lineTo(to);
}

void GraphicsPath::addLines(const QPolygonF &points)
{
    if (points.isEmpty())
        return;
    joinTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        m_path.lineTo(points[i]);
}

void GraphicsPath::addPolygon(const QPolygonF &points)
{
    if (points.isEmpty())
        return;
    m_open = false;
    m_path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        m_path.lineTo(points[i]);
    m_path.closeSubpath();
}

void GraphicsPath::addEllipse(const QRectF &box)
{
    m_open = false;
    m_path.addEllipse(box);
}

void GraphicsPath::addRectangle(const QRectF &rect)
{
    m_open = false;
    m_path.addRect(rect);
}

void GraphicsPath::closeFigure()
{
    // A figure ended by startFigure no longer counts as open here and stays unclosed.
    if (m_open)
        m_path.closeSubpath();
    m_open = false;
}

GraphicsPath GraphicsPath::translated(qreal dx, qreal dy) const
{
    // The copy keeps m_open too, so lines added to it continue the same figure.
    GraphicsPath copy(*this);
    copy.translate(dx, dy);
    return copy;
}

QPainterPath rectanglePath(const QRectF &r)
{
    QPainterPath p;
    p.addRect(r);
    return p;
}

QPainterPath ellipsePath(const QRectF &r)
{
    QPainterPath p;
    p.addEllipse(r);
    return p;
}
