/*
 * Lists the fill styles so that the row number is the style number, and paints a row as that
 * number beside a framed sample. The two sample colours are shared by the rows, so changing them
 * repaints the box and its list. Selecting a style from code sends no fillStyleChosen; only a
 * user's pick does.
 */
#include "properties/CGradientPatternCbo.h"

#include "elements/FillPainter.h"
#include "platform/CGraphics.h"

#include <QAbstractItemView>
#include <QPainter>

CGradientPatternCbo::CGradientPatternCbo(QWidget *parent) : OwnerDrawnCombo(parent)
{
    // Only the first entry carries a colon: that is how the list has always read.
    addItem(QStringLiteral("00:"));
    // Padded to two digits: style 7 reads "07". Rows must stay in style order, because the index
    // is reported as the style.
    for (int style = 1; style < kFillStyleCount; ++style)
        addItem(QStringLiteral("%1").arg(style, 2, 10, QLatin1Char('0')));
    setCurrentIndex(0);
    setMinimumContentsLength(8);
    connect(this, &QComboBox::activated, this, [this](int index) { Q_EMIT fillStyleChosen(index); });
}

void CGradientPatternCbo::setFillStyle(int style)
{
    setCurrentIndex(style >= 0 && style < kFillStyleCount ? style : -1);
}

void CGradientPatternCbo::setSampleColors(QRgb first, QRgb second)
{
    m_first = first;
    m_second = second;
    update();
    // The drop-down list is a widget of its own, which updating the combo box does not repaint.
    view()->viewport()->update();
}

void CGradientPatternCbo::paintContent(QPainter &p, const QRect &rect, int index) const
{
    p.setFont(entryFont());
    p.setPen(Qt::black);
    const int quarter = rect.width() / 4;
    p.drawText(QRect(rect.left(), rect.top(), quarter, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
               itemText(index));
    // In a rectangle 100 wide the number gets 25, and the sample runs from 27 to 98, leaving a
    // margin of 2.
    const QRectF sample(rect.left() + quarter + 2, rect.top() + 2, rect.width() - quarter - 4, rect.height() - 4);
    // Covers style 0 and also -1, when nothing is selected.
    if (index < 1) {
        p.drawText(sample, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("None"));
    } else {
        CGraphics g(p);
        paintFill(g, sample, index, m_first, m_second, FillFigure::rectangle(sample));
    }
    // The frame is drawn last so that the fill cannot cover it.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sample);
}
