#pragma once

// A point of a kit polygon, in the coordinates of the surface's viewport.
struct KitPoint {
    int x = 0;
    int y = 0;

    bool operator==(const KitPoint& other) const = default;
};
