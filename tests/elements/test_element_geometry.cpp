/*
 * Builds elements directly or through the class table and checks their geometry: hit boxes, cell
 * offsets, starting attributes, picture fitting, point lists and clones. Each test makes its own
 * elements and changes public fields or calls one method, so the tests don't depend on order. Two
 * corners in either order become a sorted m_bounds, and ResizeTo later uses those bounds as the
 * old frame when it scales points. Expected numbers are integers after truncation, so a change
 * from truncating to rounding shows up here.
 */
#include "elements/ElementSamples.h"
#include "elements/Shapes.h"

#include <gtest/gtest.h>

TEST(ElementGeometry, HitTestUsesTheTurnedBoxWithAMarginAndOpenRightBottomEdges)
{
    struct Case {
        int angle;
        QPoint p;
        bool hit;
    };
    // The unturned box 0 to 100 by 0 to 50 grows by 3 units on each side. Left and top count as
    // inside and right and bottom don't: x = -3 hits and x = -4 misses, while 102 hits and 103
    // misses. Angles outside one turn and negative ones are included because 360 must act as 0,
    // 390 as 30, and -30 has the same surrounding box as 30.
    const Case cases[] = {
        {0, {-3, -3}, true},
        {0, {102, 52}, true},
        {0, {103, 10}, false},
        {0, {10, 53}, false},
        {0, {-4, 10}, false},
        {360, {102, 52}, true},
        {360, {103, 10}, false},
        // 30 degrees: box (-5, -21)-(105, 71), then 3 units more on each side
        {30, {-8, -24}, true},
        {30, {-9, 0}, false},
        {30, {107, 73}, true},
        {30, {108, 0}, false},
        {30, {50, 74}, false},
        {-30, {-8, -24}, true},
        {390, {107, 73}, true},
        // 90 degrees with this pi: left 24.99999998 truncates to 24, bottom 75.000000005 to 75
        {90, {21, -28}, true},
        {90, {20, 0}, false},
        {90, {50, 77}, true},
        {90, {50, 78}, false},
        {90, {77, 0}, true},
        {90, {78, 0}, false},
    };
    for (const Case &c : cases) {
        // The box turns about its centre (50, 25). At 30 degrees its half width is 50 * 0.866 + 25
        // * 0.5 = 55.8, so left is -5.8, cut to -5, and right is 105.8, cut to 105. With the
        // margin, x hits from -8 to 107.
        CRectangle r(QPoint(0, 0), QPoint(100, 50));
        r.m_angle = c.angle;
        EXPECT_EQ(r.HitTest(c.p), c.hit) << c.angle << " at " << c.p.x() << "," << c.p.y();
    }
}

TEST(ElementGeometry, CellOffsetTruncatesSinglePrecisionProducts)
{
    EXPECT_EQ(inchesToUnits(0.29f), 28); // 0.29 in single precision is a little below
    EXPECT_EQ(inchesToUnits(0.5f), 50);
    // The cut goes toward zero, not down: -25.5 becomes -25, where a floor would give -26.
    EXPECT_EQ(inchesToUnits(-0.255f), -25);
    EXPECT_EQ(cellOffset(1, 1, 0, 0, 0, 0, 0, 0), QPoint(0, 0));
    // The first two arguments are the column and row, counted from 1. x = 50 + 1 * (850 + 6) = 906
    // and y = 25 + 2 * (1100 + 12) = 2249. The fifth argument is the gap between rows and the
    // sixth the gap between columns, so swapping them changes both results. Each gap is cut to
    // whole units before it is multiplied: 2 * 12.5 taken uncut would end at 2250.
    const QPoint offset = cellOffset(2, 3, 0.5f, 0.25f, 0.125f, 0.0625f, 850, 1100);
    EXPECT_EQ(offset, QPoint(906, 2249));
    EXPECT_EQ(QPoint(1000, 2000) + offset, QPoint(1906, 4249));
    // The cut of 0.29 to 28 happens separately for the margin and for the column gap, so x is 28 +
    // 2 * (100 + 28) = 284.
    EXPECT_EQ(cellOffset(3, 1, 0.29f, 0, 0, 0.29f, 100, 100), QPoint(2 * 128 + 28, 0));
}

TEST(ElementGeometry, ShapesStartWithTheirClassDefaults)
{
    struct Case {
        const char *name;
        uint32_t line, fill, pattern;
        int fillStyle, shadow;
    };
    const Case cases[] = {
        {"CRectangle", 0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0},
        {"CCircle", 0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0},
        {"CRhombus", 0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0},
        {"CRectRound", 0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0},
        {"CTriangle", 0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0},
        {"CCalloutBL", 0xFF7F7F7F, 0xFFFFFFFF, 0xFF7F7F7F, 32, 1},
        {"CCalloutBR", 0xFF7F7F7F, 0xFFFFFFFF, 0xFF7F7F7F, 35, 1},
        {"CShapeParallelo", 0xFFC0C0C0, 0xFFFFFFFF, 0xFF0000FF, 28, 0},
        {"CShapeArrowL", 0xFF7F7F7F, 0xFFFFFFFF, 0xFFFFFF00, 37, 0},
        {"CShapeStar", 0xFFC0C0C0, 0xFFFFFFFF, 0xFF0000FF, 35, 0},
        {"CShapeExplosion", 0xFF7F7F7F, 0xFFFFFFFF, 0xFF7F7F7F, 32, 1},
        {"CShapeMoon", 0xFF7F7F7F, 0xFFFFFFFF, 0xFF8080FF, 36, 0},
        {"CShapeArrowR", 0xFF7F7F7F, 0xFFFFFFFF, 0xFFFFFF00, 35, 0},
        {"CShapeSun", 0xFFFF7F00, 0xFFFF7F00, 0xFFFFFF00, 33, 0},
        {"CLine", 0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0},
        {"CFreehandLine", 0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 1, 0},
        {"CClosedCurve", 0xFF7F7F7F, 0xFFFFFFFF, 0xFF7F7F7F, 32, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda runs at once, so e can stay const although its class depends on the row. The
        // three line and curve classes are built by their own constructors, the others through the
        // class table, where the lookup result is used without a null test: a name in the table
        // above has to be registered.
        const ElementPtr e = [&]() -> ElementPtr {
            const QPoint a(300, 250), b(100, 100);
            const std::string n = c.name;
            if (n == "CLine")
                return std::make_unique<CLine>(a, b);
            if (n == "CFreehandLine")
                return std::make_unique<CFreehandLine>(a, b);
            if (n == "CClosedCurve")
                return std::make_unique<CClosedCurve>(a, b);
            return findElementClass(c.name)->createFromCorners(a, b);
        }();
        // Corner a is the bottom right one and b the top left one, so this holds only if the
        // constructors sort the corners.
        EXPECT_EQ(e->m_bounds, (DocRect{100, 100, 300, 250}));
        EXPECT_EQ(e->m_lineColor, c.line);
        EXPECT_EQ(e->m_fillColor, c.fill);
        EXPECT_EQ(e->m_patternColor, c.pattern);
        EXPECT_EQ(e->m_fillStyle, c.fillStyle);
        EXPECT_EQ(e->m_shadow, c.shadow);
        EXPECT_EQ(e->m_lineWidth, 1);
        EXPECT_EQ(e->m_dashStyle, 0);
        EXPECT_EQ(e->m_angle, 0);
        EXPECT_EQ(e->m_hAlign, 1);
        EXPECT_EQ(e->m_vAlign, 1);
        EXPECT_EQ(e->m_shadowOffset, 6);
        EXPECT_EQ(e->m_transparentFill, std::string(c.name) == "CFreehandLine" ? 1 : 0);
        EXPECT_TRUE(e->m_text.isEmpty());
    }
}

TEST(ElementGeometry, LineRunsDiagonallyDownWhateverTheDragDirection)
{
    // This drag goes from the top right to the bottom left. Sorting the corners drops that
    // information, and the direction field doesn't keep it either: the line ends up running from
    // top left to bottom right.
    CLine line(QPoint(300, 100), QPoint(100, 250));
    EXPECT_EQ(line.m_bounds, (DocRect{100, 100, 300, 250}));
    EXPECT_EQ(line.m_lineDirection, CLine::DiagonalDown);
    line.MoveTo(5, 6, 1, 2); // the base stores what it is given
    // Here right is less than left and bottom less than top. MoveTo doesn't sort as the
    // constructors do, so a caller has to pass its edges in order.
    EXPECT_EQ(line.GetBounds(), (DocRect{5, 6, 1, 2}));
}

TEST(ElementGeometry, TextStartsInArialNarrow12)
{
    // The loop binds to the vector the lambda returns, which keeps the elements alive until the
    // last pass ends.
    for (const ElementPtr &e : [] {
             std::vector<ElementPtr> v;
             v.push_back(std::make_unique<CText>(QPoint(50, 60), QPoint(10, 20)));
             v.push_back(std::make_unique<CDbText>(QPoint(50, 60), QPoint(10, 20)));
             v.push_back(std::make_unique<CText>()); // the reader's constructor has the same font
             return v;
         }()) {
        SCOPED_TRACE(e->className());
        EXPECT_EQ(e->m_font.faceName, QStringLiteral("Arial Narrow"));
        EXPECT_EQ(e->m_font.height, 12);
        EXPECT_EQ(e->m_font.weight, 400);
        EXPECT_EQ(e->m_font.pitchAndFamily, 32);
        // One sum stands for four fields that have to be zero: a single flag that is set makes it
        // positive. The same trick is used for the line and fill fields below.
        EXPECT_EQ(e->m_font.italic + e->m_font.underline + e->m_font.strikeOut + e->m_font.charSet, 0);
        EXPECT_EQ(e->m_hAlign, 0);
        EXPECT_EQ(e->m_vAlign, 0);
        EXPECT_EQ(e->m_textColor, 0xFF000000u);
        EXPECT_EQ(e->m_lineWidth + e->m_dashStyle + e->m_fillStyle + e->m_transparentFill, 0);
    }
    EXPECT_EQ(CText(QPoint(50, 60), QPoint(10, 20)).m_bounds, (DocRect{10, 20, 50, 60}));
    EXPECT_EQ(CText(QPoint(50, 60), QPoint(10, 20)).m_kind, ElementKind::Text);
    EXPECT_EQ(CDbText(QPoint(50, 60), QPoint(10, 20)).m_kind, ElementKind::DbText);
}

TEST(ElementGeometry, PicturesShrinkByStepsOf08UntilTheyFit)
{
    // Both sides are multiplied by 0.8 and cut to whole units after each step. After nine steps
    // the size is 268 x 200, which is still refused although its height equals the limit, and the
    // tenth gives 214 x 160. Cutting only once at the end would give a height of 161.
    EXPECT_EQ(fittedPictureSize(QSize(2000, 1500), 400, 200), QSize(214, 160));
    EXPECT_EQ(fittedPictureSize(QSize(100, 50), 400, 200), QSize(100, 50));
    // Limits below 10 units can't be met: the size ends at 0 x 0 instead of looping for ever.
    EXPECT_EQ(fittedPictureSize(QSize(640, 480), 5, 5), QSize(0, 0));

    QImage image(2000, 1500, QImage::Format_ARGB32);
    CBtImage picture(QPoint(10, 10), makePicture(image), 400, 200);
    // The position (10, 10) is added to the fitted size: 10 + 214 = 224 and 10 + 160 = 170.
    // m_pictureWidth keeps the 2000 pixels of the source, so the scale on the page can be told
    // from the two.
    EXPECT_EQ(picture.m_bounds, (DocRect{10, 10, 224, 170}));
    EXPECT_EQ(picture.m_pictureWidth, 2000);
    EXPECT_EQ(picture.m_kind, ElementKind::BtImage);
    EXPECT_EQ(picture.m_lineWidth, 0);

    // The empty picture has no size to fit, so the element keeps its position but has zero width
    // and height.
    CBtImage undecodable(QPoint(10, 10), emptyPicture(), 400, 200);
    EXPECT_EQ(undecodable.m_bounds, (DocRect{10, 10, 10, 10}));

    CDBImage linked(QPoint(10, 10), makePicture(image), 400, 200);
    EXPECT_EQ(linked.m_bounds, (DocRect{10, 10, 224, 170}));
    EXPECT_EQ(linked.m_pictureHeight, 1500);
    EXPECT_FALSE(linked.isColumnMode());

    // A background takes its bounds from the two page sizes, starting at the origin, and a null
    // picture is accepted.
    CBkgImage background(nullptr, 850, 1100);
    EXPECT_EQ(background.m_bounds, (DocRect{0, 0, 850, 1100}));
    EXPECT_EQ(background.m_kind, ElementKind::BkgImage);
}

TEST(ElementGeometry, AddPointSkipsRepeatsAndGrowsByTen)
{
    CClosedCurve curve(QPoint(0, 0), QPoint(0, 0));
    curve.AddPoint(QPoint(10, 10));
    curve.AddPoint(QPoint(10, 10));
    EXPECT_EQ(curve.points().size(), 1u);
    curve.AddPoint(QPoint(10, 11));
    curve.AddPoint(QPoint(10, 10)); // only the last point counts as a repeat
    EXPECT_EQ(curve.points().size(), 3u);

    CFreehandLine line(QPoint(0, 0), QPoint(0, 0));
    // Neighbouring points differ here, so no call is dropped as a repeat. Room is added ten points
    // at a time: the 21st point raises the capacity from 20 to 30, which is enough for 25.
    for (int i = 0; i < 25; ++i)
        line.AddPoint(QPoint(i, 2 * i));
    EXPECT_EQ(line.points().size(), 25u);
    EXPECT_EQ(line.pointCapacity(), 30);
    EXPECT_EQ(line.points()[24], (PointF{24, 48}));

    CRectangle r(QPoint(0, 0), QPoint(1, 1));
    r.AddPoint(QPoint(5, 5)); // other classes ignore points
    r.AddPicturePath(QStringLiteral("x.png"));
    EXPECT_EQ(r.m_bounds, (DocRect{0, 0, 1, 1}));
}

TEST(ElementGeometry, PointClassesMoveAndMapTheirPoints)
{
    // Returns a fresh curve per call, because MoveTo and ResizeTo change the points in place. The
    // four points touch the edges of the bounds, so each expected list also shows where the frame
    // ended up.
    auto curve = [] {
        auto c = std::make_unique<CClosedCurve>(QPoint(100, 200), QPoint(300, 400));
        for (QPoint p : {QPoint(100, 200), QPoint(300, 220), QPoint(250, 400), QPoint(120, 380)})
            c->AddPoint(p);
        return c;
    };
    auto moved = curve();
    // The width and height stay the same, so each point just shifts by (10, 10).
    moved->MoveTo(110, 210, 310, 410);
    EXPECT_EQ(moved->points(), (std::vector<PointF>{{110, 210}, {310, 230}, {260, 410}, {130, 390}}));
    EXPECT_EQ(moved->m_bounds, (DocRect{110, 210, 310, 410}));

    auto resized = curve();
    // The width doubles from 200 to 400 and the left edge stays, so x becomes 100 + (x - 100) * 2:
    // 250 goes to 400 and 120 to 140. The height is unchanged, and so is each y.
    resized->ResizeTo(100, 200, 500, 400);
    EXPECT_EQ(resized->points(), (std::vector<PointF>{{100, 200}, {500, 220}, {400, 400}, {140, 380}}));

    auto shrunk = curve();
    shrunk->ResizeTo(0, 0, 100, 100); // x half, y half, origin moved
    EXPECT_EQ(shrunk->points(), (std::vector<PointF>{{0, 0}, {100, 10}, {75, 100}, {10, 90}}));

    // A straight vertical line has no width to scale by: its points follow the left edge.
    CFreehandLine vertical(QPoint(100, 200), QPoint(100, 400));
    vertical.AddPoint(QPoint(100, 200));
    vertical.AddPoint(QPoint(100, 400));
    // The old width is 300 - 300 in effect, that is zero, so dividing by it must be avoided: both
    // points take x = 150. The height still scales, 200 units to 100, which puts the lower point
    // at 300.
    vertical.ResizeTo(150, 200, 250, 300);
    EXPECT_EQ(vertical.points(), (std::vector<PointF>{{150, 200}, {150, 300}}));
}

TEST(ElementGeometry, CloneCopiesAttributesButNotTheLock)
{
    for (const ElementClassInfo &info : elementClasses()) {
        ElementPtr e = sampleElement(info, 1);
        e->m_locked = 1;
        e->m_shadowOffset = 9;
        e->m_shadowColor = 0xFF123456;
        e->m_kind = 150; // the kind is copied, not recomputed
        const ElementPtr c = e->Clone();
        // The helper can't be comparing the lock, since that differs on purpose between the two
        // elements. The fields set above are checked one by one below.
        expectSameStoredFields(*e, *c);
        EXPECT_EQ(c->m_locked, 0) << info.name;
        EXPECT_EQ(c->m_shadowOffset, 9);
        EXPECT_EQ(c->m_shadowColor, 0xFF123456u);
        EXPECT_EQ(c->m_kind, 150);
        EXPECT_EQ(c->m_columnList, e->m_columnList);
    }
}

TEST(ElementGeometry, ClonesSharePicturesAndOwnTheirPoints)
{
    CBtImage picture(QPoint(10, 10), samplePicture(), 400, 200);
    picture.m_bounds = {0, 0, 900, 1200}; // bigger than the clone's own limits: the bounds are copied
    const ElementPtr copy = picture.Clone();
    EXPECT_EQ(static_cast<CBtImage &>(*copy).picture().get(), picture.picture().get());
    EXPECT_EQ(copy->m_bounds, picture.m_bounds);

    PicturePtr shared = samplePicture();
    // The weak pointer watches the picture without owning it. The strong pointer is then moved
    // into the element, because a copy left in this test would keep the picture alive and the last
    // check could not hold.
    std::weak_ptr<const QImage> watch = shared;
    {
        auto bkg = std::make_unique<CBkgImage>(std::move(shared), 400, 200);
        ElementPtr bkgCopy = bkg->Clone();
        bkg.reset(); // the original goes: its copy keeps the picture alive
        EXPECT_FALSE(watch.expired());
        EXPECT_EQ(static_cast<CBkgImage &>(*bkgCopy).picture().get(), watch.lock().get());
    }
    // The copy was the last owner and went with the block. If a clone or the sample helper held on
    // to another reference, the picture would still exist here.
    EXPECT_TRUE(watch.expired());

    CDBImage linked(QPoint(10, 10), samplePicture(), 400, 200);
    // These fields are set after construction, so the clone has to copy the state as it is now and
    // can't get it by repeating the constructor call.
    linked.m_currentPicture = 2;
    linked.m_currentFileName = QStringLiteral("now.png");
    linked.AddPicturePath(QStringLiteral("a.png"));
    const auto linkedCopy = linked.Clone();
    const auto &l = static_cast<CDBImage &>(*linkedCopy);
    EXPECT_EQ(l.m_picture.get(), linked.m_picture.get());
    EXPECT_EQ(l.m_currentPicture, 2);
    EXPECT_EQ(l.m_currentFileName, QStringLiteral("now.png"));
    EXPECT_EQ(l.m_files, QStringList{QStringLiteral("a.png")});

    CFreehandLine line(QPoint(0, 0), QPoint(10, 10));
    line.AddPoint(QPoint(1, 1));
    const ElementPtr lineCopy = line.Clone();
    // Moving the original rewrites its own points. The clone still has (1, 1), which it would not
    // if both used one list.
    line.MoveTo(5, 5, 15, 15);
    EXPECT_EQ(static_cast<CFreehandLine &>(*lineCopy).points(), (std::vector<PointF>{{1, 1}}));
}
