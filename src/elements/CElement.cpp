/*
 * Holds what the design elements share: the common record block, the copying of attributes into
 * clones, hit testing, drawing on a painter and the inch arithmetic that places label cells. The
 * painter form of drawing prepares the surface and passes on to the virtual graphics form, where a
 * class does its own drawing. Coordinates are int32; sums are formed in wider types and then
 * brought back by wrapping for cell offsets or by clamping for inches and turned boxes.
 */
#include "elements/CElement.h"

#include "elements/ElementFields.h"

#include "platform/CArchive.h"
#include "platform/CGraphics.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace {
constexpr double kPi = 3.141592654; // the program's pi, in every degree-to-radian conversion

// Keeps the low 32 bits, so a value past the range wraps round: 2147483648 becomes -2147483648.
int32_t wrap32(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }

int32_t clampToInt32(double v)
{
    // True for NaN alone, which std::clamp would let through and whose conversion to an integer is
    // undefined.
    if (!(v == v))
        return 0;
    v = std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
    return int32_t(v);
}
} // namespace

int32_t inchesToUnits(float inches)
{
    // The single-precision value times 100, truncated: 0.29f is a little below 0.29.
    return clampToInt32(std::trunc(double(inches) * 100.0));
}

QPoint cellOffset(int column, int row, float leftMargin, float topMargin, float rowGap, float columnGap, int cellWidth,
                  int cellHeight)
{
    // The step from cell to cell is the cell plus its gap, and each inch value is truncated to
    // units before it is added. With a cell width of 350, a column gap of 0.25 and a left margin
    // of 0.5, column 3 lies at (350 + 25) * 2 + 50 = 800.
    const int64_t x =
        int64_t(wrap32(int64_t(cellWidth) + inchesToUnits(columnGap))) * (column - 1) + inchesToUnits(leftMargin);
    const int64_t y =
        int64_t(wrap32(int64_t(cellHeight) + inchesToUnits(rowGap))) * (row - 1) + inchesToUnits(topMargin);
    return {wrap32(x), wrap32(y)};
}

CElement::CElement() = default;

CElement::CElement(const DocRect &bounds) : m_bounds(bounds.normalized()) {}

CElement::~CElement() = default;

void CElement::Serialize(CArchive &ar) { serializeCommon(ar); }

void CElement::serializeCommon(CArchive &ar)
{
    // Fifteen values of four bytes each. The loading half below reads them in this same order, so
    // a change here needs its twin there and alters the record of every class that uses the block.
    if (ar.IsStoring()) {
        ar.writeColor(m_lineColor);
        ar.writeColor(m_fillColor);
        ar.writeColor(m_patternColor);
        ar.writeI32(m_dashStyle);
        ar.writeI32(m_bounds.left);
        ar.writeI32(m_bounds.top);
        ar.writeI32(m_bounds.right);
        ar.writeI32(m_bounds.bottom);
        ar.writeI32(m_reserved);
        ar.writeI32(m_lineWidth);
        ar.writeI32(m_angle);
        ar.writeI32(m_fillStyle);
        ar.writeI32(m_transparentFill);
        ar.writeI32(m_shadow);
        ar.writeI32(m_side);
        return;
    }
    m_lineColor = ar.readColor();
    m_fillColor = ar.readColor();
    m_patternColor = ar.readColor();
    m_dashStyle = ar.readI32();
    ar.require(16); // the rectangle is one block: a shorter one is a format error
    m_bounds.left = ar.readI32();
    m_bounds.top = ar.readI32();
    m_bounds.right = ar.readI32();
    m_bounds.bottom = ar.readI32();
    m_reserved = ar.readI32();
    m_lineWidth = ar.readI32();
    m_angle = ar.readI32();
    m_fillStyle = ar.readI32();
    m_transparentFill = ar.readI32();
    m_shadow = ar.readI32();
    m_side = ar.readI32();
}

// m_font and m_lineDirection are not among these; a class that uses them has to carry them over
// itself.
void CElement::copyCommonTo(CElement &clone) const
{
    clone.m_kind = m_kind;
    clone.m_hAlign = m_hAlign;
    clone.m_vAlign = m_vAlign;
    clone.m_text = m_text;
    clone.m_verticalText = m_verticalText;
    clone.m_textColor = m_textColor;
    clone.m_lineColor = m_lineColor;
    clone.m_fillColor = m_fillColor;
    clone.m_patternColor = m_patternColor;
    clone.m_shadowColor = m_shadowColor;
    clone.m_shadowOffset = m_shadowOffset;
    clone.m_bounds = m_bounds;
    clone.m_reserved = m_reserved;
    clone.m_lineWidth = m_lineWidth;
    clone.m_dashStyle = m_dashStyle;
    clone.m_fillStyle = m_fillStyle;
    clone.m_transparentFill = m_transparentFill;
    clone.m_shadow = m_shadow;
    clone.m_angle = m_angle;
    clone.m_side = m_side;
    clone.m_columnList = m_columnList;
    clone.m_locked = 0;
}

void CElement::copyExtraTo(CElement &) const {}

std::unique_ptr<CElement> CElement::Clone() const
{
    // Always a plain CElement, so a derived class needs its own Clone to keep its type and extra
    // fields.
    auto clone = std::make_unique<CElement>();
    copyCommonTo(*clone);
    return clone;
}

// Empty rather than pure virtual, because Clone creates plain CElement objects.
void CElement::DrawInCell(CGraphics &, const DrawContext &) const {}

void CElement::DrawInCell(QPainter *surface, const DrawContext &ctx) const
{
    if (!surface || !surface->isActive())
        return;
    if (ctx.origin.isNull()) {
        CGraphics g(*surface);
        DrawInCell(g, ctx);
        return;
    }
    // The origin goes into the surface's mapping exactly (a cell's corner in doubles); the
    // mapping is given back also when drawing fails.
    struct Moved {
        QPainter &painter;
        Moved(QPainter &p, QPointF by) : painter(p)
        {
            painter.save();
            painter.translate(by);
        }
        ~Moved() { painter.restore(); }
        Moved(const Moved &) = delete;
        Moved &operator=(const Moved &) = delete;
    } moved(*surface, ctx.origin);
    // Made after the move, since it takes the painter's mapping as its base, and destroyed before
    // moved restores the painter.
    CGraphics g(*surface);
    // The mapping already holds the origin; passing it on as well would shift the element twice.
    DrawInCell(g, ctx.at({}));
}

bool CElement::HitTest(QPoint point) const
{
    // In 64 bits, so that left + right and the margins cannot overflow.
    int64_t left = m_bounds.left, top = m_bounds.top, right = m_bounds.right, bottom = m_bounds.bottom;
    if (m_angle % 360 != 0) {
        // The test uses the upright box around the turned corners, so the empty corners of a
        // slanted element count as hits. Bounds (0, 0, 200, 60) at 90 degrees turn about (100, 30)
        // and span about 70 to 130 across and -70 to 130 down.
        const int64_t cx = (left + right) / 2, cy = (top + bottom) / 2;
        const double theta = m_angle * kPi / 180.0;
        const double c = std::cos(theta), s = std::sin(theta);
        double minX = std::numeric_limits<double>::max(), minY = minX;
        // lowest(), because min() of a double is its smallest positive value and would beat
        // negative coordinates.
        double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
        const std::pair<int64_t, int64_t> corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        for (const auto &[x, y] : corners) {
            const double dx = double(x - cx), dy = double(y - cy);
            const double tx = double(cx) + dx * c - dy * s;
            const double ty = double(cy) + dx * s + dy * c;
            minX = std::min(minX, tx);
            maxX = std::max(maxX, tx);
            minY = std::min(minY, ty);
            maxY = std::max(maxY, ty);
        }
        left = clampToInt32(minX);
        top = clampToInt32(minY);
        right = clampToInt32(maxX);
        bottom = clampToInt32(maxY);
    }
    constexpr int kMargin = 3;
    // The margin lets even a box without width be hit: with left and right both 50, x from 47 to
    // 52 counts.
    return left - kMargin <= point.x() && point.x() < right + kMargin && top - kMargin <= point.y() &&
           point.y() < bottom + kMargin;
}

void CElement::MoveTo(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_bounds = {left, top, right, bottom};
}

void CElement::ResizeTo(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_bounds = {left, top, right, bottom};
}

void CElement::AddPoint(QPoint) {}

void CElement::AddPicturePath(const QString &) {}

void CElement::FinishDrawing() {}

void CElement::PrepareInserted(const DataTable &) {}

void CElement::ShowFirstRecord(const DataTable &) {}

// Text, font and alignment are not in the common block and so not listed; a class that stores such
// fields adds them after calling this.
void CElement::DescribeFields(ElementFieldSink &sink) const
{
    sink.text("class", QString::fromLatin1(className()));
    sink.number("kind", m_kind);
    sink.number("side", m_side);
    sink.rect("bounds", m_bounds);
    sink.color("lineColor", m_lineColor);
    sink.color("fillColor", m_fillColor);
    sink.color("patternColor", m_patternColor);
    sink.number("dashStyle", m_dashStyle);
    sink.number("reserved", m_reserved);
    sink.number("lineWidth", m_lineWidth);
    sink.number("angle", m_angle);
    sink.number("fillStyle", m_fillStyle);
    sink.number("transparentFill", m_transparentFill);
    sink.number("shadow", m_shadow);
}
