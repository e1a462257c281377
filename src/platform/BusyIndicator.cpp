/*
 * Keeps a pointer to the current busy indicator, at first one that does nothing, so
 * busyIndicator() has an object to return even when none was set.
 */
#include "platform/IBusyIndicator.h"

namespace {
class NoBusyIndicator : public IBusyIndicator {
public:
    void begin() override {}
    void end() override {}
};

NoBusyIndicator g_noBusyIndicator;
IBusyIndicator *g_busyIndicator = &g_noBusyIndicator;
} // namespace

IBusyIndicator &busyIndicator() { return *g_busyIndicator; }

void setBusyIndicator(IBusyIndicator *b) { g_busyIndicator = b ? b : &g_noBusyIndicator; }

// The previous indicator is saved before the new one is set, so nested scopes restore in reverse
// order.
ScopedBusyIndicator::ScopedBusyIndicator(IBusyIndicator &b) : m_previous(&busyIndicator()) { setBusyIndicator(&b); }

ScopedBusyIndicator::~ScopedBusyIndicator() { setBusyIndicator(m_previous); }
