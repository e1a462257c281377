#include "platform/StringFormat.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace {
constexpr double kEpsilon = 1e-3;

// Text is laid out on a 72-dpi reference device, so a font of point size P has an em of
// exactly P world units there, whatever the screen; the painter's transform scales it.
QPaintDevice *referenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835); // 72 dpi
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

QString normalizedText(const QString &text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    s.replace(QLatin1Char('\r'), QChar::LineSeparator);
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return s;
}

const QString kEllipsis = QStringLiteral("...");

double advance(const QFontMetricsF &fm, const QString &s) { return fm.horizontalAdvance(s); }

// The longest k in [0, n] for which fits(k) holds, fits being monotone.
template <typename Fits> int longestFitting(int n, Fits fits)
{
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

double alignedOffset(StringAlignment a, double space, double extent)
{
    switch (a) {
    case StringAlignment::Center: return (space - extent) / 2;
    case StringAlignment::Far: return space - extent;
    case StringAlignment::Near: break;
    }
    return 0;
}
} // namespace

QFont GdiFont::toQFont() const
{
    QFont f(family);
    f.setPointSizeF(std::max(emInWorldUnits(), 0.01));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    // Unhinted outlines keep advances proportional to the size, so a layout in world units
    // breaks its lines in the same places at every zoom and resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QString elideMiddleOfPath(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF fm(font, referenceDevice());
    if (advance(fm, text) <= width)
        return text;
    // Keep the last path segment whole when it fits, with as much of the beginning as fits.
    const int sep = int(std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/'))));
    if (sep > 0) {
        const QString tail = text.mid(sep);
        if (advance(fm, kEllipsis + tail) <= width) {
            const int head =
                longestFitting(sep, [&](int k) { return advance(fm, text.left(k) + kEllipsis + tail) <= width; });
            return text.left(head) + kEllipsis + tail;
        }
    }
    // Otherwise the middle goes: as many characters from both ends as fit.
    const int n = int(text.size());
    const int keep = longestFitting(
        n, [&](int k) { return advance(fm, text.left((k + 1) / 2) + kEllipsis + text.right(k / 2)) <= width; });
    return text.left((keep + 1) / 2) + kEllipsis + text.right(keep / 2);
}

QString elideEnd(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF fm(font, referenceDevice());
    if (advance(fm, text) <= width)
        return text;
    const int keep =
        longestFitting(int(text.size()), [&](int k) { return advance(fm, text.left(k) + kEllipsis) <= width; });
    return text.left(keep) + kEllipsis;
}

StringLayout::StringLayout(const QString &text, const GdiFont &font, const QRectF &layoutRect,
                           const StringFormat &format)
    : m_rect(layoutRect), m_vertical(format.directionVertical), m_noClip(format.noClip)
{
    const double em = font.emInWorldUnits();
    if (text.isEmpty() || !(em > 0))
        return;
    const double along = m_vertical ? layoutRect.height() : layoutRect.width();
    const double across = m_vertical ? layoutRect.width() : layoutRect.height();
    // A sixth of an em stays free at both ends of every line.
    const double pad = em / 6;
    const double lineWidth = std::max(along - 2 * pad, 0.0);
    const QFont qfont = font.toQFont();

    QTextOption option;
    option.setWrapMode(format.noWrap ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(Qt::AlignLeft);

    auto layout = std::make_unique<QTextLayout>(normalizedText(text), qfont, referenceDevice());
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
    }
    layout->endLayout();

    const int count = layout->lineCount();
    double total = 0;
    for (int i = 0; i < count; ++i)
        total += layout->lineAt(i).height();

    int visible = count;
    QString trimmedLast;
    const bool ellipsis =
        format.trimming == StringTrimming::EllipsisPath || format.trimming == StringTrimming::EllipsisCharacter;
    if (ellipsis && total > across + kEpsilon && count > 0) {
        // The lines that fit whole stay; the last of them takes the rest of the text,
        // shortened with an ellipsis.
        double bottom = 0;
        int fit = 0;
        while (fit < count && bottom + layout->lineAt(fit).height() <= across + kEpsilon)
            bottom += layout->lineAt(fit++).height();
        visible = std::max(fit, 1);
        QString rest = layout->text().mid(layout->lineAt(visible - 1).textStart());
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        trimmedLast = format.trimming == StringTrimming::EllipsisPath
                          ? elideMiddleOfPath(rest.trimmed(), qfont, lineWidth)
                          : elideEnd(rest.trimmed(), qfont, lineWidth);
        m_trimmed = true;
    }

    QTextLayout *main = layout.get();
    m_layouts.push_back(std::move(layout));
    for (int i = 0; i < visible; ++i) {
        const QTextLine line = main->lineAt(i);
        const int start = line.textStart();
        m_lines.push_back(
            {main, i, main->text().mid(start, line.textLength()), 0, 0, line.naturalTextWidth(), line.height()});
    }
    if (m_trimmed) {
        auto last = std::make_unique<QTextLayout>(trimmedLast, qfont, referenceDevice());
        QTextOption single = option;
        single.setWrapMode(QTextOption::NoWrap);
        last->setTextOption(single);
        last->beginLayout();
        QTextLine line = last->createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        last->endLayout();
        m_lines.back() = {last.get(), 0, trimmedLast, 0, 0, line.naturalTextWidth(), line.height()};
        m_layouts.push_back(std::move(last));
    }

    double block = 0;
    for (const Line &l : m_lines)
        block += l.height;
    double y = alignedOffset(format.lineAlignment, across, block);
    m_needsClip = y < -kEpsilon || y + block > across + kEpsilon;
    for (Line &l : m_lines) {
        l.along = pad + alignedOffset(format.alignment, lineWidth, l.width);
        l.across = y;
        y += l.height;
        if (l.along < -kEpsilon || l.along + l.width > along + kEpsilon)
            m_needsClip = true;
    }
    if (m_noClip)
        m_needsClip = false;
}

StringLayout::~StringLayout() = default;

QRectF StringLayout::lineBox(int i) const
{
    const Line &l = m_lines.at(size_t(i));
    if (m_vertical)
        return {m_rect.left() + l.across, m_rect.top() + l.along, l.height, l.width};
    return {m_rect.left() + l.along, m_rect.top() + l.across, l.width, l.height};
}

QString StringLayout::lineText(int i) const { return m_lines.at(size_t(i)).text; }

void StringLayout::draw(QPainter &painter, QPointF topLeft) const
{
    if (m_lines.empty())
        return;
    const QRectF rect(topLeft, m_rect.size());
    painter.save();
    if (m_needsClip)
        painter.setClipRect(rect, Qt::IntersectClip);
    for (const Line &l : m_lines) {
        const QTextLine line = l.layout->lineAt(l.index);
        if (!m_vertical) {
            line.draw(&painter, QPointF(rect.left() + l.along, rect.top() + l.across) - line.position());
            continue;
        }
        // Glyphs turned a quarter clockwise: the line's top faces right, so its box starts
        // at the right edge of its column.
        painter.save();
        painter.translate(rect.left() + l.across + l.height, rect.top() + l.along);
        painter.rotate(90);
        line.draw(&painter, -line.position());
        painter.restore();
    }
    painter.restore();
}
