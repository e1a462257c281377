#pragma once
// Work that waits for a window to appear on the screen first.
#include <functional>

class QWidget;

// Runs `then` once from the event loop after `window` has painted for the first time (after
// its picture has gone to the screen), or after `fallbackMs` if it never paints (a window
// started minimised).
void afterFirstPaint(QWidget &window, std::function<void()> then, int fallbackMs = 1000);
