/*
 * Declares the page for straight lines, which works on two corners (left, top, right, bottom)
 * instead of a place and size. The accessors hand out the page's own controls, which stay owned by
 * the page's widget tree.
 */
#pragma once
// "Line": colour, width, dash style, direction, corners and lock of straight lines.
#include "properties/CPropPage.h"

#include <array>

class CColorPickerCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CPropLine : public CPropPage {
    Q_OBJECT
public:
    static inline const QString kSameValuesMessage =
        QStringLiteral("Please don't enter same values for Left, Top, Right and Bottom.");

    explicit CPropLine(QWidget *parent = nullptr);
    void readValues(ElementProperties &p) const override;

    CColorPickerCombo *lineColor() const { return m_color; }
    QSpinBox *lineWidth() const { return m_width; }
    QComboBox *lineStyle() const { return m_style; }
    // 0 Horizontal, 1 Vertical, 2 Diagonal Up, 3 Diagonal Down; the index is not range-checked.
    QRadioButton *direction(int d) const { return m_direction[size_t(d)]; }
    // 0 Left, 1 Top, 2 Right, 3 Bottom.
    QLineEdit *bound(int i) const { return m_bounds[size_t(i)]; }
    QCheckBox *lock() const { return m_lock; }
    QPushButton *apply() const { return m_apply; }

protected:
    void loadValues(const ElementProperties &p) override;

private:
    void boundCommitted(QLineEdit *edit);
    void followLock();

    CColorPickerCombo *m_color;
    QSpinBox *m_width;
    QComboBox *m_style;
    std::array<QRadioButton *, 4> m_direction{};
    std::array<QLineEdit *, 4> m_bounds{};
    QCheckBox *m_lock;
    QPushButton *m_apply;
    // The width as loaded, possibly outside the spin box's range; readValues returns it while the
    // box still shows its clamped form.
    int32_t m_loadedWidth = 1;
};
