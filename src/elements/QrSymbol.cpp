/*
 * Both functions plan the text with planQr: one returns only the plan's choice, the other encodes
 * the whole plan.
 */
#include "elements/QrSymbol.h"

#include "elements/QrEncoder.h"

std::optional<QrChoice> chooseQrSymbol(const QString &text)
{
    const std::optional<QrPlan> plan = planQr(text);
    return plan ? std::optional<QrChoice>(plan->choice) : std::nullopt;
}

std::optional<QrSymbol> encodeQrSymbol(const QString &text)
{
    const std::optional<QrPlan> plan = planQr(text);
    return plan ? std::optional<QrSymbol>(encodeQrPlan(*plan)) : std::nullopt;
}
