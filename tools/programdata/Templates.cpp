// The templates: three or more per publication kind, each at the size of a common stock.
#include "Designs.h"

#include "document/PublicationKind.h"
#include "elements/ElementTypes.h"

#include <QDir>

namespace ProgramData {

namespace K = ElementKind;

namespace {
// rgb() sets the alpha byte, so each colour here is opaque: 0x1F3A68 becomes 0xFF1F3A68. A new
// colour should go through it as well, or its alpha stays 0.
constexpr uint32_t kNavy = rgb(0x1F3A68);
constexpr uint32_t kSky = rgb(0x4FA3E0);
constexpr uint32_t kRed = rgb(0xC8102E);
constexpr uint32_t kGreen = rgb(0x2E8B57);
constexpr uint32_t kTeal = rgb(0x008C82);
constexpr uint32_t kGold = rgb(0xF2B705);
constexpr uint32_t kGrey = rgb(0x606060);
constexpr uint32_t kWhite = rgb(0xFFFFFF);
constexpr uint32_t kBlack = rgb(0x000000);
// The two gradient values are passed as the fill style of shape(), in the place where a plain fill
// passes 1. A call that uses them also has to give the pattern colour, otherwise the gradient runs
// into shape()'s default white.
constexpr int kGradientAcross = 25; // fill colour on the left into the pattern colour on the right
constexpr int kGradientDown = 28;

// Only the four settings used most are parameters. Vertical alignment stays at top, the face stays
// Arial and italic stays off; a caller wanting italic changes the returned copy, as
// conferenceBadge() does with its company line.
TextStyle style(int points, bool bold = false, int hAlign = 0, uint32_t colour = kBlack)
{
    TextStyle s;
    s.points = points;
    s.bold = bold;
    s.hAlign = hAlign;
    s.colour = colour;
    return s;
}

// Centred unless told otherwise, while style() defaults to left: serif(28, true) gives a centred
// heading. To pass a colour, the alignment has to be given first.
TextStyle serif(int points, bool bold = false, int hAlign = 1, uint32_t colour = kBlack)
{
    TextStyle s = style(points, bold, hAlign, colour);
    s.face = QStringLiteral("Times New Roman");
    return s;
}

// Height of one line of text of this size, document units.
int lineHeight(int points) { return points * 100 / 72 * 5 / 4; }

// Lines of text, one element each, from the top left.
void lines(Design &d, QPoint at, int width, const QStringList &texts, const TextStyle &s)
{
    // Each box starts exactly where the last one ended, so the block is as high as the number of
    // texts times lineHeight(). At 7 points that is 700 / 72 = 9, then 9 * 5 / 4 = 11 units a
    // line, with each division rounding down. An empty list adds nothing.
    int y = at.y();
    for (const QString &t : texts) {
        d.text(QRect(at.x(), y, width, lineHeight(s.points)), t, s);
        y += lineHeight(s.points);
    }
}

// The three merged lines of an address: name, street, town.
void mergedAddress(Design &d, QPoint at, int width, int points, bool boldName = true)
{
    // A position in this array is also the data column index given to mergedText(), so the order
    // has to match the columns of the linked list. The sample address list starts with Name,
    // Address and City for this reason; swapping two entries would print the wrong column.
    const QString names[] = {QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("City")};
    // Rows are stacked by lineHeight(). At 11 points a row is 18 units, so a block starting at y
    // 12 has rows at 12, 30 and 48 and ends at 66. Only the first row can be bold.
    for (int i = 0; i < 3; ++i)
        d.mergedText(QRect(at.x(), at.y() + i * lineHeight(points), width, lineHeight(points)), i, names[i],
                     style(points, boldName && i == 0));
}

void stampBox(Design &d, QRect r)
{
    // Fill style 0 leaves the box unfilled, so the white passed before it is not seen. shape() has
    // no dash argument, which is why the dash style is set on the element it returns.
    d.shape(K::Rectangle, r, kWhite, 0, kGrey, 1)->m_dashStyle = 1;
    // The text is aligned to the top of its box, so the box is moved down to bring three lines
    // near the middle. Three 6 point lines take about 30 units; starting 16 above the centre puts
    // them at 29 to 59 in a box 90 high.
    d.text(r.adjusted(6, r.height() / 2 - 16, -6, 0), QStringLiteral("PLACE\nSTAMP\nHERE"), style(6, false, 1, kGrey));
}

// The address side of a postcard: message on the left, stamp and address lines on the right.
void postcardBack(Design &d)
{
    // The side is a state of the design and applies to each element added after this call,
    // including those stampBox() adds.
    d.onSide(2);
    d.text(QRect(0, 15, 600, 30), QStringLiteral("POST CARD"), style(12, true, 1, kGrey));
    d.line(QPoint(300, 60), QPoint(300, 370), kGrey, 1);
    d.text(QRect(25, 70, 255, 280), QStringLiteral("Write your message here..."), style(11, false, 0, kGrey));
    // The box ends at x 575, where the address rules below end too, and its bottom at 115 stays
    // clear of the first rule at 200.
    stampBox(d, QRect(500, 25, 75, 90));
    for (int i = 0; i < 4; ++i)
        d.line(QPoint(320, 200 + i * 40), QPoint(575, 200 + i * 40), kGrey);
    // Back to side 1, so that a caller adding more after this call draws on the front again. Code
    // that wants the back later must select it itself, as the summer postcard sample does.
    d.onSide(1);
}
} // namespace

// --- labels -----------------------------------------------------------------------------

Design addressLabel()
{
    Design d(0, 262, 100);
    // The rows run from x 14 to 250 on a label 262 wide, leaving 12 units at the right.
    mergedAddress(d, QPoint(14, 12), 236, 11);
    return d;
}

Design narrowAddressLabel()
{
    Design d(0, 262, 100);
    // The rows end at x 180 instead of 250. The QR code sample puts its code at x 186 to 256, so
    // widening these rows past 186 would run them under it.
    mergedAddress(d, QPoint(14, 12), 166, 11);
    return d;
}

Design returnAddressLabel()
{
    Design d(0, 175, 50);
    d.shape(K::ShapeSun, QRect(12, 13, 24, 24), kGold, 1, rgb(0xC08000));
    // Three 7 point lines of 11 units fill y 4 to 37 of the 50 available. The text starts at x 50,
    // past the sun, which ends at 36.
    lines(d, QPoint(50, 4), 122,
          {QStringLiteral("Jane Sample"), QStringLiteral("123 Any Street"), QStringLiteral("Springfield, ST 12345")},
          style(7));
    return d;
}

Design shippingLabel()
{
    Design d(0, 400, 333);
    // The band is added before its heading so that the white text lies over it. The other designs
    // with text on a coloured ground keep the same order.
    d.shape(K::Rectangle, QRect(0, 0, 400, 44), kNavy, 1, kNavy);
    d.text(QRect(0, 6, 400, 34), QStringLiteral("SHIPPING LABEL"), style(18, true, 1, kWhite));
    d.text(QRect(15, 55, 200, 16), QStringLiteral("FROM:"), style(8, true, 0, kGrey));
    // This block ends at x 255, and the space to its right is left empty. The shipping sample
    // places a QR code there, at x 305 to 385 and y 50 to 130, just down to the rule below.
    lines(d, QPoint(15, 70), 240,
          {QStringLiteral("Example Company"), QStringLiteral("1 Warehouse Road"),
           QStringLiteral("Springfield, ST 12345")},
          style(8));
    d.line(QPoint(10, 130), QPoint(390, 130), kBlack, 1);
    d.text(QRect(15, 140, 200, 20), QStringLiteral("SHIP TO:"), style(10, true));
    // At 14 points a row is 23 units, so the address covers y 165 to 234 and stays above the boxes
    // that start at 270.
    mergedAddress(d, QPoint(45, 165), 340, 14);
    // Between this box, which ends at x 165, and the arrow, which starts at 300, a gap is kept.
    // The shipping sample fits its Code 128 barcode into it at x 172 to 294.
    d.shape(K::Rectangle, QRect(15, 270, 150, 48), kWhite, 0, kBlack, 2);
    d.text(QRect(15, 282, 150, 30), QStringLiteral("PRIORITY"), style(14, true, 1));
    d.shape(K::ShapeArrowR, QRect(300, 270, 85, 48), kSky, 1, kNavy);
    return d;
}

// --- name badges ------------------------------------------------------------------------

Design helloBadge()
{
    Design d(1, 338, 233);
    d.shape(K::Rectangle, QRect(0, 0, 338, 82), kRed, 1, kRed);
    d.text(QRect(0, 4, 338, 44), QStringLiteral("HELLO"), style(28, true, 1, kWhite));
    d.text(QRect(0, 48, 338, 30), QStringLiteral("my name is"), style(14, false, 1, kWhite));
    d.text(QRect(10, 112, 318, 60), QStringLiteral("Your Name"), style(28, true, 1));
    // The lower band starts at 213 and is 20 high, so it ends on the page edge at 233.
    d.shape(K::Rectangle, QRect(0, 213, 338, 20), kRed, 1, kRed);
    return d;
}

Design conferenceBadge()
{
    Design d(1, 338, 233);
    // The line width of 0 is given only because the pattern colour comes after it in the argument
    // list. Navy is the fill colour and sky the colour it runs into.
    d.shape(K::Rectangle, QRect(0, 0, 338, 58), kNavy, kGradientAcross, kNavy, 0, kSky);
    d.text(QRect(0, 16, 338, 26), QStringLiteral("ANNUAL CONFERENCE 2026"), style(13, true, 1, kWhite));
    d.text(QRect(0, 80, 338, 44), QStringLiteral("Jane Sample"), style(24, true, 1, kNavy));
    d.text(QRect(0, 128, 338, 24), QStringLiteral("Product Manager"), style(12, false, 1));
    TextStyle company = style(12, false, 1, kGrey);
    company.italic = true;
    d.text(QRect(0, 152, 338, 24), QStringLiteral("Example Company"), company);
    d.line(QPoint(30, 195), QPoint(308, 195), kSky, 2);
    d.text(QRect(0, 200, 338, 24), QStringLiteral("SPEAKER"), style(10, true, 1, kSky));
    return d;
}

Design visitorBadge()
{
    Design d(1, 338, 233);
    d.shape(K::RectRound, QRect(6, 6, 326, 221), kWhite, 0, kGreen, 3);
    d.text(QRect(0, 18, 338, 54), QStringLiteral("VISITOR"), style(32, true, 1, kGreen));
    const QString labels[] = {QStringLiteral("Name:"), QStringLiteral("Host:"), QStringLiteral("Date:")};
    for (int i = 0; i < 3; ++i) {
        // Label and rule share a step of 40. The labels start at y 95, 135 and 175 with their
        // rules 20 lower, and each rule begins at x 85, where the label's box ends.
        d.text(QRect(25, 95 + i * 40, 60, 24), labels[i], style(11, true));
        d.line(QPoint(85, 115 + i * 40), QPoint(310, 115 + i * 40), kGrey);
    }
    return d;
}

// --- envelopes --------------------------------------------------------------------------

Design businessEnvelope()
{
    Design d(2, 950, 413);
    lines(d, QPoint(35, 30), 330,
          {QStringLiteral("Example Company"), QStringLiteral("1 Commerce Street"),
           QStringLiteral("Springfield, ST 12345")},
          style(10));
    stampBox(d, QRect(830, 25, 90, 105));
    // The address block starts at x 420, right of the sender lines, which end at 365, and its
    // three 22 unit rows end at y 276. All three envelopes use this same position.
    mergedAddress(d, QPoint(420, 210), 480, 13);
    return d;
}

Design logoEnvelope()
{
    Design d(2, 950, 413);
    d.shape(K::Circle, QRect(30, 25, 75, 75), kTeal, 1, kTeal);
    // The star is inset by 15 on each side of the circle, so the two share a centre. Moving or
    // resizing one means changing the other.
    d.shape(K::ShapeStar, QRect(45, 40, 45, 45), kWhite, 1, kWhite);
    d.text(QRect(115, 30, 380, 28), QStringLiteral("Northstar Studio"), style(15, true, 0, kTeal));
    lines(d, QPoint(115, 58), 380, {QStringLiteral("42 Harbour View"), QStringLiteral("Port Town, ST 54321")},
          style(9, false, 0, kGrey));
    d.line(QPoint(30, 115), QPoint(380, 115), kTeal, 1);
    stampBox(d, QRect(830, 25, 90, 105));
    mergedAddress(d, QPoint(420, 210), 480, 13);
    return d;
}

Design airmailEnvelope()
{
    Design d(2, 950, 413);
    // Twenty-four stripes of 40 units start at -5 and end at 955, so the row runs 5 units past
    // both edges of the 950 wide page and leaves no gap. Even stripes are red and odd ones navy.
    // The lower row starts at 397 to end on the page height of 413.
    for (int i = 0; i < 24; ++i) {
        const uint32_t colour = i % 2 ? kNavy : kRed;
        d.shape(K::ShapeParallelo, QRect(i * 40 - 5, 0, 40, 16), colour, 1, colour);
        d.shape(K::ShapeParallelo, QRect(i * 40 - 5, 397, 40, 16), colour, 1, colour);
    }
    TextStyle mark = style(12, true, 0, kNavy);
    mark.italic = true;
    d.text(QRect(35, 32, 400, 24), QStringLiteral("PAR AVION - AIR MAIL"), mark);
    lines(d, QPoint(35, 62), 330,
          {QStringLiteral("Jane Sample"), QStringLiteral("123 Any Street"), QStringLiteral("Springfield, ST 12345")},
          style(9));
    stampBox(d, QRect(830, 30, 90, 105));
    mergedAddress(d, QPoint(420, 210), 480, 13);
    return d;
}

// --- postcards --------------------------------------------------------------------------

Design greetingsPostcard()
{
    Design d(3, 600, 400);
    // Covers the whole front, so it has to be the first element. Line width -1 keeps an outline
    // from framing the gradient.
    d.shape(K::Rectangle, QRect(0, 0, 600, 400), kSky, kGradientDown, kSky, -1, rgb(0xE6F3FF));
    d.shape(K::ShapeSun, QRect(455, 30, 110, 110), kGold, 1, rgb(0xE08A00));
    d.shape(K::Rectangle, QRect(0, 320, 600, 80), rgb(0x2A7FBF), 1, rgb(0x2A7FBF));
    TextStyle from = style(24, false, 0, kWhite);
    from.italic = true;
    d.text(QRect(40, 150, 400, 40), QStringLiteral("Greetings from"), from);
    d.text(QRect(40, 190, 540, 90), QStringLiteral("SUNNY BAY"), style(54, true, 0, kWhite));
    // Called once the front is finished; it fills side 2 and leaves side 1 selected.
    postcardBack(d);
    return d;
}

Design announcementPostcard()
{
    Design d(3, 600, 400);
    d.shape(K::ShapeExplosion, QRect(380, 20, 200, 170), kGold, 1, rgb(0xE08A00));
    // The text box has the same centre as the burst, x 480 and y 105, which keeps the word in the
    // middle of it.
    d.text(QRect(400, 85, 160, 40), QStringLiteral("NEW!"), style(22, true, 1, kRed));
    d.text(QRect(40, 60, 360, 70), QStringLiteral("We're Moving!"), style(34, true, 0, kNavy));
    lines(d, QPoint(40, 200), 520,
          {QStringLiteral("From 1 June our new address is:"), QStringLiteral("42 Harbour View, Port Town")},
          style(16, false, 0, kGrey));
    d.shape(K::Rectangle, QRect(0, 370, 600, 30), kNavy, 1, kNavy);
    postcardBack(d);
    return d;
}

Design holidayPostcard()
{
    Design d(3, 600, 400);
    d.shape(K::Rectangle, QRect(0, 0, 600, 400), rgb(0x0B1D48), kGradientDown, rgb(0x0B1D48), -1, rgb(0x3B5BA0));
    d.shape(K::ShapeMoon, QRect(470, 30, 80, 100), rgb(0xFFF4C0), 1, rgb(0xFFF4C0));
    // Each entry is x, y, width and height. The sizes differ from star to star, and the positions
    // stay left of the moon at x 470 and above the greeting at y 220.
    const QRect stars[] = {
        {60, 40, 22, 22}, {150, 90, 14, 14}, {260, 35, 18, 18}, {380, 110, 12, 12}, {90, 150, 16, 16}};
    for (const QRect &r : stars)
        d.shape(K::ShapeStar, r, rgb(0xFFF4C0), 1, rgb(0xFFF4C0));
    d.text(QRect(0, 220, 600, 70), QStringLiteral("Season's Greetings"), serif(36, true, 1, kWhite));
    d.text(QRect(0, 300, 600, 30), QStringLiteral("Warm wishes for the holidays and the new year"),
           serif(14, false, 1, rgb(0xDDE6FF)));
    postcardBack(d);
    return d;
}

// --- letterheads ------------------------------------------------------------------------

Design businessLetterhead()
{
    Design d(4, 850, 1100);
    d.shape(K::Rectangle, QRect(0, 0, 850, 130), kNavy, 1, kNavy);
    d.text(QRect(60, 32, 450, 50), QStringLiteral("Example Company"), style(28, true, 0, kWhite));
    d.text(QRect(60, 82, 450, 24), QStringLiteral("Quality since 1990"), style(11, false, 0, rgb(0xBFD4F2)));
    // Alignment 2 sets these lines against x 790, the right end of the rule near the foot of the
    // page. Four 9 point lines of 15 units end at y 90, inside the band of 130.
    lines(d, QPoint(520, 30), 270,
          {QStringLiteral("1 Commerce Street"), QStringLiteral("Springfield, ST 12345"),
           QStringLiteral("(555) 010-0100"), QStringLiteral("info@example.com")},
          style(9, false, 2, kWhite));
    d.line(QPoint(60, 1040), QPoint(790, 1040), kNavy, 1);
    d.text(QRect(0, 1048, 850, 20), QStringLiteral("www.example.com"), style(8, false, 1, kGrey));
    return d;
}

Design classicLetterhead()
{
    Design d(4, 850, 1100);
    d.text(QRect(0, 60, 850, 50), QStringLiteral("Jane Sample"), serif(28, true));
    d.text(QRect(0, 112, 850, 22), QStringLiteral("123 Any Street  |  Springfield, ST 12345  |  (555) 010-0199"),
           serif(10, false, 1, kGrey));
    d.line(QPoint(100, 145), QPoint(750, 145), kBlack, 1);
    // Width 0 still draws a line, as it is the default of line(); with the wider rule 5 units
    // above it makes a double rule.
    d.line(QPoint(100, 150), QPoint(750, 150), kBlack, 0);
    return d;
}

Design modernLetterhead()
{
    Design d(4, 850, 1100);
    d.shape(K::Rectangle, QRect(0, 0, 50, 1100), kTeal, kGradientDown, kTeal, -1, rgb(0x7FD1C9));
    d.shape(K::Circle, QRect(90, 55, 70, 70), kTeal, 1, kTeal);
    // The initials' box has the circle's x and width, so centred text falls in the middle of the
    // circle.
    d.text(QRect(90, 70, 70, 40), QStringLiteral("NS"), style(18, true, 1, kWhite));
    d.text(QRect(175, 58, 400, 40), QStringLiteral("Northstar Studio"), style(24, true, 0, kTeal));
    d.text(QRect(175, 98, 400, 22), QStringLiteral("Design and print"), style(11, false, 0, kGrey));
    lines(
        d, QPoint(520, 58), 270,
        {QStringLiteral("42 Harbour View"), QStringLiteral("Port Town, ST 54321"), QStringLiteral("hello@example.org")},
        style(9, false, 2, kGrey));
    d.line(QPoint(90, 150), QPoint(790, 150), kTeal, 1);
    return d;
}

// --- flyers -----------------------------------------------------------------------------

Design eventFlyer()
{
    Design d(5, 850, 1100);
    d.shape(K::Rectangle, QRect(0, 0, 850, 330), rgb(0xFF8C42), kGradientDown, rgb(0xFF8C42), -1, rgb(0xFFD166));
    d.shape(K::ShapeSun, QRect(620, 40, 180, 180), kGold, 1, rgb(0xE08A00));
    d.text(QRect(50, 70, 600, 100), QStringLiteral("SUMMER"), style(64, true, 0, kWhite));
    d.text(QRect(50, 170, 600, 100), QStringLiteral("FESTIVAL"), style(64, true, 0, kWhite));
    // The burst runs from y 280 to 540 and so crosses the lower edge of the gradient at 330. It is
    // added after the gradient to lie over it. The text box below shares its centre, x 660 and y
    // 410.
    d.shape(K::ShapeExplosion, QRect(500, 280, 320, 260), kRed, 1, rgb(0x8B0000));
    d.text(QRect(560, 365, 200, 90), QStringLiteral("FREE\nENTRY"), style(22, true, 1, kWhite));
    // At 26 points a line is 45 units, so the three lines end at y 695, ahead of the paragraph at
    // 760. A fourth would end at 740 and still fit.
    lines(d, QPoint(60, 560), 730,
          {QStringLiteral("Saturday, 18 July"), QStringLiteral("12 noon until late"),
           QStringLiteral("Riverside Park, Springfield")},
          style(26, true, 0, kNavy));
    d.text(QRect(60, 760, 730, 160),
           QStringLiteral("Live music, food stalls, games for children and fireworks at ten. Bring your friends!"),
           style(18, false, 0, kGrey));
    d.shape(K::Rectangle, QRect(0, 1040, 850, 60), kNavy, 1, kNavy);
    d.text(QRect(0, 1052, 850, 36), QStringLiteral("www.example.com/festival"), style(16, false, 1, kWhite));
    return d;
}

Design saleFlyer()
{
    Design d(5, 850, 1100);
    d.shape(K::Rectangle, QRect(30, 30, 790, 1040), kWhite, 0, kRed, 6);
    d.text(QRect(0, 80, 850, 150), QStringLiteral("BIG SALE"), style(96, true, 1, kRed));
    d.text(QRect(0, 250, 850, 80), QStringLiteral("UP TO 50% OFF"), style(44, true, 1));
    for (int i = 0; i < 5; ++i)
        d.shape(K::ShapeStar, QRect(135 + i * 120, 360, 60, 60), kGold, 1, rgb(0xE08A00));
    lines(d, QPoint(100, 470), 650,
          {QStringLiteral("Everything must go!"), QStringLiteral("This weekend only"),
           QStringLiteral("Example Store, 1 Market Square")},
          style(24, false, 1, kGrey));
    // The element is kept so that its dash style can be set, as in stampBox(). The text box is
    // inset by 20 at each side, and its line break stays within a single element.
    CElement *coupon = d.shape(K::Rectangle, QRect(150, 800, 550, 180), rgb(0xFFF6D6), 1, kBlack, 1);
    coupon->m_dashStyle = 1;
    d.text(QRect(170, 835, 510, 120), QStringLiteral("Bring this flyer for\nan extra 10% off"),
           style(24, true, 1, kRed));
    return d;
}

Design lostPetFlyer()
{
    Design d(5, 850, 1100);
    d.text(QRect(0, 50, 850, 120), QStringLiteral("LOST DOG"), style(72, true, 1, kRed));
    d.shape(K::Rectangle, QRect(175, 190, 500, 360), rgb(0xEEEEEE), 1, kGrey, 1);
    d.text(QRect(175, 350, 500, 40), QStringLiteral("(photo)"), style(16, false, 1, kGrey));
    lines(d, QPoint(80, 580), 690,
          {QStringLiteral("Name: Biscuit"), QStringLiteral("Small, brown, friendly"),
           QStringLiteral("Last seen near Riverside Park")},
          style(24, false, 1));
    d.text(QRect(80, 770, 690, 40), QStringLiteral("Please call (555) 010-0142"), style(24, true, 1));
    for (int i = 0; i < 9; ++i) {
        // Nine tabs of 89 units run from x 25 to 826, in line with the dashed rule from 25 to 825
        // added after the loop. A different number of tabs needs a different step to keep that
        // width.
        const int x = 25 + i * 89;
        // A cut line goes only between two tabs, so nine tabs get eight lines and none at the left
        // end.
        if (i > 0)
            d.line(QPoint(x, 860), QPoint(x, 1080), kGrey, 0, 1);
        // The box is 70 wide inside a tab of 89, which leaves about 10 units on either side for
        // cutting. Vertical text is not part of TextStyle, so it is set on the returned element.
        CElement *tab = d.text(QRect(x + 10, 870, 70, 200), QStringLiteral("Biscuit (555) 010-0142"), style(11));
        tab->m_verticalText = 1;
    }
    d.line(QPoint(25, 860), QPoint(825, 860), kGrey, 0, 1);
    return d;
}

// --- signs ------------------------------------------------------------------------------

Design openSign()
{
    Design d(6, 1100, 850);
    d.shape(K::RectRound, QRect(40, 40, 1020, 770), kWhite, 0, kGreen, 12);
    d.text(QRect(0, 170, 1100, 230), QStringLiteral("OPEN"), style(160, true, 1, kGreen));
    d.text(QRect(0, 450, 1100, 80), QStringLiteral("Come in, we're open!"), style(40, false, 1));
    d.text(QRect(0, 580, 1100, 60), QStringLiteral("Monday - Saturday  9:00 - 18:00"), style(28, false, 1, kGrey));
    return d;
}

Design yardSaleSign()
{
    Design d(6, 1100, 850);
    d.shape(K::Rectangle, QRect(0, 0, 1100, 850), rgb(0xFFE066), 1, rgb(0xFFE066));
    d.text(QRect(0, 80, 1100, 200), QStringLiteral("YARD SALE"), style(120, true, 1));
    d.shape(K::ShapeArrowR, QRect(250, 330, 600, 220), kRed, 1, rgb(0x8B0000), 2);
    d.text(QRect(0, 600, 1100, 70), QStringLiteral("Saturday 8am - 2pm"), style(44, true, 1));
    d.text(QRect(0, 690, 1100, 60), QStringLiteral("12 Oak Lane"), style(36, false, 1));
    return d;
}

Design cautionSign()
{
    Design d(6, 1100, 850);
    // The triangle is centred on x 550, half the page width, and the exclamation mark's box has
    // the same x and width. That box starts 100 units below the tip, where the triangle is wide
    // enough to hold the mark.
    d.shape(K::Triangle, QRect(375, 50, 350, 310), kGold, 1, kBlack, 8);
    d.text(QRect(375, 150, 350, 200), QStringLiteral("!"), style(130, true, 1));
    d.text(QRect(0, 400, 1100, 160), QStringLiteral("CAUTION"), style(100, true, 1));
    d.text(QRect(0, 600, 1100, 100), QStringLiteral("Wet Floor"), style(60, false, 1));
    return d;
}

const std::vector<NamedDesign> &templatesOfKind(int kind)
{
    // The index is the publication kind, the same number each builder passes to Design, so a
    // builder listed in the wrong row would be saved with another kind's extension. The table
    // holds functions and is filled on the first call; no design is drawn until build is called.
    // narrowAddressLabel() is not listed, so it is not written as a template.
    static const std::vector<NamedDesign> kinds[7] = {
        {{QStringLiteral("Address Label"), addressLabel},
         {QStringLiteral("Return Address"), returnAddressLabel},
         {QStringLiteral("Shipping Label"), shippingLabel}},
        {{QStringLiteral("Hello My Name Is"), helloBadge},
         {QStringLiteral("Conference Badge"), conferenceBadge},
         {QStringLiteral("Visitor Badge"), visitorBadge}},
        {{QStringLiteral("Business Envelope"), businessEnvelope},
         {QStringLiteral("Envelope with Logo"), logoEnvelope},
         {QStringLiteral("Airmail Envelope"), airmailEnvelope}},
        {{QStringLiteral("Greetings Postcard"), greetingsPostcard},
         {QStringLiteral("Announcement Postcard"), announcementPostcard},
         {QStringLiteral("Holiday Postcard"), holidayPostcard}},
        {{QStringLiteral("Business Letterhead"), businessLetterhead},
         {QStringLiteral("Classic Letterhead"), classicLetterhead},
         {QStringLiteral("Modern Letterhead"), modernLetterhead}},
        {{QStringLiteral("Event Flyer"), eventFlyer},
         {QStringLiteral("Sale Flyer"), saleFlyer},
         {QStringLiteral("Lost Pet Flyer"), lostPetFlyer}},
        {{QStringLiteral("Open Sign"), openSign},
         {QStringLiteral("Yard Sale Sign"), yardSaleSign},
         {QStringLiteral("Caution Sign"), cautionSign}},
    };
    // Returned for a kind outside 0 to 6. Being static, it can be handed out by reference, as the
    // table rows are, and a caller can loop over it without a check.
    static const std::vector<NamedDesign> none;
    return kind >= 0 && kind < 7 ? kinds[kind] : none;
}

bool writeTemplates(const QString &folder)
{
    // The result is not looked at here: if the folder could not be made, the saves below fail and
    // make the function return false.
    QDir().mkpath(folder);
    bool ok = true;
    for (int kind = 0; kind < 7; ++kind)
        for (const NamedDesign &t : templatesOfKind(kind)) {
            // Every call builds a fresh design, so changes made to one do not reach the next.
            Design d = t.build();
            // save() stands to the left of && so that it runs even after an earlier failure; with
            // ok first, one failed file would stop the rest from being written. All kinds share
            // one folder, so two templates with the same name and extension would overwrite each
            // other.
            ok = d.save(folder + QLatin1Char('/') + t.name +
                        QString::fromLatin1(kPublicationKinds[size_t(kind)].templateExtension)) &&
                 ok;
        }
    return ok;
}

} // namespace ProgramData
