#pragma once
// Work the first window needs from Qt that does not need the main thread, done on threads of
// their own while the main thread makes and shows the window: connecting to the session bus
// (the window's first show asks the accessibility bridge, which connects first), filling the
// font database (the first text measured or drawn) and loading the picture-format plugins
// (the menu bar's first icon makes Qt load every one of them, with their libraries). The
// main thread then finds them done, or waits for the rest. The fonts and the plugins stay
// behind the main thread when they compete for a core (the window's first frame needs
// neither; on 2 cores this made it about 1 ms sooner). The threads are joined when the
// object goes.
#include <thread>

class StartupWarmUp {
public:
    // Begins connecting to the session bus and filling the font database.
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

    // Begins loading the plugins; once only. Call it once the window is shown: a thread
    // loading libraries holds the loader's lock, which the main thread waits for too at its
    // first use of each thread-local object, and the window's show makes many (loading
    // alongside it kept the first frame back about 3 ms).
    void loadPicturePlugins();

private:
    std::thread m_bus;
    std::thread m_fonts;
    std::thread m_plugins;
};
