#include "setup/StockLibrary.h"

#include "setup/NewPublication.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace StockLibrary {

namespace {

struct Geometry {
    double width = 0, height = 0; // inches
    int columns = 0, rows = 0;
    double x0 = 0, y0 = 0, dx = 0, dy = 0;
    int kind = 0;
};

// One <Template> as read: its own geometry, or the product it is the equivalent of.
struct Declared {
    QString brand, part, equiv;
    std::optional<Geometry> geometry; // nothing: not usable (or an equivalent)
};

// Lengths beyond any sheet (a damaged file may write 1e300) are refused before they are rounded.
constexpr double kLongestLength = 100.0; // inches

bool sensible(double inches) { return std::isfinite(inches) && std::fabs(inches) <= kLongestLength; }

int hundredths(double inches) { return int(std::lround(inches * 100.0)); }

QString inchesText(double inches) { return QString::number(hundredths(inches) / 100.0, 'f', 2); }

std::optional<double> attribute(const QXmlStreamAttributes &a, const char *name, double fallback)
{
    if (!a.hasAttribute(QLatin1String(name)))
        return fallback;
    return lengthInches(a.value(QLatin1String(name)).toString());
}

int kindOf(const QStringList &categories)
{
    if (categories.contains(QLatin1String("name-badge")))
        return 1;
    if (categories.contains(QLatin1String("card")) || categories.contains(QLatin1String("business-card")))
        return 3;
    return 0;
}

// Reads the children of a <Template>; the reader stands on its start element.
Declared readTemplate(QXmlStreamReader &xml)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    Declared d{attrs.value(QLatin1String("brand")).toString().trimmed(),
               attrs.value(QLatin1String("part")).toString().trimmed(),
               attrs.value(QLatin1String("equiv")).toString().trimmed(), std::nullopt};
    QStringList categories;
    Geometry g;
    int labels = 0, rectangles = 0, layouts = 0;
    bool valid = true;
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
        const QXmlStreamAttributes a = xml.attributes();
        if (name == QLatin1String("Meta")) {
            categories << a.value(QLatin1String("category")).toString();
        } else if (name.startsWith(QLatin1String("Label-"))) {
            ++labels;
            if (name == QLatin1String("Label-rectangle")) {
                ++rectangles;
                const auto w = attribute(a, "width", -1), h = attribute(a, "height", -1);
                valid = valid && w && h;
                if (valid) {
                    g.width = *w;
                    g.height = *h;
                }
            }
        } else if (name == QLatin1String("Layout")) {
            ++layouts;
            bool nxOk = true, nyOk = true;
            g.columns = a.hasAttribute(QLatin1String("nx")) ? a.value(QLatin1String("nx")).toInt(&nxOk) : 1;
            g.rows = a.hasAttribute(QLatin1String("ny")) ? a.value(QLatin1String("ny")).toInt(&nyOk) : 1;
            const auto x0 = attribute(a, "x0", 0), y0 = attribute(a, "y0", 0);
            const auto dx = attribute(a, "dx", 0), dy = attribute(a, "dy", 0);
            valid = valid && nxOk && nyOk && x0 && y0 && dx && dy;
            if (valid) {
                g.x0 = *x0;
                g.y0 = *y0;
                g.dx = *dx;
                g.dy = *dy;
            }
        }
    }
    g.kind = kindOf(categories);
    // One rectangle on one regular grid whose cells do not overlap.
    valid = valid && labels == 1 && rectangles == 1 && layouts == 1 && g.columns >= 1 && g.rows >= 1 &&
            (g.columns == 1 || g.dx >= g.width) && (g.rows == 1 || g.dy >= g.height);
    if (valid)
        d.geometry = g;
    return d;
}

std::optional<Product> productOf(const QString &brand, const QString &part, const Geometry &g)
{
    for (double length : {g.width, g.height, g.x0, g.y0, g.dx, g.dy})
        if (!sensible(length))
            return std::nullopt;
    const int width = hundredths(g.width), height = hundredths(g.height);
    if (width < NewPublication::kMinimumSide || width > NewPublication::kMaximumSide ||
        height < NewPublication::kMinimumSide || height > NewPublication::kMaximumSide)
        return std::nullopt;
    Product p;
    p.kind = g.kind;
    p.item.name = QStringLiteral("%1 %2: %3 x %4").arg(brand, part, inchesText(g.width), inchesText(g.height));
    p.item.width = QString::number(width);
    p.item.height = QString::number(height);
    p.item.rows = QString::number(g.rows);
    p.item.columns = QString::number(g.columns);
    p.item.rowGap = inchesText(g.rows > 1 ? g.dy - g.height : 0);
    p.item.columnGap = inchesText(g.columns > 1 ? g.dx - g.width : 0);
    p.item.top = inchesText(g.y0);
    p.item.left = inchesText(g.x0);
    return p;
}

void readFile(const QString &path, std::vector<Declared> &declared)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Template"))
            declared.push_back(readTemplate(xml));
    }
}

QString keyOf(const QString &brand, const QString &part) { return brand + QLatin1Char('\n') + part; }

} // namespace

std::optional<double> lengthInches(const QString &text)
{
    static const QRegularExpression kLength(QStringLiteral("^\\s*([-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\\s*"
                                                           "(pt|in|mm|cm|pc)?\\s*$"));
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

std::vector<Product> read(const QString &folder)
{
    std::vector<Declared> declared;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        readFile(QDir(folder).filePath(f), declared);

    QHash<QString, const Geometry *> byProduct;
    for (const Declared &d : declared)
        if (d.geometry && d.equiv.isEmpty())
            byProduct.insert(keyOf(d.brand, d.part), &*d.geometry);

    std::vector<Product> products;
    for (const Declared &d : declared) {
        const Geometry *g = d.equiv.isEmpty() ? (d.geometry ? &*d.geometry : nullptr)
                                              : byProduct.value(keyOf(d.brand, d.equiv), nullptr);
        if (!g || d.brand.isEmpty() || d.part.isEmpty())
            continue;
        if (std::optional<Product> p = productOf(d.brand, d.part, *g))
            products.push_back(std::move(*p));
    }
    return products;
}

const std::vector<Product> &installed()
{
    static const std::vector<Product> products = [] {
        const QString folder = qEnvironmentVariable("LABEL_STOCK_LIBRARY", kDefaultFolder);
        return read(folder);
    }();
    return products;
}

} // namespace StockLibrary
