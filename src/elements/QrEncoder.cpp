#include "elements/QrEncoder.h"

#include "elements/QrCodewords.h"
#include "elements/QrPenalty.h"

QrSymbol encodeQrPlan(const QrPlan &plan, std::optional<int> mask)
{
    const QrMatrix matrix = qrMatrix(plan.choice.version, qrCodewords(plan));
    QrSymbol symbol;
    symbol.choice = plan.choice;
    symbol.mask = mask ? *mask : chooseQrMask(matrix, plan.choice.level);
    symbol.modules = qrMasked(matrix, plan.choice.level, symbol.mask);
    return symbol;
}
