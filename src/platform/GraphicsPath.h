#pragma once
// A figure-based path as the element classes build their outlines: arcs and lines join
// the open figure they are added to, polygons, ellipses and rectangles are closed figures
// of their own. Angles are in degrees from +x toward +y (clockwise on a y-down page) and
// name points of the ellipse by their true direction from its centre.
#include <QPainterPath>
#include <QPolygonF>

class GraphicsPath {
public:
    GraphicsPath() = default;

    // An elliptic arc of the ellipse inscribed in `box`; joined by a straight line to the
    // end of the open figure, if there is one.
    void addArc(const QRectF &box, float startAngle, float sweepAngle);
    void addLine(QPointF from, QPointF to);
    // Connected lines through the points (joined to the open figure).
    void addLines(const QPolygonF &points);
    void addPolygon(const QPolygonF &points);
    void addEllipse(const QRectF &box);
    void addRectangle(const QRectF &rect);
    void closeFigure();
    void startFigure() { m_open = false; }

    void translate(qreal dx, qreal dy) { m_path.translate(dx, dy); }
    GraphicsPath translated(qreal dx, qreal dy) const;

    const QPainterPath &path() const { return m_path; }
    operator const QPainterPath &() const { return m_path; }
    bool isEmpty() const { return m_path.isEmpty(); }

private:
    void joinTo(QPointF p);

    QPainterPath m_path;
    bool m_open = false;
};

// A rectangle or an ellipse as a path of one closed figure.
QPainterPath rectanglePath(const QRectF &r);
QPainterPath ellipsePath(const QRectF &r);
