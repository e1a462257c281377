#pragma once
// Where the main window opens and what is remembered when it closes.
// Pure functions so the rules can be tested without a screen.

struct WindowPlacement {
    int cx = 0; // width, pixels
    int cy = 0; // height, pixels
    int x = 0;  // left edge
    int y = 0;  // top edge
    friend bool operator==(const WindowPlacement &, const WindowPlacement &) = default;
};

namespace Placement {
// 14/15 of the screen, a small inset from the top-left corner.
WindowPlacement defaults(int screenWidth, int screenHeight);

// A stored placement corrected against the desktop size, in this order:
// too wide, too tall, off the right edge, off the bottom edge.
WindowPlacement corrected(WindowPlacement stored, int desktopWidth, int desktopHeight);

// What is saved when the window closes: at least 770 x 530, an edge far off the
// top or left comes back at 10.
WindowPlacement toSave(int left, int top, int width, int height);

constexpr int kMinSavedWidth = 770;
constexpr int kMinSavedHeight = 530;
} // namespace Placement
