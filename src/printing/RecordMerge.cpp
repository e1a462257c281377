/*
 * Works out the next element's counter, testing the limit before adding so that the int cannot
 * overflow.
 */
#include "printing/RecordMerge.h"

#include "elements/CElement.h"

namespace RecordMerge {
namespace {
constexpr int kMaxCounter = 0x7FFFFFFF;
} // namespace

int counterAfter(const CElement &e, const DrawContext &cell)
{
    return takesCounter(e, cell) && cell.counter < kMaxCounter ? cell.counter + 1 : cell.counter;
}
} // namespace RecordMerge
