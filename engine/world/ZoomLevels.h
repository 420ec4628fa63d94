#pragma once

#include <array>

// The zoom steps a map view offers, in percent (100 shows map pixels 1:1), and the choice of
// a zoom that shows a whole map. Zooms between the steps (a fitted zoom, an older setting)
// are allowed; stepping in or out from one goes to the next step beyond it.
class ZoomLevels {
public:
    static constexpr std::array<int, 9> levels{25, 33, 50, 67, 100, 150, 200, 300, 400};
    static constexpr int fullZoom = 100;
    static constexpr int smallest = levels.front();
    static constexpr int largest = levels.back();
    // No fitted zoom goes below this: the view's off-screen picture grows as 1 / zoom.
    static constexpr int smallestFitted = 10;

    // The next step above / below `zoom`; past the last step in that direction, `zoom` (held
    // within the allowed zooms) stays.
    static int zoomedIn(int zoom);
    static int zoomedOut(int zoom);
    // `zoom` held within the zooms a view may be given (a stored setting, a fitted zoom).
    static int clamped(int zoom);
    // The largest zoom (not only a step) at which `mapWidth` x `mapHeight` map pixels fit in
    // an area of `areaWidth` x `areaHeight` screen pixels, within smallestFitted..largest.
    static int fitting(int mapWidth, int mapHeight, int areaWidth, int areaHeight);
};
