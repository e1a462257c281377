/*
 * Paints a combo box's entries through one routine, paintEntry(), reached by two routes: the item
 * delegate calls it for rows of the open list, and paintEvent() calls it for the closed box. It
 * lays down the background and frame, then leaves the rest to the subclass's paintContent().
 */
#include "properties/OwnerDrawnCombo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {
class EntryDelegate : public QStyledItemDelegate {
public:
    explicit EntryDelegate(OwnerDrawnCombo *combo) : QStyledItemDelegate(combo), m_combo(combo) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The subclass may change pen, brush or font, so the painter is put back before the next
        // row is drawn.
        painter->save();
        m_combo->paintEntry(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
        painter->restore();
    }

private:
    OwnerDrawnCombo *m_combo;
};
} // namespace

// The combo is the delegate's parent and destroys it, so the delegate's pointer back stays valid.
OwnerDrawnCombo::OwnerDrawnCombo(QWidget *parent) : QComboBox(parent) { setItemDelegate(new EntryDelegate(this)); }

QFont OwnerDrawnCombo::entryFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    return f;
}

void OwnerDrawnCombo::paintEntry(QPainter &p, const QRect &rect, int index, bool selected) const
{
    p.fillRect(rect, palette().color(QPalette::Base));
    const QColor frame = selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Base);
    p.setPen(QPen(frame, 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a pixel beyond the rectangle's width and height; for a 100 by 20 entry
    // the frame covers columns 1 to 98, one pixel inside each edge.
    p.drawRect(rect.adjusted(1, 1, -2, -2));
    // The index is -1 when nothing is chosen; the box then shows just background and frame.
    if (index >= 0 && index < count())
        paintContent(p, rect, index);
}

void OwnerDrawnCombo::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.save();
    // Keeps the subclass's drawing off the arrow button and the border.
    painter.setClipRect(field);
    paintEntry(painter, field, currentIndex(), hasFocus());
    painter.restore();
}
