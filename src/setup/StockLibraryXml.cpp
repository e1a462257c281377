#include "setup/StockLibraryXml.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>

namespace StockLibrary {

namespace {

constexpr double kMillimetre = 1.0 / 25.4; // inches
// Two lengths are the same when they differ by no more than this.
constexpr double kSameLength = 0.01 * kMillimetre;
// Neighbouring labels of a grid may overlap by the maker's rounding; more is a damaged layout.
constexpr double kMostOverlap = 1.0 * kMillimetre;
// Lengths beyond any sheet (a damaged file may write 1e300) are refused.
constexpr double kLongestLength = 100.0; // inches
// More labels along one side of a grid than any sheet holds: a damaged count.
constexpr int kMostLabels = 500;

bool sensible(double inches) { return std::isfinite(inches) && std::fabs(inches) <= kLongestLength; }

// An attribute's length; a missing or empty one is `fallback` (x0="" is the corner).
std::optional<double> length(const QXmlStreamAttributes &a, const char *name, double fallback)
{
    const QLatin1String key(name);
    if (!a.hasAttribute(key) || a.value(key).trimmed().isEmpty())
        return fallback;
    const std::optional<double> v = lengthInches(a.value(key).toString());
    if (v && !sensible(*v))
        return std::nullopt;
    return v;
}

// A label count of a layout; a missing or empty one is 1.
std::optional<int> count(const QXmlStreamAttributes &a, const char *name)
{
    const QLatin1String key(name);
    if (!a.hasAttribute(key) || a.value(key).trimmed().isEmpty())
        return 1;
    bool ok = false;
    const int n = a.value(key).trimmed().toInt(&ok);
    if (!ok || n < 1 || n > kMostLabels)
        return std::nullopt;
    return n;
}

int kindOf(const QStringList &categories)
{
    if (categories.contains(QLatin1String("name-badge")))
        return 1;
    if (categories.contains(QLatin1String("card")) || categories.contains(QLatin1String("business-card")))
        return 3;
    return 0;
}

// What a <Template> holds while it is read.
struct Reading {
    StockGeometry geometry;
    QStringList categories;
    int labels = 0;
    bool valid = true;

    void need(bool ok) { valid = valid && ok; }
};

// A Label-* element: the label's outline size and shape.
void readLabel(QStringView name, const QXmlStreamAttributes &a, Reading &r)
{
    ++r.labels;
    StockGeometry &g = r.geometry;
    std::optional<double> width, height;
    if (name == QLatin1String("Label-rectangle") || name == QLatin1String("Label-ellipse")) {
        g.shape = name == QLatin1String("Label-rectangle") ? LabelShape::Rectangle : LabelShape::Ellipse;
        width = length(a, "width", -1);
        height = length(a, "height", -1);
    } else if (name == QLatin1String("Label-round") || name == QLatin1String("Label-cd")) {
        const bool disc = name == QLatin1String("Label-cd");
        g.shape = disc ? LabelShape::Disc : LabelShape::Round;
        const std::optional<double> radius = length(a, "radius", -1);
        width = height = radius ? std::optional<double>(2 * *radius) : std::nullopt;
        if (disc && radius) {
            // A disc cut short on two sides (a business-card CD) gives its outline's size.
            width = length(a, "width", *width);
            height = length(a, "height", *height);
            const std::optional<double> hole = length(a, "hole", 0);
            r.need(hole && *hole >= 0);
            g.holeDiameter = hole ? 2 * *hole : 0;
        }
    } else {
        r.need(false); // a shape nobody can print
        return;
    }
    r.need(width && height && *width > 0 && *height > 0);
    if (width && height) {
        g.labelWidth = *width;
        g.labelHeight = *height;
    }
}

void readLayout(const QXmlStreamAttributes &a, Reading &r)
{
    const std::optional<int> nx = count(a, "nx"), ny = count(a, "ny");
    const std::optional<double> x0 = length(a, "x0", 0), y0 = length(a, "y0", 0);
    const std::optional<double> dx = length(a, "dx", 0), dy = length(a, "dy", 0);
    r.need(nx && ny && x0 && y0 && dx && dy);
    if (r.valid)
        r.geometry.grids.push_back(StockGrid{*nx, *ny, *x0, *y0, *dx, *dy});
}

// Whether the labels of every grid stay apart (up to the maker's rounding).
bool apart(const StockGeometry &g)
{
    for (const StockGrid &grid : g.grids) {
        if (grid.columns > 1 && grid.dx < g.labelWidth - kMostOverlap)
            return false;
        if (grid.rows > 1 && grid.dy < g.labelHeight - kMostOverlap)
            return false;
    }
    return true;
}

// The paper a template names, else its own width and height; empty when neither is usable.
QSizeF paperOf(const QXmlStreamAttributes &a, const PaperSizes &papers)
{
    const QString id = a.value(QLatin1String("size")).toString().trimmed();
    if (const auto named = papers.constFind(id); named != papers.cend())
        return *named;
    const std::optional<double> w = length(a, "width", -1), h = length(a, "height", -1);
    return w && h && *w > 0 && *h > 0 ? QSizeF(*w, *h) : QSizeF();
}

bool same(double a, double b) { return std::fabs(a - b) <= kSameLength; }

// One label at the paper's corner on paper of its own size: a label printer's roll, which
// feeds one label at a time.
bool isRoll(const StockGeometry &g)
{
    if (g.grids.size() != 1)
        return false;
    const StockGrid &grid = g.grids.front();
    return grid.columns == 1 && grid.rows == 1 && same(grid.x0, 0) && same(grid.y0, 0) &&
           same(g.paperInches.width(), g.labelWidth) && same(g.paperInches.height(), g.labelHeight);
}

} // namespace

std::optional<double> lengthInches(const QString &text)
{
    static const QRegularExpression kLength(
        QStringLiteral("^\\s*([-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?)\\s*(pt|in|mm|cm|pc)?\\s*$"));
    const QRegularExpressionMatch m = kLength.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const double value = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    if (unit == QLatin1String("in"))
        return value;
    if (unit == QLatin1String("mm"))
        return value / 25.4;
    if (unit == QLatin1String("cm"))
        return value / 2.54;
    if (unit == QLatin1String("pc"))
        return value / 6.0;
    return value / 72.0;
}

PaperSizes readPaperSizes(const QString &path)
{
    PaperSizes papers;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return papers;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Paper-size"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const std::optional<double> w = length(a, "width", -1), h = length(a, "height", -1);
        if (w && h && *w > 0 && *h > 0)
            papers.insert(a.value(QLatin1String("id")).toString(), QSizeF(*w, *h));
    }
    return papers;
}

Declared readTemplate(QXmlStreamReader &xml, const PaperSizes &papers)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    Declared d{attrs.value(QLatin1String("brand")).toString().trimmed(),
               attrs.value(QLatin1String("part")).toString().trimmed(),
               attrs.value(QLatin1String("equiv")).toString().trimmed(), 0, std::nullopt};
    // The translatable form is how the library writes it; a few products have the plain one.
    d.description =
        attrs.value(QLatin1String(attrs.hasAttribute(QLatin1String("_description")) ? "_description" : "description"))
            .toString()
            .simplified();
    Reading r;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QStringView name = xml.name();
        if (name == QLatin1String("Meta")) {
            const QString category = xml.attributes().value(QLatin1String("category")).toString().trimmed();
            if (!category.isEmpty())
                r.categories << category;
        } else if (name.startsWith(QLatin1String("Label-")))
            readLabel(name, xml.attributes(), r);
        else if (name == QLatin1String("Layout"))
            readLayout(xml.attributes(), r);
    }
    d.kind = kindOf(r.categories);
    d.categories = r.categories;
    StockGeometry &g = r.geometry;
    g.paperInches = paperOf(attrs, papers);
    if (attrs.value(QLatin1String("size")).compare(QLatin1String("roll"), Qt::CaseInsensitive) == 0 || isRoll(g)) {
        g.roll = true;
        g.paperInches = QSizeF(g.labelWidth, g.labelHeight);
    }
    if (r.valid && r.labels == 1 && !g.grids.empty() && apart(g))
        d.geometry = std::move(g);
    return d;
}

} // namespace StockLibrary
