// The colour picker and the fill-style list: loading, choosing, "More...", and the samples.
#include "PropertySheetFixture.h"

#include "properties/CColorPickerCombo.h"
#include "properties/CGradientPatternCbo.h"
#include "properties/CPropShape.h"

#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>

namespace {
// Answers "More..." for one test.
struct ScopedChooser {
    // The chooser is static and so shared by every picker. The stored lambda captures this object
    // to count the calls, so the object must stay alive and in place for as long as the chooser is
    // set. An answer of nullopt stands for Cancel.
    explicit ScopedChooser(std::optional<QRgb> answer)
    {
        CColorPickerCombo::setChooser([this, answer](QWidget *) {
            ++asked;
            return answer;
        });
    }
    // Setting an empty chooser drops the lambda before the captured object is gone; otherwise a
    // later More... would call into a dead object.
    ~ScopedChooser() { CColorPickerCombo::setChooser({}); }
    int asked = 0;
};

// QComboBox emits activated only for a choice made by the user, so setCurrentIndex alone would not
// reach the picker's handler.
void choose(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}
} // namespace

TEST(ColorPicker, NamedColoursLoadOnAnExactMatchOnly)
{
    CColorPickerCombo picker;
    ASSERT_EQ(picker.count(), 11);
    EXPECT_EQ(picker.itemText(0), QStringLiteral("White"));
    EXPECT_EQ(picker.itemText(9), QStringLiteral("Fuchsia"));
    EXPECT_EQ(picker.itemText(10), QStringLiteral("More..."));
    EXPECT_EQ(picker.currentIndex(), 0);

    picker.loadColor(0xFF7F7F7F);
    EXPECT_EQ(picker.currentText(), QStringLiteral("Grey"));
    EXPECT_EQ(picker.color(), 0xFF7F7F7Fu);
    picker.loadColor(0xFFFF7F00);
    EXPECT_EQ(picker.currentText(), QStringLiteral("Orange"));
    // Each value is one step away from Grey, in blue, alpha or red. The match compares alpha too:
    // 0xFE7F7F7F goes to the More entry although that entry then holds 0xFF7F7F7F, the very value
    // of Grey, because alpha is forced to opaque when stored.
    for (QRgb near : {0xFF7F7F7Eu, 0xFE7F7F7Fu, 0xFF807F7Fu}) {
        picker.loadColor(near);
        EXPECT_EQ(picker.currentIndex(), CColorPickerCombo::kMoreIndex) << std::hex << near;
        EXPECT_EQ(picker.entryColor(CColorPickerCombo::kMoreIndex), near | 0xFF000000u);
    }
    picker.loadColor(0xFF123456);
    EXPECT_EQ(picker.color(), 0xFF123456u) << "read back as loaded";
}

TEST(ColorPicker, MoreOpensTheChooserAndCancelKeepsItsColour)
{
    CColorPickerCombo picker;
    QSignalSpy chosen(&picker, &CColorPickerCombo::colorChosen);
    {
        // Cancel still counts as a choice: colorChosen is emitted once, with the colour the More
        // entry already held, 0xFF6F6F6F in a fresh picker.
        ScopedChooser cancel(std::nullopt);
        choose(&picker, CColorPickerCombo::kMoreIndex);
        EXPECT_EQ(cancel.asked, 1);
    }
    ASSERT_EQ(chosen.size(), 1);
    // takeFirst also empties the spy, so each later at(0) reads the newest signal and not this
    // one.
    EXPECT_EQ(chosen.takeFirst().at(0).value<QRgb>(), 0xFF6F6F6Fu);
    {
        ScopedChooser ok(QRgb(0xFF204060));
        choose(&picker, CColorPickerCombo::kMoreIndex);
    }
    EXPECT_EQ(picker.color(), 0xFF204060u);
    EXPECT_EQ(chosen.takeFirst().at(0).value<QRgb>(), 0xFF204060u);
    // A named entry emits its own colour without asking the chooser, which is already reset here.
    choose(&picker, 3);
    EXPECT_EQ(chosen.takeFirst().at(0).value<QRgb>(), 0xFFFF0000u);
}

TEST(FillStyleList, FortyThreeEntriesAndNoSelectionOutsideThem)
{
    CGradientPatternCbo list;
    ASSERT_EQ(list.count(), 43);
    EXPECT_EQ(list.itemText(0), QStringLiteral("00:"));
    EXPECT_EQ(list.itemText(1), QStringLiteral("01"));
    EXPECT_EQ(list.itemText(42), QStringLiteral("42"));
    list.setFillStyle(28);
    EXPECT_EQ(list.fillStyle(), 28);
    // A style outside 0 to 42 clears the selection and is not moved to the nearest entry: 50 does
    // not become 42, nor -3 become 0.
    list.setFillStyle(50);
    EXPECT_EQ(list.fillStyle(), -1);
    list.setFillStyle(-3);
    EXPECT_EQ(list.fillStyle(), -1);
}

TEST(FillStyleList, SamplesArePaintedByTheFillPainterInTheTwoColours)
{
    CGradientPatternCbo list;
    list.setSampleColors(0xFFFF0000, 0xFF0000FF);
    QImage img(160, 24, QImage::Format_RGB32);
    // The image is wiped for each entry so that no pixel of an earlier sample counts for the next
    // one, and the painter ends with the lambda, before the pixels are read.
    auto entry = [&](int index) {
        img.fill(Qt::white);
        QPainter p(&img);
        list.paintEntry(p, img.rect(), index, false);
    };
    entry(1); // solid: the first colour
    EXPECT_EQ(QRgb(img.pixel(100, 12)), 0xFFFF0000u);
    entry(2); // a hatch: both colours in the sample
    bool red = false, blue = false;
    // The scan stays inside the sample, away from its edges, and needs just one pixel of each pure
    // colour, so it does not depend on the hatch's exact lines.
    for (int x = 50; x < 150; ++x)
        for (int y = 5; y < 19; ++y) {
            red |= QRgb(img.pixel(x, y)) == 0xFFFF0000u;
            blue |= QRgb(img.pixel(x, y)) == 0xFF0000FFu;
        }
    EXPECT_TRUE(red && blue);
    entry(0); // "None": no colour at all
    for (int x = 50; x < 150; ++x)
        EXPECT_NE(QRgb(img.pixel(x, 12)), 0xFFFF0000u);
}

// Style 50 has no entry, so the page shows no selection, and Apply writes that -1 back over the
// 50. Drawing must still fill the rectangle with its first colour.
TEST_F(PropertySheetFixture, AFillStyleOutsideTheListIsStoredAsNoneSelectedAndPaintsSolid)
{
    CElement *e = show(ElementKind::Rectangle);
    e->m_fillStyle = 50;
    e->m_fillColor = 0xFF00FF00;
    e->m_lineWidth = 0;
    sheet.reload();
    CPropShape *page = sheet.patternPage();
    EXPECT_EQ(page->fillPattern()->fillStyle(), -1);
    EXPECT_EQ(page->fillColor()->currentText(), QStringLiteral("Green"));
    EXPECT_EQ(page->fillPattern()->firstColor(), 0xFF00FF00u) << "samples in the element's colours";
    page->apply()->click();
    EXPECT_EQ(e->m_fillStyle, -1);

    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    e->Draw(&painter);
    painter.end();
    // The pixel is the centre of the fixture's default rectangle, from 20, 30 to 120, 90.
    EXPECT_EQ(QRgb(img.pixel(70, 60)), 0xFF00FF00u);
}
