#pragma once

// The layers of a map, by number: the ground and upper layers lie on the tile grid, the object
// layer on the cell grid. Every part of the program names them through these.
struct MapLayers {
    static constexpr int ground = 0;
    static constexpr int objects = 1;
    static constexpr int upper = 2;
    static constexpr int count = 3;
};
