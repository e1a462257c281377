#pragma once
// A drop-down list whose entries the subclass draws itself, in the open list and in the
// closed box alike. The entries' texts stay the items' texts (for keyboard search and
// accessibility); only their look is the subclass's.
#include <QComboBox>

class QPainter;

class OwnerDrawnCombo : public QComboBox {
    Q_OBJECT
public:
    explicit OwnerDrawnCombo(QWidget *parent = nullptr);

    // Draws entry `index` into `rect`: the frame the pickers share (highlight colour when
    // selected, window colour otherwise), then the subclass's content.
    void paintEntry(QPainter &p, const QRect &rect, int index, bool selected) const;

protected:
    virtual void paintContent(QPainter &p, const QRect &rect, int index) const = 0;
    void paintEvent(QPaintEvent *event) override;
    // The font of the entries' texts: Arial 8 points.
    static QFont entryFont();
};
