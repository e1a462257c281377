#pragma once
// The colour list of the property pages and the Options dialog: ten named colours and
// "More...", which opens the colour chooser and then holds the colour chosen there (or a
// loaded colour that matches none of the ten). Colours are ARGB, always opaque.
#include "properties/OwnerDrawnCombo.h"

#include <QRgb>
#include <functional>
#include <optional>

class CColorPickerCombo : public OwnerDrawnCombo {
    Q_OBJECT
public:
    static constexpr int kNamedCount = 10;
    static constexpr int kMoreIndex = 10;
    static constexpr QRgb kMoreStart = 0xFF6F6F6F;

    // The colour chooser "More..." opens: the chosen colour, or nothing on Cancel.
    using Chooser = std::function<std::optional<QRgb>(QWidget *parent)>;
    // Replaces the chooser (tests answer it); an empty function restores the colour dialog.
    static void setChooser(Chooser chooser);

    explicit CColorPickerCombo(QWidget *parent = nullptr);

    // Shows a colour: the named entry equal to it in all four bytes, else "More..." holding it.
    void loadColor(QRgb argb);
    // The colour of the selected entry, opaque.
    QRgb color() const { return m_color; }
    QRgb entryColor(int index) const;

Q_SIGNALS:
    // The user chose an entry (for "More...", after the chooser closed).
    void colorChosen(QRgb argb);

protected:
    void paintContent(QPainter &p, const QRect &rect, int index) const override;

private:
    void onActivated(int index);
    void setEntryColor(int index, QRgb argb);

    QRgb m_color = 0xFF000000;
};
