#pragma once
// The layouts of the strings drawn most recently, by text, font, rectangle size and
// format. A label sheet draws the same texts in every cell (and a merge the same name on
// both sides of a sheet), so each distinct string is laid out once while it stays in use.
// Each thread has a cache of its own (size() and clear() are the calling thread's).
#include "platform/StringFormat.h"

#include <memory>

namespace StringLayoutCache {
// The layout of `text` in a rectangle of `size`; drawn with StringLayout::draw(painter,
// topLeft) wherever the rectangle lies.
std::shared_ptr<const StringLayout> layout(const QString &text, const GdiFont &font, QSizeF size,
                                           const StringFormat &format);
// Layouts kept at most; the least recently used goes first.
constexpr int kCapacity = 256;
int size();
void clear();
} // namespace StringLayoutCache
