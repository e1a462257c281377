#pragma once
// Changing the size of an existing publication (the Change Publication Size dialog) and the
// scaling of its elements that a new size brings, shared with the start of a new design.
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

class CVellixDoc;

namespace PublicationSize {

// The edits' text for a size in document units ("4.00").
QString editText(int32_t units);

// The OK rules of the dialog: the other way round, or the typed size in inches (0.05..25) or
// centimetres (0.13..63.5). Out of range shows the size message and gives nothing.
std::optional<QSize> accept(QSize oldSize, bool interchange, const QString &widthText, const QString &heightText,
                            bool centimetres);

// Moves every element, on both sides, to its bounds scaled from the old page size to the new
// one (a freeform figure moves with its top-left corner). A page without size scales nothing.
void scaleElements(CVellixDoc &doc, QSize oldSize, QSize newSize);

// The new size with every element scaled along; the sheet follows the size (DesignStock::
// followSize). The design is modified and redrawn. No undo step.
void change(CVellixDoc &doc, QSize newSize);

} // namespace PublicationSize
