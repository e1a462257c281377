// The background pictures: gradients, quiet patterns and borders, drawn here so that they
// are the program's own and come out the same on every run.
#include "Builder.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace ProgramData {

namespace {

using Painter = std::function<void(QPainter &, QSizeF)>;

// The end points are fractions of the area, not pixels: on 600 by 400, {0, 1} becomes (0, 400) and
// {1, 1} the bottom right corner. The fill covers the whole area, so it has to come before any
// other drawing.
void linear(QPainter &p, QSizeF s, QPointF from, QPointF to, QColor a, QColor b)
{
    QLinearGradient g(QPointF(from.x() * s.width(), from.y() * s.height()),
                      QPointF(to.x() * s.width(), to.y() * s.height()));
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(QRectF(QPointF(0, 0), s), g);
}

// A small generator of its own, so the scattered patterns are the same on every platform.
class Sequence {
public:
    // The seed alone fixes every later value, so changing it rearranges whatever is drawn from it.
    explicit Sequence(uint32_t seed) : m_state(seed) {}
    double next()
    {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The low 8 bits, the
        // least random ones, are dropped, and the other 24 give a value from 0 up to but not
        // including 1. Seed 2024 first yields about 0.0205.
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 24);
    }

private:
    uint32_t m_state;
};

// Maps each picture's name to the function that draws it. The map is built on the first call and
// kept. A new entry is enough to add a picture, since the names, the drawing and the files all
// come from here.
const std::map<QString, Painter> &painters()
{
    static const std::map<QString, Painter> all = {
        {QStringLiteral("Blue Sky Gradient"),
         [](QPainter &p, QSizeF s) {
             linear(p, s, {0, 0}, {0, 1}, QColor(120, 170, 235), QColor(235, 245, 255));
         }},
        {QStringLiteral("Sunset Gradient"),
         [](QPainter &p, QSizeF s) {
             linear(p, s, {0, 0}, {1, 1}, QColor(255, 196, 120), QColor(240, 120, 150));
         }},
        {QStringLiteral("Mint Gradient"),
         [](QPainter &p, QSizeF s) {
             linear(p, s, {0, 0}, {1, 0}, QColor(225, 250, 235), QColor(160, 220, 190));
         }},
        {QStringLiteral("Silver Glow"),
         [](QPainter &p, QSizeF s) {
             // The radius is 0.7 of the longer side, 420 on 600 by 400. The corners lie about 361
             // from the centre, so they stop a little short of the outer colour.
             QRadialGradient g(QPointF(s.width() / 2, s.height() / 2), std::max(s.width(), s.height()) * 0.7);
             g.setColorAt(0, QColor(255, 255, 255));
             g.setColorAt(1, QColor(190, 195, 205));
             p.fillRect(QRectF(QPointF(0, 0), s), g);
         }},
        {QStringLiteral("Cream Dots"),
         [](QPainter &p, QSizeF s) {
             p.fillRect(QRectF(QPointF(0, 0), s), QColor(253, 248, 232));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(232, 218, 180));
             // Every second row is shifted by half a step: y = 10 gives row 0 and starts at x =
             // 10, while y = 30 gives row 1 and starts at x = 20.
             for (double y = 10; y < s.height(); y += 20)
                 for (double x = (int(y / 20) % 2) ? 20 : 10; x < s.width(); x += 20)
                     p.drawEllipse(QPointF(x, y), 2.2, 2.2);
         }},
        {QStringLiteral("Pinstripes"),
         [](QPainter &p, QSizeF s) {
             p.fillRect(QRectF(QPointF(0, 0), s), QColor(246, 247, 250));
             p.setPen(QPen(QColor(214, 220, 235), 2));
             // Each stripe climbs to the right by the full height, so the first must start that
             // far left of the picture. At height 400 it runs from (-400, 400) to (0, 0); starting
             // at x = 0 would leave the upper left bare.
             for (double x = -s.height(); x < s.width(); x += 14)
                 p.drawLine(QPointF(x, s.height()), QPointF(x + s.height(), 0));
         }},
        {QStringLiteral("Graph Paper"),
         [](QPainter &p, QSizeF s) {
             p.fillRect(QRectF(QPointF(0, 0), s), Qt::white);
             // One loop serves both directions and therefore runs to the longer side; lines beyond
             // the shorter side fall outside the picture. Every fifth line, 50 pixels apart, is
             // stronger. The 0.5 centres a one-pixel line on its pixels, so smoothing does not
             // blur it over two.
             for (int i = 0; i * 10 < std::max(s.width(), s.height()); ++i) {
                 p.setPen(QPen(i % 5 ? QColor(220, 235, 245) : QColor(180, 210, 235), 1));
                 p.drawLine(QPointF(i * 10 + 0.5, 0), QPointF(i * 10 + 0.5, s.height()));
                 p.drawLine(QPointF(0, i * 10 + 0.5), QPointF(s.width(), i * 10 + 0.5));
             }
         }},
        {QStringLiteral("Classic Border"),
         [](QPainter &p, QSizeF s) {
             p.fillRect(QRectF(QPointF(0, 0), s), QColor(255, 253, 245));
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(QColor(30, 50, 100), 6));
             // The pen straddles the rectangle, so a width of 6 at inset 12 covers 9 to 15 from
             // the edge. The thin line at 22 stays clear of it.
             p.drawRect(QRectF(12, 12, s.width() - 24, s.height() - 24));
             p.setPen(QPen(QColor(30, 50, 100), 1.5));
             p.drawRect(QRectF(22, 22, s.width() - 44, s.height() - 44));
         }},
        {QStringLiteral("Rounded Frame"),
         [](QPainter &p, QSizeF s) {
             p.fillRect(QRectF(QPointF(0, 0), s), Qt::white);
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(QColor(0, 140, 130), 10));
             p.drawRoundedRect(QRectF(14, 14, s.width() - 28, s.height() - 28), 30, 30);
         }},
        {QStringLiteral("Gold Corners"),
         [](QPainter &p, QSizeF s) {
             p.fillRect(QRectF(QPointF(0, 0), s), QColor(255, 252, 240));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(212, 175, 55));
             // Measured on the shorter side, 88 on 600 by 400. Two corners take up at most 44
             // percent of a side, so they cannot meet.
             const double c = std::min(s.width(), s.height()) * 0.22;
             const double w = s.width(), h = s.height();
             p.drawPolygon(QPolygonF{{0, 0}, {c, 0}, {0, c}});
             p.drawPolygon(QPolygonF{{w, 0}, {w - c, 0}, {w, c}});
             p.drawPolygon(QPolygonF{{0, h}, {c, h}, {0, h - c}});
             p.drawPolygon(QPolygonF{{w, h}, {w - c, h}, {w, h - c}});
         }},
        {QStringLiteral("Ocean Waves"),
         [](QPainter &p, QSizeF s) {
             linear(p, s, {0, 0}, {0, 1}, QColor(230, 245, 252), QColor(200, 230, 245));
             p.setPen(Qt::NoPen);
             // The bands start at 72, 82 and 92 percent of the height, which is 288, 328 and 368
             // at height 400. Each is shifted in phase by its number. They are translucent, so the
             // colour deepens where they overlap.
             for (int band = 0; band < 3; ++band) {
                 QPainterPath wave;
                 const double base = s.height() * (0.72 + band * 0.1);
                 wave.moveTo(0, s.height());
                 // Follows two full waves across the width. The path then runs through the bottom
                 // corners, so that the fill lies below the curve.
                 for (double x = 0; x <= s.width(); x += 4)
                     wave.lineTo(x, base + std::sin(x / s.width() * 6.2832 * 2 + band) * s.height() * 0.03);
                 wave.lineTo(s.width(), s.height());
                 wave.closeSubpath();
                 p.setBrush(QColor(60 + band * 20, 140 + band * 20, 200, 110));
                 p.drawPath(wave);
             }
         }},
        {QStringLiteral("Confetti"),
         [](QPainter &p, QSizeF s) {
             p.fillRect(QRectF(QPointF(0, 0), s), Qt::white);
             Sequence random(2024);
             const QColor colours[] = {QColor(240, 90, 90), QColor(250, 190, 60), QColor(90, 180, 120),
                                       QColor(80, 140, 230), QColor(180, 110, 220)};
             p.setPen(Qt::NoPen);
             for (int i = 0; i < 140; ++i) {
                 // The value is below 1, so the product gives an index from 0 to 4.
                 QColor c = colours[int(random.next() * 5) % 5];
                 c.setAlpha(150);
                 p.setBrush(c);
                 p.drawEllipse(QPointF(random.next() * s.width(), random.next() * s.height()), 2 + random.next() * 4,
                               2 + random.next() * 4);
             }
         }},
    };
    return all;
}

} // namespace

// The names come in the map's sorted order, and they are exactly the ones backgroundPicture
// accepts.
QStringList backgroundNames()
{
    QStringList names;
    for (const auto &entry : painters())
        names << entry.first;
    return names;
}

// The name must be one of backgroundNames, as at() throws std::out_of_range for any other. A new
// QImage has undefined pixels, so it is filled before painting.
QImage backgroundPicture(const QString &name, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    painters().at(name)(p, QSizeF(size));
    p.end();
    return picture;
}

// Creates the folder with its missing parents. A picture that cannot be written is reported and
// the rest are still tried, so false means at least one failed. Each name also serves as a file
// name, so it must be valid as one.
bool writeBackgrounds(const QString &folder)
{
    QDir().mkpath(folder);
    bool ok = true;
    for (const QString &name : backgroundNames()) {
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!backgroundPicture(name, QSize(600, 400)).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok;
}

} // namespace ProgramData
