#pragma once
// A ruler beside the design view: ticks every 20 document units, labels every 100, at the
// view's zoom and scroll origin, and a mark following the pointer.
#include <QWidget>
#include <functional>

class CRulerView : public QWidget {
    Q_OBJECT
public:
    enum Orientation { Vertical = 0, Horizontal = 1 };

    explicit CRulerView(Orientation orientation, QWidget *parent = nullptr);

    // Where the design view's top-left pixel lies, in document units.
    void setOriginSource(std::function<QPoint()> source) { m_originSource = std::move(source); }

    void setZoom(int orientation, float zoom);
    float zoom() const { return m_zoom; }
    int orientation() const { return m_orientation; }

    // Moves the mark to the pointer (view pixels). With `final` the mark is forgotten but
    // stays on screen until the ruler is next repainted.
    void mark(int x, int y, int orientation, bool final);
    QPoint markPosition() const { return m_mark; }
    // A document update: repaint, which also drops a mark left on screen.
    void documentChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawMark(QPainter &p, QPoint at) const;

    int m_orientation;
    float m_zoom = 1.0f;
    QPoint m_origin;
    QPoint m_mark{-1, -1};      // the mark being tracked; x = -1: none
    QPoint m_shownMark{-1, -1}; // the mark on screen
    std::function<QPoint()> m_originSource;
};
