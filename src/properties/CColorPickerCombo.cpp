/*
 * Fills a combo box with fixed colours and one last entry whose colour can change, and keeps the
 * current colour in m_color. The colours are stored as item data, and both the painting and
 * m_color read them through entryColor. Loading a colour and picking one both update m_color, but
 * colorChosen is sent only from onActivated, so a colour set by code is not reported as a user's
 * choice.
 */
#include "properties/CColorPickerCombo.h"

#include <QColorDialog>
#include <QPainter>

namespace {
struct NamedColor {
    const char *name;
    QRgb argb;
};
// The position here is also the row in the list: loadColor selects a match by its array index, and
// "More..." must come directly after the last one.
constexpr NamedColor kNamed[CColorPickerCombo::kNamedCount] = {
    {"White", 0xFFFFFFFF},  {"Black", 0xFF000000}, {"Grey", 0xFF7F7F7F}, {"Red", 0xFFFF0000},  {"Orange", 0xFFFF7F00},
    {"Yellow", 0xFFFFFF00}, {"Green", 0xFF00FF00}, {"Cyan", 0xFF00FFFF}, {"Blue", 0xFF0000FF}, {"Fuchsia", 0xFFFF00FF},
};

// One chooser shared by all the combos. It starts empty, which makes onActivated use the colour
// dialog.
CColorPickerCombo::Chooser &chooser()
{
    static CColorPickerCombo::Chooser c;
    return c;
}

std::optional<QRgb> dialogChooser(QWidget *parent)
{
    const QColor c = QColorDialog::getColor(Qt::black, parent);
    if (!c.isValid())
        return std::nullopt;
    return c.rgb();
}
} // namespace

void CColorPickerCombo::setChooser(Chooser c) { chooser() = std::move(c); }

CColorPickerCombo::CColorPickerCombo(QWidget *parent) : OwnerDrawnCombo(parent)
{
    for (const NamedColor &c : kNamed)
        addItem(QString::fromLatin1(c.name), QVariant::fromValue(uint(c.argb)));
    addItem(QStringLiteral("More..."), QVariant::fromValue(uint(kMoreStart)));
    // Set before the signal is connected, so m_color has to be filled by hand on the next line.
    setCurrentIndex(0);
    m_color = entryColor(0);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_color = entryColor(index);
    });
    connect(this, &QComboBox::activated, this, &CColorPickerCombo::onActivated);
}

// The alpha byte is forced on: 0x00FF0000 comes back as 0xFFFF0000. A row without data reads as
// opaque black.
QRgb CColorPickerCombo::entryColor(int index) const { return QRgb(itemData(index).toUInt()) | 0xFF000000u; }

void CColorPickerCombo::setEntryColor(int index, QRgb argb) { setItemData(index, QVariant::fromValue(uint(argb))); }

void CColorPickerCombo::loadColor(QRgb argb)
{
    for (int i = 0; i < kNamedCount; ++i) {
        // Alpha counts in this comparison: 0x00FFFFFF is not taken for White but goes to
        // "More...", where it reads back as 0xFFFFFFFF.
        if (kNamed[i].argb == argb) {
            setCurrentIndex(i);
            m_color = entryColor(i);
            return;
        }
    }
    setEntryColor(kMoreIndex, argb);
    setCurrentIndex(kMoreIndex);
    // If "More..." was already selected, setCurrentIndex sends no change signal, so m_color would
    // keep the old colour without this line.
    m_color = entryColor(kMoreIndex);
    update();
}

void CColorPickerCombo::onActivated(int index)
{
    if (index == kMoreIndex) {
        // The activated signal also comes when the selected row is picked again, so "More..." can
        // reopen the chooser. On Cancel the entry keeps its colour, and colorChosen is still sent
        // with it.
        const std::optional<QRgb> chosen = chooser() ? chooser()(this) : dialogChooser(this);
        if (chosen)
            setEntryColor(kMoreIndex, *chosen | 0xFF000000u);
    }
    m_color = entryColor(index);
    update();
    Q_EMIT colorChosen(m_color);
}

void CColorPickerCombo::paintContent(QPainter &p, const QRect &rect, int index) const
{
    const QRect swatch(rect.left() + 2, rect.top() + 2, rect.width() / 3, rect.height() - 4);
    const QColor fill =
        isEnabled() ? QColor::fromRgba(entryColor(index)) : palette().color(QPalette::Disabled, QPalette::Button);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(fill);
    p.drawRect(swatch);
    p.setFont(entryFont());
    p.setPen(isEnabled() ? Qt::black : palette().color(QPalette::Disabled, QPalette::Text));
    const QRect text(swatch.right() + 5, rect.top(), rect.right() - swatch.right() - 5, rect.height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, itemText(index));
}
