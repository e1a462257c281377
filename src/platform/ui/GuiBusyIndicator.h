#pragma once
#include "platform/IBusyIndicator.h"

// The wait cursor over the whole application while the model is busy.
class GuiBusyIndicator : public IBusyIndicator {
public:
    void begin() override;
    void end() override;
};
