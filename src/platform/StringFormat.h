#pragma once
// Fonts and string formats for text drawn into a layout rectangle, and the layout itself.
// World units are document units (1/100 inch): an em size of E points is E x 100 / 72
// units, scaled with the drawing like every other length.
#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

constexpr double kWorldUnitsPerInch = 100.0;

struct GdiFont {
    QString family;
    float emSize = 12.0f; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    double emInWorldUnits() const { return double(emSize) * kWorldUnitsPerInch / 72.0; }
    // The Qt font with an em of emInWorldUnits(), for laying out on a 72-dpi reference.
    QFont toQFont() const;
};

enum class StringAlignment { Near = 0, Center = 1, Far = 2 };
enum class StringTrimming { None, Character, EllipsisCharacter, EllipsisPath };

struct StringFormat {
    StringAlignment alignment = StringAlignment::Near;     // along each line
    StringAlignment lineAlignment = StringAlignment::Near; // across the lines
    StringTrimming trimming = StringTrimming::Character;
    bool directionVertical = false; // lines run top to bottom, the first line on the left
    bool noWrap = false;
    bool noClip = false;
};

// The ellipsis forms of trimming: the text cut to fit `width`.
QString elideMiddleOfPath(const QString &text, const QFont &font, double width); // path ellipsis
QString elideEnd(const QString &text, const QFont &font, double width);

// The laid-out lines of one string. Line boxes are in world units: for horizontal text
// (left, top) is the line box's top-left corner; for vertical text the box is the column
// the line occupies.
class StringLayout {
public:
    StringLayout(const QString &text, const GdiFont &font, const QRectF &layoutRect, const StringFormat &format);
    ~StringLayout();
    StringLayout(const StringLayout &) = delete;
    StringLayout &operator=(const StringLayout &) = delete;

    int lineCount() const { return int(m_lines.size()); }
    QRectF lineBox(int i) const; // the ink extent along the line, the line height across it
    QString lineText(int i) const;
    bool trimmed() const { return m_trimmed; }
    bool needsClip() const { return m_needsClip; }

    void draw(QPainter &painter) const { draw(painter, m_rect.topLeft()); }
    // Draws the lines as if the layout rectangle's top-left corner were at `topLeft`: a
    // layout depends only on the rectangle's size, so one serves every place it is drawn.
    void draw(QPainter &painter, QPointF topLeft) const;

private:
    struct Line {
        QTextLayout *layout; // owned by m_layouts
        int index;           // line of that layout
        QString text;
        double along;  // offset of the text along the line from the rectangle's start
        double across; // offset of the line box across the lines
        double width;
        double height;
    };

    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    std::vector<Line> m_lines;
    QRectF m_rect;
    bool m_vertical = false;
    bool m_trimmed = false;
    bool m_needsClip = false;
    bool m_noClip = false;
};
