/*
 * Works out window sizes and positions in whole pixels for first use, reopening and saving.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

WindowPlacement Placement::defaults(int screenWidth, int screenHeight)
{
    WindowPlacement p;
    // Multiplying first keeps the fraction: a width of 1920 gives 1792, and x becomes (1866 -
    // 1792) / 2 = 37.
    p.cx = screenWidth * 14 / 15;
    p.cy = screenHeight * 14 / 15;
    p.x = (p.cx * 25 / 24 - p.cx) / 2;
    p.y = (p.cy * 25 / 24 - p.cy) / 2;
    return p;
}

WindowPlacement Placement::corrected(WindowPlacement p, int w, int h)
{
    if (p.cx >= w) {
        p.cx = w - 10;
        p.x = 5;
    }
    if (p.cy >= h) {
        p.cy = h - 10;
        p.y = 5;
    }
    // Uses the width as corrected above. A window 1200 wide at x 1000 on a 1920 desktop is centred
    // at 960 - 600 = 360.
    if (p.x + p.cx > w)
        p.x = w / 2 - p.cx / 2;
    if (p.y + p.cy > h)
        p.y = h / 2 - p.cy / 2;
    return p;
}

WindowPlacement Placement::toSave(int left, int top, int width, int height)
{
    WindowPlacement p;
    p.cx = std::max(width, kMinSavedWidth);
    p.cy = std::max(height, kMinSavedHeight);
    // Slightly negative edges are kept: -8 stays, while -500 becomes 10.
    p.x = left >= -10 ? left : 10;
    p.y = top >= -10 ? top : 10;
    return p;
}
