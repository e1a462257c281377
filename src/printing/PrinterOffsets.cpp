/*
 * Keeps one paper offset per printer name in the settings, as text such as "1.3,-0.5". Offsets
 * pass through the same limiting and rounding when saved and when loaded, so a hand-edited entry
 * can't exceed the limits either. parse alone does no limiting.
 */
#include "printing/PrinterOffsets.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace PrinterOffsets {
namespace {
const QString kGroup = QStringLiteral("PrinterOffsets");

// A printer name as a settings key: "/" and "\" would split it into groups.
QString keyOf(const QString &printer)
{
    // "%" is replaced first, or the "%" of "%2F" would be encoded again. An empty name becomes
    // "%00", which no real name can produce because its "%" turns into "%25".
    QString key = printer;
    key.replace(QLatin1Char('%'), QStringLiteral("%25"));
    key.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    key.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return key.isEmpty() ? QStringLiteral("%00") : key;
}

double tenth(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Limits first, then rounds: 1.26 becomes 1.3 and 12 becomes 10.
    return std::round(std::clamp(v, -kLimit, kLimit) / kStep) * kStep;
}
} // namespace

QPointF normalized(QPointF mm) { return {tenth(mm.x()), tenth(mm.y())}; }

bool parse(const QString &text, QPointF &millimetres)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okX = false, okY = false;
    const double x = parts[0].trimmed().toDouble(&okX), y = parts[1].trimmed().toDouble(&okY);
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
        return false;
    millimetres = {x, y};
    return true;
}

QPointF load(QSettings &settings, const QString &printer)
{
    settings.beginGroup(kGroup);
    const QString value = settings.value(keyOf(printer)).toString();
    settings.endGroup();
    QPointF mm;
    // A missing entry reads as empty text, which parse refuses, giving (0, 0).
    return parse(value, mm) ? normalized(mm) : QPointF();
}

void save(QSettings &settings, const QString &printer, QPointF millimetres)
{
    const QPointF mm = normalized(millimetres);
    settings.beginGroup(kGroup);
    // Tested after rounding, so an offset of 0.04 also removes the entry.
    if (mm.isNull())
        settings.remove(keyOf(printer));
    else
        settings.setValue(keyOf(printer),
                          QString::number(mm.x(), 'f', 1) + QLatin1Char(',') + QString::number(mm.y(), 'f', 1));
    settings.endGroup();
}
} // namespace PrinterOffsets
