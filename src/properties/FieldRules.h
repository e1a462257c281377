#pragma once
// The corrections the property pages make to what is typed into their number fields. Each
// takes the field's text and returns the text the field shows and the page stores.
#include <QString>

namespace FieldRules {
// Drops every character that is neither a digit nor "-" (applied while typing).
QString keepDigitsAndMinus(const QString &typed);
// The number a field's text starts with: an optional "-", then digits; 0 when there is none.
// Out-of-range magnitudes come back large, never wrapped.
long long leadingNumber(const QString &text);
// Left and Top of shapes and texts: empty or "-" is 0, outside -100..2000 becomes 0.
QString position(const QString &typed);
// Width and Height: outside 2..2000 becomes `replacement` (15 for shapes, 25 for texts).
QString size(const QString &typed, const QString &replacement);
// Rotation: empty or "-" is 0; outside -360..360 is reduced modulo 360 (toward zero).
QString rotation(const QString &typed);
// The four corners of a line: empty or "-" is 0, outside -100..2000 becomes 2.
QString lineBound(const QString &typed);
// A font size in points: above 100 becomes 48, below 2 becomes 5.
QString fontSize(const QString &typed);
} // namespace FieldRules
