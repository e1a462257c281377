// The element page of the contact sheet: a letter-size design with the 43 fill styles on
// rectangles, the fourteen shapes with their creation defaults and turned, texts in their
// alignments and styles, lines, freeform lines, a closed curve and the picture elements.
#include "ElementSheet.h"

#include "document/CVellixDoc.h"
#include "elements/CDBImage.h"
#include "elements/ElementRegistry.h"
#include "elements/LineElements.h"
#include "elements/PictureElements.h"
#include "elements/Shapes.h"
#include "elements/TextElements.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {
// Copies the document's current shadow colour and offset into the element, then passes ownership
// to the document. The switch m_shadow stays as it was, so a caller turns the shadow on itself.
// Callers go on setting fields through the returned pointer after the element has been added.
CElement *add(CVellixDoc &doc, ElementPtr e)
{
    e->m_shadowColor = doc.shadowColor();
    e->m_shadowOffset = doc.shadowLength();
    return doc.addElement(std::move(e));
}

// The far corner is the top left plus width and height, because QRect::bottomRight() lies one unit
// short: a rectangle at (25, 20) of 100 by 40 gives (125, 60), not (124, 59). The cast holds
// because the element handed to add is a CText.
CTextElement *addText(CVellixDoc &doc, QRect r, const QString &text, int height = 9, int hAlign = 1, int vAlign = 0)
{
    auto t = std::make_unique<CText>(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    t->m_text = text;
    t->m_font.height = height;
    t->m_hAlign = hAlign;
    t->m_vAlign = vAlign;
    return static_cast<CTextElement *>(add(doc, std::move(t)));
}

// Goes through the element registry, so everything the caller does not set afterwards keeps its
// creation default.
CElement *addShape(CVellixDoc &doc, int16_t kind, QRect r)
{
    return add(doc, createElement(kind, r.topLeft(), r.topLeft() + QPoint(r.width(), r.height())));
}

// Places everything in proportion to w and h. At 160 by 100 the disc is centred on (112, 35) with
// radius 19.2, and the triangle peaks at (56, 45). The gradient covers the whole image, so it
// needs no clearing first.
QImage samplePicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(90, 150, 230));
    sky.setColorAt(1, QColor(220, 240, 255));
    p.fillRect(image.rect(), sky);
    p.setBrush(QColor(250, 200, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(w * 0.7, h * 0.35), w * 0.12, w * 0.12);
    p.setBrush(QColor(40, 140, 60));
    p.drawPolygon(QPolygonF{{0, double(h)}, {w * 0.35, h * 0.45}, {w * 0.7, double(h)}});
    p.end();
    return image;
}

// Lays the styles out seven to a row, in cells 118 apart and 60 down: style 37 falls in column 2,
// row 5, at (261, 320). The last row of captions ends at 434, above the shapes that begin at 460.
void addFills(CVellixDoc &doc)
{
    for (int style = 0; style <= 44; ++style) {
        const int col = style % 7, row = style / 7;
        const QRect r(25 + col * 118, 20 + row * 60, 100, 40);
        CElement *e = addShape(doc, ElementKind::Rectangle, r);
        e->m_fillStyle = style;
        e->m_fillColor = style >= 37 ? 0xFFFFFF80 : 0xFFFFFFFF;
        e->m_patternColor = style >= 37 ? 0xFF0000C0 : 0xFFD02020;
        // QRect::bottom() is the last row inside the rectangle, so one more puts the caption
        // directly under it. A cell at y 20 has its caption from 60 to 74, clear of the next row
        // at 80.
        addText(doc, QRect(r.x(), r.bottom() + 1, r.width(), 14), QString::number(style), 8);
    }
}

// The first two rows leave the shapes as created, so a changed default shows up here. The third
// row changes angle, shadow, line width and dash style together.
void addShapes(CVellixDoc &doc)
{
    const int16_t kinds[14] = {ElementKind::Rectangle,   ElementKind::Circle,         ElementKind::Rhombus,
                               ElementKind::RectRound,   ElementKind::Triangle,       ElementKind::CalloutBL,
                               ElementKind::CalloutBR,   ElementKind::ShapeParallelo, ElementKind::ShapeArrowL,
                               ElementKind::ShapeStar,   ElementKind::ShapeExplosion, ElementKind::ShapeMoon,
                               ElementKind::ShapeArrowR, ElementKind::ShapeSun};
    for (int i = 0; i < 14; ++i) {
        const int col = i % 7, row = i / 7;
        const QRect r(40 + col * 118, 460 + row * 115, 70, 50);
        CElement *e = addShape(doc, kinds[i], r);
        // The caption is the element's own class name. It is 40 wider than the shape, and at 110
        // it still fits the column pitch of 118.
        addText(doc, QRect(r.x() - 20, r.y() + 82, r.width() + 40, 14), QString::fromLatin1(e->className()), 8);
    }
    // Turned by 30 degrees (the star by 120), with a shadow.
    const int16_t turned[6] = {ElementKind::Rectangle,   ElementKind::Triangle,  ElementKind::CalloutBR,
                               ElementKind::ShapeArrowR, ElementKind::ShapeStar, ElementKind::ShapeMoon};
    for (int i = 0; i < 6; ++i) {
        const QRect r(40 + i * 118, 705, 70, 45);
        CElement *e = addShape(doc, turned[i], r);
        e->m_angle = 30;
        e->m_shadow = 1;
        e->m_lineWidth = 2;
        // Runs through dash styles 0 to 4 and starts again at 0 for the sixth shape.
        e->m_dashStyle = i % 5;
    }
    CTextElement *t = addText(doc, QRect(735, 705, 90, 45), QStringLiteral("Turned 30"), 14, 1, 1);
    t->m_angle = 30;
    t->m_textColor = 0xFF0000C0;
}

// Uses the band from y 785 down to 920. The pictures and freeform lines start at 935, so anything
// taller here would run into them.
void addTexts(CVellixDoc &doc)
{
    for (int h = 0; h < 3; ++h) {
        for (int v = 0; v < 3; ++v) {
            // Frame and text share this rectangle, so the position of the word inside the frame
            // shows the alignment. For h = 2 and v = 1 it starts at (165, 830).
            const QRect r(25 + h * 70, 785 + v * 45, 64, 40);
            CElement *frame = addShape(doc, ElementKind::Rectangle, r);
            frame->m_fillStyle = 0;
            frame->m_lineWidth = 1;
            frame->m_lineColor = 0xFFC0C0C0;
            addText(doc, r, QStringLiteral("Text"), 12, h, v);
        }
    }
    // Italic is a number rather than a flag, so that the table can carry the value 2 through to
    // the font as well as 0 and 1.
    struct Style {
        const char *text;
        int32_t weight;
        uint8_t italic, underline, strikeOut;
    };
    const Style styles[] = {{"Bold 700", 700, 0, 0, 0}, {"Weight 600", 600, 0, 0, 0}, {"Italic", 400, 1, 0, 0},
                            {"Italic 2", 400, 2, 0, 0}, {"Underlined", 400, 0, 1, 0}, {"Struck out", 400, 0, 0, 1}};
    // The count is written out, so a new row in the table needs a new limit here. Entry 5 goes to
    // column 1, row 2, at (340, 845).
    for (int i = 0; i < 6; ++i) {
        CTextElement *t = addText(doc, QRect(240 + (i % 2) * 100, 785 + (i / 2) * 30, 95, 28),
                                  QString::fromLatin1(styles[i].text), 14, 0, 1);
        t->m_font.weight = styles[i].weight;
        t->m_font.italic = styles[i].italic;
        t->m_font.underline = styles[i].underline;
        t->m_font.strikeOut = styles[i].strikeOut;
    }
    CTextElement *clip = addText(doc, QRect(240, 880, 195, 40),
                                 QStringLiteral("A long address line that will not fit into its box, "
                                                "C:\\Labels\\Customers\\address-list.csv"),
                                 12, 0, 0);
    clip->m_textColor = 0xFF800000;
    CTextElement *vertical = addText(doc, QRect(450, 785, 50, 135), QStringLiteral("Vertical\nsecond"), 12, 2, 0);
    vertical->m_verticalText = 1;
    // Built by hand because addText makes a plain CText. The text holds the visible placeholder,
    // while m_columnList names the column by number.
    auto db = std::make_unique<CDbText>(QPoint(510, 785), QPoint(700, 815));
    db->m_text = QStringLiteral("<<Name>>");
    db->m_columnList = QStringLiteral("0");
    db->m_font.height = 16;
    db->m_font.faceName = QStringLiteral("Liberation Serif");
    add(doc, std::move(db));
    CTextElement *counter = addText(doc, QRect(510, 820, 190, 30), QStringLiteral("No. [#num#]"), 14, 2, 2);
    counter->m_textColor = 0xFF008000;
}

void addLines(CVellixDoc &doc)
{
    // Direction and line width share the counter, so each of the four lines differs in both.
    for (int dir = 0; dir < 4; ++dir) {
        auto line = std::make_unique<CLine>(QPoint(720 + dir * 30, 785), QPoint(745 + dir * 30, 845));
        line->m_lineDirection = dir;
        line->m_lineWidth = dir;
        line->m_lineColor = 0xFF0000A0;
        add(doc, std::move(line));
    }
    for (int dash = 0; dash <= 4; ++dash) {
        auto line = std::make_unique<CLine>(QPoint(720, 855 + dash * 8), QPoint(830, 855 + dash * 8));
        line->m_lineDirection = CLine::Horizontal;
        line->m_dashStyle = dash;
        line->m_lineWidth = 2;
        add(doc, std::move(line));
    }
    // Starts from a box of one unit; the points added below give the line its real extent. They
    // run from x 25 to 205 and swing 20 either side of y 960. Point 30 is (115, 955), as the
    // conversion to int cuts -5.6 to -5.
    auto wave = std::make_unique<CFreehandLine>(QPoint(25, 935), QPoint(26, 936));
    for (int i = 0; i <= 60; ++i)
        wave->AddPoint(QPoint(25 + i * 3, 960 + int(20 * std::sin(i / 5.0))));
    wave->m_lineWidth = 2;
    wave->m_lineColor = 0xFF8000A0;
    add(doc, std::move(wave));
    auto curve = std::make_unique<CClosedCurve>(QPoint(220, 935), QPoint(221, 936));
    // The radius swings between 28 and 52 five times per turn, which gives five lobes. Step 2 is
    // at 18 degrees with radius 52, so its point is (324, 1001).
    for (int i = 0; i < 40; ++i) {
        const double a = i * 2 * 3.141592654 / 40, rad = 40 + 12 * std::sin(5 * a);
        curve->AddPoint(QPoint(275 + int(rad * std::cos(a)), 985 + int(rad * std::sin(a))));
    }
    // Repeats the first point, where the angle is 0 and the radius 40, so that the ring ends where
    // it began.
    curve->AddPoint(QPoint(275 + 40, 985));
    add(doc, std::move(curve));
}

// Four picture elements are made from one picture pointer. The 850 and 1100 repeat the page size
// set in makeElementSheet and have to change with it. The folder must exist already, since saving
// an image does not create one.
void addPictures(CVellixDoc &doc, const QString &folder)
{
    const PicturePtr picture = makePicture(samplePicture(160, 100));
    auto framed = std::make_unique<CBtImage>(QPoint(350, 935), picture, 850, 1100);
    // Replaces the bounds from the constructor, as left, top, right and bottom. The box of 120 by
    // 75 keeps the proportions of the 160 by 100 picture.
    framed->m_bounds = {350, 935, 470, 1010};
    framed->m_lineWidth = 1;
    framed->m_shadow = 1;
    add(doc, std::move(framed));
    auto turned = std::make_unique<CBtImage>(QPoint(495, 940), picture, 850, 1100);
    turned->m_bounds = {495, 940, 595, 1002};
    turned->m_angle = -20;
    turned->m_lineWidth = 3;
    turned->m_dashStyle = 1;
    turned->m_lineColor = 0xFFC00000;
    add(doc, std::move(turned));
    const QString file = QDir(folder).filePath(QStringLiteral("linked.png"));
    // The file is written before the linked element is given its path.
    picture->save(file);
    auto linked = std::make_unique<CDBImage>(QPoint(620, 935), picture, 850, 1100);
    linked->m_bounds = {620, 935, 710, 995};
    linked->AddPicturePath(file);
    linked->m_lineWidth = 1;
    add(doc, std::move(linked));
    // Is given the same picture, but a path that nothing here writes. The case only shows if the
    // folder holds no missing.png from elsewhere.
    auto missing = std::make_unique<CDBImage>(QPoint(730, 935), picture, 850, 1100);
    missing->m_bounds = {730, 935, 820, 995};
    missing->AddPicturePath(QDir(folder).filePath(QStringLiteral("missing.png")));
    missing->m_lineWidth = 1;
    missing->m_shadow = 1;
    add(doc, std::move(missing));
    addText(doc, QRect(620, 1000, 200, 14), QStringLiteral("linked; linked file missing"), 8);
    // A pale background, first in the list (bottom-most).
    QImage pale(85, 110, QImage::Format_ARGB32);
    pale.fill(0xFFF4F8FF);
    // Draws a darker row at every tenth line, 11 in all, on an image with the proportions of the
    // page.
    for (int y = 0; y < 110; y += 10)
        for (int x = 0; x < 85; ++x)
            pale.setPixel(x, y, 0xFFE0E8F8);
    // Position 0 keeps the background beneath the elements added before it. This path skips add,
    // so the document's shadow settings are not copied.
    doc.insertElement(0, std::make_unique<CBkgImage>(makePicture(pale), 850, 1100));
}
} // namespace

// The sections use fixed coordinates that were fitted to each other on this page size, so moving
// one means checking its neighbours. The caller owns the document, and linked.png is left behind
// in pictureFolder.
std::unique_ptr<CVellixDoc> makeElementSheet(const QString &pictureFolder)
{
    auto doc = std::make_unique<CVellixDoc>();
    doc->setPageSize(850, 1100);
    addFills(*doc);
    addShapes(*doc);
    addTexts(*doc);
    addLines(*doc);
    addPictures(*doc, pictureFolder);
    return doc;
}
