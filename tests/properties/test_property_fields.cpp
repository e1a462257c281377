// What the number fields of the pages make of typed text: the text left in the field and
// the value stored in the element once Enter is pressed.
#include "PropertySheetFixture.h"

#include "properties/CFontPage.h"
#include "properties/CPropLine.h"
#include "properties/CPropShapeGeneral.h"
#include "properties/CPropText.h"
#include "properties/FieldRules.h"

#include <QComboBox>
#include <functional>

namespace {
// One line of input for a named field, with the two results checked apart: the text left in the
// field and the number read back from the element. A field can show a corrected value while the
// element still holds something else, so neither check stands in for the other.
struct FieldCase {
    const char *field;
    QString typed;
    QString shown;
    int stored;
};

// Types each case into the field that `edit` finds by name and reads the element back through
// `stored`. The cases share one element and nothing is reset between them, so each starts from
// what the one before left behind, and `e` must be the element the sheet is showing.
void runCases(PropertySheetFixture &f, CElement *e, const std::vector<FieldCase> &cases,
              const std::function<QLineEdit *(const char *)> &edit,
              const std::function<int(const CElement *, const char *)> &stored)
{
    for (const FieldCase &c : cases) {
        // Names the field and the typed text in a failure, since all the cases fail on the same
        // few lines.
        SCOPED_TRACE(QStringLiteral("%1 <- \"%2\"").arg(QLatin1String(c.field), c.typed).toStdString());
        PropertySheetFixture::type(edit(c.field), c.typed);
        EXPECT_EQ(edit(c.field)->text(), c.shown);
        EXPECT_EQ(stored(e, c.field), c.stored);
        // A value out of range is corrected silently. The recorded prompts are not cleared between
        // cases, so a single prompt fails this check for every later case as well.
        EXPECT_TRUE(f.messages.entries().empty());
    }
}

// Compares the characters, because == on two const char pointers would compare addresses.
bool is(const char *a, const char *b) { return QLatin1String(a) == QLatin1String(b); }

// The cases of a page with the place fields (left, top, width, height, rotation), each field
// against what it stores: the bounds and the angle.
template <class Page>
void runPlaceCases(PropertySheetFixture &f, CElement *e, const std::vector<FieldCase> &cases, Page *page)
{
    runCases(
        f, e, cases,
        [&](const char *field) {
            // Any name other than the four listed falls through to the rotation field. The reader
            // of stored values below uses the same order and the same fallback, so the two must be
            // changed together.
            return is(field, "left")     ? page->left()
                   : is(field, "top")    ? page->top()
                   : is(field, "width")  ? page->width()
                   : is(field, "height") ? page->height()
                                         : page->rotation();
        },
        [](const CElement *el, const char *field) {
            // Width and height come from the bounds, so a change of left or top that also altered
            // the size would show up in a later size case only if that case expected the old size.
            const DocRect b = el->GetBounds();
            return is(field, "left")     ? b.left
                   : is(field, "top")    ? b.top
                   : is(field, "width")  ? b.width()
                   : is(field, "height") ? b.height()
                                         : el->m_angle;
        });
}
} // namespace

TEST_F(PropertySheetFixture, GeneralPageFields)
{
    CElement *e = show(ElementKind::Rectangle);
    CPropShapeGeneral *page = sheet.generalPage();
    // Letters drop out, so "x7y" gives 7, and a lone "-" counts as 0. Positions from -100 to 2000
    // are kept and the values just outside become 0. Sizes 2 and 2000 are kept, while 1, 2500 and
    // -5 become 15. Rotation keeps the remainder of whole turns with its sign: 1000 - 720 = 280
    // and -370 + 360 = -10, but 360 itself stays 360.
    const std::vector<FieldCase> cases = {
        {"left", QStringLiteral("12a"), QStringLiteral("12"), 12},
        {"left", QStringLiteral("-"), QStringLiteral("0"), 0},
        {"left", QStringLiteral("-100"), QStringLiteral("-100"), -100},
        {"left", QStringLiteral("-101"), QStringLiteral("0"), 0},
        {"left", QStringLiteral("2001"), QStringLiteral("0"), 0},
        {"top", QStringLiteral("x7y"), QStringLiteral("7"), 7},
        {"top", QStringLiteral("2000"), QStringLiteral("2000"), 2000},
        {"width", QStringLiteral("2500"), QStringLiteral("15"), 15},
        {"width", QStringLiteral("1"), QStringLiteral("15"), 15},
        {"width", QStringLiteral("2000"), QStringLiteral("2000"), 2000},
        {"height", QStringLiteral("2"), QStringLiteral("2"), 2},
        {"height", QStringLiteral("-5"), QStringLiteral("15"), 15},
        {"rotation", QStringLiteral("400"), QStringLiteral("40"), 40},
        {"rotation", QStringLiteral("-370"), QStringLiteral("-10"), -10},
        {"rotation", QStringLiteral("360"), QStringLiteral("360"), 360},
        {"rotation", QStringLiteral("1000"), QStringLiteral("280"), 280},
        {"rotation", QStringLiteral("0"), QStringLiteral("0"), 0},
        {"rotation", QStringLiteral("-"), QStringLiteral("0"), 0},
    };
    runPlaceCases(*this, e, cases, page);
}

TEST_F(PropertySheetFixture, TextPageFields)
{
    CElement *e = show(ElementKind::Text);
    CPropText *page = sheet.textPage();
    // The place rules are those of the General page except for the fallback size, which is 25 here
    // and not 15. The rotation 725 loses two whole turns and leaves 5.
    const std::vector<FieldCase> cases = {
        {"left", QStringLiteral("12a"), QStringLiteral("12"), 12},
        {"top", QStringLiteral("3000"), QStringLiteral("0"), 0},
        {"width", QStringLiteral("1"), QStringLiteral("25"), 25},
        {"height", QStringLiteral("3000"), QStringLiteral("25"), 25},
        {"height", QStringLiteral("40"), QStringLiteral("40"), 40},
        {"rotation", QStringLiteral("725"), QStringLiteral("5"), 5},
    };
    runPlaceCases(*this, e, cases, page);
}

TEST_F(PropertySheetFixture, LinePageFields)
{
    CElement *e = show(ElementKind::Line, {20, 30}, {120, 90});
    CPropLine *page = sheet.linePage();
    // A refused corner becomes 2 here, not 0 as on the other pages; the 0 for "-" is a value in
    // range. The order matters: the last case needs the top already at 0 to be stored above it.
    const std::vector<FieldCase> cases = {
        {"left", QStringLiteral("2500"), QStringLiteral("2"), 2},
        {"top", QStringLiteral("-"), QStringLiteral("0"), 0},
        {"right", QStringLiteral("7q0"), QStringLiteral("70"), 70},
        {"bottom", QStringLiteral("-101"), QStringLiteral("2"), 2},
        {"bottom", QStringLiteral("-100"), QStringLiteral("-100"), -100}, // stored above the top: swapped
    };
    // Gives the place of a field in the page's bound() order: left, top, right, bottom.
    auto index = [](const char *f) { return is(f, "left") ? 0 : is(f, "top") ? 1 : is(f, "right") ? 2 : 3; };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.field);
        type(page->bound(index(c.field)), c.typed);
        // With the top at 0, a bottom of -100 turns the line's bounds over. They are stored
        // sorted, so the bottom field then shows the old top, 0, and not the -100 typed.
        EXPECT_EQ(page->bound(index(c.field))->text(),
                  is(c.field, "bottom") && c.stored == -100 ? QStringLiteral("0") : c.shown);
    }
    // Only the end state is compared with the element. Left went from 20 to 2, top from 30 to 0,
    // right from 120 to 70 and bottom from 90 to 2; the last case then made -100 the top and 0 the
    // bottom.
    EXPECT_EQ(e->GetBounds(), (DocRect{2, -100, 70, 0}));
}

TEST_F(PropertySheetFixture, FourEqualLineCornersAreRefused)
{
    CElement *e = show(ElementKind::Line, {100, 100}, {100, 200});
    CPropLine *page = sheet.linePage();
    // The line is vertical at x 100 with its top at 100, so a bottom of 100 would make all four
    // corners equal and leave a line without length.
    type(page->bound(3), QStringLiteral("100"));
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text,
              QStringLiteral("Please don't enter same values for Left, Top, Right and Bottom."));
    // The bottom is moved 5 past the refused 100, and the corrected value is stored as well as
    // shown.
    EXPECT_EQ(page->bound(3)->text(), QStringLiteral("105"));
    EXPECT_EQ(e->GetBounds(), (DocRect{100, 100, 100, 105}));
}

// The stored height is the size that prints, whatever the screen: 12 points are 12.
TEST_F(PropertySheetFixture, FontSizeIsLimitedAndStoredAsThePrintedSize)
{
    CElement *e = show(ElementKind::Text);
    CFontPage *page = sheet.fontPage();
    EXPECT_EQ(page->size()->lineEdit()->maxLength(), 32);
    struct Case {
        QString typed;
        QString shown;
        int height;
    };
    // A size that is too large does not stop at the upper limit: 120 becomes 48 although 100 is
    // accepted. One that is too small becomes 5.
    for (const Case &c :
         {Case{QStringLiteral("12"), QStringLiteral("12"), 12}, Case{QStringLiteral("120"), QStringLiteral("48"), 48},
          Case{QStringLiteral("1"), QStringLiteral("5"), 5}, Case{QStringLiteral("100"), QStringLiteral("100"), 100}}) {
        SCOPED_TRACE(c.typed.toStdString());
        type(page->size()->lineEdit(), c.typed);
        EXPECT_EQ(page->size()->currentText(), c.shown);
        EXPECT_EQ(e->m_font.height, c.height);
    }
}

TEST(FieldRules, LeadingNumberReadsLikeTheFieldsAlwaysHave)
{
    // Reading stops at the first character that cannot continue the number, so the "-3" is
    // ignored. In "--5" the second sign already ends it before any digit, which gives 0.
    EXPECT_EQ(FieldRules::leadingNumber(QStringLiteral("12-3")), 12);
    EXPECT_EQ(FieldRules::leadingNumber(QStringLiteral("--5")), 0);
    EXPECT_EQ(FieldRules::leadingNumber(QStringLiteral("abc")), 0);
    // The text has more digits than a 64-bit integer can hold. The result must stay above 2000,
    // the largest position, so that position() refuses it; a wrapped value could land in the range
    // and be stored.
    EXPECT_GT(FieldRules::leadingNumber(QStringLiteral("99999999999999999999999")), 2000) << "no wrap-around";
    EXPECT_EQ(FieldRules::position(QStringLiteral("99999999999999999999999")), QStringLiteral("0"));
}
