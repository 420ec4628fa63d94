#pragma once

#include <cstdlib>

// Visits the pixels of the line from (x1, y1) to (x2, y2), both ends included, in order: the
// one line algorithm every line drawer shares, so blended and opaque lines cover the same
// pixels.
template <typename Visit> void walkLine(int x1, int y1, int x2, int y2, Visit&& visit) {
    int x = x1;
    int y = y1;
    const int stepX = x < x2 ? 1 : -1;
    const int stepY = y < y2 ? 1 : -1;
    const int spanX = std::abs(x2 - x);
    const int spanY = -std::abs(y2 - y);
    int error = spanX + spanY;
    while (true) {
        visit(x, y);
        if (x == x2 && y == y2)
            return;
        const int doubled = 2 * error;
        if (doubled >= spanY) {
            error += spanY;
            x += stepX;
        }
        if (doubled <= spanX) {
            error += spanX;
            y += stepY;
        }
    }
}
