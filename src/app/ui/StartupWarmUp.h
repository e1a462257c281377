#pragma once
// Work the first window needs from Qt that does not need the main thread, begun on a thread
// of its own as soon as the application exists, while the main thread builds the window:
// loading the picture-format plugins (the first icon a style reads from a file makes Qt load
// every one of them, with their libraries) and filling the font database (the first text
// measured or drawn). The main thread then finds them done, or waits for the rest.
// The thread is joined when the returned object goes.
#include <memory>

class StartupWarmUp {
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

private:
    struct Thread;
    std::unique_ptr<Thread> m_thread;
};
