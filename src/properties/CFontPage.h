#pragma once
// "Font": face, style, size, strike-out, underline and colour of a text element's font,
// kept as the element's logical-font record. The stored height is the size in points that
// prints (texts draw their height as points), whatever the screen's resolution: 12 is 12.
#include "properties/CPropPage.h"

class CColorPickerCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class CFontPage : public CPropPage {
    Q_OBJECT
public:
    static const QStringList kSizes;
    static const QStringList kStyles;

    explicit CFontPage(QWidget *parent = nullptr);
    void readValues(ElementProperties &p) const override;

    // Every installed family, each name once, sorted.
    static QStringList installedFamilies();
    static QString styleName(const LogFont &f);

    const LogFont &currentFont() const { return m_font; }

    QComboBox *face() const { return m_face; }
    QComboBox *style() const { return m_style; }
    QComboBox *size() const { return m_size; }
    QCheckBox *strikeOut() const { return m_strikeOut; }
    QCheckBox *underline() const { return m_underline; }
    QLabel *sample() const { return m_sample; }
    CColorPickerCombo *color() const { return m_color; }
    QPushButton *apply() const { return m_apply; }

protected:
    void loadValues(const ElementProperties &p) override;

private:
    void fontChanged();
    void showSample();

    QComboBox *m_face;
    QComboBox *m_style;
    QComboBox *m_size;
    QCheckBox *m_strikeOut;
    QCheckBox *m_underline;
    QLabel *m_sample;
    CColorPickerCombo *m_color;
    QPushButton *m_apply;
    LogFont m_font;
};
