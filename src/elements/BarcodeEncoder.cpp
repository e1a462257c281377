#include "elements/BarcodeEncoder.h"

#include "elements/BarcodeSymbology.h"
#include "elements/ModuleRects.h"
#include "elements/QrSegments.h"
#include "elements/QrSymbol.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <zint.h>

namespace {
std::atomic<uint64_t> g_encodings{0};

const QString kTextFamily = QStringLiteral("Liberation Sans");

struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

bool allDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The GS1 modulo-10 check digit of a digit string (weights 3, 1, 3... from the right).
int gs1CheckDigit(const QString &digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int d = digits[digits.size() - 1 - i].unicode() - '0';
        sum += i % 2 == 0 ? 3 * d : d;
    }
    return (10 - sum % 10) % 10;
}

// A code of `digits` digits takes them as they are, or one more when it is the right check
// digit (which the encoder then adds again). Returns the data to encode, or sets `error`.
QString fixedLengthData(const BarcodeSymbology &s, const QString &data, QString &error)
{
    if (data.size() == s.digits + 1 && allDigits(data)) {
        const QString body = data.left(s.digits);
        const int expected = gs1CheckDigit(body);
        const int given = data.back().unicode() - '0';
        if (given != expected)
            error = QStringLiteral("Invalid check digit '%1', expecting '%2'").arg(given).arg(expected);
        return body;
    }
    if (data.size() != s.digits)
        error = QStringLiteral("Input wrong length for %1 (%2 digits, or %3 with the check digit)")
                    .arg(QLatin1String(s.name))
                    .arg(s.digits)
                    .arg(s.digits + 1);
    return data;
}

QPolygonF hexagon(const zint_vector_hexagon &h)
{
    QPolygonF points;
    const double r = h.diameter / 2.0;
    for (int k = 0; k < 6; ++k) {
        const double a = (90.0 + h.rotation + 60.0 * k) * M_PI / 180.0;
        points << QPointF(h.x + r * std::cos(a), h.y + r * std::sin(a));
    }
    points << points.front();
    return points;
}

void addDisc(QPainterPath &path, QPointF centre, double radius)
{
    if (radius > 0)
        path.addEllipse(centre, radius, radius);
}

BarcodeText textOf(const zint_vector_string &s)
{
    BarcodeText t;
    t.anchor = QPointF(s.x, s.y);
    t.width = s.width;
    t.halign = s.halign;
    t.text = QString::fromUtf8(reinterpret_cast<const char *>(s.text), s.length);
    t.size = s.fsize;
    // Encodings run on the print job's workers: each thread measures with its own metrics.
    thread_local const QFontMetricsF metrics(barcodeTextFont());
    t.inkRight = metrics.tightBoundingRect(t.text).right() * s.fsize / kBarcodeTextPixels;
    return t;
}

// The figures of zint's vector output in its own units.
void takeFigures(const zint_vector &v, EncodedBarcode &out)
{
    out.size = QSizeF(v.width, v.height);
    out.shapes.setFillRule(Qt::WindingFill);
    for (const zint_vector_rect *r = v.rectangles; r; r = r->next)
        out.rects.emplace_back(r->x, r->y, r->width, r->height);
    for (const zint_vector_hexagon *h = v.hexagons; h; h = h->next)
        out.shapes.addPolygon(hexagon(*h));
    for (const zint_vector_circle *c = v.circles; c; c = c->next) {
        // A ring is a disc of the outer radius with a disc of the inner one knocked out.
        const QPointF centre(c->x, c->y);
        QPainterPath &target = c->colour != 0 ? out.knockouts : out.shapes;
        addDisc(target, centre, (c->diameter + c->width) / 2.0);
        if (c->width > 0)
            addDisc(c->colour != 0 ? out.shapes : out.knockouts, centre, (c->diameter - c->width) / 2.0);
    }
    for (const zint_vector_string *s = v.strings; s; s = s->next)
        out.texts.push_back(textOf(*s));
}
// A QR code by the program's own encoder, its modules joined into rectangles; false for no
// data and for data too long for any version (zint's encoding then gives its error text).
bool encodeQr(const QString &data, EncodedBarcode &out)
{
    if (data.isEmpty())
        return false;
    const std::optional<QrSymbol> symbol = encodeQrSymbol(data);
    if (!symbol)
        return false;
    const int side = symbol->modules.width + 2 * kQrQuietModules;
    out.size = QSizeF(side, side);
    out.rects = moduleRects(symbol->modules, kQrQuietModules);
    return true;
}
} // namespace

const QFont &barcodeTextFont()
{
    // Built once per thread (a font's engines are cached per thread), not once per barcode.
    thread_local const QFont font = [] {
        QFont f(kTextFamily);
        f.setPixelSize(kBarcodeTextPixels);
        // Unhinted, so the glyphs keep their shape and advances at every scale they are drawn at.
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }();
    return font;
}

EncodedBarcodePtr encodeBarcode(int32_t symbology, const QString &data, bool humanReadable)
{
    ++g_encodings;
    auto out = std::make_shared<EncodedBarcode>();
    const BarcodeSymbology *s = barcodeSymbology(symbology);
    if (!s) {
        out->error = QStringLiteral("Unknown symbology %1").arg(symbology);
        return out;
    }
    if (s->zintId == BARCODE_QRCODE && encodeQr(data, *out))
        return out;
    QString input = data;
    if (s->digits > 0) {
        input = fixedLengthData(*s, data, out->error);
        if (!out->ok())
            return out;
    }
    const SymbolPtr symbol(ZBarcode_Create());
    if (!symbol) {
        out->error = QStringLiteral("Out of memory");
        return out;
    }
    symbol->symbology = s->zintId;
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    symbol->warn_level = WARN_FAIL_ALL; // a bad GS1 check digit is bad data, not a warning
    symbol->show_hrt = humanReadable ? 1 : 0;
    // A QR code's text beyond ASCII is UTF-8 after an ECI, so zint judges the same bytes.
    if (s->zintId == BARCODE_QRCODE && qrNeedsEci(input))
        symbol->eci = 26;
    const QByteArray bytes = input.toUtf8();
    const int result =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
    if (result >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        out->error = QString::fromUtf8(symbol->errtxt);
        if (out->error.isEmpty())
            out->error = QStringLiteral("Cannot encode the data");
        return out;
    }
    takeFigures(*symbol->vector, *out);
    return out;
}

uint64_t barcodeEncodings() { return g_encodings.load(); }
