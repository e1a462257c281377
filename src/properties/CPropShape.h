#pragma once
// "Pattern": outline, fill and shadow of shapes, curves and pictures.
#include "properties/CPropPage.h"

class CColorPickerCombo;
class CGradientPatternCbo;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

class CPropShape : public CPropPage {
    Q_OBJECT
public:
    explicit CPropShape(QWidget *parent = nullptr);
    void readValues(ElementProperties &p) const override;

    CColorPickerCombo *borderColor() const { return m_borderColor; }
    QSpinBox *borderWidth() const { return m_borderWidth; }
    QComboBox *borderStyle() const { return m_borderStyle; }
    CColorPickerCombo *fillColor() const { return m_fillColor; }
    CGradientPatternCbo *fillPattern() const { return m_fillPattern; }
    CColorPickerCombo *patternColor() const { return m_patternColor; }
    QPushButton *editImageList() const { return m_editImageList; }
    QCheckBox *shadow() const { return m_shadow; }
    QCheckBox *transparent() const { return m_transparent; }
    QPushButton *apply() const { return m_apply; }

Q_SIGNALS:
    // "Edit Image List" of a linked picture.
    void editImageListRequested();

protected:
    void loadValues(const ElementProperties &p) override;

private:
    void updateEnabling();
    void updateSamples();

    CColorPickerCombo *m_borderColor;
    QSpinBox *m_borderWidth;
    QComboBox *m_borderStyle;
    CColorPickerCombo *m_fillColor;
    CGradientPatternCbo *m_fillPattern;
    CColorPickerCombo *m_patternColor;
    QPushButton *m_editImageList;
    QCheckBox *m_shadow;
    QCheckBox *m_transparent;
    QPushButton *m_apply;
    int16_t m_kind = ElementKind::Unknown;
    // A stored width outside the spin's range stays as it is until the user changes it.
    int32_t m_loadedWidth = 0;
};
