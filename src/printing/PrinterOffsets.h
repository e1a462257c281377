#pragma once
// Printer calibration: many sheet printers feed the paper a millimetre or two off. The
// user reads the offset from a calibration sheet and enters it in Print Options; it is
// kept per printer name and moves every printed and previewed page by that much.
#include <QPointF>
#include <QString>

class QSettings;

namespace PrinterOffsets {
constexpr double kLimit = 10.0; // millimetres either way
constexpr double kStep = 0.1;

// The offset kept for `printer` (0, 0 when none), horizontal and vertical millimetres.
QPointF load(QSettings &settings, const QString &printer);
// Keeps the offset, limited to -10..10 and rounded to tenths; (0, 0) removes the entry.
void save(QSettings &settings, const QString &printer, QPointF millimetres);
// Limited to -10..10 and rounded to tenths of a millimetre.
QPointF normalized(QPointF millimetres);
// "X,Y" in millimetres (the --offset-mm option); nothing when it isn't two numbers.
bool parse(const QString &text, QPointF &millimetres);
} // namespace PrinterOffsets
