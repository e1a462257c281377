#pragma once
// The 2-D drawing context the elements draw through, over a QPainter.
//
// Two transforms are kept apart: the base transform is whatever the painter had when the
// context was made (the caller's device mapping, e.g. the view's zoom), and the world
// transform is the elements' own (rotation about a centre, the export scale). Transform
// calls prepend to the world transform (the newest one applies to points first) and
// resetTransform() makes it the identity again, leaving the base alone.
//
// Fills: solid; hatches as 8 x 8 device-pixel tiles anchored at the device origin,
// unaffected by any transform; linear gradients laid on their rectangle, repeating beyond
// it; path gradients linear along rays from their centre, painting nothing outside their
// boundary. Figures (fills and outlines) are aliased, sampling device pixel i at
// coordinate i on pixel devices, and a pen narrower than a device pixel is one pixel wide;
// text glyphs are smooth and pictures are scaled smoothly.
#include "platform/GdiBrush.h"
#include "platform/GdiPen.h"
#include "platform/StringFormat.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <span>

class QFont;
class QImage;
class QPainter;

class CGraphics {
public:
    explicit CGraphics(QPainter &painter);
    ~CGraphics(); // gives the painter back its state as it was
    CGraphics(const CGraphics &) = delete;
    CGraphics &operator=(const CGraphics &) = delete;

    QPainter &painter() { return m_painter; }

    // World transform
    void translateTransform(float dx, float dy);
    void rotateTransform(float degrees); // positive turns clockwise on a y-down page
    void scaleTransform(float sx, float sy);
    // Turns what follows by `degrees` about (cx, cy): a translation by c - R.c, then the
    // rotation, both prepended, computed in single precision with pi = 3.141592654.
    void rotateAbout(float cx, float cy, float degrees);
    void resetTransform();
    void setWorldTransform(const QTransform &world);
    const QTransform &worldTransform() const { return m_world; }
    const QTransform &baseTransform() const { return m_base; }

    // Filling
    void fillRectangle(const GdiBrush &brush, const QRectF &rect);
    void fillEllipse(const GdiBrush &brush, const QRectF &rect);
    void fillPolygon(const GdiBrush &brush, const QPolygonF &points);
    void fillPath(const GdiBrush &brush, const QPainterPath &path);
    // Many rectangles at once. With a solid brush a vector file gets each as one rectangle
    // operator in world units (a few bytes), where a path would be five points in device units.
    void fillRectangles(const GdiBrush &brush, std::span<const QRectF> rects);

    // Outlines
    void drawRectangle(const GdiPen &pen, const QRectF &rect);
    void drawEllipse(const GdiPen &pen, const QRectF &rect);
    void drawPolygon(const GdiPen &pen, const QPolygonF &points); // closed
    void drawLines(const GdiPen &pen, const QPolygonF &points);   // open poly-line
    void drawLine(const GdiPen &pen, QPointF from, QPointF to);
    void drawPath(const GdiPen &pen, const QPainterPath &path);

    // A picture stretched into `rect` (bilinear). A null or 0 x 0 image draws nothing.
    void drawImage(const QImage &image, const QRectF &rect);

    // Text into a layout rectangle; the brush gives the colour.
    void drawString(const QString &text, const GdiFont &font, const QRectF &layoutRect, const StringFormat &format,
                    const GdiBrush &brush);
    // One line of `text` as text (a vector file keeps it as text), its baseline starting at
    // `origin`; the font's pixel size is in world units.
    void drawTextLine(const QString &text, const QFont &font, QPointF origin, const GdiBrush &brush);

private:
    // While alive, figures are drawn with the pixel-sampling offset (pixel devices only).
    class FigureScope {
    public:
        explicit FigureScope(CGraphics &g);
        ~FigureScope();
        FigureScope(const FigureScope &) = delete;
        FigureScope &operator=(const FigureScope &) = delete;

    private:
        CGraphics &m_g;
    };

    void applyTransform();
    // Fills the path, on a pixel device band by band of rows (see kBandRows).
    void fillInBands(const QPainterPath &path, const QBrush &brush);
    QPen devicePen(const GdiPen &pen) const;
    void fillHatch(const GdiBrush &brush, const QPainterPath &path);
    void fillLinearGradient(const GdiBrush &brush, const QPainterPath &path);
    void fillPathGradient(const GdiBrush &brush, const QPainterPath &path);

    QPainter &m_painter;
    QTransform m_base;
    QTransform m_world;
    bool m_pixels = false; // the painter draws on device pixels (not a vector file)
};
