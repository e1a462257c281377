#pragma once
// Work the window needs from Qt that does not need the main thread, done on threads of their
// own while the main thread makes, shows and paints the window's first frame: connecting to
// the session bus (the window's first show asks the accessibility bridge, which connects
// first) and filling the font database (the first text measured or drawn, the menu bar's
// titles after the first frame). The main thread then finds them done, or waits for the
// rest. The fonts' thread stays behind the main thread when they compete for a core. The
// threads are joined when the object goes.
//
// The picture-format plugins, which the menu bar's first icon makes Qt load (every one of
// them, with their libraries, about 4 ms), are loaded by the main thread itself: a thread
// loading libraries holds the loader's lock, which the main thread takes too at its first use
// of each thread-local object (loading alongside the window's show held the show back about
// 3 ms), and on a machine of two cores loading alongside the first frame's paint held that
// back about 1 ms.
#include <thread>

class StartupWarmUp {
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

private:
    std::thread m_bus;
    std::thread m_fonts;
};
