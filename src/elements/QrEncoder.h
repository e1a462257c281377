#pragma once
// A planned QR code made a symbol: its codewords placed, masked and given its format
// information.
#include "elements/QrSegments.h"

// The symbol of `plan` with mask `mask`, or with the mask of the lowest penalty when none
// is given.
QrSymbol encodeQrPlan(const QrPlan &plan, std::optional<int> mask = std::nullopt);
