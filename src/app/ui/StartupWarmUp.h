#pragma once
// Work the first window needs from Qt that does not need the main thread, begun on threads of
// their own as soon as the application exists, while the main thread builds the window:
// loading the picture-format plugins (the first icon a style reads from a file makes Qt load
// every one of them, with their libraries) and filling the font database (the first text
// measured or drawn). The main thread then finds them done, or waits for the rest.
// The threads are joined when the object goes.
#include <thread>

class StartupWarmUp {
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

private:
    // One thread each: the main thread waits first for the plugins (its menu bar's icon),
    // then for the fonts (the menu titles), and the two take about as long.
    std::thread m_plugins;
    std::thread m_fonts;
};
