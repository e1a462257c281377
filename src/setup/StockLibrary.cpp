#include "setup/StockLibrary.h"

#include "setup/NewPublication.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace StockLibrary {

namespace {

const QString kPaperFile = QStringLiteral("paper-sizes.xml");

int hundredths(double inches) { return int(std::lround(inches * 100.0)); }

QString inchesText(double inches) { return QString::number(hundredths(inches) / 100.0, 'f', 2); }

// A gap between neighbouring labels; labels the maker lets overlap by a hair have none.
QString gapText(int count, double pitch, double size)
{
    return inchesText(count > 1 ? std::max(0.0, pitch - size) : 0);
}

QString shapeSuffix(LabelShape shape)
{
    switch (shape) {
    case LabelShape::Round: return QStringLiteral(" - round");
    case LabelShape::Ellipse: return QStringLiteral(" - oval");
    case LabelShape::Disc: return QStringLiteral(" - CD");
    case LabelShape::Rectangle: break;
    }
    return {};
}

// The catalogue row of product `d` made from the product `source` whose geometry it has (itself
// or the end of its equivalents): the nine texts from its label and its first grid (the exact
// grids carry the others), the exact geometry, and what the library says of it.
std::optional<Product> productOf(const Declared &d, const Declared &source)
{
    const QString &brand = d.brand, &part = d.part;
    const StockGeometry &g = *source.geometry;
    const int width = hundredths(g.labelWidth), height = hundredths(g.labelHeight);
    if (width < NewPublication::kMinimumSide || width > NewPublication::kMaximumSide ||
        height < NewPublication::kMinimumSide || height > NewPublication::kMaximumSide)
        return std::nullopt;
    const StockGrid &first = g.grids.front();
    Product p;
    p.kind = source.kind;
    p.item.name =
        QStringLiteral("%1 %2: %3 x %4").arg(brand, part, inchesText(g.labelWidth), inchesText(g.labelHeight)) +
        shapeSuffix(g.shape);
    p.item.width = QString::number(width);
    p.item.height = QString::number(height);
    p.item.rows = QString::number(first.rows);
    p.item.columns = QString::number(first.columns);
    p.item.rowGap = gapText(first.rows, first.dy, g.labelHeight);
    p.item.columnGap = gapText(first.columns, first.dx, g.labelWidth);
    p.item.top = inchesText(first.y0);
    p.item.left = inchesText(first.x0);
    p.item.exact = g;
    p.item.brand = brand;
    p.item.part = part;
    // An equivalent written with a description of its own keeps it.
    p.item.description = d.description.isEmpty() ? source.description : d.description;
    p.item.categories = source.categories;
    return p;
}

void readFile(const QString &path, const PaperSizes &papers, std::vector<Declared> &declared)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Template"))
            declared.push_back(readTemplate(xml, papers));
    }
}

QString keyOf(const QString &brand, const QString &part) { return brand + QLatin1Char('\n') + part; }

// The product whose geometry a declared one has: itself, or the end of its chain of
// equivalents within its brand; nothing when the chain breaks off or runs in a circle.
const Declared *resolve(const Declared &d, const QHash<QString, const Declared *> &byProduct)
{
    const Declared *at = &d;
    for (qsizetype hops = 0; !at->equiv.isEmpty(); ++hops) {
        if (hops > byProduct.size())
            return nullptr;
        at = byProduct.value(keyOf(d.brand, at->equiv), nullptr);
        if (!at)
            return nullptr;
    }
    return at;
}

} // namespace

std::vector<Product> read(const QString &folder)
{
    const QDir dir(folder);
    const PaperSizes papers = readPaperSizes(dir.filePath(kPaperFile));
    std::vector<Declared> declared;
    const QStringList files = dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        if (f != kPaperFile)
            readFile(dir.filePath(f), papers, declared);

    QHash<QString, const Declared *> byProduct;
    for (const Declared &d : declared)
        byProduct.insert(keyOf(d.brand, d.part), &d);

    std::vector<Product> products;
    for (const Declared &d : declared) {
        const Declared *source = resolve(d, byProduct);
        if (!source || !source->geometry || d.brand.isEmpty() || d.part.isEmpty())
            continue;
        if (std::optional<Product> p = productOf(d, *source))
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
