#pragma once
// The merge of one record into a cell: database texts and barcodes linked to columns show
// the values of their column list, linked pictures the record's picture, and a counter token
// in a design's own text becomes a running number. Nothing is written into the elements:
// each draws itself from the cell's drawing context (elements/DrawContext.h).
#include "data/table/RecordText.h"
#include "elements/DrawContext.h"

#include <QString>

class CElement;

namespace RecordMerge {
using RecordText::applyCounter;
using RecordText::cutValueText;
using RecordText::hasCounterToken;
using RecordText::kMaxValueText;
using RecordText::valueText;

// The counter the element after `e` in the cell takes: one more when e's own text took a
// number (it stops at the largest int).
int counterAfter(const CElement &e, const DrawContext &cell);
} // namespace RecordMerge
