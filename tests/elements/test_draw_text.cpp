// Texts: the font and format built from the element, placement, clipping and turning.
#include "DrawProbe.h"

#include "elements/TextElements.h"

namespace {
// Draws text elements onto a small white canvas and checks the pixels they leave, besides reading
// the font and format they build. The tests start from a 20-high text made by makeText, change its
// public fields and draw again, so a field set earlier still holds for later checks in the same
// test. Placement is judged by the rectangle around the ink, with margins wide enough for glyph
// side bearings. The last test adds a database text and the two DrawInCell forms.
std::unique_ptr<CText> makeText(QRect bounds, const QString &text)
{
    // The second corner is the first plus the size, because QRect's own bottomRight() is one less:
    // {0, 0, 100, 50} gives (100, 50) here, not (99, 49).
    auto t = std::make_unique<CText>(bounds.topLeft(), bounds.topLeft() + QPoint(bounds.width(), bounds.height()));
    t->m_text = text;
    t->m_font.faceName = QStringLiteral("Liberation Sans");
    t->m_font.height = 20;
    return t;
}

QImage drawText(CElement &t) { return drawElement({400, 300}, {0, 0}, t); }
} // namespace

TEST(DrawText, FontComesFromTheLogicalFontRecord)
{
    auto t = makeText({0, 0, 100, 50}, QStringLiteral("x"));
    EXPECT_EQ(t->drawingFont().family, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(t->drawingFont().emSize, 20.0f) << "the height is the em size in points";
    struct Case {
        int32_t weight;
        uint8_t italic, underline, strikeOut;
        bool bold, isItalic, isUnderlined, isStruck;
    };
    // Of the weights tried only 700 is bold, so it is no threshold: 600 and 800 both stay regular.
    // The style bytes count when they are 1; a 2 leaves the style off.
    const Case cases[] = {
        {400, 0, 0, 0, false, false, false, false},
        {700, 1, 1, 1, true, true, true, true},
        {600, 2, 2, 2, false, false, false, false},
        {800, 0, 1, 0, false, false, true, false},
    };
    for (const Case &c : cases) {
        t->m_font.weight = c.weight;
        t->m_font.italic = c.italic;
        t->m_font.underline = c.underline;
        t->m_font.strikeOut = c.strikeOut;
        // Asked for again after the fields change, so drawingFont() has to follow m_font rather
        // than keep an earlier result.
        const GdiFont f = t->drawingFont();
        EXPECT_EQ(f.bold, c.bold) << c.weight;
        EXPECT_EQ(f.italic, c.isItalic) << int(c.italic);
        EXPECT_EQ(f.underline, c.isUnderlined);
        EXPECT_EQ(f.strikeOut, c.isStruck);
    }
}

TEST(DrawText, FormatMapsAlignmentsAndOthersToNear)
{
    auto t = makeText({0, 0, 100, 50}, QStringLiteral("x"));
    const std::pair<int, StringAlignment> cases[] = {{0, StringAlignment::Near},
                                                     {1, StringAlignment::Center},
                                                     {2, StringAlignment::Far},
                                                     {3, StringAlignment::Near},
                                                     {-1, StringAlignment::Near}};
    // Both axes get the same value, so one table covers the two mappings.
    for (const auto &[value, expected] : cases) {
        t->m_hAlign = value;
        t->m_vAlign = value;
        EXPECT_EQ(t->drawingFormat().alignment, expected) << value;
        EXPECT_EQ(t->drawingFormat().lineAlignment, expected) << value;
    }
    EXPECT_EQ(t->drawingFormat().trimming, StringTrimming::EllipsisPath);
    EXPECT_FALSE(t->drawingFormat().directionVertical);
    // Here 5 counts as on, unlike the font's style bytes, where 2 counts as off.
    t->m_verticalText = 5;
    EXPECT_TRUE(t->drawingFormat().directionVertical);
}

TEST(DrawText, AlignmentPlacesTheInkInTheBounds)
{
    auto t = makeText({20, 20, 360, 240}, QStringLiteral("Mill"));
    t->m_textColor = 0xFF0000FF;
    // Leaves its alignment set on the element. After the call with 3 the text is still drawn at
    // the top left, which lets the colour scan below search topLeft.
    auto inkWith = [&](int h, int v) {
        t->m_hAlign = h;
        t->m_vAlign = v;
        return inkBounds(drawText(*t));
    };
    const QRect topLeft = inkWith(0, 0), centred = inkWith(1, 1), bottomRight = inkWith(2, 2);
    EXPECT_LT(topLeft.left(), 40);
    EXPECT_LT(topLeft.top(), 40);
    // The box runs from 20 to 380 across, so its middle is 200. Down, it runs from 20 to 260 with
    // the middle at 140, and ink centres from 120 to 140 pass.
    EXPECT_NEAR(centred.center().x(), 200, 6);
    EXPECT_NEAR(centred.center().y(), 130, 10);
    EXPECT_GT(bottomRight.right(), 340);
    EXPECT_GT(bottomRight.bottom(), 220);
    EXPECT_EQ(inkWith(3, 3), topLeft) << "value 3 behaves as 0";
    // The colour is the text colour.
    const QImage img = drawText(*t);
    // One pixel of the exact colour is enough, as smoothed glyph edges may blend with the white.
    bool blue = false;
    for (int y = topLeft.top(); y <= topLeft.bottom() && !blue; ++y)
        for (int x = topLeft.left(); x <= topLeft.right() && !blue; ++x)
            blue = img.pixel(x, y) == 0xFF0000FF;
    EXPECT_TRUE(blue);
}

TEST(DrawText, VerticalTextTakesTheFirstAlignmentAlongTheColumn)
{
    auto t = makeText({20, 20, 360, 240}, QStringLiteral("Mill"));
    t->m_verticalText = 1;
    // In vertical text the two alignments swap axes: m_hAlign moves the line along the column,
    // m_vAlign moves it across the page.
    t->m_hAlign = 2;
    t->m_vAlign = 0;
    const QRect bottom = inkBounds(drawText(*t));
    EXPECT_GT(bottom.bottom(), 220) << "horizontal alignment 2 is the bottom";
    EXPECT_LT(bottom.left(), 60) << "the first line on the left";
    EXPECT_GT(bottom.height(), bottom.width()) << "the line runs down the page";
    t->m_hAlign = 0;
    t->m_vAlign = 2;
    const QRect right = inkBounds(drawText(*t));
    EXPECT_LT(right.top(), 40);
    EXPECT_GT(right.right(), 340) << "vertical alignment 2 is the right";
}

TEST(DrawText, LongTextIsClippedToItsBoundsWithAnEllipsis)
{
    auto t = makeText({50, 50, 150, 40}, QStringLiteral("A long text that does not fit into its small box at all"));
    const QRect ink = inkBounds(drawText(*t));
    ASSERT_FALSE(ink.isEmpty());
    // The rectangle covers pixels 50 to 199 across and 50 to 89 down, so ink at x = 200 would
    // fail.
    EXPECT_TRUE(QRect(50, 50, 150, 40).contains(ink)) << "nothing outside the bounds";
}

TEST(DrawText, TurnsAboutTheCentreOfItsBounds)
{
    auto t = makeText({0, 100, 400, 40}, QStringLiteral("MMMM"));
    t->m_font.height = 24;
    t->m_hAlign = 1;
    t->m_vAlign = 1;
    // The canvas is 400 high, not drawText's 300: the box is centred on (200, 120), and turned by
    // 90 degrees it spans y from -80 to 320.
    const QRect flat = inkBounds(drawElement({400, 400}, {0, 0}, *t));
    EXPECT_GT(flat.width(), 2 * flat.height());
    t->m_angle = 90;
    const QRect turned = inkBounds(drawElement({400, 400}, {0, 0}, *t));
    EXPECT_GT(turned.height(), 2 * turned.width());
    EXPECT_NEAR(turned.center().x(), 200, 6);
    EXPECT_NEAR(turned.center().y(), 120, 6);
    // Anticlockwise: the start of a left-aligned line goes to the bottom of the turned box.
    t->m_hAlign = 0;
    const QRect start = inkBounds(drawElement({400, 400}, {0, 0}, *t));
    // The line now starts near y = 320 and runs upwards. Turned the other way it would start at
    // -80, above the canvas.
    EXPECT_GT(start.top(), 150);
    EXPECT_GT(start.bottom(), 290);
}

TEST(DrawText, NothingForAnEmptyTextOrANonPositiveHeight)
{
    auto t = makeText({0, 0, 300, 100}, QString());
    EXPECT_TRUE(allWhite(drawText(*t)));
    t->m_text = QStringLiteral("Text");
    t->m_font.height = 0;
    EXPECT_TRUE(allWhite(drawText(*t)));
    // A negative height is not taken as its absolute value: -16 draws nothing, just as 0 does.
    t->m_font.height = -16;
    EXPECT_TRUE(allWhite(drawText(*t)));

    // A zero in the text ends it, as the end of the string does.
    t->m_font.height = 20;
    t->m_text = QStringLiteral("Mill");
    // Taken after the height is back at 20; at -16 both images would be blank and equal whatever
    // the zero did.
    const QImage plain = drawText(*t);
    // QString counts its length, so this one holds 14 characters, of which only the first four may
    // be drawn.
    t->m_text = QStringLiteral("Mill") + QChar(0) + QStringLiteral(" and more");
    EXPECT_EQ(drawText(*t), plain);
}

TEST(DrawText, EveryDrawingFormReachesTheText)
{
    auto text = makeText({0, 0, 200, 60}, QStringLiteral("Text"));
    CDbText db;
    db.m_bounds = {0, 0, 200, 60};
    db.m_text = QStringLiteral("<<Name>>");
    // The casts give the list one element type. The pointers only borrow: text and db keep the
    // elements.
    for (CTextElement *t : {static_cast<CTextElement *>(text.get()), static_cast<CTextElement *>(&db)}) {
        EXPECT_FALSE(allWhite(drawText(*t))) << t->className();
        const QImage viaCell =
            paintCanvas(400, 300, [&](CGraphics &g) { t->DrawInCell(g, DrawContext::inCell(1, 1, 0, 0, 0, 0, 0, 0)); });
        // The first cell adds no offset, so drawing through it must match the direct drawing pixel
        // for pixel.
        EXPECT_EQ(viaCell, drawText(*t)) << t->className();
        QImage surface(400, 300, QImage::Format_RGB32);
        // A new QImage has undefined contents, so it is filled before the ink is measured against
        // white.
        surface.fill(Qt::white);
        QPainter painter(&surface);
        t->DrawInCell(&painter, DrawContext::inCell(2, 1, 0, 0, 0, 0, 200, 60)); // the next cell to the right
        painter.end();
        EXPECT_FALSE(inkBounds(surface).isEmpty());
        // Column 2 of cells 200 wide moves the box from 0..200 to 200..400, which just fits the
        // surface.
        EXPECT_GE(inkBounds(surface).left(), 200) << t->className();
    }
}
