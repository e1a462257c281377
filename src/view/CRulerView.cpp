/*
 * Paints a ruler strip 20 pixels thick, with ticks from rulerTicks and the pointer mark inverted
 * over them. The setters store their values and ask for a repaint; the drawing happens in
 * paintEvent, which first fetches the origin through m_originSource. m_mark is the position being
 * tracked, while m_shownMark is what gets painted, and it survives repaints until setZoom or
 * documentChanged resets it.
 */
#include "view/CRulerView.h"

#include "view/RulerScale.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

CRulerView::CRulerView(Orientation orientation, QWidget *parent) : QWidget(parent), m_orientation(orientation)
{
    // Qt then skips erasing the background, so paintEvent has to fill the whole widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    if (orientation == Horizontal)
        setFixedHeight(20);
    else
        setFixedWidth(20);
}

void CRulerView::setZoom(int orientation, float zoom)
{
    m_orientation = orientation;
    m_zoom = zoom;
    m_shownMark = {-1, -1};
    update();
}

void CRulerView::documentChanged()
{
    m_shownMark = {-1, -1};
    update();
}

void CRulerView::mark(int x, int y, int orientation, bool final)
{
    m_orientation = orientation;
    m_mark = {x, y};
    // Copied before m_mark is cleared below, so a final mark is still painted.
    m_shownMark = m_mark;
    if (final)
        m_mark = {-1, -1};
    update();
}

void CRulerView::drawMark(QPainter &p, QPoint at) const
{
    // Drawn inverted so it shows on white and on the black ticks alike.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with this colour turns white into 0x009100 and black into the colour itself.
    p.setPen(QColor(0xFF, 0x6E, 0xFF) /* colour value 0x00FF6EFF: R=0xFF G=0x6E B=0xFF */);
    p.setBrush(Qt::NoBrush);
    if (m_orientation == Horizontal)
        p.drawRect(QRect(QPoint(at.x() - 1, 2), QPoint(at.x() + 1, 18)));
    else
        p.drawRect(QRect(QPoint(2, at.y() - 1), QPoint(18, at.y() + 1)));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void CRulerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    // Asked at each paint, so after a scroll update() is enough; without a source the origin stays
    // as it was, at first 0,0.
    if (m_originSource)
        m_origin = m_originSource();
    p.setPen(Qt::black);

    QFont font(QStringLiteral("Arial"));
    const bool horizontal = m_orientation == Horizontal;
    font.setPixelSize(horizontal ? 11 : 9);
    p.setFont(font);

    const int origin = horizontal ? m_origin.x() : m_origin.y();
    const int length = horizontal ? width() : height();
    const std::vector<RulerTick> ticks = rulerTicks(m_zoom, origin, length);
    // Where labels would run into each other only every second (or fourth) one is written.
    int widest = 0;
    for (const RulerTick &t : ticks)
        if (t.labelled)
            widest = std::max(widest, p.fontMetrics().horizontalAdvance(QString::number(t.label)));
    const int stride = rulerLabelStride(m_zoom, widest);
    // With a stride above 1 the widest label sets the room: 30 pixels gives 32, while 10 still
    // gives 25.
    const int textWidth = stride == 1 ? 25 : std::max(25, widest + 2);
    for (const RulerTick &t : ticks) {
        const int pos = t.pixel;
        const bool written = t.labelled && rulerLabelShown(t.label, stride);
        if (horizontal) {
            if (t.labelled) {
                if (written)
                    p.drawText(QRect(pos + 5, 0, textWidth, 15), Qt::AlignLeft | Qt::AlignVCenter,
                               QString::number(t.label));
                p.drawLine(pos, 0, pos, 20);
            } else {
                p.drawLine(pos, 13, pos, 20);
            }
        } else {
            if (t.labelled) {
                // After the turn local x runs down and local y runs left, so the text box from -12
                // to 0 covers widget x 2 to 14. The tick needs widget coordinates, hence the
                // restore before it.
                p.save();
                p.translate(2, pos + 5); // text runs downwards, starting 5 pixels below the tick
                p.rotate(90);
                if (written)
                    p.drawText(QRect(0, -12, std::max(30, textWidth), 12), Qt::AlignLeft | Qt::AlignVCenter,
                               QString::number(t.label));
                p.restore();
                p.drawLine(0, pos, 20, pos);
            } else {
                p.drawLine(13, pos, 20, pos);
            }
        }
    }
    // Comes last, since the inversion needs the finished background and ticks beneath it.
    if (m_shownMark.x() != -1)
        drawMark(p, m_shownMark);
}
