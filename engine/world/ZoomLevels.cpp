#include "engine/world/ZoomLevels.h"

#include <algorithm>

int ZoomLevels::zoomedIn(int zoom) {
    for (int level : levels)
        if (level > zoom)
            return level;
    return clamped(zoom);
}

int ZoomLevels::zoomedOut(int zoom) {
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        if (*level < zoom)
            return *level;
    return clamped(zoom);
}

int ZoomLevels::clamped(int zoom) {
    return std::clamp(zoom, smallestFitted, largest);
}

int ZoomLevels::fitting(int mapWidth, int mapHeight, int areaWidth, int areaHeight) {
    if (mapWidth <= 0 || mapHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return fullZoom;
    // A view at zoom z shows area * 100 / z map pixels (integer division): the largest z
    // for which that still reaches the map's size.
    const long long byWidth = static_cast<long long>(areaWidth) * fullZoom / mapWidth;
    const long long byHeight = static_cast<long long>(areaHeight) * fullZoom / mapHeight;
    return clamped(
        static_cast<int>(std::min({byWidth, byHeight, static_cast<long long>(largest)})));
}
