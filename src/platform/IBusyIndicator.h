#pragma once
// The one seam through which the model says it is busy (a save runs), so it never touches
// the cursor itself. The program shows the wait cursor; headless commands show nothing.
class IBusyIndicator {
public:
    virtual ~IBusyIndicator() = default;
    // Calls nest: every begin is matched by one end.
    virtual void begin() = 0;
    virtual void end() = 0;
};

// The indicator in use; one that shows nothing until something else is installed.
IBusyIndicator &busyIndicator();
void setBusyIndicator(IBusyIndicator *b); // nullptr restores the one that shows nothing

// Installs an indicator for the lifetime of a scope and restores the previous one.
class ScopedBusyIndicator {
public:
    explicit ScopedBusyIndicator(IBusyIndicator &b);
    ~ScopedBusyIndicator();
    ScopedBusyIndicator(const ScopedBusyIndicator &) = delete;
    ScopedBusyIndicator &operator=(const ScopedBusyIndicator &) = delete;

private:
    IBusyIndicator *m_previous;
};

// Shows the busy indicator for the lifetime of a scope; it ends however the scope is left.
class WhileBusy {
public:
    WhileBusy() : m_indicator(busyIndicator()) { m_indicator.begin(); }
    ~WhileBusy() { m_indicator.end(); }
    WhileBusy(const WhileBusy &) = delete;
    WhileBusy &operator=(const WhileBusy &) = delete;

private:
    IBusyIndicator &m_indicator; // the one that began is the one that ends
};
