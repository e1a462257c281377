#pragma once
// The fill-style list: the 43 fill styles, each drawn as a sample in the two colours of the
// element being edited, through the fill painter the elements themselves use.
#include "properties/OwnerDrawnCombo.h"

#include <QRgb>

class CGradientPatternCbo : public OwnerDrawnCombo {
    Q_OBJECT
public:
    explicit CGradientPatternCbo(QWidget *parent = nullptr);

    // Selects the style; a value outside 0..42 leaves the list without a selection.
    void setFillStyle(int style);
    // The selected style; -1 when nothing is selected.
    int fillStyle() const { return currentIndex(); }
    // The fill colour and the pattern colour the samples are drawn in.
    void setSampleColors(QRgb first, QRgb second);
    QRgb firstColor() const { return m_first; }
    QRgb secondColor() const { return m_second; }

Q_SIGNALS:
    void fillStyleChosen(int style);

protected:
    void paintContent(QPainter &p, const QRect &rect, int index) const override;

private:
    QRgb m_first = 0xFF000000;
    QRgb m_second = 0xFF000000;
};
